/*
 * Drives the home screen with taps and drags and checks where they lead: which tab pages get
 * built, how the bars are laid out, and which screen, alert or tip follows a button. Every test
 * goes through logIn, which stores a user record, builds a new HomePageVC inside the navigation
 * and waits for the loading indicator to go. The tests then let the run loop advance past the
 * transitions and read the navigation stack, the popup or the recorded requests.
 */
#include "home/HomePageVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/session/UserInfo.h"
#include "home/ALLRankVC.h"
#include "home/search/SearchVC.h"
#include "home/tabs/HomePage_LobbyVC.h"
#include "home/views/ConsumeHintView.h"
#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ModalPopup.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebView.h"
#include "testing/AppServerTest.h"
#include "testing/ScreenTestSupport.h"
#include "testing/SilentImageLoader.h"

namespace vyx::home_page_vc_test {

using vyx::testing::registerStandIn;
using vyx::testing::StandIn;

// Both members are null until a test calls logIn, and a further call replaces homeScreen, so
// references taken from one home screen must not be carried over the next login.
class HomePageTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        // These screens are opened by registered name. Putting a StandIn behind each name lets a
        // test check which one was opened without building the real screen.
        for (const char* name : {kUserCenterClassName, kAnchorScreenClassName, kAnchorAuthClassName}) registerStandIn(name);
    }

    // A login with the user record, then a fresh home screen as the app delegate builds it.
    void logIn(const core::Json& user = {{"userid", "1001"}, {"nickname", "小白"}}) {
        UserInfo::insertLoginInfo(user, 1);
        homeScreen = HomePageVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(homeScreen);
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
        // The hot tab loads at once; its loading indicator would take the taps meant for the bar.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return huds().empty(); }));
    }

    std::string topName() const {
        auto top = std::dynamic_pointer_cast<StandIn>(navigation->topViewController());
        return top ? top->name() : navigation->topViewController()->className();
    }

    std::shared_ptr<ui::AlertController> alert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }

    std::shared_ptr<ui::ScrollView> pages() { return homeScreen->slideVC()->scrollView(); }
    double pageWidth() { return pages()->bounds().width(); }

    std::shared_ptr<HomePageVC> homeScreen;
    std::shared_ptr<BasisNavigationVC> navigation;
};

TEST_F(HomePageTest, AfterLoginOnlyTheHotPageIsBuiltAndOnlyItAsksForItsList) {
    logIn();
    ASSERT_EQ(homeScreen->controllerArray().size(), 5u);
    const std::vector<std::string> classes = {"HomePage_HotVC", "HomePage_FocusVC", "HomePage_LiveVC", "HomePage_LobbyVC",
                                              "FriendDynamic_SystemVC"};
    for (std::size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(homeScreen->controllerArray()[i]->className(), classes[i]);
        EXPECT_EQ(homeScreen->controllerArray()[i]->isViewLoaded(), i == 0) << classes[i];
    }
    EXPECT_EQ(homeScreen->slideVC()->displayVcs().size(), 1u);
    // Tabs share this service and differ in their parameters: the hot tab sends type, the lobby
    // tab sends show.
    for (const auto& request : requestsFor("App.Live.Index")) EXPECT_EQ(request.parameter("type"), "hot");
    EXPECT_TRUE(requestsFor("App.Live.Love").empty());

    const auto& hot = homeScreen->slideView()->items()[0];
    EXPECT_EQ(hot->currentTitle(), "热门");
    EXPECT_TRUE(hot->isSelected());
    EXPECT_EQ(hot->titleFont(), ui::Font::systemFont(20, ui::FontWeight::Medium));
    EXPECT_EQ(homeScreen->navigationView()->userNameLabel()->text(), "小白");
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->delegate(), homeScreen);
}

TEST_F(HomePageTest, TitlesAndPagesStepTogetherBothWays) {
    logIn();
    const auto& titles = homeScreen->slideView()->items();

    ui::input::tap(titles[3]);
    EXPECT_EQ(pages()->contentOffset().x, 3 * pageWidth()) << "a title jumps without animation";
    EXPECT_TRUE(homeScreen->controllerArray()[3]->isViewLoaded());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor("App.Live.Index").empty(); }));
    const auto lobbyPage = requestsFor("App.Live.Index").front();
    EXPECT_EQ(lobbyPage.parameter("show"), "show");
    EXPECT_EQ(lobbyPage.parameter("page"), "1");
    // Page 1 lies between the old and the new offset and must not load just because the jump
    // passes over it.
    EXPECT_FALSE(homeScreen->controllerArray()[1]->isViewLoaded());

    // The selected title ignores taps, even with the pages moved meanwhile.
    pages()->setContentOffset({0, 0});
    // Title 3 is still selected although the offset was put back to 0 by hand. Had the tap
    // counted, the offset would be three page widths again.
    ui::input::tap(titles[3]);
    EXPECT_EQ(pages()->contentOffset().x, 0);

    pages()->simulateDrag({-200, 0}, {-800, 0});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(pages()->contentOffset().x, pageWidth());
    EXPECT_TRUE(titles[1]->isSelected());
    EXPECT_FALSE(titles[3]->isSelected());
    EXPECT_TRUE(homeScreen->controllerArray()[1]->isViewLoaded());
}

TEST_F(HomePageTest, TheLayoutFollowsTheBarHeightOfTheScreen) {
    struct Case {
        double width, height, scale, bar;
    };
    // With the 64 point bar on 375 by 667, the titles sit at y 64 and are 331 wide, the rank
    // button takes the 44 points to their right, and the pages start at y 108 with 559 left. The
    // 88 point bar on 375 by 812 moves the pages to y 132 and leaves 680.
    for (const auto& c : std::vector<Case>{{375, 667, 2, 64}, {375, 812, 3, 88}, {414, 896, 2, 88}}) {
        SCOPED_TRACE(c.height);
        useScreen(c.width, c.height, c.scale);
        logIn();
        EXPECT_EQ(homeScreen->navigationView()->frame(), (ui::Rect{0, 0, c.width, c.bar}));
        homeScreen->navigationView()->setFrame({0, 10, 100, 30});
        EXPECT_EQ(homeScreen->navigationView()->frame(), (ui::Rect{0, 0, c.width, c.bar})) << "the bar keeps its frame";
        EXPECT_EQ(homeScreen->slideView()->frame(), (ui::Rect{0, c.bar, c.width - 44, 44}));
        EXPECT_EQ(homeScreen->rankBtn()->frame(), (ui::Rect{c.width - 44, c.bar, 44, 43.5}));
        EXPECT_EQ(homeScreen->slideVC()->view()->frame(), (ui::Rect{0, c.bar + 44, c.width, c.height - c.bar - 44}));
    }
}

TEST_F(HomePageTest, TheBarShowsOnlyWhileAnotherScreenCoversTheHome) {
    logIn();
    ui::input::tap(homeScreen->navigationView()->searchButton());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(topName(), "SearchVC");
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->delegate(), nullptr);

    navigation->popViewControllerAnimated(true);
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->delegate(), homeScreen);

    ui::input::tap(homeScreen->rankBtn());
    core::RunLoop::main().advance(1);
    auto rankings = std::dynamic_pointer_cast<ALLRankVC>(navigation->topViewController());
    ASSERT_TRUE(rankings);
    EXPECT_TRUE(rankings->isLookAnchor());
}

TEST_F(HomePageTest, TheMeScreenMovesInFromTheLeftAndLeavesToTheRight) {
    logIn();
    ui::input::tap(homeScreen->navigationView()->userCenterButton());
    EXPECT_EQ(topName(), kUserCenterClassName);
    // Push and pop put their transition on the window's layer under the same key, so each is
    // looked up right after its own step, before the run loop plays it out.
    const auto* push = mainWindow()->layer()->animationForKey("transition");
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->transitionType, "moveIn");
    EXPECT_EQ(push->transitionSubtype, "fromLeft");
    EXPECT_EQ(push->duration, 0.5);
    core::RunLoop::main().advance(0.5);
    EXPECT_EQ(navigation->topViewController()->appearanceState(), ui::AppearanceState::Appeared);

    navigation->popViewControllerAnimated(true);
    const auto* pop = mainWindow()->layer()->animationForKey("transition");
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->transitionSubtype, "fromRight");
    core::RunLoop::main().advance(0.5);
    EXPECT_EQ(homeScreen->appearanceState(), ui::AppearanceState::Appeared);
}

// Certification is settled before the phone is looked at: the last case has neither certification
// nor a capable phone and still gets the verification prompt, while a certified anchor on the same
// iPhone 5c is told that the phone can't stream.
TEST_F(HomePageTest, TheGoLiveGateLetsOnlyCertifiedAnchorsOnCapablePhonesThrough) {
    struct Case {
        // Of the values tried, just "1" passes as certified; "0", an empty string and "abc" end at
        // the prompt or the review tip.
        const char* isachor;
        // With 2 the papers are under review, and a tip replaces the prompt. That matters to
        // uncertified users alone: the second case has "1" with 2 and goes straight through.
        int applysign_pass;
        const char* machine;  // iPhone5,3 is "iOS_iPhone 5c", iPhone7,2 "iOS_iPhone 6"
        std::string top;
        std::string alertTitle = "";
        std::string tip = "";
    };
    const std::vector<Case> cases = {
        {"1", 0, "iPhone7,2", kAnchorScreenClassName},
        {"1", 2, "iPhone7,2", kAnchorScreenClassName},
        {"1", 0, "iPhone5,3", "HomePageVC", "目前您的手机不支持直播"},
        {"0", 2, "iPhone7,2", "HomePageVC", "", "主播认证资料正在审核~"},
        {"", 0, "iPhone7,2", "HomePageVC", "马上去认证"},
        {"abc", 1, "iPhone7,2", "HomePageVC", "马上去认证"},
        {"0", 3, "iPhone5,3", "HomePageVC", "马上去认证"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.isachor) + " / " + std::to_string(c.applysign_pass) + " / " + c.machine);
        auto settings = store::Settings::current();
        settings.machineIdentifier = c.machine;
        store::Settings::setCurrent(settings);
        // Anything left in huds() by the case before would keep logIn waiting, as it runs until
        // that list is empty.
        for (const auto& hud : huds()) hud->removeFromSuperview();
        logIn({{"userid", "1001"}, {"isachor", c.isachor}, {"applysign_pass", c.applysign_pass}});
        ui::input::tap(homeScreen->navigationView()->liveStartButton());
        core::RunLoop::main().advance(1);
        EXPECT_EQ(topName(), c.top);
        EXPECT_EQ(alert() ? alert()->title() : "", c.alertTitle);
        EXPECT_EQ(tipText(), c.tip);
    }
}

TEST_F(HomePageTest, TheVerificationPromptOpensTheFormOnlyOnGo) {
    for (const char* button : {"取消", "go"}) {
        SCOPED_TRACE(button);
        logIn({{"userid", "1001"}, {"isachor", "0"}});
        ui::input::tap(homeScreen->navigationView()->liveStartButton());
        core::RunLoop::main().advance(1);
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->message(), "您还不是平台认证主播,目前不能开播~~");
        EXPECT_EQ(alert()->actions()[0]->style(), ui::AlertActionStyle::Cancel);
        ASSERT_TRUE(alert()->pressActionWithTitle(button));
        core::RunLoop::main().advance(1);
        EXPECT_EQ(topName(), std::string(button) == "go" ? kAnchorAuthClassName : "HomePageVC");
    }
}

TEST_F(HomePageTest, AnUnknownScreenNameOpensNothing) {
    core::Registry::shared().registerClass(kUserCenterClassName, [] { return nullptr; });
    logIn();
    ui::input::tap(homeScreen->navigationView()->userCenterButton());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(topName(), "HomePageVC");
}

TEST_F(HomePageTest, EveryLoginPopsTheHintUpAndOnlyItsCallButtonDials) {
    auto& popup = kits::ModalPopup::shared();
    for (int tag : {101, kConsumeHintCallTag}) {
        SCOPED_TRACE(tag);
        // Cleared before each login, so that finding it true further down proves that this login
        // set it and not the previous round.
        store::UserDefaults::standard().removeObjectForKey(kConsumeHintKey);
        logIn();
        ASSERT_TRUE(popup.isShowing());
        auto hint = std::dynamic_pointer_cast<ConsumeHintView>(popup.contentView());
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->frame().size, (ui::Size{315, 219}));
        EXPECT_TRUE(store::UserDefaults::standard().boolForKey(kConsumeHintKey));
        auto button = std::dynamic_pointer_cast<ui::Button>(hint->viewWithTag(tag));
        ASSERT_TRUE(button);
        ui::input::tap(button);
        EXPECT_FALSE(popup.isShowing());
        std::vector<std::string> dialled;
        // A call shows up as a web view with a tel address among the hint's subviews. The local
        // pointer keeps the hint alive, so they can still be read after the popup has closed.
        for (const auto& view : hint->subviews()) {
            if (auto web = std::dynamic_pointer_cast<ui::WebView>(view)) dialled.push_back(web->URL());
        }
        EXPECT_EQ(dialled, tag == kConsumeHintCallTag ? std::vector<std::string>{"tel:400-800-6688"}
                                                      : std::vector<std::string>{});
        core::RunLoop::main().advance(1);
    }
}

TEST_F(HomePageTest, TheLevelPictureComesFromTheDocumentsFolderOnlyByAPlainName) {
    // 4 by 2 pixels at 4 bytes each make 32 bytes. The width of 4 later tells this picture from
    // any other image the view may show.
    std::vector<std::uint8_t> rgba(4 * 2 * 4, 0xFF);
    writeFile(home() / "Documents" / "level_12.png", ui::Image::fromPixels(4, 2, std::move(rgba))->pngData());
    // Seen from Documents, the name ../x leads to this file. It exists, so the second case is not
    // simply about a missing file.
    writeFile(home() / "x", "outside");
    struct Case {
        const char* level;
        bool picture;
    };
    for (const auto& c : std::vector<Case>{{"level_12.png", true}, {"../x", false}, {"", false}}) {
        SCOPED_TRACE(c.level);
        logIn({{"userid", "1001"}, {"level", c.level}, {"network_level", "https://img.vyxlive.example/level/12.png"}});
        const auto& level = homeScreen->navigationView()->userLevelImageV();
        EXPECT_EQ(level->image() && level->image()->pixelWidth() == 4, c.picture);
        // The network address is the fallback: it is taken for a refused or empty name and stays
        // unset when the local picture is used.
        EXPECT_EQ(level->imageURL(), c.picture ? "" : "https://img.vyxlive.example/level/12.png");
    }
}

}  // namespace vyx::home_page_vc_test
