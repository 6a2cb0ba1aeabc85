/*
 * Drives the card through real taps in the modal popup and checks its wording, the number it
 * reports and that it closes. A table covers both sides of the room and the follow states,
 * including a follow announced by notification before the card is shown. RecordingRoom stands in
 * for the room screen and collects the reported numbers.
 */
#include "liveroom/overlays/LiveRoomCloseView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Input.h"
#include "platform/ui/Screen.h"
#include "testing/MainWindowTest.h"

namespace vyx::live_room_close_view_test_cpp {

class RecordingRoom : public core::Object, public LiveRoomProtocol {
public:
    bool closeViewWithUserClickedBtnIdx(LiveRoomCloseView&, int buttonIdx) override {
        reported.push_back(buttonIdx);
        return true;
    }
    std::vector<int> reported;
};

class CloseCardTest : public testing::MainWindowTest {
protected:
    // The popup is a shared object, so a card left on screen by a failed test would carry over
    // into the next one. It is reset before the base class takes its own state down.
    void TearDown() override {
        kits::ModalPopup::shared().resetForTesting();
        MainWindowTest::TearDown();
    }

    // Sets the anchor record on both kinds of card, so the tests also show that the anchor's card
    // ignores it.
    std::shared_ptr<LiveRoomCloseView> cardFor(int ter, bool follows) {
        auto card = LiveRoomCloseView::initWithTer(ter);
        card->setDelegate(room);
        auto anchor = LiveRoomAnchorModel::create();
        anchor->islove = follows;
        card->setAnchorModel(anchor);
        return card;
    }

    // The card keeps its delegate weakly, so the fixture has to own the room for reports to
    // arrive.
    std::shared_ptr<RecordingRoom> room = std::make_shared<RecordingRoom>();
};

TEST_F(CloseCardTest, TextsAndReportsFollowTheSideAndTheFollowState) {
    struct Case {
        const char* what;
        int ter;
        bool follows;
        bool followedMeanwhile;  // followed from the detail bar while the card was closed
        std::string question, left, right;
        std::function<void(LiveRoomCloseView&)> tap;
        std::vector<int> reported;
    };
    const auto left = [](LiveRoomCloseView& card) { ui::input::tap(card.leftBtn()); };
    const auto right = [](LiveRoomCloseView& card) { ui::input::tap(card.rightBtn()); };
    // The card is as wide as the screen less 60 and centred, so it starts at x 30 and the point
    // (5, 5) misses it.
    const auto outside = [](LiveRoomCloseView&) { ui::input::tapAt(kits::ModalPopup::shared().window(), {5, 5}); };
    const std::string ask = "喜欢主播就关注TA吧~";
    const std::string stay = "这么好看的直播,你确定要离开吗?";
    const std::vector<Case> cases = {
        {"not following, leave", kAudienceTer, false, false, ask, "直接退出", "关注并退出", left, {101}},
        {"not following, follow and leave", kAudienceTer, false, false, ask, "直接退出", "关注并退出", right, {102}},
        {"following", kAudienceTer, true, false, stay, "直接退出", "点错了", right, {103}},
        {"followed while closed", kAudienceTer, false, true, stay, "直接退出", "点错了", right, {103}},
        {"the anchor ends the show", kAnchorTer, false, false, "确定要结束直播吗？", "退出并结束", "继续直播", left, {1001}},
        {"the anchor goes on", kAnchorTer, false, true, "确定要结束直播吗？", "退出并结束", "继续直播", right, {1002}},
        {"a tap outside", kAudienceTer, false, false, ask, "直接退出", "关注并退出", outside, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one room, and earlier numbers would otherwise count towards this case.
        room->reported.clear();
        auto card = cardFor(c.ter, c.follows);
        // Posted after the card exists, since it subscribes on creation, and before it is shown.
        // The anchor's case posts it too and expects unchanged texts and 1002.
        if (c.followedMeanwhile) core::NotificationCenter::defaultCenter().post(LiveRoomUserFocusAnchorNTSName);
        card->showCloseView();
        // Lets the opening animation run its full time before the texts are read and the tap is
        // sent.
        core::RunLoop::main().advance(kits::ModalPopup::kAnimationDuration);
        EXPECT_EQ(card->tipicLabel()->text(), c.question);
        EXPECT_EQ(card->leftBtn()->currentTitle(), c.left);
        EXPECT_EQ(card->rightBtn()->currentTitle(), c.right);

        c.tap(*card);
        EXPECT_EQ(room->reported, c.reported);
        // Checked before the clock moves on, so the popup must count as closed as soon as the tap
        // is handled. The advance below then uses up the closing animation before the next case.
        EXPECT_FALSE(kits::ModalPopup::shared().isShowing()) << "the card closes";
        core::RunLoop::main().advance(kits::ModalPopup::kAnimationDuration);
    }
}

TEST_F(CloseCardTest, TheAudienceCardShowsTheAnchorAndTheAnchorsCardItsIcon) {
    auto audience = cardFor(kAudienceTer, false);
    auto anchor = cardFor(kAnchorTer, false);
    EXPECT_EQ(audience->frame(), (ui::Rect{30, 0, ui::Screen::mainScreen().bounds().width() - 60, 175}));
    // Stops the test here on a missing image, because the next line dereferences it.
    ASSERT_NE(anchor->coverImageV()->image(), nullptr);
    EXPECT_EQ(anchor->coverImageV()->image()->name(), "liveRoom_icon_anchor_close");
}

}  // namespace vyx::live_room_close_view_test_cpp
