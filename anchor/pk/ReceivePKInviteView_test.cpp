/*
 * Drives the sheet through the real popup and a run loop whose time the tests advance by hand, so
 * 31 seconds of countdown pass at once. InviteListener turns each answer into one line of text,
 * and the tests compare the whole list, which also catches an answer sent twice or to the wrong
 * room. The fixture owns both the sheet and the listener, since the sheet refers to its delegate
 * weakly. The cases cover acceptance, the automatic refusal, a second invitation, a paused run
 * loop, a tap outside and the ways no answer goes out.
 */
#include "anchor/pk/ReceivePKInviteView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/popups/PopupHelper.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::receive_pk_invite_view_test {

// The anchor screen's side of the sheet: each answer as "<answer> <room> [<minutes>]".
class InviteListener : public LiveRoomAnchorProtocol {
public:
    // The handlers capture this plainly, which holds because the sheet calls them through a locked
    // reference to the listener.
    InviteListener() {
        pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber =
            [this](ReceivePKInviteView&, const std::string& action, const std::string& room) {
                heard.push_back(action + " " + room);
            };
        pkInviteViewWithRefusePKToUserNumber = [this](ReceivePKInviteView&, const std::string& room) {
            heard.push_back("refuse PK " + room);
        };
        pkInviteViewWithAgreePKToUserNumberWithPKTime = [this](ReceivePKInviteView&, const std::string& room,
                                                               const std::string& minutes) {
            heard.push_back("agree PK " + room + " " + minutes);
        };
    }
    std::vector<std::string> heard;
};

class ReceivePKInviteViewTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        sheet = ReceivePKInviteView::create();
        sheet->setDelegate(listener);
    }
    void TearDown() override {
        // The main run loop is shared between tests. Tracking left on by a test that ended early
        // would hold up the countdowns of the next one.
        core::RunLoop::main().setTracking(false);
        MainWindowTest::TearDown();
    }
    static std::shared_ptr<AnchorPKModel> invitation(const std::string& room, const std::string& minutes = "") {
        return AnchorPKModel::modelWithDictionary(
            {{"nickname", "晚风" + room}, {"avatar", "https://img.example/" + room + ".png"}, {"toroomnumber", room},
             {"pktime", minutes}});
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    static std::string titleOf(const std::shared_ptr<ui::Button>& button) {
        // A button without a title for the normal state reads as an empty string, so a comparison
        // fails with a readable message.
        return button->titleForState(ui::ControlState::Normal).value_or("");
    }
    bool presented() const { return PopupHelper::sharedInstance()->contentView() == sheet; }

    std::shared_ptr<ReceivePKInviteView> sheet;
    std::shared_ptr<InviteListener> listener = std::make_shared<InviteListener>();
};

TEST_F(ReceivePKInviteViewTest, EachKindSaysWhatIsOfferedAndAcceptsWithItsOwnCall) {
    struct Case {
        int64_t kind;
        std::string line, accepted;
    };
    const std::vector<Case> cases = {
        {ReceivePKInviteView::kConnectMicInvite, " 向你发起连麦邀请,等待回应...", "startlianmai 8950"},
        {ReceivePKInviteView::kPKInvite, " 向你发起PK邀请,PK时长5分钟,等待回应...", "agree PK 8950 5"},
    };
    EXPECT_EQ(sheet->frame(), (ui::Rect{0, 0, 375, 175}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        listener->heard.clear();
        sheet->showPKInviteView(invitation("8950", "5"), c.kind);
        advance(0.5);
        EXPECT_TRUE(presented());
        EXPECT_EQ(titleOf(sheet->tipicBtn()), c.line);
        EXPECT_EQ(titleOf(sheet->toUserMessageBtn()), "晚风8950");
        EXPECT_EQ(sheet->toUserCoverImageV()->imageURL(), "https://img.example/8950.png");
        // Together with the half second above this makes ten seconds, so the tap lands in the
        // middle of the countdown.
        advance(9.5);
        ui::input::tap(sheet->receiveBtn());
        EXPECT_EQ(listener->heard, std::vector<std::string>{c.accepted});
        EXPECT_FALSE(sheet->downTimer());
        // Sixty seconds reach well past the 31st tick, so a timer that survived the answer would
        // show up as a second entry.
        advance(60);
        EXPECT_EQ(listener->heard.size(), 1u) << "no refusal after an answer";
        EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());
    }
}

TEST_F(ReceivePKInviteViewTest, UnansweredTheSheetCountsThirtyThenRefusesOnce) {
    sheet->showPKInviteView(invitation("8950", "5"), ReceivePKInviteView::kPKInvite);
    advance(1);
    EXPECT_EQ(titleOf(sheet->noReceiveBtn()), "拒绝(29)");
    // Thirty ticks in all: the title has reached 0, yet nothing is sent until the following tick.
    advance(29);
    EXPECT_EQ(titleOf(sheet->noReceiveBtn()), "拒绝(0)");
    EXPECT_TRUE(listener->heard.empty());
    advance(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"refuse PK 8950"});
    // Leaves the popup time to close before its content is checked.
    advance(0.5);
    EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());
    advance(60);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(ReceivePKInviteViewTest, ANewInvitationRestartsTheCountForTheNewInviter) {
    sheet->showPKInviteView(invitation("8950"), ReceivePKInviteView::kConnectMicInvite);
    advance(10);
    sheet->showPKInviteView(invitation("8723"), ReceivePKInviteView::kConnectMicInvite);
    // Ten ticks took the title from 30 to 20. The second call sets the count back to 30 but leaves
    // the title alone, which changes at the next tick.
    EXPECT_EQ(titleOf(sheet->noReceiveBtn()), "拒绝(20)") << "the last count until the first tick";
    advance(1);
    EXPECT_EQ(titleOf(sheet->noReceiveBtn()), "拒绝(29)");
    // With the second before it this is 30 ticks for the new invitation. Had the first timer
    // survived or the count not restarted, a refusal would be heard by now.
    advance(29);
    EXPECT_TRUE(listener->heard.empty());
    advance(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"refuse 8723"});
    advance(0.5);
    EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());
}

TEST_F(ReceivePKInviteViewTest, TheCountWaitsWhileAListIsDragged) {
    sheet->showPKInviteView(invitation("8950"), ReceivePKInviteView::kConnectMicInvite);
    core::RunLoop::main().setTracking(true);
    // Longer than the 31 seconds a refusal needs, so silence here shows that the timer stood
    // still.
    advance(40);
    EXPECT_TRUE(listener->heard.empty());
    core::RunLoop::main().setTracking(false);
    // The full 31 ticks are still due, as none was counted during the drag.
    advance(31);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"refuse 8950"});
}

TEST_F(ReceivePKInviteViewTest, ARefusalAfterATapOutsideLeavesThePanelOpenedSince) {
    sheet->showPKInviteView(invitation("8950"), ReceivePKInviteView::kConnectMicInvite);
    advance(1);
    // The point lies outside the sheet, so the popup closes by itself. The sheet's own dismiss is
    // not called and the countdown goes on.
    ui::input::tapAt(PopupHelper::sharedInstance()->window(), {187, 100});
    advance(1);
    EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());
    auto giftPanel = ui::View::create({0, 0, 375, 300});
    PopupHelper::sharedInstance()->showContentView(giftPanel, PopupHelper::kPopupDirectionBottom);
    // The seconds add up to 1 + 1 + 29 = 31, so the refusal goes out while the gift panel is the
    // presented content.
    advance(29);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"refuse 8950"}) << "the inviter still gets an answer";
    advance(1);
    // The refusal ends in dismiss, which must find that the presented panel is not this sheet and
    // leave it open.
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), giftPanel);
    ASSERT_TRUE(PopupHelper::sharedInstance()->window());
    EXPECT_FALSE(PopupHelper::sharedInstance()->window()->isHidden());
}

TEST_F(ReceivePKInviteViewTest, TheScreensDismissOrAReleaseSendsNoRefusal) {
    sheet->showPKInviteView(invitation("8950"), ReceivePKInviteView::kConnectMicInvite);
    advance(5);
    sheet->dismiss();
    advance(60);
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());

    sheet->showPKInviteView(invitation("8950"), ReceivePKInviteView::kConnectMicInvite);
    advance(1);
    ui::input::tapAt(PopupHelper::sharedInstance()->window(), {187, 100});
    advance(1);
    // Once the popup has let go of the sheet, the fixture's reference is the last one. The timer
    // holds none, so the sheet is destroyed here with its countdown unfinished.
    sheet.reset();
    advance(60);
    EXPECT_TRUE(listener->heard.empty());
}

TEST_F(ReceivePKInviteViewTest, WithoutADelegateThatAnswersTheSheetStays) {
    sheet->setDelegate(std::make_shared<LiveRoomAnchorProtocol>());
    sheet->showPKInviteView(invitation("8950", "5"), ReceivePKInviteView::kPKInvite);
    advance(1);
    ui::input::tap(sheet->receiveBtn());
    ui::input::tap(sheet->noReceiveBtn());
    advance(1);
    EXPECT_TRUE(presented());
    // Neither tap got as far as dismiss, so the timer still runs.
    EXPECT_TRUE(sheet->downTimer());
}

}  // namespace vyx::receive_pk_invite_view_test
