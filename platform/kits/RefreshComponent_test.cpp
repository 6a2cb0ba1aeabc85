/*
 * Drives the pull-down header and the load-more footer on a scroll view and checks what the user
 * and the owner's block would notice: state, title, spinner, frame, inset and number of loads. The
 * earlier tests act on the strips directly and so bypass the scroll thresholds; the later ones
 * drag the list, so the arithmetic in listDidScroll decides. A strip must be installed before it
 * can be placed or react to scrolling. Its block runs inside the call that starts the refresh,
 * which is why the counts can be read straight afterwards.
 */
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::kits::refresh_component_test {

// GoogleTest builds a new fixture for each test, so the list starts empty and the load count
// starts at zero. The 600-point height is what the drag distances further down are measured
// against.
class RefreshTest : public vyx::testing::AppTest {
protected:
    std::shared_ptr<ui::ScrollView> list = ui::ScrollView::create({0, 0, 375, 600});
    int loads = 0;
};

TEST_F(RefreshTest, APullRunsTheBlockOnceUntilTheRefreshEnds) {
    auto header = RefreshHeader::create([this] { ++loads; });
    RefreshHeader::install(list, header);
    EXPECT_EQ(RefreshHeader::of(*list), header);
    EXPECT_EQ(header->frame(), (ui::Rect{0, -RefreshHeader::kHeight, 375, RefreshHeader::kHeight}));
    EXPECT_EQ(header->stateLabel()->text(), "下拉可以刷新");

    // The pull passes through Pulling and is already Refreshing when the call returns, so the
    // intermediate state cannot be checked here.
    header->simulatePull();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(header->isRefreshing());
    EXPECT_TRUE(header->indicator()->isAnimating());
    EXPECT_TRUE(header->arrowView()->isHidden());
    // Both ways of starting are tried while the first load is still open; if either ran the block,
    // one pull could request the same data twice.
    header->simulatePull();
    header->beginRefreshing();
    EXPECT_EQ(loads, 1);

    header->endRefreshing();
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_FALSE(header->indicator()->isAnimating());
    EXPECT_FALSE(header->arrowView()->isHidden());
    // The owner can start a refresh from Idle without any pull, and the block runs for that as
    // well.
    header->beginRefreshing();
    EXPECT_EQ(loads, 2);
}

TEST_F(RefreshTest, TheFooterFiresAtTheEndUntilThereIsNoMoreData) {
    list->setContentSize({375, 1300});
    auto footer = RefreshFooter::create([this] { ++loads; });
    RefreshFooter::install(list, footer);
    EXPECT_EQ(footer->frame(), (ui::Rect{0, 1300, 375, RefreshFooter::kHeight}));

    struct Step {
        const char* what;
        // beginRefreshing and endRefreshing are inherited; their member pointers convert to this
        // type implicitly, so they can share the table with the footer's own methods.
        void (RefreshFooter::*act)();
        RefreshState state;
        int loads;
        const char* title;
    };
    // The steps act on one footer in sequence, each starting from the state the previous one left,
    // and loads is a running total. Reordering or removing a row changes what the later rows
    // should expect.
    const std::vector<Step> steps = {
        {"scrolled to the end", &RefreshFooter::simulateScrollToEnd, RefreshState::Refreshing, 1, "正在加载更多的数据..."},
        {"again while loading", &RefreshFooter::simulateScrollToEnd, RefreshState::Refreshing, 1, "正在加载更多的数据..."},
        {"page came", &RefreshFooter::endRefreshing, RefreshState::Idle, 1, "点击或上拉加载更多"},
        {"scrolled to the end", &RefreshFooter::simulateScrollToEnd, RefreshState::Refreshing, 2, "正在加载更多的数据..."},
        {"last page came", &RefreshFooter::endRefreshingWithNoMoreData, RefreshState::NoMoreData, 2, "已经全部加载完毕"},
        {"scrolled to the end", &RefreshFooter::simulateScrollToEnd, RefreshState::NoMoreData, 2, "已经全部加载完毕"},
        {"asked to refresh", &RefreshFooter::beginRefreshing, RefreshState::NoMoreData, 2, "已经全部加载完毕"},
        {"ended", &RefreshFooter::endRefreshing, RefreshState::NoMoreData, 2, "已经全部加载完毕"},
        {"more data again", &RefreshFooter::resetNoMoreData, RefreshState::Idle, 2, "点击或上拉加载更多"},
        {"scrolled to the end", &RefreshFooter::simulateScrollToEnd, RefreshState::Refreshing, 3, "正在加载更多的数据..."},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        (footer.get()->*step.act)();
        EXPECT_EQ(footer->state(), step.state);
        EXPECT_EQ(loads, step.loads);
        EXPECT_EQ(footer->stateLabel()->text(), step.title);
        // The spinner has to stop for NoMoreData as well as for Idle, so it is compared with
        // Refreshing alone.
        EXPECT_EQ(footer->indicator()->isAnimating(), step.state == RefreshState::Refreshing);
    }
}

// A first page that comes through the pull-down leaves the footer idle: it still has to
// move below the new rows.
TEST_F(RefreshTest, TheFooterFollowsTheContentWithoutAChangeOfState) {
    auto footer = RefreshFooter::create([this] { ++loads; });
    RefreshFooter::install(list, footer);
    // The list has no content yet, so its end is at 0 and the strip starts at the top.
    EXPECT_EQ(footer->frame().origin.y, 0);

    // No footer method is called here: the content-size observer registered by install has to move
    // the strip by itself.
    list->setContentSize({375, 880});
    EXPECT_EQ(footer->frame(), (ui::Rect{0, 880, 375, RefreshFooter::kHeight}));
    EXPECT_EQ(footer->state(), RefreshState::Idle);
}

TEST_F(RefreshTest, AHiddenRefreshingTitleShowsNothingWhileLoading) {
    auto footer = RefreshFooter::create([] {});
    RefreshFooter::install(list, footer);
    footer->setRefreshingTitleHidden(true);
    footer->simulateScrollToEnd();
    // Hiding replaces the Refreshing title with empty text and leaves the label itself showing, so
    // the idle title comes back below without another call.
    EXPECT_EQ(footer->stateLabel()->text(), "");
    footer->endRefreshing();
    EXPECT_EQ(footer->stateLabel()->text(), "点击或上拉加载更多");
}

TEST_F(RefreshTest, InstallingAgainReplacesTheListsHeaderOrFooter) {
    auto oldHeader = RefreshHeader::create([] {});
    auto oldFooter = RefreshFooter::create([] {});
    RefreshHeader::install(list, oldHeader);
    RefreshFooter::install(list, oldFooter);
    auto header = RefreshHeader::create([] {});
    auto footer = RefreshFooter::create([] {});
    // Each kind of strip replaces its own kind: the new header must leave the footer in place, and
    // the new footer must leave the header.
    RefreshHeader::install(list, header);
    RefreshFooter::install(list, footer);

    EXPECT_FALSE(oldHeader->superview());
    EXPECT_FALSE(oldFooter->superview());
    EXPECT_EQ(RefreshHeader::of(*list), header);
    EXPECT_EQ(RefreshFooter::of(*list), footer);
    // Two subviews, not four, shows that the replaced strips left the list and are not merely
    // hidden behind the new ones.
    EXPECT_EQ(list->subviews().size(), 2u);
    EXPECT_FALSE(RefreshHeader::of(*ui::ScrollView::create()));
}

}  // namespace vyx::kits::refresh_component_test

namespace vyx::kits::refresh_component_test {

// Drags as a finger makes them (ScrollView::simulateDrag: translation, then release).
TEST_F(RefreshTest, TheHeaderFollowsAPullDownAndRefreshesWhenLetGoPastItsHeight) {
    list->setContentSize({375, 1300});
    auto header = RefreshHeader::create([this] { ++loads; });
    RefreshHeader::install(list, header);

    // This pulls 54 - 10 = 44 points, below the 54 needed, so letting go must leave the header
    // idle.
    list->simulateDrag({0, RefreshHeader::kHeight - 10});
    EXPECT_EQ(loads, 0) << "a pull short of the header's height";
    EXPECT_EQ(header->state(), RefreshState::Idle);

    // Pulling lasts only until the release, and by the time simulateDrag returns the header is
    // refreshing. Sampling the state on each scroll event is how the test sees it.
    std::vector<RefreshState> seen;
    list->observeScrolling(header, [&] (ui::ScrollView::ScrollEvent) { seen.push_back(header->state()); });
    // This pulls 54 + 40 = 94 points, past the threshold, so the release starts the load.
    list->simulateDrag({0, RefreshHeader::kHeight + 40});
    EXPECT_EQ(loads, 1);
    EXPECT_NE(std::find(seen.begin(), seen.end(), RefreshState::Pulling), seen.end()) << "松开立即刷新 while past it";
    EXPECT_TRUE(header->isRefreshing());
    // The header stays in view while refreshing, and gives its room back afterwards.
    EXPECT_EQ(list->contentOffset().y, -RefreshHeader::kHeight);
    // Ending takes the 54 points back out of the top inset, and the list, resting at -54, returns
    // to 0.
    header->endRefreshing();
    EXPECT_EQ(list->contentInset().top, 0);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(RefreshTest, TheFooterFiresWhenADragOrItsCoastingReachesTheEnd) {
    struct Case {
        const char* what;
        double contentHeight;
        ui::Point translation;
        ui::Point velocity;
        int loads;
    };
    // With 1300 points of content in a 600-point list the end shows from offset 1300 - 600 = 700,
    // so a drag of -300 falls short and one of -700 just reaches it. Content of 300 or 0 cannot
    // fill the list; there a release above offset 0 counts instead, which separates the push up
    // from the pull down.
    const std::vector<Case> cases = {
        {"a drag that stops short of the end", 1300, {0, -300}, {}, 0},
        {"a drag to the end", 1300, {0, -700}, {}, 1},
        {"a flick that coasts to the end", 1300, {0, -100}, {0, -4000}, 1},
        {"a pull down", 1300, {0, 100}, {}, 0},
        {"a push up on content shorter than the list", 300, {0, -40}, {}, 1},
        {"a pull down on content shorter than the list", 300, {0, 40}, {}, 0},
        {"a push up on an empty list", 0, {0, -40}, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        loads = 0;
        // A new list for each case keeps the offset and the footer's Refreshing state from leaking
        // into the next one.
        list = ui::ScrollView::create({0, 0, 375, 600});
        list->setContentSize({375, c.contentHeight});
        RefreshFooter::install(list, RefreshFooter::create([this] { ++loads; }));
        list->simulateDrag(c.translation, c.velocity);
        EXPECT_EQ(loads, c.loads);
    }
}

TEST_F(RefreshTest, AFooterWithNoMoreDataIgnoresDragsToTheEnd) {
    list->setContentSize({375, 1300});
    auto footer = RefreshFooter::create([this] { ++loads; });
    RefreshFooter::install(list, footer);
    // The footer goes to NoMoreData straight from Idle, as it would when the first page is also
    // the last.
    footer->endRefreshingWithNoMoreData();
    // 900 points is well past the 700 where the end shows, so the state is what holds the footer
    // back, not the distance.
    list->simulateDrag({0, -900});
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(footer->stateLabel()->text(), "已经全部加载完毕");
}

}  // namespace vyx::kits::refresh_component_test
