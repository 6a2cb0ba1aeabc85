/*
 * Drives the room menu and its font slider with simulated fingers, then checks frames, icons,
 * stored font indexes and what the room screen is told. The fixture puts a laid-out menu in the
 * main window and gives it a recorder as its delegate, so a tap or drag can be followed from the
 * touch to the reported operation or index. Tests of the slider's own limits build it alone,
 * without a menu, and call its methods directly. Chosen sizes pass through the shared user
 * defaults, so a test that expects the first size needs a store without a chosen index when it
 * starts.
 */
#include "liveroom/overlays/LiveRoomMenuView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/overlays/LiveRoomChatMessageView.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Input.h"
#include "platform/ui/Touch.h"
#include "testing/MainWindowTest.h"

namespace vyx::live_room_menu_view_test {

// Stands in for the room screen: it keeps the arguments of both menu calls in order of arrival and
// answers true to each. Repeats are kept, so a test can check how often the menu reported as well
// as what.
class MenuChoices : public LiveRoomProtocol {
public:
    bool menuViewWithUserSelectFontIdx(LiveRoomMenuView&, int fontIdx) override {
        fonts.push_back(fontIdx);
        return true;
    }
    bool menuViewWithUserSelectMenuMehtod(LiveRoomMenuView&, const std::string& method) override {
        methods.push_back(method);
        return true;
    }
    std::vector<int> fonts;
    std::vector<std::string> methods;
};

class MenuTest : public testing::MainWindowTest {
protected:
    // Lays the menu out at once, because the slider takes its geometry from its first layout pass
    // and ignores touches before it. Without that step a slide right after this call would change
    // nothing.
    std::shared_ptr<LiveRoomMenuView> makeMenu(int terType) {
        auto menu = LiveRoomMenuView::initWithTer(terType);
        menu->setDelegate(choices);
        mainWindow()->addSubview(menu);
        menu->layoutIfNeeded();
        return menu;
    }

    // A finger on the slider at x (slider coordinates) on the bar's line, dragged to `to`.
    static void slide(const std::shared_ptr<MenuSelectFontSlider>& slider, double from, double to) {
        // Half the height keeps the finger on the bar: with a slider 50 high, y is 25, and the bar
        // spans 7.5 to 42.5.
        const double y = slider->bounds().height() / 2;
        auto root = slider->rootView();
        ui::input::Finger finger(root, slider->convertPointTo({from, y}, root.get()));
        finger.moveTo(slider->convertPointTo({to, y}, root.get()));
        finger.lift();
    }

    // Gives an empty text when the cell is not there, has another type or has no image, so a
    // comparison with an icon name fails instead of reading through a null pointer.
    std::string iconOf(const std::shared_ptr<LiveRoomMenuView>& menu, int item) {
        auto cell = std::dynamic_pointer_cast<LiveRoomMenuItem>(
            menu->menuCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
        return cell && cell->tipicImageV()->image() ? cell->tipicImageV()->image()->name() : "";
    }

    // Held by the fixture, so the recorder lives through the whole test, even when a menu is
    // removed and a second one is made.
    std::shared_ptr<MenuChoices> choices = std::make_shared<MenuChoices>();
};

// The heights add up from the parts. One row of items needs 20 + 70 + 20 = 110, two rows need 20 +
// 70 + 20 + 70 + 20 = 200; the caption adds 15 and the slider 50, and the rest is space below. The
// taller screen adds 34 to the menu and leaves the grid, caption and slider where they were.
TEST_F(MenuTest, EachSideHasItsItemsAndItsHeightOnPlainAndNotchedPhones) {
    struct Case {
        int terType;
        double screenHeight;
        double scale;
        double height;
        double gridHeight;
        std::size_t items;
        double lastItemTop;
    };
    const std::vector<Case> cases = {
        {kAudienceTer, 667, 2, 200, 110, 3, 20},
        {kAudienceTer, 812, 3, 234, 110, 3, 20},
        {kAnchorTer, 667, 2, 280, 200, 7, 110},
        {kAnchorTer, 812, 3, 314, 200, 7, 110},
    };
    for (const auto& c : cases) {
        useScreen(375, c.screenHeight, c.scale);
        auto menu = makeMenu(c.terType);
        EXPECT_EQ(menu->frame(), ui::Rect(0, 0, 375, c.height)) << c.terType << " " << c.screenHeight;
        EXPECT_EQ(menu->menuListContents().size(), c.items);
        EXPECT_EQ(menu->menuCollectionView()->frame(), ui::Rect(0, 0, 375, c.gridHeight));
        EXPECT_EQ(menu->fontCaseLabel()->frame(), ui::Rect(0, c.gridHeight, 375, 15));
        EXPECT_EQ(menu->fontSlider()->frame(), ui::Rect(20, c.gridHeight + 15, 335, 50));
        const auto cells = menu->menuCollectionView()->visibleCells();
        // Stops the test on a wrong count, since the next lines read the first and last cell and
        // an empty list has neither.
        ASSERT_EQ(cells.size(), c.items);
        // Three items fit in the first row, whose top is 20. Seven need a second row, which starts
        // at 20 + 70 + 20 = 110.
        EXPECT_EQ(cells.back()->frame().minY(), c.lastItemTop) << "four to a row";
        EXPECT_EQ(cells.front()->frame().size, ui::Size(71.25, 70));
        // Takes this menu out of the window before the next case changes the screen size and adds
        // another one.
        menu->removeFromSuperview();
    }
}

TEST_F(MenuTest, AnItemWithoutAnOperationTipsAndOthersFlipTheirIconAndNameTheirOperation) {
    auto menu = makeMenu(kAudienceTer);
    ui::input::tap(menu->menuCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(0, 0)));
    std::vector<std::string> tips;
    // The tip is looked for among the menu's own subviews. Collecting them all and comparing the
    // whole list also proves that one tap gives exactly one tip.
    for (const auto& view : menu->subviews()) {
        if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) tips.push_back(hud->detailsLabel()->text());
    }
    EXPECT_EQ(tips, std::vector<std::string>{"该功能暂未开放"});
    EXPECT_EQ(iconOf(menu, 0), "liveRoom_icon_menu_turntable");
    EXPECT_TRUE(choices->methods.empty());

    // Two taps show that the icon flips both ways, to open and back to off, and that the operation
    // is named on each tap, whichever state results.
    ui::input::tap(menu->menuCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0)));
    EXPECT_EQ(iconOf(menu, 1), "liveRoom_icon_menu_giftresultopen");
    ui::input::tap(menu->menuCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0)));
    EXPECT_EQ(iconOf(menu, 1), "liveRoom_icon_menu_giftresultoff");
    EXPECT_EQ(choices->methods, (std::vector<std::string>{"giftResultSwitchEvents", "giftResultSwitchEvents"}));
}

TEST_F(MenuTest, TheSliderWorksOutItsGeometryOnItsFirstLayoutPass) {
    auto menu = makeMenu(kAudienceTer);
    const auto& slider = menu->fontSlider();
    // The four centres are 88 apart, from 35.5 to 299.5. A thumb 35 wide centred on the first
    // starts at 35.5 - 17.5 = 18, and (50 - 35) / 2 = 7.5 centres it vertically.
    EXPECT_EQ(slider->sliderRect(), ui::Rect(23, 7.5, 299, 35));
    EXPECT_EQ(slider->partCenters(), (std::vector<double>{35.5, 123.5, 211.5, 299.5}));
    EXPECT_EQ(slider->partRectArray().front(), ui::Rect(18, 7.5, 35, 35));
    EXPECT_EQ(slider->thumbRect(), slider->partRectArray().front()) << "a fresh install starts on the first";
    EXPECT_EQ(menu->fontCaseLabel()->font(), ui::Font::systemFont(14, ui::FontWeight::Medium));
}

TEST_F(MenuTest, AReleaseSnapsToTheNearestPositionAndIsAlwaysStoredAndReported) {
    auto menu = makeMenu(kAudienceTer);
    const auto& slider = menu->fontSlider();
    struct Case {
        const char* what;
        double from, to;
        int value;
    };
    // The first two centres are 35.5 and 123.5, so their midpoint is 79.5. A release there is 44
    // from both and goes to index 1; at 79.4 the distances are 43.9 and 44.1, so index 0 wins.
    // Releases at 400 and -50 lie beyond the end positions and take the nearest end. The last two
    // cases both end on index 2, to show that an unchanged value is reported again.
    const std::vector<Case> cases = {
        {"past the right end", 100, 400, 3},
        {"past the left end", 200, -50, 0},
        {"exactly halfway takes the higher", 30, 79.5, 1},
        {"just before halfway", 30, 79.4, 0},
        {"a tap near the third", 215, 215, 2},
        {"the same position again", 211.5, 211.5, 2},
    };
    for (const auto& c : cases) {
        slide(slider, c.from, c.to);
        EXPECT_EQ(slider->value(), c.value) << c.what;
        EXPECT_EQ(slider->thumbRect(), slider->partRectArray()[c.value]) << c.what;
        EXPECT_EQ(choices->fonts.back(), c.value) << c.what;
        EXPECT_EQ(store::UserDefaults::standard().integerForKey(kAudienceUserSelectChatRoomFontsIdx), c.value);
        EXPECT_EQ(menu->fontCaseLabel()->font(), menu->userSelectFontIdx(c.value)) << c.what;
    }
    // One report for each gesture: a slider that also reported during the move would give more,
    // and one that dropped the repeated position would give fewer.
    EXPECT_EQ(choices->fonts.size(), cases.size());
}

TEST_F(MenuTest, ADragCarriesTheThumbAndATouchOffTheBarIsIgnored) {
    auto menu = makeMenu(kAudienceTer);
    const auto& slider = menu->fontSlider();
    auto root = slider->rootView();
    ui::input::Finger finger(root, slider->convertPointTo({40, 25}, root.get()));
    finger.moveTo(slider->convertPointTo({150, 25}, root.get()));
    // While the finger is down the thumb is centred on it without snapping: 150 - 17.5 = 132.5.
    EXPECT_EQ(slider->thumbRect(), ui::Rect(132.5, 7.5, 35, 35));
    // A cancelled drag must not count as a choice, which the empty list at the end confirms
    // together with the two taps.
    finger.cancel();

    // Both points miss the bar, which starts at x 23 and y 7.5: the first is above it, the second
    // to its left.
    ui::input::tapAt(root, slider->convertPointTo({150, 3}, root.get()));
    ui::input::tapAt(root, slider->convertPointTo({10, 25}, root.get()));
    EXPECT_TRUE(choices->fonts.empty());
}

TEST_F(MenuTest, ATouchBeforeTheFirstLayoutPassIsIgnored) {
    auto slider = MenuSelectFontSlider::create({0, 0, 335, 50});
    int changes = 0;
    slider->addTarget(nullptr, [&](ui::Control&) { ++changes; }, ui::ControlEvent::ValueChanged);
    // The slider is its own root here, so the location is already in its coordinates. Calling the
    // touch handlers directly keeps a layout pass from coming in between.
    ui::Touch touch{.phase = ui::TouchPhase::Began, .view = slider, .root = slider, .location = {100, 25}, .previousLocation = {100, 25}};
    slider->touchesBegan(touch);
    touch.phase = ui::TouchPhase::Ended;
    slider->touchesEnded(touch);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(slider->isFirst());
}

TEST_F(MenuTest, FewerThanThreePositionsMakeTwo) {
    auto slider = MenuSelectFontSlider::create({0, 0, 335, 50});
    // Zero, one and a negative count are raised to two, and two itself stays. The count of 5 below
    // is kept, and the layout pass then makes one rectangle for each position.
    for (int parts : {0, 1, 2, -4}) {
        slider->setNumberOfPart(parts);
        EXPECT_EQ(slider->numberOfPart(), 2) << parts;
    }
    slider->setNumberOfPart(5);
    slider->layoutIfNeeded();
    EXPECT_EQ(slider->partRectArray().size(), 5u);
}

TEST_F(MenuTest, ATouchBeforeTheNextLayoutPassKeepsToThePositionsLaidOut) {
    auto slider = MenuSelectFontSlider::create({0, 0, 335, 50});
    slider->setNumberOfPart(4);
    slider->layoutIfNeeded();
    // Only the count changes here; the rectangles are still the four from the last layout pass. A
    // release past the right end must therefore give 3, as index 7 has no rectangle yet. After the
    // next pass the same gesture gives 7.
    slider->setNumberOfPart(8);
    const auto release = [&](double from, double to) {
        ui::Touch touch{.phase = ui::TouchPhase::Began, .view = slider, .root = slider, .location = {from, 25},
                        .previousLocation = {from, 25}};
        slider->touchesBegan(touch);
        touch.phase = ui::TouchPhase::Ended;
        touch.previousLocation = touch.location;
        touch.location = {to, 25};
        slider->touchesEnded(touch);
    };
    release(300, 430);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(slider->thumbRect(), slider->partRectArray()[3]);

    slider->layoutIfNeeded();
    release(300, 430);
    EXPECT_EQ(slider->value(), 7);
}

TEST_F(MenuTest, TheChosenSizeOpensTheNextMenuAndReachesTheChatListForItsSideOnly) {
    auto menu = makeMenu(kAudienceTer);
    // Pressing and lifting on the third centre stores index 2, which is 16 points.
    slide(menu->fontSlider(), 211.5, 211.5);
    menu->removeFromSuperview();

    auto reopened = makeMenu(kAudienceTer);
    EXPECT_EQ(reopened->currentFontValue(), 2);
    EXPECT_EQ(reopened->fontSlider()->thumbRect(), reopened->fontSlider()->partRectArray()[2]);
    EXPECT_EQ(reopened->fontCaseLabel()->font(), ui::Font::systemFont(16, ui::FontWeight::Medium));
    auto chat = LiveRoomChatMessageView::initWithFrame({0, 0, 275, 200}, kAudienceTer);
    chat->setSelectFontIdx(LiveRoomMenuView::audienceSelectFontIdx());
    EXPECT_EQ(chat->messageFont(), ui::Font::systemFont(16, ui::FontWeight::Medium));

    // The anchor side has its own key, so the audience's choice of 2 leaves it at 0.
    EXPECT_EQ(LiveRoomMenuView::anchorSelectFontIdx(), 0);
    EXPECT_EQ(makeMenu(kAnchorTer)->currentFontValue(), 0);
}

TEST_F(MenuTest, AStoredIndexOutsideTheSizesReadsAsZero) {
    // One value above the range of 0 to 3 and one below it, so both bounds are tested. The menu is
    // built as well, to show that it opens with the checked index and 14 points.
    for (int64_t stored : {7, -1}) {
        store::UserDefaults::standard().setInteger(stored, kAudienceUserSelectChatRoomFontsIdx);
        EXPECT_EQ(LiveRoomMenuView::audienceSelectFontIdx(), 0) << stored;
        auto menu = makeMenu(kAudienceTer);
        EXPECT_EQ(menu->currentFontValue(), 0) << stored;
        EXPECT_EQ(menu->fontCaseLabel()->font(), ui::Font::systemFont(14, ui::FontWeight::Medium)) << stored;
        menu->removeFromSuperview();
    }
}

}  // namespace vyx::live_room_menu_view_test
