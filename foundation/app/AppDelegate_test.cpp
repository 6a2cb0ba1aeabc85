/*
 * Drives a real AppDelegate through a simulated application, run loop and kits, and checks what
 * users and other parts of the app would notice. A subclass logs the launch steps, while the
 * fixture counts payment queries and collects connection reports from the notification center.
 * Tests call launch() first, cause an event such as a URL, a login or a network change, and then
 * move the run loop on by hand. No test waits for real time, so limits such as 0.5 s can be
 * checked exactly.
 */
#include "foundation/app/AppDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/helpers/KyvSafeCategory.h"
#include "foundation/login/UserSelectLoginWayVC.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/AlipaySDK.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/kits/MobClick.h"
#include "platform/kits/ModalPopup.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/UMConfigure.h"
#include "platform/net/NetworkAccessWatcher.h"
#include "platform/net/Ping.h"
#include "platform/net/Reachability.h"
#include "platform/store/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Screen.h"
#include "testing/TestEnvironment.h"

namespace vyx::app_delegate_test {

// Records the launch steps as they run.
class RecordingAppDelegate : public AppDelegate {
public:
    // Step names in the order they started.
    std::vector<std::string> steps;

protected:
    // Each override logs its name before calling the base, so a step is listed ahead of whatever
    // it sets off.
    void setLightStatusBar(ui::Application& app) override { record("status bar"); AppDelegate::setLightStatusBar(app); }
    void makeMainWindow() override { record("window"); AppDelegate::makeMainWindow(); }
    void addWecomeVC() override { record("guide pages"); AppDelegate::addWecomeVC(); }
    void installKeyboardManager() override { record("keyboard"); AppDelegate::installKeyboardManager(); }
    void insertUserLoginStateNTS() override { record("login observer"); AppDelegate::insertUserLoginStateNTS(); }
    void buildRootScreen() override { record("root screen"); AppDelegate::buildRootScreen(); }
    void checkNetworkAccessibity() override { record("access watcher"); AppDelegate::checkNetworkAccessibity(); }
    void checkNetworkConnecting() override { record("reachability"); AppDelegate::checkNetworkConnecting(); }
    void initThirdLibs() override { record("url table and config"); AppDelegate::initThirdLibs(); }
    void registWechatOpenSourceApp() override { record("wechat"); AppDelegate::registWechatOpenSourceApp(); }
    void registerUMeng() override { record("analytics"); AppDelegate::registerUMeng(); }
    void queryLaunchResources() override { record("resources"); AppDelegate::queryLaunchResources(); }
    void installCrashGuards() override { record("crash guards"); AppDelegate::installCrashGuards(); }

private:
    void record(const char* step) { steps.emplace_back(step); }
};

// Starts with an empty callback, which is the case of a receiver that takes no code. Tests that
// want codes install a callback that fills the list.
class WechatReceiver : public AppDelegateWechatOpenSoureDelegate {
public:
    std::vector<std::string> codes;
};

class AppDelegateTest : public testing::AppTest {
protected:
    // The base environment is set up first, because the settings and observers below build on it.
    // The observers are added before any launch, so the reports made during launch are caught too.
    void SetUp() override {
        AppTest::SetUp();
        // Launch-time loads go nowhere: a closed loopback port answers at once.
        auto settings = store::Settings::current();
        settings.appServerBaseURL = "http://127.0.0.1:1/";
        store::Settings::setCurrent(settings);
        core::NotificationCenter::defaultCenter().addObserver(observer, kQueryUserPayResultNTSNames,
                                                              [this](const core::Notification&) { ++payQueries; });
        // A report without a "status" value counts as false.
        core::NotificationCenter::defaultCenter().addObserver(
            observer, networkContentErrorNTSName,
            [this](const core::Notification& n) { connectionReports.push_back(n.value.value("status", false)); });
    }

    // The test's reference to the delegate is given up before the base environment is taken down.
    void TearDown() override {
        delegate.reset();
        AppTest::TearDown();
    }

    // Draining the loop runs the work queued during launch, such as the access watcher's first
    // report, so tests begin from a settled state.
    void launch() {
        auto& app = ui::Application::sharedApplication();
        app.setDelegate(delegate);
        app.launch();
        core::RunLoop::main().drain();
    }

    // Returns the screen only when the navigation stack holds exactly one. A leftover screen gives
    // null, so a non-null result also proves that the stack is fresh.
    ui::ViewControllerPtr rootScreen() const {
        auto navigation = std::dynamic_pointer_cast<BasisNavigationVC>(delegate->window()->rootViewController());
        return navigation && navigation->viewControllers().size() == 1 ? navigation->viewControllers().front() : nullptr;
    }

    // The view lies in front of the root screen's view in the main window.
    bool coversTheRootScreen(const ui::ViewPtr& view) const {
        // Later subviews are drawn in front, so comparing positions in the list is enough. A view
        // missing from the window gives false.
        const auto& views = delegate->window()->subviews();
        auto root = std::find(views.begin(), views.end(), delegate->window()->rootViewController()->view());
        auto found = std::find(views.begin(), views.end(), view);
        return root != views.end() && found != views.end() && found > root;
    }

    // The texts of the tips now in the main window.
    std::vector<std::string> tips() const {
        // A tip counts for as long as its view is in the window, so tests that go on to another
        // case must let it expire first.
        std::vector<std::string> texts;
        for (const auto& view : delegate->window()->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) texts.push_back(hud->detailsLabel()->text());
        }
        return texts;
    }

    // Made with the fixture but not launched, so a test can store a login beforehand.
    std::shared_ptr<RecordingAppDelegate> delegate = std::make_shared<RecordingAppDelegate>();
    // Owns the fixture's subscriptions, separate from those of the delegate under test.
    core::ObjectPtr observer = std::make_shared<core::Object>();
    int payQueries = 0;
    std::vector<bool> connectionReports;
};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrderAndSetsUpEachKit) {
    launch();

    // Compares the whole list, so a step that is missing, repeated or moved fails the test.
    EXPECT_EQ(delegate->steps,
              (std::vector<std::string>{"status bar", "window", "guide pages", "keyboard", "login observer", "root screen",
                                        "access watcher", "reachability", "url table and config", "wechat", "analytics",
                                        "resources", "crash guards"}));
    auto& app = ui::Application::sharedApplication();
    EXPECT_EQ(app.statusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_EQ(AppDelegate::sharedAppDelegate(), delegate);
    auto window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame(), ui::Screen::mainScreen().bounds());
    EXPECT_EQ(window->backgroundColor(), ui::Color::whiteColor());
    EXPECT_TRUE(window->isKeyWindow());

    const auto& keyboard = kits::KeyboardManager::sharedManager();
    EXPECT_TRUE(keyboard.enable());
    EXPECT_FALSE(keyboard.enableAutoToolbar());
    EXPECT_EQ(keyboard.keyboardDistanceFromTextField(), 15);
    EXPECT_EQ(keyboard.toolbarManageBehaviour(), kits::KeyboardToolbarManageBehaviour::BySubviews);
    EXPECT_TRUE(keyboard.shouldResignOnTouchOutside());

    auto watcher = net::NetworkAccessWatcher::shared();
    EXPECT_TRUE(watcher->isStarted());
    EXPECT_TRUE(watcher->alertEnabled());
    // This value came through the watcher's notification; before the first report it would be 0.
    EXPECT_EQ(delegate->networkAccessibleState(), static_cast<unsigned>(net::NetworkAccessState::Accessible));
    auto monitor = net::Reachability::shared();
    EXPECT_TRUE(monitor->isNotifying());
    EXPECT_EQ(monitor->hostForPing(), store::Settings::current().pingHost);
    EXPECT_EQ(monitor->hostForCheck(), store::Settings::current().checkHost);
    // Exactly one report: the one the delegate makes by hand while setting up reachability.
    EXPECT_EQ(connectionReports, std::vector<bool>{true});

    EXPECT_EQ(kits::WXApi::registeredAppID(), store::Settings::current().wechatAppID);
    EXPECT_TRUE(kits::WXApi::isMTAEnabled());
    EXPECT_EQ(kits::WXApi::supportContentFlag(), 8191u);
    EXPECT_EQ(kits::UMConfigure::appKey(), store::Settings::current().analyticsAppKey);
    EXPECT_EQ(kits::UMConfigure::channel(), "Public");
    EXPECT_FALSE(kits::UMConfigure::isLogEnabled());
    EXPECT_EQ(kits::MobClick::scenarioType(), 0);
    EXPECT_TRUE(kits::MobClick::isCrashReportEnabled());
    EXPECT_TRUE(kits::MobClick::isAutoPageEnabled());
    EXPECT_TRUE(KyvSafeCategory::isInstalled());
}

TEST_F(AppDelegateTest, FirstLaunchShowsTheGuidePagesOverTheRootScreenUntilDraggedPastTheLast) {
    launch();
    auto guide = delegate->guidePages();
    ASSERT_TRUE(guide && guide->isShowing());
    EXPECT_EQ(guide->imageNames(), (std::vector<std::string>{"begin1", "begin2", "begin3", "begin4"}));
    // The guide has a window of its own, last in the list and so above the main one.
    EXPECT_EQ(ui::Application::sharedApplication().windows().back(), guide->window());
    EXPECT_TRUE(std::dynamic_pointer_cast<UserSelectLoginWayVC>(rootScreen()));

    auto pages = guide->scrollView();
    // Jumps to the last page and drags 120 further, which is the gesture that closes the guide.
    pages->setContentOffset(pages->maximumContentOffset());
    pages->simulateDrag({-120, 0});
    core::RunLoop::main().drain();
    EXPECT_FALSE(guide->isShowing());

    // A second delegate on a reset application stands for the next start of the app. The guide has
    // been seen by then, so it must stay closed.
    auto secondRun = std::make_shared<RecordingAppDelegate>();
    ui::Application::sharedApplication().resetForTesting();
    delegate = secondRun;
    launch();
    EXPECT_FALSE(delegate->guidePages()->isShowing());
}

TEST_F(AppDelegateTest, TheRootScreenIsRebuiltWholeOnEveryLoginAndLogout) {
    launch();
    auto loginWay = rootScreen();
    ASSERT_TRUE(std::dynamic_pointer_cast<UserSelectLoginWayVC>(loginWay));
    auto navigation = loginWay->navigationController();
    // A second screen on the old stack makes sure that the login drops more than the bottom one.
    navigation->pushViewController(BasisVC::create(), false);

    UserInfo::insertLoginInfo({{"userid", "1001"}, {"nickname", "小明"}}, 0);
    auto home = rootScreen();
    ASSERT_TRUE(home) << "a fresh stack of one screen";
    EXPECT_EQ(home->className(), "HomePageVC");
    // The old navigation controller is still held here, so the new one cannot share its address
    // and the comparison is reliable.
    EXPECT_NE(home->navigationController(), navigation);
    EXPECT_TRUE(delegate->window()->isKeyWindow());

    UserInfo::logoutApp();
    auto loginAgain = rootScreen();
    EXPECT_TRUE(std::dynamic_pointer_cast<UserSelectLoginWayVC>(loginAgain));
    // Logging out makes a new login screen and does not bring the first one back.
    EXPECT_NE(loginAgain, loginWay);
}

TEST_F(AppDelegateTest, ANewRootScreenShowsAloneWhateverTheOldOnesPutUp) {
    // Collects the windows that are visible now, so the sets before and after the logout can be
    // compared.
    auto shownWindows = [] {
        std::vector<std::shared_ptr<ui::Window>> shown;
        for (const auto& window : ui::Application::sharedApplication().windows()) {
            if (!window->isHidden()) shown.push_back(window);
        }
        return shown;
    };
    // The login is stored before launch, which makes the home screen the root and brings up its
    // popup.
    UserInfo::insertLoginInfo({{"userid", "1001"}}, 1);
    launch();
    core::RunLoop::main().advance(1);  // past what covers a launch for a while
    auto& modal = kits::ModalPopup::shared();
    ASSERT_TRUE(modal.isShowing()) << "the home screen's spending hint";
    // The popup's content is kept in a variable so the test can check later that it was taken off
    // its parent.
    const auto hint = modal.contentView();
    auto expected = shownWindows();
    // The popup's window is visible at this point but must be gone after the logout, so it is left
    // out of the expected list.
    std::erase(expected, modal.window());
    auto panel = ui::View::create({0, 0, 375, 200});
    PopupHelper::sharedInstance()->showContentView(panel, PopupHelper::kPopupDirectionBottom);
    // Three kinds of overlay are now up: the modal popup, a panel in the popup helper's window,
    // and a sheet presented by the root screen. The root swap has to clear all three.
    auto sheet = ui::AlertController::create("", "", ui::AlertControllerStyle::ActionSheet);
    delegate->window()->rootViewController()->presentViewController(sheet, false);
    core::RunLoop::main().advance(0.5);
    ASSERT_TRUE(PopupHelper::sharedInstance()->window());

    UserInfo::logoutApp();  // as a 402, 409 or 455 reply does
    EXPECT_TRUE(std::dynamic_pointer_cast<UserSelectLoginWayVC>(rootScreen()));
    // The checks follow the logout with no run loop step between, so a popup that faded out slowly
    // would fail here.
    EXPECT_FALSE(modal.window()) << "gone at once, not over the login screen";
    EXPECT_FALSE(PopupHelper::sharedInstance()->window());
    EXPECT_EQ(hint->superview(), nullptr);
    EXPECT_EQ(panel->superview(), nullptr);
    EXPECT_EQ(delegate->window()->rootViewController()->presentedViewController(), nullptr);
    EXPECT_EQ(shownWindows(), expected);
    EXPECT_EQ(ui::Application::sharedApplication().keyWindow(), delegate->window());
    // Gives late animations and delayed calls a second in which they could bring something back.
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(PopupHelper::sharedInstance()->window()) << "and nothing comes back";
}

TEST_F(AppDelegateTest, ALaunchWithAStoredLoginStartsOnTheHomeScreen) {
    UserInfo::insertLoginInfo({{"userid", "1001"}}, 1);
    launch();
    ASSERT_TRUE(rootScreen());
    EXPECT_EQ(rootScreen()->className(), "HomePageVC");
}

TEST_F(AppDelegateTest, IncomingURLsAreAnsweredByScheme) {
    // One row per URL: the answer openURL gives, the payment queries that follow, and how many
    // URLs each kit received.
    struct Case {
        std::string url;
        bool answer;
        int payQueries;
        size_t toAlipay;
        size_t toWechat;
    };
    const std::string wechat = store::Settings::current().wechatAppID;
    const std::string webPay = store::Settings::current().webPaymentReturnScheme;
    // The rows show that a slash or query after H5PayResult leads to Alipay, that upper case
    // matches no scheme, and that WeChat can receive a URL and still refuse it. In the WeChat
    // payment row the single query comes through onResp.
    const std::vector<Case> cases = {
        {wechat + "://oauth?code=0a1b&state=login", true, 0, 0, 1},
        {wechat + "://pay/?returnKey=&ret=0", true, 1, 0, 1},
        {wechat + "://platformId=wechat", false, 0, 0, 1},
        {webPay + "://m.vyxlive.example/pay/return", false, 1, 0, 0},
        {"zidizoziduvirazivurizi://H5PayResult", false, 1, 0, 0},
        {"zidizoziduvirazivurizi://H5PayResult/", false, 1, 1, 0},
        {"zidizoziduvirazivurizi://H5PayResult?memo=ok", false, 1, 1, 0},
        {"zidizoziduvirazivurizi://safepay/?%7B%22memo%22%3A%7B%7D%7D", false, 1, 1, 0},
        {"ZIDIZOZIDUVIRAZIVURIZI://H5PayResult", false, 0, 0, 0},
        {"https://m.vyxlive.example/", false, 0, 0, 0},
        {"no scheme", false, 0, 0, 0},
    };
    launch();
    auto& app = ui::Application::sharedApplication();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        payQueries = 0;
        kits::WXApi::resetForTesting();
        // The reset also clears the registration, so the app ID is registered again before the URL
        // arrives.
        kits::WXApi::registerApp(wechat, true);
        kits::AlipaySDK::defaultService().resetForTesting();
        // Coming to the foreground starts the delayed payment check. The rows expecting 0 queries
        // therefore also prove that an unknown URL cancels it.
        app.enterBackground();
        app.enterForeground();

        EXPECT_EQ(app.receiveURL(c.url), c.answer);
        EXPECT_TRUE(delegate->isClickedSystemLeftButton());
        // One second is past the 0.5 s delay, so a check that was not cancelled would be counted.
        core::RunLoop::main().advance(1);
        EXPECT_EQ(payQueries, c.payQueries);
        EXPECT_EQ(kits::AlipaySDK::defaultService().processedURLs().size(), c.toAlipay);
        EXPECT_EQ(kits::WXApi::handledURLs().size(), c.toWechat);
    }
}

TEST_F(AppDelegateTest, ReturningToTheForegroundQueriesThePaymentOnceWhetherByURLOrByHand) {
    launch();
    auto& app = ui::Application::sharedApplication();
    auto& loop = core::RunLoop::main();

    // First round: the URL itself brings the app forward. Its query is posted at once, and the
    // later check must not add a second.
    app.enterBackground();
    app.receiveURL("zidizoziduvirazivurizi://H5PayResult");  // comes to the foreground first
    EXPECT_EQ(payQueries, 1);
    loop.advance(1);
    EXPECT_EQ(payQueries, 1) << "the URL suppresses the delayed check";

    // Second round: the user returns first and the URL follows 0.3 s later, still inside the
    // delay.
    payQueries = 0;
    app.enterBackground();
    app.enterForeground();
    loop.advance(0.3);
    app.receiveURL(store::Settings::current().webPaymentReturnScheme + "://back");
    loop.advance(1);
    EXPECT_EQ(payQueries, 1) << "a URL within 0.5 s still suppresses it";

    // Third round: no URL comes, so the delayed check has to post the query itself.
    payQueries = 0;
    app.enterBackground();
    app.enterForeground();
    EXPECT_FALSE(delegate->isClickedSystemLeftButton());
    // 0.49 s is just short of the delay and the next 0.01 s completes it, which pins the moment to
    // 0.5 s.
    loop.advance(0.49);
    EXPECT_EQ(payQueries, 0);
    loop.advance(0.01);
    EXPECT_EQ(payQueries, 1);
    // The check runs once per return and does not repeat.
    loop.advance(5);
    EXPECT_EQ(payQueries, 1);
}

TEST_F(AppDelegateTest, WechatAnswersBecomeTipsCodesOrPaymentQueries) {
    // None sets no receiver, Listening sets one with a callback, and Deaf sets one whose callback
    // is empty.
    enum class Receiver { None, Listening, Deaf };
    struct Case {
        const char* name;
        std::shared_ptr<kits::BaseResp> resp;
        Receiver receiver;
        std::vector<std::string> tips;
        std::vector<std::string> codes;
        int payQueries;
    };
    // The code is filled in even for errors, so passing it on after a refusal would show up in the
    // receiver's list.
    auto auth = [](int errCode) {
        auto resp = std::make_shared<kits::SendAuthResp>();
        resp->errCode = errCode;
        resp->code = "0a1b2c";
        return resp;
    };
    auto pay = [](int errCode) {
        auto resp = std::make_shared<kits::PayResp>();
        resp->errCode = errCode;
        return resp;
    };
    // The two payment rows differ in their error code but both expect one query. The last row is a
    // plain answer of neither kind and must have no effect.
    const std::vector<Case> cases = {
        {"denied", auth(-4), Receiver::Listening, {"您已拒绝微信登录"}, {}, 0},
        {"cancelled", auth(-2), Receiver::Listening, {"您已取消微信登录"}, {}, 0},
        {"granted", auth(0), Receiver::Listening, {}, {"0a1b2c"}, 0},
        {"granted, nobody waiting", auth(0), Receiver::None, {"出现了未知错误,请重试!"}, {}, 0},
        {"granted, receiver takes no code", auth(0), Receiver::Deaf, {"出现了未知错误,请重试!"}, {}, 0},
        {"other auth error", auth(-1), Receiver::Listening, {}, {}, 0},
        {"paid", pay(0), Receiver::None, {}, {}, 1},
        {"payment failed", pay(-1), Receiver::Listening, {}, {}, 1},
        {"other answer", std::make_shared<kits::BaseResp>(), Receiver::Listening, {}, {}, 0},
    };
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        payQueries = 0;
        // A new receiver per case keeps codes from an earlier case out of the comparison. This
        // variable also keeps it alive, as the delegate holds it only weakly.
        auto receiver = std::make_shared<WechatReceiver>();
        if (c.receiver == Receiver::Listening) {
            // The callback lives inside the receiver, so it captures a raw pointer; a shared_ptr
            // would make the receiver own itself.
            receiver->wechatLoginSuccessCode = [raw = receiver.get()](const std::string& code) {
                raw->codes.push_back(code);
            };
        }
        // With None the receiver still exists but is not set, and its list must stay empty.
        delegate->setWechatOpenSoureDelegate(c.receiver == Receiver::None ? nullptr : receiver);

        delegate->onResp(*c.resp);
        // Tips appear during onResp itself, so no run loop step is needed before reading them.
        EXPECT_EQ(tips(), c.tips);
        EXPECT_EQ(receiver->codes, c.codes);
        EXPECT_EQ(payQueries, c.payQueries);
        if (c.receiver != Receiver::None) {
            EXPECT_EQ(delegate->wechatOpenSoureDelegate(), receiver) << "the receiver stays";
        }
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

TEST_F(AppDelegateTest, RefusedNetworkAccessCoversEveryScreenUntilAccessReturns) {
    launch();
    auto watcher = net::NetworkAccessWatcher::shared();
    auto& loop = core::RunLoop::main();
    EXPECT_FALSE(delegate->refuseView()) << "made on first need";

    // Restricted is the state with the value 3, the one that brings up the notice.
    watcher->simulateState(net::NetworkAccessState::Restricted);
    loop.drain();
    EXPECT_EQ(delegate->networkAccessibleState(), 3u);
    auto notice = delegate->refuseView();
    ASSERT_TRUE(notice);
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->tipicLabel()->text(), "没有网络权限");
    EXPECT_TRUE(coversTheRootScreen(notice));
    // The alert is presented by the root screen, while the notice is a subview of the window; a
    // refusal brings both.
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(
        delegate->window()->rootViewController()->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "网络连接失败");

    // When access returns the notice is hidden but kept, which lets the next refusal use it again.
    watcher->simulateState(net::NetworkAccessState::Accessible);
    loop.drain();
    EXPECT_TRUE(notice->isHidden());

    // The login swaps the root view while the notice is hidden. The second refusal then has to
    // raise the old notice above a view that was added after it.
    UserInfo::insertLoginInfo({{"userid", "1001"}}, 0);
    watcher->simulateState(net::NetworkAccessState::Restricted);
    loop.drain();
    EXPECT_EQ(delegate->refuseView(), notice) << "one notice for the whole run";
    EXPECT_FALSE(notice->isHidden());
    EXPECT_TRUE(coversTheRootScreen(notice)) << "in front of the rebuilt root screen";
}

TEST_F(AppDelegateTest, LosingTheConnectionReportsOnlyWhenThePingFailsToo) {
    launch();
    auto monitor = net::Reachability::shared();
    auto& loop = core::RunLoop::main();
    // Drops the report made during launch, so that only the changes below are counted.
    connectionReports.clear();

    // The simulated hosts answer by default, so losing the connection alone must stay silent.
    // Three seconds give the ping time to finish.
    monitor->simulateStatus(net::ReachabilityStatus::NotReachable);
    loop.advance(3);
    EXPECT_TRUE(connectionReports.empty()) << "the ping host answered";
    EXPECT_TRUE(tips().empty());

    // Mobile data counts as connected and is reported without a ping.
    monitor->simulateStatus(net::ReachabilityStatus::ViaWWAN);
    loop.drain();
    EXPECT_EQ(connectionReports, std::vector<bool>{true});

    connectionReports.clear();
    // With the hosts silent as well, the same loss is confirmed and reported.
    net::Ping::simulateHostsReachable(false);
    monitor->simulateStatus(net::ReachabilityStatus::NotReachable);
    // Two seconds are enough for the ping to fail while its tip is still on the screen.
    loop.advance(2);
    EXPECT_EQ(connectionReports, std::vector<bool>{false});
    EXPECT_EQ(tips(), std::vector<std::string>{" 网络好像出现了问题 "});
}

}  // namespace vyx::app_delegate_test
