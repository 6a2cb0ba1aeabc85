/*
 * Plays the PK length sheet through real taps and a run loop that the tests advance themselves, so
 * that the 0.5 s pane switches can be finished or cut short at will. A listener writes each
 * delegate call as a line of text, and shownPane turns the visible panes into a word; most checks
 * compare these two. The tests follow an invitation from choice to wait pane, then cover refused
 * submits, a second show, closing in mid-switch, withdrawing, and another panel taking the sheet's
 * place.
 */
#include "anchor/pk/AnchorSelectPKTimeView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "anchor/pk/PKSheetTestSupport.h"
#include "foundation/popups/PopupHelper.h"
#include "gifts/views/GiftSelectNumCell.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::anchor_select_pk_time_view_test {

using pk_sheet_test_support::tipIn;

// Fills the protocol's callbacks in its constructor and records their calls in order. The
// callbacks capture this, so the listener is used through its shared_ptr and not copied.
class TimeListener : public LiveRoomAnchorProtocol {
public:
    TimeListener() {
        selectPKTimeViewWithSelectPKTimeWithPKObject = [this](AnchorSelectPKTimeView&, const std::string& minutes,
                                                              const std::shared_ptr<AnchorPKModel>& opponent) {
            // The opponent can be used without a null check because submitPKClicked returns early
            // when there is none.
            heard.push_back("invite " + opponent->tousernumber + " for " + minutes);
        };
        selectPKTimeViewWithUserCancelPK = [this](AnchorSelectPKTimeView&, ui::Button&) { heard.push_back("withdraw"); };
    }
    std::vector<std::string> heard;
};

class AnchorSelectPKTimeViewTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Soon enough although the sheet already exists: it asks for pictures only in
        // showSelectPKTimeView.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        sheet->setDelegate(listener);
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    // Joins the names of all visible panes, so two at once read as "mainlist" and none as an empty
    // text. Comparing with a single name therefore also proves that the other panes are hidden.
    std::string shownPane() const {
        std::string shown;
        if (!sheet->mainView()->isHidden()) shown += "main";
        if (!sheet->selectTimeView()->isHidden()) shown += "list";
        if (!sheet->waitView()->isHidden()) shown += "wait";
        return shown;
    }
    // Goes through the list as a user would: opens it from the length field, scrolls to the row
    // and taps its button. Row 3 needs an offset of 3 * 40 = 120 and picks "5". A failed ASSERT
    // leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void pickRow(int row) {
        ui::input::tap(sheet->pkTimeTF());
        // As long as kPaneDuration, so the switch has ended and the list is visible.
        advance(0.5);
        ASSERT_EQ(shownPane(), "list");
        sheet->timeTable()->setContentOffset({0, 40.0 * row});
        auto cell = std::dynamic_pointer_cast<GiftSelectNumCell>(
            sheet->timeTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(cell);
        ui::input::tap(cell->titleBtn());
        advance(0.5);
    }

    std::shared_ptr<AnchorSelectPKTimeView> sheet = AnchorSelectPKTimeView::create();
    std::shared_ptr<TimeListener> listener = std::make_shared<TimeListener>();
    std::shared_ptr<AnchorPKModel> opponent = AnchorPKModel::modelWithDictionary(
        {{"tousernickname", "阿狸"}, {"tousernumber", "8950"}, {"avatar", "https://img.example/a.png"}});
};

TEST_F(AnchorSelectPKTimeViewTest, APickedLengthIsSentInMinutesAndTheSheetWaits) {
    EXPECT_EQ(sheet->frame(), (ui::Rect{0, 0, 375, 175}));
    EXPECT_EQ(shownPane(), "main");
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), sheet);
    EXPECT_EQ(sheet->pkObjectNickNameLabel()->text(), "阿狸");
    EXPECT_EQ(sheet->waitPKObjectNickNameBtn()->titleForState(ui::ControlState::Normal), " 阿狸");
    EXPECT_EQ(sheet->waitPKObjectAvatarImageV()->imageURL(), "https://img.example/a.png");

    ASSERT_NO_FATAL_FAILURE(pickRow(3));
    EXPECT_EQ(sheet->selectPKTime(), "5");
    EXPECT_EQ(sheet->pkTimeTF()->text(), "5分钟");
    EXPECT_EQ(shownPane(), "main");
    EXPECT_FALSE(sheet->pkTimeTF()->isEditing()) << "the length field opens the list, not a keyboard";

    ui::input::tap(sheet->submitPKBtn());
    advance(0.5);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"invite 8950 for 5"});
    EXPECT_EQ(shownPane(), "wait");
}

TEST_F(AnchorSelectPKTimeViewTest, SubmitNeedsALengthAndAConnectedAnchor) {
    // This second sheet is never given to showSelectPKTimeView, so it has no opponent, while its
    // listener is the same.
    auto unshown = AnchorSelectPKTimeView::create();
    unshown->setDelegate(listener);
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    ui::input::tap(sheet->submitPKBtn());
    EXPECT_EQ(tipIn(sheet), "请选择PK时间");
    EXPECT_EQ(shownPane(), "main");

    // Put into the window directly, because presenting it the usual way would set a model.
    mainWindow()->addSubview(unshown);
    ui::input::tap(unshown->pkTimeTF());
    advance(0.5);
    unshown->timeTable()->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<GiftSelectNumCell>(
        unshown->timeTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    cell->titleBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.5);
    EXPECT_EQ(unshown->selectPKTime(), "2");
    unshown->submitPKBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    advance(0.5);
    // A length is chosen but the opponent is missing: no invitation, no tip and no change of pane.
    EXPECT_TRUE(listener->heard.empty());
    EXPECT_EQ(tipIn(unshown), "");
    EXPECT_FALSE(unshown->mainView()->isHidden());
}

TEST_F(AnchorSelectPKTimeViewTest, ASecondShowKeepsTheLengthAndThePane) {
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(pickRow(3));
    ui::input::tap(sheet->submitPKBtn());
    advance(0.5);
    // A tap outside the sheet closes the popup without going through dismiss, so the panes are not
    // reset and the wait pane is still there on the next show.
    ui::input::tapAt(PopupHelper::sharedInstance()->window(), {187, 100});
    advance(0.5);
    ASSERT_FALSE(PopupHelper::sharedInstance()->contentView());

    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    EXPECT_EQ(shownPane(), "wait");
    EXPECT_EQ(sheet->selectPKTime(), "5");
    EXPECT_EQ(sheet->pkTimeTF()->text(), "5分钟");
}

// The anchor screen closes the sheet as soon as the PK starts, which a peer may answer
// before the switch to the wait pane has ended.
TEST_F(AnchorSelectPKTimeViewTest, ASheetClosedDuringAPaneSwitchOpensAgainWithItsMainPaneAlone) {
    struct Case {
        const char* name;
        std::function<void()> startSwitch;
    };
    const std::vector<Case> cases = {
        {"to the length list", [&] { ui::input::tap(sheet->pkTimeTF()); }},
        {"to the wait pane", [&] { ui::input::tap(sheet->submitPKBtn()); }},
    };
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    ASSERT_NO_FATAL_FAILURE(pickRow(3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.startSwitch();
        // Stops 0.2 s into the 0.5 s switch. The full second after dismiss then runs past the
        // point where the abandoned switch would have shown its pane.
        advance(0.2);
        sheet->dismiss();
        advance(1);
        EXPECT_EQ(shownPane(), "main");

        sheet->showSelectPKTimeView(opponent);
        advance(0.5);
        EXPECT_EQ(shownPane(), "main");
        // The second case starts its switch by submitting, which has already recorded an
        // invitation.
        listener->heard.clear();
        ui::input::tap(sheet->submitPKBtn());
        // Checked before time advances: the delegate hears of the invitation during the tap, not
        // at the end of the switch.
        EXPECT_EQ(listener->heard, std::vector<std::string>{"invite 8950 for 5"}) << "the first tap invites";
        advance(0.5);
        EXPECT_EQ(shownPane(), "wait");
        // Leaves the sheet open on its main pane, where the next case begins.
        sheet->dismiss();
        advance(0.5);
        sheet->showSelectPKTimeView(opponent);
        advance(0.5);
    }
}

TEST_F(AnchorSelectPKTimeViewTest, CancelInTheWaitPaneWithdrawsOnlyThroughADelegateThatAnswers) {
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    sheet->showWaitView();
    advance(0.5);
    sheet->setDelegate(std::make_shared<LiveRoomAnchorProtocol>());
    ui::input::tap(sheet->waitCancelBtn());
    advance(0.5);
    EXPECT_EQ(shownPane(), "wait");
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), sheet);

    sheet->setDelegate(listener);
    ui::input::tap(sheet->waitCancelBtn());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"withdraw"});
    // The pane is back at once, while the popup needs the following half second to close.
    EXPECT_EQ(shownPane(), "main");
    advance(0.5);
    EXPECT_FALSE(PopupHelper::sharedInstance()->contentView());
}

TEST_F(AnchorSelectPKTimeViewTest, DismissLeavesAPanelOpenedAfterTheSheet) {
    sheet->showSelectPKTimeView(opponent);
    advance(0.5);
    ui::input::tapAt(PopupHelper::sharedInstance()->window(), {187, 100});
    advance(0.5);
    // The menu is now the presented panel, so dismiss may reset the sheet's own panes but must not
    // close what is on screen.
    auto menu = ui::View::create({0, 0, 375, 200});
    PopupHelper::sharedInstance()->showContentView(menu, PopupHelper::kPopupDirectionBottom);
    sheet->dismiss();
    advance(0.5);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), menu);
    EXPECT_EQ(shownPane(), "main");
}

}  // namespace vyx::anchor_select_pk_time_view_test
