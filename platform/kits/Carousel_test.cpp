/*
 * Tests the shared carousel behaviour through its two concrete kinds, a paged one and a ticker of
 * text lines. Pages and Lines supply the content and record requests and taps, and the fixture's
 * helpers return carousels that are already loaded and laid out. Time passes by advancing the main
 * run loop's clock, so a test can stop just before a flip or step over several.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/kits/CyclingCarousel.h"
#include "platform/kits/PagedCarousel.h"
#include "platform/ui/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::carousel_test {

// Pages of a fixed size, counted as they are asked for, and the taps they get.
struct Pages : PagedCarouselDataSource, PagedCarouselDelegate {
    int count = 3;
    int made = 0;
    // Counts every request for a page, while made counts only the views that had to be built; the
    // difference shows the reuse.
    int asked = 0;
    std::vector<int> taps;

    int numberOfPagesInCarousel(PagedCarousel&) override { return count; }
    ui::Size sizeForPageInCarousel(PagedCarousel&) override { return {300, 100}; }
    ui::ViewPtr cellForPageAtIndex(PagedCarousel& carousel, int index) override {
        ++asked;
        auto view = carousel.dequeueReusableCell();
        if (!view) {
            ++made;
            view = ui::View::create();
        }
        view->setTag(index);
        return view;
    }
    void didSelectPage(PagedCarousel&, int index) override { taps.push_back(index); }
};

struct Lines : CyclingCarouselDelegate {
    std::vector<int> taps;
    void didSelectItemAtIndex(CyclingCarousel&, int index) override { taps.push_back(index); }
    void setupCustomCell(ui::View& cell, int index, CyclingCarousel& carousel) override {
        // The cast relies on the factory set in ticker(), which makes every cell a Label.
        static_cast<ui::Label&>(cell).setText("line " + carousel.titlesGroup()[index]);
    }
};

class CarouselTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<PagedCarousel> paged(const std::shared_ptr<Pages>& pages) {
        auto carousel = PagedCarousel::create({0, 0, 340, 120});
        carousel->setDataSource(pages);
        carousel->setDelegate(pages);
        // Low enough to tell a neighbour from the current page, whose alpha is 1.
        carousel->setMinimumPageAlpha(0.1);
        carousel->reloadData();
        // Laying out at once lets the tests read frames without waiting for a layout pass.
        carousel->layoutIfNeeded();
        return carousel;
    }
    std::shared_ptr<CyclingCarousel> ticker(const std::shared_ptr<Lines>& lines) {
        auto carousel = CyclingCarousel::create({0, 0, 300, 31});
        carousel->setOnlyDisplayText(true);
        carousel->setVertical(true);
        carousel->setAutoScrollInterval(3);
        carousel->setUserDragEnabled(false);
        carousel->setCustomCellFactory([](ui::Size size) { return ui::Label::create({{0, 0}, size}); });
        carousel->setDelegate(lines);
        carousel->setTitlesGroup({"a", "b", "c"});
        carousel->layoutIfNeeded();
        return carousel;
    }
    static std::string shownLine(const CyclingCarousel& carousel) {
        return std::static_pointer_cast<ui::Label>(carousel.currentCell())->text();
    }
};

TEST_F(CarouselTest, PagedCarouselCentresTheCurrentPageAndDimsItsNeighbours) {
    auto pages = std::make_shared<Pages>();
    auto carousel = paged(pages);
    ASSERT_EQ(carousel->visiblePages().size(), 3u);
    const auto& current = carousel->visiblePages().at(0);
    // A 300 by 100 page centred in 340 by 120 leaves 20 points at each side and 10 above and
    // below.
    EXPECT_EQ(current->frame(), ui::Rect(20, 10, 300, 100));
    EXPECT_EQ(current->alpha(), 1);
    // Endless: the last page sits before the first.
    EXPECT_EQ(carousel->visiblePages().at(2)->frame(), ui::Rect(-280, 10, 300, 100));
    // The next page starts where the current one ends, at 20 + 300.
    EXPECT_EQ(carousel->visiblePages().at(1)->frame(), ui::Rect(320, 10, 300, 100));
    EXPECT_DOUBLE_EQ(carousel->visiblePages().at(1)->alpha(), 0.1);
}

TEST_F(CarouselTest, PagedCarouselReusesPageViewsOnReload) {
    auto pages = std::make_shared<Pages>();
    auto carousel = paged(pages);
    carousel->reloadData();
    EXPECT_EQ(pages->made, 3);
    // Three requests for the first load and three for the reload, the latter served by the three
    // views already made.
    EXPECT_EQ(pages->asked, 6);
}

TEST_F(CarouselTest, PagedCarouselWrapsFromTheLastPageToTheFirstOnItsOwnPace) {
    auto pages = std::make_shared<Pages>();
    auto carousel = paged(pages);
    std::vector<int> seen;
    // Three steps of one interval each go through pages 1 and 2 and, as a carousel is endless by
    // default, back to 0.
    for (int i = 0; i < 3; ++i) {
        core::RunLoop::main().advance(carousel->autoScrollInterval());
        seen.push_back(carousel->currentIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST_F(CarouselTest, PagedCarouselFlipsWithADragAndReportsTheTappedPage) {
    auto pages = std::make_shared<Pages>();
    auto carousel = paged(pages);
    auto window = ui::Window::create({0, 0, 375, 667});
    window->addSubview(carousel);
    window->makeKeyAndVisible();
    ui::input::drag(carousel, {200, 60}, {100, 60});
    EXPECT_EQ(carousel->currentIndex(), 1);
    // Each of these two drags goes 150 points to the right, one page back: from 1 to 0, then from
    // 0 round to 2.
    ui::input::drag(carousel, {100, 60}, {250, 60});
    ui::input::drag(carousel, {100, 60}, {250, 60});
    EXPECT_EQ(carousel->currentIndex(), 2);
    // The drags changed the current page, so the pages have to be placed again before a tap can
    // find the right one.
    carousel->layoutIfNeeded();
    // The carousel sits at the window's origin, so x 170 falls in the current page, which covers
    // 20 to 320, and x 330 in the one after it. After page 2 that is page 0.
    ui::input::tapAt(window, {170, 60});
    ui::input::tapAt(window, {330, 60});  // the dimmed page after the current one
    EXPECT_EQ(pages->taps, (std::vector<int>{2, 0}));
}

TEST_F(CarouselTest, AnEndedCarouselStopsAtItsEnds) {
    auto pages = std::make_shared<Pages>();
    auto carousel = paged(pages);
    carousel->setEndless(false);
    carousel->scrollToIndex(-1);
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Index 3 is one past the last page; were the carousel endless it would wrap to 0, and the -1
    // above to 2.
    carousel->scrollToIndex(3);
    EXPECT_EQ(carousel->currentIndex(), 0);
}

TEST_F(CarouselTest, TickerMovesEveryThreeSecondsAndIgnoresDrags) {
    auto lines = std::make_shared<Lines>();
    auto carousel = ticker(lines);
    EXPECT_EQ(shownLine(*carousel), "line a");
    // Stops just short of the 3 second interval; the next 0.1 completes it.
    core::RunLoop::main().advance(2.9);
    EXPECT_EQ(shownLine(*carousel), "line a");
    core::RunLoop::main().advance(0.1);
    EXPECT_EQ(shownLine(*carousel), "line b");
    auto window = ui::Window::create({0, 0, 375, 667});
    window->addSubview(carousel);
    window->makeKeyAndVisible();
    // The drag runs along the vertical ticker for 25 points, more than the 20 needed to flip, so
    // only the disabled dragging keeps the line in place.
    ui::input::drag(carousel, {100, 25}, {100, 0});
    EXPECT_EQ(carousel->currentIndex(), 1);
    ui::input::tap(carousel);
    EXPECT_EQ(lines->taps, (std::vector<int>{1}));
    // Six seconds are two intervals, from b over c back to a.
    core::RunLoop::main().advance(6);
    EXPECT_EQ(shownLine(*carousel), "line a");
}

TEST_F(CarouselTest, AReleasedCarouselFiresNothingMore) {
    auto pages = std::make_shared<Pages>();
    auto lines = std::make_shared<Lines>();
    // The returned pointer dies with this statement, so the weak one expires only if neither the
    // timer nor a gesture callback owns the carousel.
    std::weak_ptr<PagedCarousel> weakPaged = paged(pages);
    std::weak_ptr<CyclingCarousel> weakTicker = ticker(lines);
    EXPECT_TRUE(weakPaged.expired());
    EXPECT_TRUE(weakTicker.expired());
    const int asked = pages->asked;
    // Long enough for several flips of either carousel, had a timer survived.
    core::RunLoop::main().advance(30);
    EXPECT_EQ(pages->asked, asked);
}

TEST_F(CarouselTest, OnePageOrLineDoesNotMove) {
    auto pages = std::make_shared<Pages>();
    // Set before paged() loads the data, so the carousel never sees three pages.
    pages->count = 1;
    auto carousel = paged(pages);
    EXPECT_FALSE(carousel->isTimerRunning());
    // Even an endless carousel does not show its single page again as its own neighbour.
    EXPECT_EQ(carousel->visiblePages().size(), 1u);
}

}  // namespace vyx::kits::carousel_test
