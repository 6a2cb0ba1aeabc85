/*
 * Drives the popup through a main window with simulated taps, typing and a stepped run loop, and
 * checks where it stands, which pane shows and what its delegate heard. The fixture puts the popup
 * in a room view, logs a user in and stands in for the anchor screen: it raises the sheet, answers
 * invitations and takes the sheet down when the keyboard hides. Nothing moves until `advance` is
 * called, so a test can stop in the middle of an animation. Positions are read in a 375 by 667
 * room, where a parked popup has its top at 1334.
 */
#include "anchor/pk/AnchorPKPopupView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "anchor/pk/PKSheetTestSupport.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Keyboard.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::anchor_pk_popup_view_test {

using pk_sheet_test_support::tipIn;

constexpr double kScreenHeight = 667;

// The anchor screen's side of the popup: what it heard, and, as the screen does, the sheet
// taken back down when the keyboard hides while the number is still being typed.
class PopupListener : public LiveRoomAnchorProtocol {
public:
    // The protocol's callbacks are assignable members, so the listener fills in the ones the popup
    // uses. Each entry also records what can be seen at the moment of the call.
    PopupListener() {
        pkViewWithAssignUserWithUserNum = [this](AnchorPKPopupView&, const std::string& number) {
            heard.push_back("invite " + number);
        };
        // Reads the frame inside the callback, which shows whether the popup was parked before the
        // delegate was told and not just some time later.
        pkViewWithRandomPk = [this](AnchorPKPopupView& popup, ui::Button&) {
            heard.push_back(popup.frame().minY() == 2 * kScreenHeight ? "random, parked" : "random, still up");
        };
        pkViewWithUserCancelPKInviteWithModel = [this](AnchorPKPopupView&, const std::shared_ptr<AnchorAssignPKModel>& m) {
            heard.push_back("withdraw " + (m ? m->toroomnumber : std::string("nothing")));
        };
    }
    std::vector<std::string> heard;
};

class AnchorPKPopupViewTest : public vyx::testing::MainWindowTest {
protected:
    // The second room view is added after the popup and so lies in front of it; a show has to
    // bring the popup forward. The user number 8801 set here is the one the send button must
    // refuse as the user's own.
    void SetUp() override {
        MainWindowTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        UserInfo::insertLoginInfo({{"userid", "10086"}, {"usernumber", "8801"}}, 1);
        room->addSubview(popup);
        room->addSubview(ui::View::create({0, 0, 375, 100}));
        mainWindow()->addSubview(room);
        popup->setDelegate(listener);
        core::NotificationCenter::defaultCenter().addObserver(
            keyboardObserver, ui::kKeyboardWillHideNotification, [this](const core::Notification&) {
                if (popup->isInputPKNum()) popup->hideWaitView();
            });
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    // Waits 0.6 s, past the 0.5 s move and the dimming at its end, before it types. The sheet does
    // not follow the keyboard by itself, so the helper passes the height on as the anchor screen
    // would, then waits for the sheet to rise.
    void showAndType(const std::string& number) {
        popup->showPKView();
        advance(0.6);
        ui::input::typeText(popup->inputAccountTF(), number);
        popup->inputIngMoveViewY(ui::Keyboard::shared().height());
        advance(0.5);
    }
    double sheetBottom() const { return popup->bView()->frame().maxY(); }
    // At y 150 the point is above the sheet, whose top rests at 667 - 175 = 492, and below the
    // 100-high view at the top of the room.
    void tapAbove() { ui::input::tapAt(mainWindow(), {187, 150}); }

    std::shared_ptr<ui::View> room = ui::View::create({0, 0, 375, kScreenHeight});
    std::shared_ptr<AnchorPKPopupView> popup = AnchorPKPopupView::create();
    std::shared_ptr<PopupListener> listener = std::make_shared<PopupListener>();
    // Serves as the observer's identity for the registration in SetUp; the work is done by the
    // lambda.
    core::ObjectPtr keyboardObserver = std::make_shared<core::Object>();
};

TEST_F(AnchorPKPopupViewTest, ItWaitsBelowTheScreenAndComesUpDimmed) {
    EXPECT_EQ(popup->frame(), (ui::Rect{0, 2 * kScreenHeight, 375, kScreenHeight}));
    EXPECT_EQ(popup->bView()->frame(), (ui::Rect{0, kScreenHeight - 175, 375, 175}));
    popup->showPKView();
    EXPECT_EQ(room->subviews().back(), popup);
    advance(0.5);
    EXPECT_EQ(popup->frame().minY(), 0);
    advance(0.1);
    EXPECT_EQ(popup->backgroundColor(), ui::Color::black().withAlpha(0.6));
    // The two hidden flags must differ: exactly one pane is visible.
    EXPECT_FALSE(popup->waitView()->isHidden() == popup->selectView()->isHidden());
}

// Both halves undo a step 0.2 s into its animation and then wait a full second, long enough for
// the end of the first animation to come. That late end must neither dim the parked popup nor
// bring the wait pane back.
TEST_F(AnchorPKPopupViewTest, AStepUndoneDuringItsAnimationStaysUndone) {
    popup->showPKView();
    advance(0.2);
    popup->hidePKView();
    advance(1);
    EXPECT_EQ(popup->frame().minY(), 2 * kScreenHeight);
    EXPECT_TRUE(popup->backgroundColor().isClear()) << "taken down during its show: no dim below the screen";

    popup->showPKView();
    advance(0.6);
    popup->showWaitViewWithAssignPKModel(AnchorAssignPKModel::modelWithDictionary({{"toroomnumber", "8950"}}));
    advance(0.2);
    popup->hideWaitView();
    advance(1);
    EXPECT_FALSE(popup->selectView()->isHidden());
    EXPECT_TRUE(popup->waitView()->isHidden()) << "a refusal during the switch leaves the entry pane alone";
}

// An empty field and the user's own number each give a tip on the sheet. The delegate hears
// nothing, and the button stays enabled so that the number can be corrected and sent.
TEST_F(AnchorPKPopupViewTest, TheSendButtonRefusesAnEmptyOrOwnNumber) {
    struct Case {
        std::string number, tip;
    };
    const std::vector<Case> cases = {{"", "请输入对方靓号"}, {"8801", "怎么可能跟自己连麦呐?"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        popup->inputAccountTF()->setText(c.number);
        popup->showPKView();
        advance(0.6);
        ui::input::tap(popup->sendPKBtn());
        EXPECT_EQ(tipIn(popup->bView()), c.tip);
        EXPECT_TRUE(listener->heard.empty());
        EXPECT_TRUE(popup->sendPKBtn()->isEnabled());
        advance(2);
    }
}

TEST_F(AnchorPKPopupViewTest, AValidNumberIsSentOnceAndEndsWithTheWaitPaneOnTheShownPopup) {
    showAndType("8950");
    ASSERT_TRUE(popup->isInputPKNum());
    EXPECT_EQ(sheetBottom(), kScreenHeight - ui::Keyboard::shared().height());

    ui::input::tap(popup->sendPKBtn());
    // The second tap lands while the button is disabled by the first, so one invitation is heard
    // and not two.
    ui::input::tap(popup->sendPKBtn());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"invite 8950"});
    EXPECT_FALSE(popup->sendPKBtn()->isEnabled()) << "until the anchor screen has the reply";
    EXPECT_FALSE(popup->isInputPKNum());

    // From here the test plays the anchor screen once the reply is in: it enables the button again
    // and hands over the invited anchor.
    popup->sendPKBtn()->setEnabled(true);
    popup->showWaitViewWithAssignPKModel(AnchorAssignPKModel::modelWithDictionary(
        {{"nickname", "阿狸"}, {"toroomnumber", "8950"}, {"avatar", "https://img.example/a.png"}}));
    advance(0.5);
    EXPECT_EQ(popup->frame().minY(), 0);
    EXPECT_EQ(sheetBottom(), kScreenHeight) << "the sheet sank with the keyboard";
    EXPECT_TRUE(popup->selectView()->isHidden());
    EXPECT_FALSE(popup->waitView()->isHidden());
    EXPECT_EQ(popup->toUserMessageBtn()->titleForState(ui::ControlState::Normal), "阿狸");
    EXPECT_EQ(popup->toUserCoverImageV()->imageURL(), "https://img.example/a.png");

    // The delegate gets the model that the wait pane was shown with, hence the room number 8950.
    // The popup then parks with the entry pane restored, ready for its next show.
    ui::input::tap(popup->cancelBtn());
    EXPECT_EQ(listener->heard.back(), "withdraw 8950");
    advance(0.5);
    EXPECT_EQ(popup->frame().minY(), 2 * kScreenHeight);
    EXPECT_FALSE(popup->selectView()->isHidden());
    EXPECT_TRUE(popup->waitView()->isHidden());
}

TEST_F(AnchorPKPopupViewTest, RandomPKParksThePopupBeforeTheRequestAndOnlyForADelegateThatAnswers) {
    popup->showPKView();
    advance(0.6);
    popup->setDelegate(std::make_shared<LiveRoomAnchorProtocol>());
    ui::input::tap(popup->randomPKBtn());
    advance(0.5);
    EXPECT_EQ(popup->frame().minY(), 0);

    popup->setDelegate(listener);
    // No time is advanced between the tap and the check, so the frame already reads 1334 when the
    // callback runs.
    ui::input::tap(popup->randomPKBtn());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"random, parked"});
}

// The same tap has two meanings. While the number is being typed it ends the typing, lowers the
// sheet and clears the dim but leaves the popup at y 0; with the typing over, the next tap parks
// it.
TEST_F(AnchorPKPopupViewTest, TheDismissControlWhileTypingOnlyLowersTheSheet) {
    showAndType("89");
    tapAbove();
    advance(0.5);
    EXPECT_FALSE(popup->isInputPKNum());
    EXPECT_EQ(popup->frame().minY(), 0);
    EXPECT_EQ(sheetBottom(), kScreenHeight);
    EXPECT_TRUE(popup->backgroundColor().isClear());

    tapAbove();
    advance(0.5);
    EXPECT_EQ(popup->frame().minY(), 2 * kScreenHeight);
}

}  // namespace vyx::anchor_pk_popup_view_test
