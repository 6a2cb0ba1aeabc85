#include "foundation/launch/APPLaunchManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/launch/APPLaunchBannerModel.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/net/Reachability.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageCanvas.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "testing/AppServerTest.h"

namespace vyx::app_launch_manager_test {

using devserver::AppServerReply;
using Phase = kits::LaunchAdPresenter::Phase;

constexpr const char* kPage = "https://m.vyxlive.example/activity?id=7";

core::Json entry(const std::string& picSrc, const std::string& appOpen = kLaunchAdOpensWebView,
                 const std::string& url = kPage, const std::string& title = "春季活动") {
    return {{"id", "11"}, {"picSrc", picSrc}, {"app_open", appOpen}, {"url", url}, {"title", title}, {"order", 1}};
}

AppServerReply listReply(const std::vector<core::Json>& entries) {
    return AppServerReply::envelope(200, "", {{"list", entries}});
}

std::string pngOfSize(double width, double height) {
    ui::ImageCanvas canvas({width, height});
    canvas.fill(ui::Color::black());
    return canvas.makeImage()->pngData();
}

// Holds a server thread until the test lets it go, at the latest when the gate goes.
class ServerGate {
public:
    ~ServerGate() { open(); }
    void open() {
        if (!opened_) promise_.set_value();
        opened_ = true;
    }
    std::shared_future<void> passage() const { return future_; }

private:
    std::promise<void> promise_;
    std::shared_future<void> future_ = promise_.get_future().share();
    bool opened_ = false;
};

// A test that leaves the manager alone: the centre it registered with at load was reset.
class APPLaunchManagerOutsideTest : public vyx::testing::AppServerTest {};

TEST_F(APPLaunchManagerOutsideTest, StaysOutOfTestsThatDoNotAskForIt) {
    ui::Application::sharedApplication().launch();
    EXPECT_FALSE(APPLaunchManager::sharedManager()->launchAd());
    EXPECT_EQ(ui::Application::sharedApplication().windows().back(), mainWindow());
}

class APPLaunchManagerTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        navigation = BasisNavigationVC::sharedInstanceRoot(rootScreen);
        mainWindow()->setRootViewController(navigation);
        manager->resetForTesting();
    }

    void TearDown() override {
        if (auto presenter = manager->launchAd()) {
            core::RunLoop::main().runUntil([&] { return !presenter->isCachingImage(); });
        }
        AppServerTest::TearDown();
    }

    // A picture served by the test server, at its address.
    std::string servePicture(const std::string& name, const std::string& bytes) {
        writeFile(filesFolder() / name, bytes);
        return fileURL(name);
    }
    // A picture a launch before this one has already fetched.
    std::string cachedPicture(const std::string& name, const std::string& bytes) {
        const std::string url = fileURL(name);
        writeFile(ui::HttpImageLoader::diskCachePath(url), bytes);
        return url;
    }

    static void launch() { ui::Application::sharedApplication().launch(); }

    // The process starts anew: a fresh application and manager, the same main window.
    void relaunch() {
        auto& app = ui::Application::sharedApplication();
        auto delegate = app.delegate();
        app.resetForTesting();
        app.setDelegate(delegate);
        mainWindow()->makeKeyAndVisible();
        manager->resetForTesting();
        launch();
    }

    std::shared_ptr<kits::LaunchAdPresenter> launchAd() const { return manager->launchAd(); }

    // Waits for a successful reply to reach the presenter and for the presenter to act on it once
    // it has read the cache: the picture shows or the cover goes.
    void waitForListAnswer() {
        ASSERT_TRUE(launchAd());
        ASSERT_TRUE(core::RunLoop::main().runUntil(
            [&] { return launchAd()->phase() != Phase::Waiting && !launchAd()->isReadingPicture(); }));
    }

    // Waits until the server's reply to the advertisement request has been handled: a second
    // exchange over the same client, begun after the server saw that request, completes later.
    void waitForUnusableAnswer() {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor(kLaunchAdService).empty(); }));
        answerWith("App.Test.Probe", AppServerReply::envelope(200, ""));
        bool probed = false;
        VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, {{"service", "App.Test.Probe"}},
                                                            false, [&](const HttpResponse&) { probed = true; });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return probed; }));
        core::RunLoop::main().drain();
    }

    bool hudShows() const {
        for (const auto& view : mainWindow()->subviews()) {
            if (std::dynamic_pointer_cast<kits::ProgressHUD>(view)) return true;
        }
        return false;
    }

    // The app's own screen is in front: no other window is visible above the main one.
    bool rootScreenShows() const {
        auto windows = ui::Application::sharedApplication().windows();
        for (auto it = windows.rbegin(); it != windows.rend() && *it != mainWindow(); ++it) {
            if (!(*it)->isHidden() && (*it)->alpha() > 0) return false;
        }
        return navigation->topViewController() == rootScreen;
    }

    // Launches with the advertisement `list` whose pictures are cached, until it shows.
    void launchShowing(const std::vector<core::Json>& list) {
        answerWith(kLaunchAdService, listReply(list));
        launch();
        waitForListAnswer();
        ASSERT_EQ(launchAd()->phase(), Phase::ShowingAd);
    }

    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    std::shared_ptr<APPLaunchManager> manager = APPLaunchManager::sharedManager();
    ui::ViewControllerPtr rootScreen = ui::ViewController::create();
    std::shared_ptr<BasisNavigationVC> navigation;
};

TEST_F(APPLaunchManagerTest, TheFirstLaunchOnlyFetchesThePictureAndTheNextShowsItForThreeSeconds) {
    const std::string png = pngOfSize(8, 6);
    const std::string picture = servePicture("spring.png", png);
    answerWith(kLaunchAdService, listReply({entry(picture)}));

    launch();
    auto cover = launchAd();
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->phase(), Phase::Waiting);
    EXPECT_EQ(cover->launchImageView()->image()->name(), kits::kLaunchImageName);
    waitForListAnswer();
    EXPECT_EQ(cover->phase(), Phase::Ending) << "the cover goes as soon as the entry arrives";
    EXPECT_FALSE(cover->adImageView());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !cover->isCachingImage(); }));
    EXPECT_EQ(readFile(ui::HttpImageLoader::diskCachePath(picture)), png);
    advance(kLaunchAdFadeSeconds);
    EXPECT_TRUE(rootScreenShows());

    const auto sent = requestsFor(kLaunchAdService);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].accepted());
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_FALSE(sent[0].multipart);
    EXPECT_FALSE(hudShows());

    relaunch();
    waitForListAnswer();
    auto shown = launchAd();
    ASSERT_EQ(shown->phase(), Phase::ShowingAd);
    EXPECT_EQ(shown->adImageView()->image()->size(), (ui::Size{8, 6}));
    EXPECT_EQ(shown->adImageView()->contentMode(), ui::ContentMode::ScaleAspectFill);
    EXPECT_EQ(shown->adImageView()->frame(), ui::Screen::mainScreen().bounds());
    const auto& ad = *shown->ad();
    EXPECT_EQ(ad.duration, kLaunchAdDisplaySeconds);
    EXPECT_EQ(ad.fadeSeconds, kLaunchAdFadeSeconds);
    EXPECT_FALSE(ad.gifCyclesOnce);
    EXPECT_FALSE(ad.showOnReturnToForeground);
    EXPECT_EQ(shown->skipButton()->currentTitle(), "3 跳过");
    advance(2.99);
    EXPECT_EQ(shown->phase(), Phase::ShowingAd);
    EXPECT_EQ(shown->skipButton()->currentTitle(), "1 跳过");
    advance(0.01);
    EXPECT_EQ(shown->phase(), Phase::Ending);
    advance(kLaunchAdFadeSeconds);
    EXPECT_FALSE(shown->isShowing());
    EXPECT_TRUE(rootScreenShows());
}

TEST_F(APPLaunchManagerTest, TheSkipButtonSitsTopRightBelowTheStatusBar) {
    struct Case {
        const char* phone;
        double width, height, scale;
        ui::Rect skip;
    };
    const std::vector<Case> cases = {
        {"375 x 667", 375, 667, 2, {295, 20, 70, 35}},
        {"notched 375 x 812", 375, 812, 3, {295, 44, 70, 35}},
        {"414 x 736", 414, 736, 3, {334, 20, 70, 35}},
        {"notched 414 x 896", 414, 896, 2, {334, 44, 70, 35}},
    };
    const std::string picture = cachedPicture("ad.png", pngOfSize(4, 4));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        useScreen(c.width, c.height, c.scale);
        answerWith(kLaunchAdService, listReply({entry(picture)}));
        relaunch();
        waitForListAnswer();
        ASSERT_EQ(launchAd()->phase(), Phase::ShowingAd);
        EXPECT_EQ(launchAd()->skipButton()->frame(), c.skip);
        EXPECT_EQ(launchAd()->adImageView()->frame(), (ui::Rect{0, 0, c.width, c.height}));
        advance(4);
    }
}

TEST_F(APPLaunchManagerTest, OnlyTheFirstOfSeveralEntriesShows) {
    launchShowing({entry(cachedPicture("first.png", pngOfSize(5, 5)), kLaunchAdOpensWebView, kPage, "第一"),
                   entry(cachedPicture("second.png", pngOfSize(9, 9)), kLaunchAdOpensWebView, kPage, "第二")});
    EXPECT_EQ(launchAd()->adImageView()->image()->size(), (ui::Size{5, 5}));
    auto shownEntry = std::dynamic_pointer_cast<APPLaunchBannerModel>(launchAd()->ad()->payload);
    ASSERT_TRUE(shownEntry);
    EXPECT_EQ(shownEntry->title, "第一");
    EXPECT_EQ(shownEntry->ids, "11");
    EXPECT_EQ(shownEntry->order, "1");
}

TEST_F(APPLaunchManagerTest, NoAnswerWithinTheWaitShowsNothingAndTheCoverGoesAtOneSecond) {
    const std::string picture = cachedPicture("late.png", pngOfSize(4, 4));
    ServerGate gate;  // opened before the server stops, whatever happens below
    const auto reply = listReply({entry(picture)});
    server_->setHandler(kLaunchAdService, [passage = gate.passage(), reply](const devserver::RecordedRequest&) {
        passage.wait();
        return reply;
    });

    launch();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor(kLaunchAdService).empty(); }));
    advance(kLaunchAdWaitSeconds - 0.01);
    EXPECT_EQ(launchAd()->phase(), Phase::Waiting);
    EXPECT_FALSE(rootScreenShows());
    advance(0.01);
    EXPECT_EQ(launchAd()->phase(), Phase::Ending);
    EXPECT_TRUE(rootScreenShows());

    gate.open();
    ASSERT_TRUE(core::RunLoop::main().runUntil(
        [&] { return launchAd()->ad().has_value() && !launchAd()->isReadingPicture(); }));
    EXPECT_FALSE(launchAd()->adImageView()) << "a picture that comes late is not shown";
    advance(kLaunchAdFadeSeconds);
    EXPECT_FALSE(launchAd()->isShowing());
    EXPECT_TRUE(rootScreenShows());
}

TEST_F(APPLaunchManagerTest, AReplyWithoutEntriesUncoversTheAppAtOnce) {
    struct Case {
        const char* name;
        core::Json data;
    };
    const std::vector<Case> cases = {
        {"empty list", {{"list", core::Json::array()}}},
        {"no list", core::Json::object()},
        {"list of no entries", {{"list", {1, "two", nullptr, core::Json::array()}}}},
        {"list is text", {{"list", "[]"}}},
        {"no data", nullptr},
        {"data is a list", core::Json::array({entry("x")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(kLaunchAdService, AppServerReply::envelope(200, "", c.data));
        relaunch();
        waitForListAnswer();
        EXPECT_EQ(launchAd()->phase(), Phase::Ending);
        EXPECT_FALSE(launchAd()->adImageView());
        EXPECT_TRUE(rootScreenShows());
        advance(kLaunchAdFadeSeconds);
        EXPECT_FALSE(launchAd()->isShowing());
    }
}

TEST_F(APPLaunchManagerTest, AFailedRequestLeavesTheCoverUntilTheWaitEnds) {
    const std::string picture = cachedPicture("ad.png", pngOfSize(4, 4));
    const core::Json withEntry = {{"list", core::Json::array({entry(picture)})}};
    struct Case {
        const char* name;
        AppServerReply reply;
        bool offline;
    };
    const std::vector<Case> cases = {
        {"server error", AppServerReply::envelope(500, "服务器开小差了", withEntry), false},
        {"http failure", AppServerReply{502, "bad gateway", "text/plain", {}}, false},
        {"unreadable reply", AppServerReply{200, "<html>busy</html>", "text/html", {}}, false},
        {"no connection", AppServerReply::envelope(200, "", withEntry), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answerWith(kLaunchAdService, c.reply);
        net::Reachability::shared()->simulateStatus(c.offline ? net::ReachabilityStatus::NotReachable
                                                              : net::ReachabilityStatus::ViaWiFi);
        const size_t sentBefore = requestsFor(kLaunchAdService).size();
        relaunch();
        if (c.offline) {
            EXPECT_EQ(requestsFor(kLaunchAdService).size(), sentBefore);
        } else {
            waitForUnusableAnswer();
        }
        EXPECT_EQ(launchAd()->phase(), Phase::Waiting);
        EXPECT_FALSE(launchAd()->ad());
        EXPECT_EQ(tipText(), "");
        advance(kLaunchAdWaitSeconds - 0.01);
        EXPECT_EQ(launchAd()->phase(), Phase::Waiting);
        advance(0.01);
        EXPECT_EQ(launchAd()->phase(), Phase::Ending);
        advance(kLaunchAdFadeSeconds);
        EXPECT_FALSE(launchAd()->isShowing());
        EXPECT_TRUE(rootScreenShows());
    }
}

TEST_F(APPLaunchManagerTest, SkippingAtTheFirstSecondUncoversTheRootScreenAtOnce) {
    launchShowing({entry(cachedPicture("ad.png", pngOfSize(4, 4)))});
    advance(1);
    EXPECT_EQ(launchAd()->skipButton()->currentTitle(), "2 跳过");
    ui::input::tap(launchAd()->skipButton());
    EXPECT_EQ(launchAd()->phase(), Phase::Ending);
    EXPECT_TRUE(rootScreenShows()) << "the fading cover lets the user through";
    advance(kLaunchAdFadeSeconds - 0.01);
    EXPECT_TRUE(launchAd()->isShowing());
    advance(0.01);
    EXPECT_FALSE(launchAd()->isShowing());
    EXPECT_TRUE(rootScreenShows());
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "a skip opens nothing";
}

TEST_F(APPLaunchManagerTest, ATapOpensTheEntrysPageOnlyWhenItAsksForTheWebScreenWithAWebAddress) {
    struct Case {
        const char* appOpen;
        const char* url;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"webview", kPage, true},
        {"webview", "http://127.0.0.1:8080/a/b%20c?x=[1]&y=~z#top", true},
        {"webview", "", false},
        {"webview", "activity page", false},
        {"webview", "https://m.vyxlive.example/活动", false},
        {"webview", "https://m.vyxlive.example/a b", false},
        {"webview", "https://m.vyxlive.example/%zz", false},
        {"webview", "://m.vyxlive.example", false},
        {"webview", "https:", false},
        {"webview", "javascript:alert(document.cookie)", false},
        {"webview", "file:///etc/passwd", false},
        {"webview", "tel:10086", false},
        {"webview", "weixin://dl/business", false},
        {"WebView", kPage, false},
        {"webview ", kPage, false},
        {"app", kPage, false},
        {"", kPage, false},
    };
    const std::string picture = cachedPicture("ad.png", pngOfSize(4, 4));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.appOpen) + " " + c.url);
        navigation->setViewControllers({rootScreen}, false);
        answerWith(kLaunchAdService, listReply({entry(picture, c.appOpen, c.url, "春季活动")}));
        relaunch();
        waitForListAnswer();
        ASSERT_EQ(launchAd()->phase(), Phase::ShowingAd);
        advance(1);
        ui::input::tapAt(launchAd()->window(), {180, 400});
        EXPECT_EQ(launchAd()->phase(), Phase::Ending) << "any tap ends the advertisement";
        core::RunLoop::main().drain();
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        EXPECT_EQ(web != nullptr, c.opens);
        EXPECT_EQ(navigation->viewControllers().size(), c.opens ? 2u : 1u);
        if (web) {
            EXPECT_EQ(web->webURLString(), c.url);
            EXPECT_EQ(web->title(), "春季活动");
        }
        advance(kLaunchAdFadeSeconds);
        EXPECT_FALSE(launchAd()->isShowing());
        advance(1);
    }
}

TEST_F(APPLaunchManagerTest, ReturningFromTheBackgroundShowsNoAdvertisement) {
    launchShowing({entry(cachedPicture("ad.png", pngOfSize(4, 4)))});
    advance(kLaunchAdDisplaySeconds + kLaunchAdFadeSeconds);
    ASSERT_FALSE(launchAd()->isShowing());

    auto& app = ui::Application::sharedApplication();
    app.enterBackground();
    app.enterForeground();
    core::RunLoop::main().drain();
    EXPECT_FALSE(launchAd()->isShowing());
    EXPECT_TRUE(rootScreenShows());
    EXPECT_EQ(requestsFor(kLaunchAdService).size(), 1u);
}

}  // namespace vyx::app_launch_manager_test
