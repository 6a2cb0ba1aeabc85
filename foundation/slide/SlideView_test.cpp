/*
 * Puts title bars in a window, selects titles by tap or by index, and compares button frames,
 * fonts, reported indices and scroll offsets with computed values. The fixture supplies the window
 * and a recording delegate, and its barWith joins both to a new bar. Expected widths are measured
 * with the text helper instead of being written as numbers, so they follow the fonts of the
 * machine. Tests of the delayed slide have to drive the main run loop through advance, because the
 * slide is queued there.
 */
#include "foundation/slide/SlideView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::slide_view_test {

// Keeps the indices in the order of the reports: a button tagged 103 is stored as 2.
class Listener : public SlideViewDelegate {
public:
    std::vector<int> clicked;
    void slideView(SlideView&, ui::Button& item) override { clicked.push_back(item.tag() - kSlideViewItemBaseTag); }
};

// The 40 is the height of the bars built in these tests.
double widthOf(const std::string& title, const ui::Font& font) {
    return StringHelpers::calculateTextWidthWithFont(title, font, 40);
}
// These two repeat the bar's default fonts, so a changed default has to be changed here as well.
const ui::Font kOther = ui::Font::systemFont(15);
const ui::Font kSelected = ui::Font::boldSystemFont(17);

class SlideViewTest : public vyx::testing::AppTest {
protected:
    // The bar holds its delegate weakly; the fixture's listener member is what keeps it alive
    // during a test. With a delegate set, selecting the last reported title again does nothing.
    std::shared_ptr<SlideView> barWith(std::vector<std::string> titles) {
        auto bar = SlideView::create({0, 0, 375, 40}, std::move(titles));
        bar->setDelegate(listener);
        window->addSubview(bar);
        window->makeKeyAndVisible();
        return bar;
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }

    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    const std::vector<std::string> fiveTabs{"推荐", "热门", "附近", "新秀", "才艺"};
    // Ten titles, meant to be wider together than the 375 of the bar; the slide test asserts that
    // before relying on it.
    const std::vector<std::string> manyTabs{"推荐主播", "热门直播", "附近的人", "新秀登场", "才艺表演",
                                            "游戏竞技", "户外旅行", "音乐电台", "美食分享", "情感夜话"};
};

TEST_F(SlideViewTest, TheTitlesLineUpAsButtonsOverTheHairline) {
    auto bar = barWith({"推荐", "热门直播"});
    const auto& items = bar->items();
    ASSERT_EQ(items.size(), 2u);
    double first = widthOf("推荐", kOther);
    double second = widthOf("热门直播", kOther);
    EXPECT_EQ(items[0]->frame(), (ui::Rect{8, 0, first + 10, 40}));
    EXPECT_EQ(items[1]->frame(), (ui::Rect{8 + first + 10 + 8, 0, second + 10, 40}));
    EXPECT_EQ(items[1]->tag(), 102);
    // A title takes a gap of 8, its text and 10 more, hence 18 apiece. The content ends at the
    // last button's right edge, without the closing gap that setItemXMargin adds.
    EXPECT_EQ(bar->basisSlideView()->contentSize(), (ui::Size{2 * 18 + first + second, 40}));
    EXPECT_EQ(bar->grayView()->frame(), (ui::Rect{0, 39.5, 375, 0.5}));
    EXPECT_EQ(bar->grayView()->backgroundColor(), HexString::colorWithHexString("f2f2f2"));
    // Before a selection the line rests at the left, 60 wide. Its bottom is at 37 + 2 = 39, just
    // above the hairline.
    EXPECT_EQ(bar->moveLineView()->frame(), (ui::Rect{0, 37, 60, 2}));
    EXPECT_EQ(items[0]->titleFont(), kOther);
}

TEST_F(SlideViewTest, AutoAdjustSelectsAndReportsTheFirstTitleWithoutATap) {
    auto bar = barWith(fiveTabs);
    bar->autoAdjust();
    EXPECT_EQ(listener->clicked, (std::vector<int>{0}));
    const auto& first = bar->items()[0];
    EXPECT_TRUE(first->isSelected());
    EXPECT_EQ(bar->alongBtn(), first);
    EXPECT_EQ(bar->lastClickedBtn(), first);
    EXPECT_EQ(first->titleFont(), kSelected);
    EXPECT_DOUBLE_EQ(first->frame().width(), widthOf("推荐", kSelected) + 10);
    // The line's middle is 37 + 2 / 2 = 38 down. With no line width set it is as wide as the text,
    // 10 less than the button.
    EXPECT_EQ(bar->moveLineView()->center(), (ui::Point{first->frame().midX(), 38}));
    EXPECT_DOUBLE_EQ(bar->moveLineView()->frame().width(), widthOf("推荐", kSelected));
}

TEST_F(SlideViewTest, TappingAnotherTitleMovesTheSelectionAndTheSelectedOneDoesNothing) {
    auto bar = barWith(fiveTabs);
    bar->setMoveLineWidth(13);
    bar->autoAdjust();
    ui::input::tap(bar->items()[2]);
    // The second tap hits the title already reported, so the list of reports must not grow.
    ui::input::tap(bar->items()[2]);
    EXPECT_EQ(listener->clicked, (std::vector<int>{0, 2}));
    EXPECT_FALSE(bar->items()[0]->isSelected());
    EXPECT_EQ(bar->items()[0]->titleFont(), kOther);
    EXPECT_DOUBLE_EQ(bar->items()[0]->frame().width(), widthOf("推荐", kOther) + 10);
    EXPECT_TRUE(bar->items()[2]->isSelected());
    EXPECT_DOUBLE_EQ(bar->moveLineView()->frame().width(), 13);
    EXPECT_DOUBLE_EQ(bar->moveLineView()->center().x, bar->items()[2]->frame().midX());

    // 18 per title as before. The selection adds what its own title gains in the selected font,
    // and nothing may remain from the first title, which was widened earlier.
    double unselected = 5 * 18;
    for (const auto& title : fiveTabs) unselected += widthOf(title, kOther);
    EXPECT_DOUBLE_EQ(bar->basisSlideView()->contentSize().width,
                     unselected + widthOf("附近", kSelected) - widthOf("附近", kOther))
        << "the content ends where the buttons do";
}

TEST_F(SlideViewTest, WithoutADelegateNothingIsRememberedAsReported) {
    // Built without barWith, which would set a delegate.
    auto bar = SlideView::create({0, 0, 375, 40}, fiveTabs);
    bar->autoAdjust();
    bar->autoAdjust();
    EXPECT_FALSE(bar->lastClickedBtn());
    EXPECT_EQ(bar->alongBtn(), bar->items()[0]);
}

TEST_F(SlideViewTest, TheBarSlidesTheSelectedTitleToTheMiddleAQuarterSecondLaterForAQuarterSecond) {
    auto bar = barWith(manyTabs);
    const auto& area = bar->basisSlideView();
    bar->setWillShowItemIdx(9);
    // Centring the last title would scroll past the content, so the offset stops at the content
    // width less the bar's 375.
    double end = area->contentSize().width - 375;
    ASSERT_GT(end, 0);

    advance(0.2);
    EXPECT_EQ(area->contentOffset().x, 0) << "not before the delay";
    advance(0.05);
    // The offset has its final value as soon as the slide starts; the movement is an animation on
    // the layer, looked up next.
    EXPECT_DOUBLE_EQ(area->contentOffset().x, end);
    const auto* slide = area->layer()->animationForKey("bounds");
    ASSERT_TRUE(slide);
    EXPECT_DOUBLE_EQ(slide->duration, 0.25);
    advance(0.25);
    EXPECT_EQ(area->layer()->animationCount(), 0u);

    bar->setWillShowItemIdx(4);
    advance(0.25);
    // With content 900 wide, a title whose middle is at 500 gives 500 - 187.5 = 312.5, inside the
    // range 0 to 525.
    double middle = std::clamp(bar->items()[4]->frame().midX() - 375 / 2.0, 0.0, area->contentSize().width - 375);
    EXPECT_DOUBLE_EQ(area->contentOffset().x, middle);

    bar->setWillShowItemIdx(0);
    // Covers the delay and the slide, 0.25 each. The first title's middle lies left of 187.5, so
    // the offset is held at 0.
    advance(0.5);
    EXPECT_EQ(area->contentOffset().x, 0);
}

TEST_F(SlideViewTest, ABarWhoseTitlesFitOrThatMayNotSlideStaysPut) {
    auto fitting = barWith({"日榜", "周榜", "总榜"});
    fitting->setWillShowItemIdx(2);
    auto fixed = barWith(manyTabs);
    fixed->setEnableAutoSlide(false);
    fixed->setWillShowItemIdx(9);
    advance(1);
    for (const auto& bar : {fitting, fixed}) {
        EXPECT_EQ(bar->basisSlideView()->contentOffset().x, 0);
        EXPECT_EQ(bar->basisSlideView()->layer()->animationCount(), 0u);
    }
}

TEST_F(SlideViewTest, AMarginLinesTheButtonsUpAgainByTheirTitles) {
    struct Case {
        const char* name;
        int selected;  // -1: nothing selected
    };
    const std::vector<Case> cases = {{"nothing selected", -1}, {"first selected", 0}, {"last selected", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto bar = barWith({"推荐", "热门"});
        if (c.selected >= 0) bar->setWillShowItemIdx(c.selected);
        bar->setItemXMargin(20);
        double first = widthOf("推荐", kOther);
        // Text 30 wide would put the second button at 20 + 30 + 10 + 20 = 80. The unselected width
        // counts even when the first title is selected and wider.
        double next = 20 + first + 10 + 20;
        EXPECT_DOUBLE_EQ(bar->items()[0]->frame().minX(), 20);
        EXPECT_DOUBLE_EQ(bar->items()[1]->frame().minX(), next);
        // The x after the last button, whichever title is selected and widened.
        EXPECT_DOUBLE_EQ(bar->basisSlideView()->contentSize().width, next + widthOf("热门", kOther) + 10 + 20);
        EXPECT_DOUBLE_EQ(bar->basisSlideView()->contentSize().height, 40);
        // Takes the bar out so the next case has the window to itself.
        bar->removeFromSuperview();
    }
}

TEST_F(SlideViewTest, TitleColoursAndFontsReachEveryButton) {
    auto bar = barWith(fiveTabs);
    auto grey = HexString::colorWithHexString("999999");
    auto dark = HexString::colorWithHexString("333333");
    bar->setSelectItemTextColor(dark);
    bar->setOtherItemTextColor(grey);
    // No title is selected in this test, so all five buttons are expected to show the new font.
    bar->setOtherItemFont(ui::Font::systemFont(13));
    for (const auto& item : bar->items()) {
        EXPECT_EQ(item->titleColorForState(ui::ControlState::Normal), grey);
        EXPECT_EQ(item->titleColorForState(ui::ControlState::Selected), dark);
        EXPECT_EQ(item->titleFont(), ui::Font::systemFont(13));
    }
}

}  // namespace vyx::slide_view_test
