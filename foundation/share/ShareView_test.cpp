/*
 * Drives the share sheet the way a user would and checks its layout, what it sends and how it
 * closes. The tests work through shared state: the popup presenter, the simulated WeChat API, the
 * main window and the main run loop. A sending test opens a filled-in sheet with shownSheet, taps
 * a target, reads the requests and the fail tips at once, and calls sheetClosed last, because that
 * call moves the run loop on.
 */
#include "foundation/share/ShareView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/WXApi.h"
#include "platform/store/Settings.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layer.h"
#include "testing/MainWindowTest.h"

namespace vyx::share_view_test {

class ShareViewTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // No installed WeChat is simulated here, so a test that expects a send has to call
        // simulateAppInstalled itself.
        kits::WXApi::registerApp("wx_share_test", false);
    }

    // Sets a thumbnail address too, so that the later check for "appicon" shows the address is not
    // used. The run loop is not advanced, so the caller gets the sheet straight after
    // showShareView.
    static std::shared_ptr<ShareView> shownSheet() {
        auto sheet = ShareView::create();
        sheet->setShareTitle("青禾兔直播");
        sheet->setShareDesc("快来看我的直播");
        sheet->setShareURL("https://web.example/share?room=8&uid=42");
        sheet->setShareThumbImageURL("https://cdn.example/thumb.png");
        sheet->showShareView();
        return sheet;
    }

    // The sheet has slid out and the presenter's window is gone.
    static bool sheetClosed() {
        // The window goes only once the slide-out has run, so the run loop moves by its duration
        // before the window is checked.
        core::RunLoop::main().advance(PopupHelper::kHideDuration);
        return !PopupHelper::sharedInstance()->window();
    }

    // Looks through the main window's direct subviews and skips those that are not progress HUDs.
    // The result has one text per tip now up, in subview order, and is empty when there is none.
    std::vector<std::string> failTips() const {
        std::vector<std::string> texts;
        for (const auto& view : mainWindow()->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) texts.push_back(hud->label()->text());
        }
        return texts;
    }
};

// The cancel button's top is 151 on both sheet heights. At 200 the button ends at the sheet's
// bottom (151 + 49 = 200); at 234 it leaves 34 points free below. The pad case has a notched
// phone's size and scale and still gets 200, so size alone does not decide.
TEST_F(ShareViewTest, TheSheetIsTallerOnANotchedPhoneAndItsTargetsSplitTheWidth) {
    struct Case {
        const char* name;
        double width, height, scale;
        const char* idiom;
        double sheetHeight;
        double cancelTop;
    };
    const std::vector<Case> cases{
        {"plain phone", 375, 667, 2, "phone", 200, 151},
        {"1125 x 2436", 375, 812, 3, "phone", 234, 151},
        {"828 x 1792", 414, 896, 2, "phone", 234, 151},
        {"1242 x 2688", 414, 896, 3, "phone", 234, 151},
        {"a pad of a notched size", 375, 812, 3, "pad", 200, 151},
    };
    const ui::Color text = HexString::colorWithHexString("333333");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is set before the sheet is made, because create takes no size and the
        // expected frame follows the screen.
        useScreen(c.width, c.height, c.scale, c.idiom);
        auto sheet = ShareView::create();

        EXPECT_EQ(sheet->frame(), (ui::Rect{0, 0, c.width, c.sheetHeight}));
        EXPECT_EQ(sheet->backgroundColor(), HexString::colorWithHexString("ffffff"));
        // The mask spans the whole sheet, so its height has to follow the sheet's height; only the
        // two top corners are rounded.
        EXPECT_EQ(sheet->layer()->mask(), (ui::RoundedRectMask{{0, 0, c.width, c.sheetHeight},
                                                               ui::RectCornerTopLeft | ui::RectCornerTopRight,
                                                               {8, 8}}));

        EXPECT_EQ(sheet->titleLabel()->text(), "分享到");
        EXPECT_EQ(sheet->titleLabel()->frame().minY(), 15);
        EXPECT_EQ(sheet->titleLabel()->frame().height(), 15);
        EXPECT_EQ(sheet->titleLabel()->frame().midX(), c.width / 2);
        EXPECT_EQ(sheet->titleLabel()->font(), ui::Font::systemFont(15));

        EXPECT_EQ(sheet->cancelButton()->frame(), (ui::Rect{0, c.cancelTop, c.width, 49}));
        EXPECT_EQ(sheet->cancelButton()->titleForState(ui::ControlState::Normal), "取消");
        EXPECT_EQ(sheet->cancelButton()->titleColorForState(ui::ControlState::Normal), text);
        EXPECT_EQ(sheet->cancelButton()->titleFont(), ui::Font::systemFont(16));
        // The line is half a point high and ends where the cancel button begins: 150.5 to 151.
        EXPECT_EQ(sheet->separatorLine()->frame(), (ui::Rect{0, c.cancelTop - 0.5, c.width, 0.5}));
        EXPECT_EQ(sheet->separatorLine()->backgroundColor(), HexString::colorWithHexString("f2f2f2"));

        const std::vector<std::pair<std::string, std::string>> targets{{"微信好友", "shareItem_wechat"},
                                                                       {"朋友圈", "shareItem_wechatFriends"}};
        ASSERT_EQ(sheet->items().size(), targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto& item = sheet->items()[i];
            // Each target takes half the width: on a 375-point screen they start at 0 and 187.5,
            // and both reach from 50 down to 130.
            EXPECT_EQ(item->frame(), (ui::Rect{c.width / 2 * static_cast<double>(i), 50, c.width / 2, 80}));
            EXPECT_EQ(item->tag(), static_cast<int>(i));
            EXPECT_EQ(item->nameLabel()->text(), targets[i].first);
            EXPECT_EQ(item->nameLabel()->font(), ui::Font::systemFont(14));
            EXPECT_EQ(item->nameLabel()->textColor(), text);
            EXPECT_EQ(item->topImageV()->image()->name(), targets[i].second);
            EXPECT_EQ(item->topLabel()->text(), "");
        }
    }
}

// The name label keeps to the bottom edge, so it starts at 90 - 15 = 75 in the first size and at
// 80 - 15 = 65 in the second, while the top label and the picture are placed from the top. Both
// button types must give the same layout.
TEST_F(ShareViewTest, ATargetButtonKeepsItsLabelsAndPictureAtTheEdgesOfAnySize) {
    for (auto type : {ui::ButtonType::Custom, ui::ButtonType::System}) {
        auto item = ShareItem::create(type, {0, 0, 120, 90});
        item->layoutIfNeeded();
        EXPECT_EQ(item->topLabel()->frame(), (ui::Rect{0, 0, 120, 12}));
        EXPECT_EQ(item->topImageV()->frame(), (ui::Rect{0, 11, 120, 40}));
        EXPECT_EQ(item->topImageV()->contentMode(), ui::ContentMode::Center);
        EXPECT_EQ(item->nameLabel()->frame(), (ui::Rect{0, 75, 120, 15}));
        EXPECT_EQ(item->nameLabel()->font(), ui::Font::systemFont(12));
        EXPECT_EQ(item->topLabel()->font(), ui::Font::systemFont(14, ui::FontWeight::Medium));

        item->setFrame({0, 0, 60, 80});
        item->layoutIfNeeded();
        EXPECT_EQ(item->nameLabel()->frame(), (ui::Rect{0, 65, 60, 15}));
    }
}

TEST_F(ShareViewTest, ATargetClosesTheSheetThenSendsThePageToItsScene) {
    struct Case {
        std::size_t target;
        int scene;
    };
    const std::vector<Case> cases{{0, kits::WXSceneSession}, {1, kits::WXSceneTimeline}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The reset drops the previous pass's request, so the count of one below belongs to this
        // tap alone.
        kits::WXApi::resetForTesting();
        kits::WXApi::registerApp("wx_share_test", false);
        kits::WXApi::simulateAppInstalled(true);
        auto sheet = shownSheet();

        ui::input::tap(sheet->items()[c.target]);

        // Read without advancing the run loop: the send happens within the tap and does not wait
        // for the slide-out.
        ASSERT_EQ(kits::WXApi::sentRequests().size(), 1u);
        auto request = std::dynamic_pointer_cast<kits::SendMessageToWXReq>(kits::WXApi::sentRequests().front());
        ASSERT_TRUE(request);
        EXPECT_FALSE(request->bText);
        EXPECT_EQ(request->scene, c.scene);
        EXPECT_EQ(request->message.title, "青禾兔直播");
        EXPECT_EQ(request->message.description, "快来看我的直播");
        EXPECT_EQ(request->message.thumbImageName, "appicon");
        EXPECT_EQ(request->message.mediaObject.webpageUrl, "https://web.example/share?room=8&uid=42");
        EXPECT_TRUE(failTips().empty());
        EXPECT_TRUE(sheetClosed());
    }
}

TEST_F(ShareViewTest, WithoutWechatATargetStillClosesTheSheetAndOnlyShowsTheFailTip) {
    for (std::size_t target : {0u, 1u}) {
        SCOPED_TRACE(target);
        auto sheet = shownSheet();

        ui::input::tap(sheet->items()[target]);

        EXPECT_TRUE(kits::WXApi::sentRequests().empty());
        EXPECT_EQ(failTips(), std::vector<std::string>{"分享失败,未安装微信!"});
        EXPECT_TRUE(sheetClosed());
        // Lets this pass's tip leave the window before the next pass, where failTips must again
        // hold exactly one text.
        core::RunLoop::main().advance(5);
    }
}

TEST_F(ShareViewTest, CancelAndATapOutsideCloseTheSheetWithoutSending) {
    kits::WXApi::simulateAppInstalled(true);
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<ShareView>&)> act;
    };
    // The point (187, 100) lies above the sheet, since a 200-point sheet on a 667-point screen
    // starts at 467.
    const std::vector<Case> cases{
        {"cancel button", [](const auto& sheet) { ui::input::tap(sheet->cancelButton()); }},
        {"dimmed area", [](const auto&) { ui::input::tapAt(PopupHelper::sharedInstance()->window(), {187, 100}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = shownSheet();
        // Shows that the sheet is up before the action; sheetClosed would also be true if none had
        // been shown.
        ASSERT_EQ(PopupHelper::sharedInstance()->contentView(), sheet);

        c.act(sheet);

        EXPECT_TRUE(sheetClosed());
        EXPECT_TRUE(kits::WXApi::sentRequests().empty());
    }
}

// The presenter is shared, so a sheet that does not own its content must not close it. The run
// loop moves by the hide duration first, so a hide started by mistake would show in the checks.
// The panel still stands at 667 - 300 = 367.
TEST_F(ShareViewTest, ASheetThatIsNotUpLeavesAnotherPanelAlone) {
    auto otherPanel = ui::View::create({0, 0, 375, 300});
    PopupHelper::sharedInstance()->showContentView(otherPanel, PopupHelper::kPopupDirectionBottom);

    ShareView::create()->dismiss();
    core::RunLoop::main().advance(PopupHelper::kHideDuration);

    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), otherPanel);
    EXPECT_EQ(otherPanel->frame().minY(), 367);
}

}  // namespace vyx::share_view_test
