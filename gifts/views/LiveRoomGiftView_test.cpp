/*
 * Drives the gift panel mostly through simulated taps and checks what it shows and what it hands
 * to its delegate. The fixture puts a panel in the main window with a recording delegate: a test
 * sets the gift lists, picks a cell and taps give, and the delegate keeps the gift, the backpack
 * flag and the count text it receives. Time moves only when a test advances the main run loop, so
 * countdowns and popup slides are stepped exactly. The popup presenter is shared between tests and
 * is reset after each one.
 */
#include "gifts/views/LiveRoomGiftView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "gifts/views/GiftSelectNumCell.h"
#include "gifts/views/LiveRoomGiftItem.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Input.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::live_room_gift_view_test {

// The fixed price of "10" is what the tests later find in the charm tip and on the price button.
// `num` is the held count and stays empty unless a test needs it.
std::shared_ptr<GiftDetailModel> gift(const std::string& giftid, const std::string& num = "") {
    auto model = GiftDetailModel::create();
    model->giftid = giftid;
    model->giftname = "礼物" + giftid;
    model->giftprice = "10";
    model->num = num;
    return model;
}

// Keeps each give in order, so a test can check both that a give arrived and that a refused one
// left the list unchanged. The gift is held as the same shared pointer, which lets tests compare
// identity and not just ids.
class RecordingGiftDelegate : public LiveRoomProtocol {
public:
    struct Given {
        std::shared_ptr<GiftDetailModel> gift;
        bool fromPacksack;
        // Text, not a number: the panel reports the count as its label shows it, so "8" is
        // compared as a string.
        std::string giveNum;
    };
    bool giftViewWithGiveGiftModel(LiveRoomGiftView&, const std::shared_ptr<GiftDetailModel>& gift, bool fromPacksack,
                                   const std::string& giveNum) override {
        given.push_back({gift, fromPacksack, giveNum});
        return true;
    }
    bool giftViewWithGotoRecharge(LiveRoomGiftView&, ui::Control&) override {
        ++recharges;
        return true;
    }
    std::vector<Given> given;
    int recharges = 0;
};

class LiveRoomGiftViewTest : public vyx::testing::MainWindowTest {
protected:
    // The silent image loader goes in before the panel is created, so that no cell built later
    // uses another one. The panel takes the delegate as a weak pointer, which leaves the fixture's
    // member as its owner.
    void SetUp() override {
        MainWindowTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        panel = LiveRoomGiftView::create();
        panel->setDelegate(delegate);
        mainWindow()->addSubview(panel);
    }
    // The presenter outlives a test, so a sheet still shown would carry over into the next one. It
    // is reset while the base fixture's window still stands.
    void TearDown() override {
        PopupHelper::sharedInstance()->resetForTesting();
        MainWindowTest::TearDown();
    }

    // The cast gives null when the grid returns no cell, or one of another type, for that item.
    std::shared_ptr<LiveRoomGiftItem> cell(int item) {
        return std::dynamic_pointer_cast<LiveRoomGiftItem>(panel->collectionView()->cellForItemAtIndexPath({0, item}));
    }
    void pick(int item) { ui::input::tap(cell(item)); }
    void tapTab(const std::shared_ptr<BasisButton>& tab) { ui::input::tap(tab); }
    std::string comboTitle() const { return panel->sitGiveBtn()->titleForState(ui::ControlState::Normal).value_or(""); }
    // Returns the text of the first progress HUD among the panel's direct subviews, or "" when
    // there is none. A tip left from an earlier step would be found first, so a test that needs a
    // fresh answer needs a fresh panel.
    std::string panelTip() const {
        for (const auto& view : panel->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) return hud->detailsLabel()->text();
        }
        return "";
    }

    // The strong reference behind the panel's weak delegate. Resetting it is how a test plays a
    // room that has gone away.
    std::shared_ptr<RecordingGiftDelegate> delegate = std::make_shared<RecordingGiftDelegate>();
    std::shared_ptr<LiveRoomGiftView> panel;
};

TEST_F(LiveRoomGiftViewTest, ThePanelShowsTwoRowsOfQuarterWidthCellsAndIsTallerOnANotchedPhone) {
    struct Case {
        const char* name;
        double width, height, scale;
        double panelHeight;
    };
    // At 375 points wide the grid is 187.5 high, which is two rows of 93.75, a quarter of the
    // width each. That height is the same on both screens, so the 34 points between 309.5 and
    // 343.5 lie outside the grid.
    const std::vector<Case> cases = {
        {"plain phone", 375, 667, 2, 309.5},
        {"1125 x 2436", 375, 812, 3, 343.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is set before the panel is created, because the frame is worked out from it
        // then. The fixture's own panel already exists at this point, hence a local one.
        useScreen(c.width, c.height, c.scale);
        auto sheet = LiveRoomGiftView::create();
        EXPECT_EQ(sheet->frame(), (ui::Rect{0, 0, c.width, c.panelHeight}));
        EXPECT_EQ(sheet->collectionView()->frame().height(), c.width / 2);
        EXPECT_EQ(sheet->collectionView()->collectionViewLayout()->itemSize(), (ui::Size{93.75, 93.75}));
        EXPECT_EQ(sheet->moveView()->frame().width(), c.width / 2);
        EXPECT_EQ(sheet->giftBtn()->tag(), LiveRoomGiftView::kGiftTabTag);
        EXPECT_EQ(sheet->packsackBtn()->tag(), LiveRoomGiftView::kPacksackTabTag);
        EXPECT_EQ(sheet->giveGiftNumLabel()->text(), "1");
        EXPECT_TRUE(sheet->selectGiftNumView()->isHidden());
        EXPECT_TRUE(sheet->sitGiveBtn()->isHidden());
    }
}

TEST_F(LiveRoomGiftViewTest, AGiveReportsTheTabsBackpackFlagAndTheCountText) {
    const auto rose = gift("101");
    const auto heart = gift("7", "3");
    panel->setGiftDataSource({rose, gift("102")});
    panel->setPacksackDataSource({heart});

    pick(0);
    EXPECT_EQ(panel->selectGiftModel(), rose);
    // The 10 is the helper's price. With no pick the same sentence appears without a number, as
    // the check after the tab switch shows.
    EXPECT_EQ(panel->tipicLabel()->text(), "收礼人可获得10魅力值");
    ui::input::tap(panel->giveGiftBtn());
    ASSERT_EQ(delegate->given.size(), 1u);
    EXPECT_EQ(delegate->given[0].gift, rose);
    EXPECT_FALSE(delegate->given[0].fromPacksack);
    EXPECT_EQ(delegate->given[0].giveNum, "1");

    tapTab(panel->packsackBtn());
    EXPECT_EQ(panel->tipicLabel()->text(), "收礼人可获得魅力值");
    EXPECT_FALSE(panel->selectGiftModel()) << "a tab switch clears the pick";
    // With the pick cleared, this tap must raise the tip and must not reach the delegate, so the
    // record stays at one give.
    ui::input::tap(panel->giveGiftBtn());
    EXPECT_EQ(panelTip(), "请选择礼物");
    EXPECT_EQ(delegate->given.size(), 1u);

    // The same index now means the backpack's first entry, since the grid shows that list.
    pick(0);
    // A gift list arriving on the backpack tab is only stored. It must neither replace the grid
    // nor drop the pick, or the next give would send nothing or the wrong gift.
    panel->setGiftDataSource({gift("301")});
    EXPECT_EQ(panel->contentDataSource(), GiftDetailModel::List{heart}) << "the gift list waits for its tab";
    ui::input::tap(panel->giveGiftBtn());
    ASSERT_EQ(delegate->given.size(), 2u);
    EXPECT_EQ(delegate->given[1].gift, heart);
    EXPECT_TRUE(delegate->given[1].fromPacksack);
}

TEST_F(LiveRoomGiftViewTest, TheSelectedCellPulsesAndATabSwitchUnselectsIt) {
    panel->setGiftDataSource({gift("101"), gift("102")});
    pick(1);
    EXPECT_TRUE(cell(1)->giftImageV()->layer()->animationForKey(LiveRoomGiftItem::kPulseKey));
    EXPECT_EQ(cell(1)->layer()->borderWidth(), 0.5);
    EXPECT_EQ(cell(1)->backgroundColor(), HexString::colorWithHexString("FA71CD", 0.2));
    EXPECT_TRUE(cell(0)->backgroundColor().isClear());
    EXPECT_FALSE(cell(0)->giftImageV()->layer()->animationForKey(LiveRoomGiftItem::kPulseKey));
    // Picking another cell must stop the first one's pulse, leaving one selected at a time.
    pick(0);
    EXPECT_FALSE(cell(1)->giftImageV()->layer()->animationForKey(LiveRoomGiftItem::kPulseKey));

    // Going to the backpack and back shows the same gifts at the same positions, so a selection
    // kept by index would reappear on cell 0.
    tapTab(panel->packsackBtn());
    tapTab(panel->giftBtn());
    EXPECT_FALSE(cell(0)->giftImageV()->layer()->animationForKey(LiveRoomGiftItem::kPulseKey));
    EXPECT_TRUE(panel->giftBtn()->isSelected());
    EXPECT_FALSE(panel->packsackBtn()->isSelected());
}

TEST_F(LiveRoomGiftViewTest, ACellTagsTheCountInTheBackpackAndTheServersTagOfABoughtGift) {
    auto tagged = gift("101", "4");
    tagged->type = "热门";
    tagged->color = "#FF4B6E";
    // Both bought gifts also carry a count of "4", to show that the gift tab ignores it: the first
    // shows its own tag text and the second, with none, hides the label.
    panel->setGiftDataSource({tagged, gift("102", "4")});
    panel->setPacksackDataSource({gift("7", "4")});

    EXPECT_EQ(cell(0)->giftTypeLabel()->text(), " 热门 ");
    EXPECT_FALSE(cell(0)->giftTypeLabel()->isHidden());
    EXPECT_TRUE(cell(1)->giftTypeLabel()->isHidden()) << "no tag text, no tag";
    EXPECT_EQ(cell(1)->giftPriceBtn()->titleForState(ui::ControlState::Normal), " 10");
    EXPECT_FALSE(cell(1)->giftPriceBtn()->isHidden());

    tapTab(panel->packsackBtn());
    EXPECT_EQ(cell(0)->giftTypeLabel()->text(), " 4 ");
    EXPECT_TRUE(cell(0)->giftPriceBtn()->isHidden());
}

TEST_F(LiveRoomGiftViewTest, ChoosingCountRowSevenGivesEightAndClosesTheList) {
    ui::input::tap(panel->directionBtn());
    EXPECT_FALSE(panel->selectGiftNumView()->isHidden());
    EXPECT_TRUE(panel->directionBtn()->isSelected());
    EXPECT_EQ(panel->numTable()->numberOfRowsInSection(0), LiveRoomGiftView::kGiveNumRows);

    // Brought into view without animation, so that the list has a cell for row 7 to tap. Rows
    // count from 0 and each gives its index plus one, hence "8".
    panel->numTable()->scrollToRow({0, 7}, ui::TableViewScrollPosition::Top, false);
    auto row = std::dynamic_pointer_cast<GiftSelectNumCell>(panel->numTable()->cellForRowAtIndexPath({0, 7}));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->titleBtn()->titleForState(ui::ControlState::Normal), "8");
    ui::input::tap(row->titleBtn());
    EXPECT_EQ(panel->giveGiftNumLabel()->text(), "8");
    EXPECT_TRUE(panel->selectGiftNumView()->isHidden());
    EXPECT_FALSE(panel->directionBtn()->isSelected());

    // The list is set only after the count was chosen, which also checks that neither new gifts
    // nor a pick resets the count to 1.
    panel->setGiftDataSource({gift("101")});
    pick(0);
    ui::input::tap(panel->giveGiftBtn());
    ASSERT_EQ(delegate->given.size(), 1u);
    EXPECT_EQ(delegate->given[0].giveNum, "8");
}

TEST_F(LiveRoomGiftViewTest, TheComboButtonCountsDownFromFiveOnOneCommonModeTimer) {
    auto& loop = core::RunLoop::main();
    panel->setGiftDataSource({gift("101")});
    pick(0);
    ui::input::tap(panel->giveGiftBtn());
    EXPECT_FALSE(panel->sitGiveBtn()->isHidden());
    EXPECT_EQ(comboTitle(), "连发(5)");
    loop.advance(1);
    EXPECT_EQ(comboTitle(), "连发(4)");
    // Two ticks in one advance: 4 goes to 2, so the countdown follows elapsed time and not the
    // number of calls.
    loop.advance(2);
    EXPECT_EQ(comboTitle(), "连发(2)");

    ui::input::tap(panel->giveGiftBtn());
    EXPECT_EQ(comboTitle(), "连发(5)") << "a give starts again";

    // Held here because the panel replaces its timer on the next give. Without this reference the
    // old one could not be checked for having been stopped.
    const auto before = panel->sitGiveTimer();
    ui::input::tap(panel->sitGiveBtn());
    EXPECT_EQ(delegate->given.size(), 3u) << "the combo gives the same gift again";
    EXPECT_FALSE(before->valid());
    ASSERT_TRUE(panel->sitGiveTimer());
    EXPECT_EQ(panel->sitGiveTimer()->mode(), core::RunLoopMode::Common);

    // Tracking stands for a list being dragged. A timer in the default mode alone would pause
    // here, and if an older timer were still running the title would drop by two, to 3, instead of
    // to 4.
    loop.setTracking(true);
    loop.advance(1);
    loop.setTracking(false);
    EXPECT_EQ(comboTitle(), "连发(4)") << "one timer, ticking while a list is dragged";
    loop.advance(3);
    EXPECT_EQ(comboTitle(), "连发(1)");
    // The tick after 1 hides the button and drops the timer, so a title of 0 is not shown.
    loop.advance(1);
    EXPECT_TRUE(panel->sitGiveBtn()->isHidden());
    EXPECT_FALSE(panel->sitGiveTimer());
}

// A pick names a gift of the list shown for the anchor of the room it was made in: a list
// that replaces it, or a room change, leaves nothing to give until the viewer picks again.
TEST_F(LiveRoomGiftViewTest, ANewGiftListOrARoomChangeLeavesNothingPicked) {
    struct Case {
        const char* what;
        std::function<void(LiveRoomGiftView&)> change;
        // True when the change must also stop the combo and close the count list. The new gift
        // list makes no such demand, so those states are not checked for it.
        bool endsCombo;
    };
    // The replacing list has the same ids as the old one but new objects, so the pick must go even
    // when an equal-looking gift is still on offer.
    const std::vector<Case> cases = {
        {"a new gift list", [](LiveRoomGiftView& sheet) { sheet.setGiftDataSource({gift("101"), gift("102")}); }, false},
        {"a room change", [](LiveRoomGiftView& sheet) { sheet.forgetRoom(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A panel of its own, so that no tip of an earlier case is read.
        panel->removeFromSuperview();
        panel = LiveRoomGiftView::create();
        panel->setDelegate(delegate);
        mainWindow()->addSubview(panel);
        // The delegate is shared by the cases, so its record is emptied for the count of one give
        // to hold each time.
        delegate->given.clear();
        panel->setGiftDataSource({gift("101"), gift("102")});
        pick(0);
        ui::input::tap(panel->giveGiftBtn());
        ASSERT_EQ(delegate->given.size(), 1u);
        // Opens the count list so that the room change has something to close.
        ui::input::tap(panel->directionBtn());
        ASSERT_FALSE(panel->selectGiftNumView()->isHidden());

        c.change(*panel);
        EXPECT_FALSE(panel->selectGiftModel());
        EXPECT_EQ(panel->tipicLabel()->text(), "收礼人可获得魅力值");
        for (const auto& shown : panel->collectionView()->visibleCells()) EXPECT_FALSE(shown->isSelected());
        if (c.endsCombo) {
            EXPECT_TRUE(panel->sitGiveBtn()->isHidden());
            EXPECT_FALSE(panel->sitGiveTimer());
            EXPECT_TRUE(panel->selectGiftNumView()->isHidden());
            EXPECT_FALSE(panel->directionBtn()->isSelected());
        }
        EXPECT_TRUE(panel->giftBtn()->isSelected()) << "the tab stays";
        EXPECT_EQ(panel->contentDataSource().size(), 2u) << "the list stays";
        // The record must still hold only the give made before the change.
        panel->giveGiftClicked();
        EXPECT_EQ(panelTip(), "请选择礼物");
        EXPECT_EQ(delegate->given.size(), 1u);
    }
}

TEST_F(LiveRoomGiftViewTest, AComboTapWithoutAPickStillCountsDownButGivesNothing) {
    ui::input::tap(panel->sitGiveBtn());
    // The button starts hidden, so the handler is also called directly. Each call restarts the
    // countdown, which is why the title reads 5 however many times it ran.
    panel->sitGiveGiftClicked();
    EXPECT_EQ(panelTip(), "请选择礼物");
    EXPECT_TRUE(delegate->given.empty());
    EXPECT_EQ(comboTitle(), "连发(5)");
}

TEST_F(LiveRoomGiftViewTest, AGivenBackpackGiftLowersItsEntryAndTheGridFollowsOnTheBackpackTab) {
    struct Case {
        const char* name;
        bool onPacksackTab;
        std::vector<std::string> heldBefore;  // counts of ids "1", "2", ...
        std::string givenId;
        int64_t count;
        std::vector<std::string> heldAfter;  // "id:num"
        bool noticeShown;
    };
    // 5 less 5 leaves 0 and the entry goes, while a count of 0 acts as 1 and takes 3 to 2. The
    // extremes guard the arithmetic: the lowest 64-bit value less 9 would wrap to a huge positive
    // count and keep the entry, and the highest less 1 must keep its last digit, which a
    // floating-point detour would lose.
    const std::vector<Case> cases = {
        {"3 by 1", true, {"3", "5"}, "1", 1, {"1:2", "2:5"}, false},
        {"5 by 5", true, {"3", "5"}, "2", 5, {"1:3"}, false},
        {"a count below one lowers by one", true, {"3"}, "1", 0, {"1:2"}, false},
        {"an unreadable count goes", true, {"abc", "5"}, "1", 1, {"2:5"}, false},
        {"the last one", true, {"1"}, "1", 1, {}, true},
        {"on the gift tab", false, {"3", "5"}, "2", 5, {"1:3"}, false},
        {"an unknown id", true, {"3", "5"}, "9", 1, {"1:3", "2:5"}, false},
        {"the lowest count goes without wrapping", true, {"-9223372036854775808", "5"}, "1", 9, {"2:5"}, false},
        {"the highest count lowers", true, {"9223372036854775807"}, "1", 1, {"1:9223372036854775806"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel = LiveRoomGiftView::create();
        mainWindow()->addSubview(panel);
        GiftDetailModel::List held;
        // Ids follow position from 1, so {"3", "5"} means three of gift "1" and five of gift "2".
        for (size_t i = 0; i < c.heldBefore.size(); ++i) held.push_back(gift(std::to_string(i + 1), c.heldBefore[i]));
        const auto shownGifts = GiftDetailModel::List{gift("101")};
        panel->setGiftDataSource(shownGifts);
        panel->setPacksackDataSource(held);
        if (c.onPacksackTab) tapTab(panel->packsackBtn());
        // Lays out the cells before the count changes, so that the update meets a grid already
        // showing the old entries.
        panel->collectionView()->layoutIfNeeded();

        panel->updatePacksackGiftNumWithpacksackId(c.givenId, c.count);
        std::vector<std::string> after;
        for (const auto& entry : panel->packsackDataSource()) after.push_back(entry->giftid + ":" + entry->num);
        EXPECT_EQ(after, c.heldAfter);
        // On the gift tab the grid must still hold the bought gifts, although the backpack behind
        // it has changed.
        EXPECT_EQ(panel->contentDataSource(), c.onPacksackTab ? panel->packsackDataSource() : shownGifts);
        // The empty notice needs both an empty backpack and its tab in view.
        EXPECT_EQ(panel->packsackNoDataView()->isHidden(), !c.noticeShown);
        EXPECT_TRUE(panel->collectionView()->errors().empty());

        const auto& shown = panel->contentDataSource();
        const auto cells = panel->collectionView()->visibleCells();
        // Must stop the test on a mismatch, since the loop below indexes the cells by the
        // content's size.
        ASSERT_EQ(cells.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            auto item = std::dynamic_pointer_cast<LiveRoomGiftItem>(cells[i]);
            // Checks each cell against the entry now at its position, so a cell left over from a
            // removed entry, or one still showing its old count, is caught.
            EXPECT_EQ(item->entity(), shown[i]);
            if (c.onPacksackTab) {
                EXPECT_EQ(item->giftTypeLabel()->text(), " " + shown[i]->num + " ");
            }
        }
    }
}

TEST_F(LiveRoomGiftViewTest, TheIndicatorFollowsTheGridsPage) {
    // A page holds eight cells, four across in two rows, so ten gifts are needed for a second
    // page.
    panel->setGiftDataSource({gift("1"), gift("2"), gift("3"), gift("4"), gift("5"), gift("6"), gift("7"),
                              gift("8"), gift("9"), gift("10")});
    const double width = panel->frame().width();
    // Page 1 comes first because the indicator already rests at 0; going back then shows that it
    // returns.
    for (const double page : {1.0, 0.0}) {
        panel->collectionView()->setContentOffset({page * width, 0});
        // Called by hand, since setting the offset in code involves no deceleration. On a panel
        // 375 wide, page 1 puts the indicator at 187.5, half the width.
        panel->scrollViewDidEndDecelerating(*panel->collectionView());
        EXPECT_EQ(panel->moveView()->frame().minX(), page * width / 2);
        EXPECT_EQ(panel->moveView()->frame().width(), width / 2);
    }
}

TEST_F(LiveRoomGiftViewTest, TheBalanceFollowsTheUserRecordAfterALeadingSpace) {
    // The record must exist before the new panel is created, for its first balance to be 10.
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", "301"}, {"balance", "10"}}, 0));
    auto sheet = LiveRoomGiftView::create();
    // The balance is written on the main queue, so the title is read only after the queue has been
    // drained, here and after the update.
    core::RunLoop::main().drain();
    EXPECT_EQ(sheet->balanceBtn()->titleForState(ui::ControlState::Normal), " 10");
    ASSERT_TRUE(UserInfo::updateDBField(UserInfo::currentLogin(), "balance", 25));
    core::RunLoop::main().drain();
    EXPECT_EQ(sheet->balanceBtn()->titleForState(ui::ControlState::Normal), " 25");
}

TEST_F(LiveRoomGiftViewTest, RechargingClosesThePanelFirstAndAGoneRoomHearsNothing) {
    panel->showGiftView();
    // Lets the slide-in finish before the tap on the balance.
    core::RunLoop::main().advance(PopupHelper::kShowDuration);
    ui::input::tap(panel->balanceBtn());
    EXPECT_EQ(delegate->recharges, 1);
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_FALSE(PopupHelper::sharedInstance()->window());

    // Ends the last strong reference, so the panel's weak delegate expires. The give and the
    // recharge that follow must find no room and still run through, the give starting its
    // countdown as usual.
    delegate.reset();
    panel->setGiftDataSource({gift("101")});
    pick(0);
    panel->giveGiftClicked();
    panel->gotoRechargeClicked(*panel->balanceBtn());
    EXPECT_EQ(comboTitle(), "连发(5)") << "the countdown runs without a room";
}

TEST_F(LiveRoomGiftViewTest, HidingThePanelLeavesAnotherSheetAlone) {
    panel->showGiftView();
    const auto presenter = PopupHelper::sharedInstance();
    EXPECT_EQ(presenter->contentView(), panel);
    EXPECT_EQ(presenter->direction(), PopupHelper::kPopupDirectionBottom);

    auto card = ui::View::create({0, 0, 375, 300});
    // The card takes over as the presenter's content, so the panel is no longer the current sheet
    // when it is told to hide.
    presenter->showContentView(card, PopupHelper::kPopupDirectionBottom);
    panel->hideGiftView();
    // Waits out a full hide, so that one started by mistake would have removed the card by the
    // time it is checked.
    core::RunLoop::main().advance(PopupHelper::kHideDuration);
    EXPECT_EQ(presenter->contentView(), card);
}

}  // namespace vyx::live_room_gift_view_test
