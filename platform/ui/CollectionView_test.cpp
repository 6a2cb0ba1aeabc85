/*
 * Checks the grid against a real flow layout and a small data source that is also its delegate.
 * The fixture owns the layout and the source; a test sets sizes and counts on them, makes a grid,
 * then reads frames from the layout and cells from the view. The source records which items it was
 * asked for and which were selected, and the fixture counts the cells its factory makes, so the
 * tests can tell a reused or moved cell from a new one. Counts are changed on the source before
 * the grid is told of a reload or deletion, as the grid compares the two.
 */
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::collection_view_test {

class NumberItem : public CollectionViewCell {
public:
    using CollectionViewCell::CollectionViewCell;
    int number = -1;
};

class SectionHeader : public CollectionReusableView {
public:
    using CollectionReusableView::CollectionReusableView;
    int section = -1;
};

// Numbered items in sections; item sizes by number where given, else the layout's.
class Grid : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    // One section without items until a test sets its own. The number of entries is the number of
    // sections, so the two cannot disagree.
    std::vector<int> counts{0};
    // The section is not part of the key: an entry for 1 resizes item 1 of every section.
    std::map<int, Size> sizes;  // by item number within its section
    // In the order of the calls. Tests clear it after the first layout, so that what it then holds
    // comes from the update under test.
    std::vector<IndexPath> asked;
    std::vector<IndexPath> selected;

    int numberOfSectionsInCollectionView(CollectionView&) override { return int(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int section) override { return counts[std::size_t(section)]; }
    // The number is written on each call because a dequeued cell may come from the reuse queue and
    // still carry that of its former item.
    CollectionViewCellPtr cellForItemAtIndexPath(CollectionView& view, const IndexPath& indexPath) override {
        asked.push_back(indexPath);
        auto cell = std::dynamic_pointer_cast<NumberItem>(view.dequeueReusableCell("item", indexPath));
        if (cell) cell->number = indexPath.item();
        return cell;
    }
    CollectionReusableViewPtr viewForSupplementaryElementOfKind(CollectionView& view, const std::string& kind,
                                                                const IndexPath& indexPath) override {
        // Footers get no view even when the layout gives them a size, which lets a test tell a
        // footer's place from its view.
        if (kind != kCollectionElementKindSectionHeader) return nullptr;
        auto header = std::dynamic_pointer_cast<SectionHeader>(view.dequeueReusableSupplementaryView(kind, "header", indexPath));
        if (header) header->section = indexPath.section;
        return header;
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, FlowLayout&, const IndexPath& indexPath) override {
        auto found = sizes.find(indexPath.item());
        return found == sizes.end() ? std::nullopt : std::optional<Size>(found->second);
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override { selected.push_back(indexPath); }
};

class CollectionViewTest : public testing::AppTest {
protected:
    // Uses the layout and source the fixture holds at the time of the call, so a test that swaps
    // them must do so first. The view keeps the source and delegate weakly; the fixture's own
    // pointer keeps them alive.
    std::shared_ptr<CollectionView> makeGrid(const Rect& frame) {
        auto view = CollectionView::create(frame, layout);
        view->registerClass("item", [this]() -> CollectionViewCellPtr {
            // Runs when a cell has to be made and not when one is reused, so the count shows how
            // well the reuse queue works.
            ++cellsMade;
            return std::make_shared<NumberItem>(Rect{});
        });
        view->registerSupplementaryClass<SectionHeader>(kCollectionElementKindSectionHeader, "header");
        view->setDataSource(grid);
        view->setDelegate(grid);
        return view;
    }

    // Each frame is dereferenced unchecked, so the layout must know as many items in the section
    // as the source's counts say.
    std::vector<Rect> itemFrames(int section) {
        std::vector<Rect> frames;
        for (int i = 0; i < grid->counts[std::size_t(section)]; ++i) frames.push_back(*layout->frameForItem({section, i}));
        return frames;
    }

    std::shared_ptr<FlowLayout> layout = FlowLayout::create();
    std::shared_ptr<Grid> grid = std::make_shared<Grid>();
    int cellsMade = 0;
};

TEST_F(CollectionViewTest, TwoColumnGridWithInsetsAndHeadersLaysItsFramesOut) {
    // Two items and their gap fill the line exactly: 375 less insets of 15 on both sides is 345,
    // and 2 * 167.5 + 10 = 345.
    layout->setItemSize({167.5, 100});
    layout->setSectionInset({10, 15, 10, 15});
    layout->setMinimumInteritemSpacing(10);
    layout->setMinimumLineSpacing(10);
    // Only the height counts when scrolling vertically: the width of 0 comes out as the grid's
    // full 375 below.
    layout->setHeaderReferenceSize({0, 40});
    layout->setFooterReferenceSize({0, 20});
    grid->counts = {5, 2};
    auto view = makeGrid({0, 0, 375, 600});

    using K = const char*;
    K header = kCollectionElementKindSectionHeader, footer = kCollectionElementKindSectionFooter;
    EXPECT_EQ(layout->frameForSupplementaryView(header, 0), (Rect{0, 0, 375, 40}));
    // The first line is at 40 (header) + 10 (inset) = 50, and each next one 100 + 10 further down,
    // at 160 and 270. The last ends at 370, so the bottom inset puts the footer at 380 and the
    // next section at 400.
    EXPECT_EQ(itemFrames(0), (std::vector<Rect>{{15, 50, 167.5, 100},
                                                {192.5, 50, 167.5, 100},
                                                {15, 160, 167.5, 100},
                                                {192.5, 160, 167.5, 100},
                                                {15, 270, 167.5, 100}}));
    EXPECT_EQ(layout->frameForSupplementaryView(footer, 0), (Rect{0, 380, 375, 20}));
    EXPECT_EQ(layout->frameForSupplementaryView(header, 1), (Rect{0, 400, 375, 40}));
    EXPECT_EQ(itemFrames(1), (std::vector<Rect>{{15, 450, 167.5, 100}, {192.5, 450, 167.5, 100}}));
    EXPECT_EQ(layout->frameForSupplementaryView(footer, 1), (Rect{0, 560, 375, 20}));
    EXPECT_EQ(view->contentSize(), (Size{375, 580}));
    // Five items are numbered 0 to 4, so 5 is the first without a frame.
    EXPECT_EQ(layout->frameForItem({0, 5}), std::nullopt);

    // What is on screen stands where the layout put it.
    for (const auto& indexPath : view->indexPathsForVisibleItems())
        EXPECT_EQ(view->cellForItemAtIndexPath(indexPath)->frame(), *layout->frameForItem(indexPath));
    auto shownHeader = std::dynamic_pointer_cast<SectionHeader>(view->supplementaryViewForElementKind(header, {1, 0}));
    ASSERT_NE(shownHeader, nullptr);
    EXPECT_EQ(shownHeader->section, 1);
    EXPECT_EQ(shownHeader->frame(), (Rect{0, 400, 375, 40}));
    EXPECT_EQ(view->supplementaryViewForElementKind(footer, {0, 0}), nullptr);  // the source gives no footers
}

TEST_F(CollectionViewTest, LinesAreSpreadCentredAndTurnedWithTheDirection) {
    struct Case {
        const char* name;
        Rect frame;
        std::function<void(FlowLayout&, Grid&)> setUp;
        int items;
        std::vector<Rect> frames;
        Size contentSize;
    };
    // In the first case three items of 100 fit into 375, as a fourth would need 430 with gaps of
    // 10. The 75 left over is split into two gaps of 37.5, giving x = 137.5 and 275. The last line
    // is not spread, so its second item stands at 110.
    const std::vector<Case> cases = {
        {"full lines spread, the last keeps the minimum spacing",
         {0, 0, 375, 600},
         [](FlowLayout& l, Grid&) { l.setItemSize({100, 50}); },
         5,
         {{0, 0, 100, 50}, {137.5, 0, 100, 50}, {275, 0, 100, 50}, {0, 60, 100, 50}, {110, 60, 100, 50}},
         {375, 110}},
        {"the delegate's sizes, centred on their line",
         {0, 0, 375, 600},
         [](FlowLayout& l, Grid& g) {
             // Item 2 is wider than the grid and gets a line of its own. Items 0 and 1 share the
             // first, with the whole 175 left between them (x = 275). That line is 80 high, so the
             // item of 50 is centred at (80 - 50) / 2 = 15, and the next line starts at 80 + 10 =
             // 90.
             l.setItemSize({100, 50});
             g.sizes[1] = {100, 80};
             g.sizes[2] = {400, 30};
         },
         3,
         {{0, 15, 100, 50}, {275, 0, 100, 80}, {0, 90, 400, 30}},
         {375, 120}},
        {"horizontal scrolling fills columns",
         {0, 0, 375, 200},
         [](FlowLayout& l, Grid&) {
             // The height of 200 takes two items of 80 per column. The full column spreads them,
             // the second at 200 - 80 = 120; the last column keeps the gap of 10, so its second is
             // at 90. Two columns and a gap make the width of 210.
             l.setScrollDirection(CollectionViewScrollDirection::Horizontal);
             l.setItemSize({100, 80});
         },
         4,
         {{0, 0, 100, 80}, {0, 120, 100, 80}, {110, 0, 100, 80}, {110, 90, 100, 80}},
         {210, 200}},
    };
    for (const auto& c : cases) {
        // A new layout and source for each case, so that no size or direction carries over to the
        // next.
        layout = FlowLayout::create();
        grid = std::make_shared<Grid>();
        c.setUp(*layout, *grid);
        grid->counts = {c.items};
        auto view = makeGrid(c.frame);
        EXPECT_EQ(itemFrames(0), c.frames) << c.name;
        EXPECT_EQ(layout->collectionViewContentSize(), c.contentSize) << c.name;
    }
}

TEST_F(CollectionViewTest, OnlyItemsInViewHaveCellsAndScrollingToAnItemBringsItIn) {
    // Two items fill a line of 375 without gaps, so 100 items make 50 lines of 100, a content
    // height of 5000.
    layout->setItemSize({187.5, 100});
    layout->setMinimumInteritemSpacing(0);
    layout->setMinimumLineSpacing(0);
    grid->counts = {100};
    auto view = makeGrid({0, 0, 375, 250});

    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 6u);  // three lines reach into 250 points
    view->scrollToItem({0, 99}, CollectionViewScrollPosition::None, false);
    EXPECT_EQ(view->contentOffset(), (Point{0, 50 * 100 - 250}));
    EXPECT_EQ(view->indexPathsForVisibleItems().front(), (IndexPath{0, 94}));
    EXPECT_EQ(view->indexPathsForVisibleItems().back(), (IndexPath{0, 99}));
    // Still the six cells from the top: they were reused for the six at the bottom.
    EXPECT_EQ(cellsMade, 6);

    view->scrollToItem({0, 10}, CollectionViewScrollPosition::Top, false);
    EXPECT_EQ(view->contentOffset(), (Point{0, 500}));
    view->scrollToItem({0, 500}, CollectionViewScrollPosition::Top, false);
    EXPECT_EQ(view->errors().size(), 1u);
}

TEST_F(CollectionViewTest, TapSelectsAnItemAndTellsTheDelegate) {
    layout->setItemSize({100, 100});
    grid->counts = {6};
    auto view = makeGrid({0, 0, 375, 600});

    input::tap(view->cellForItemAtIndexPath({0, 4}));
    EXPECT_EQ(grid->selected, (std::vector<IndexPath>{{0, 4}}));
    EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 4}}));
    EXPECT_TRUE(view->cellForItemAtIndexPath({0, 4})->isSelected());

    view->deselectItem({0, 4}, false);
    EXPECT_TRUE(view->indexPathsForSelectedItems().empty());
    EXPECT_FALSE(view->cellForItemAtIndexPath({0, 4})->isSelected());
}

TEST_F(CollectionViewTest, ReloadingItemsAsksForThemAloneUnlessTheCountsChanged) {
    layout->setItemSize({100, 100});
    grid->counts = {6};
    auto view = makeGrid({0, 0, 375, 600});
    view->layoutIfNeeded();
    auto first = view->cellForItemAtIndexPath({0, 0});
    grid->asked.clear();

    // A new size with the same count is a valid reload: just the cell is asked for again, but the
    // whole line is laid out anew.
    grid->sizes[1] = {100, 150};
    view->reloadItems({{0, 1}});
    EXPECT_EQ(grid->asked, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 0}), first);
    // Now the tallest on its line, item 1 sits at y = 0, while x keeps the spread gap: 100 + 37.5.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 1})->frame(), (Rect{137.5, 0, 100, 150}));
    EXPECT_TRUE(view->errors().empty());

    // The source now has one item more than the grid counted, which a reload of single items
    // cannot account for.
    grid->counts = {7};
    view->reloadItems({{0, 1}});
    EXPECT_EQ(view->errors().size(), 1u);
    EXPECT_EQ(view->numberOfItemsInSection(0), 7);
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 7u);
}

TEST_F(CollectionViewTest, DeletingItemsMovesTheCellsAfterThemUnlessTheCountsDisagree) {
    layout->setItemSize({100, 100});
    grid->counts = {6};
    auto view = makeGrid({0, 0, 375, 600});
    view->layoutIfNeeded();
    auto third = view->cellForItemAtIndexPath({0, 2});
    grid->asked.clear();

    // The source drops the item first; the grid then finds 6 - 1 = 5 as it expects.
    grid->counts = {5};
    view->deleteItems({{0, 1}});
    EXPECT_TRUE(view->errors().empty());
    EXPECT_TRUE(grid->asked.empty()) << "the cells that stay are not asked for again";
    // The same object as before: item 2 became item 1 and its cell moved along.
    EXPECT_EQ(view->cellForItemAtIndexPath({0, 1}), third);
    EXPECT_EQ(third->frame(), *layout->frameForItem({0, 1}));
    EXPECT_EQ(view->indexPathsForVisibleItems().size(), 5u);

    struct Case {
        const char* name;
        int countAfter;
        std::vector<IndexPath> deleted;
    };
    // Run in order on one grid, which holds 5 items before each case. The first deletes one item
    // but leaves 5 instead of 4. In the second the count of 4 would fit, but items end at 4, so
    // the index alone causes the refusal.
    const std::vector<Case> refused = {
        {"the count did not drop", 5, {{0, 0}}},
        {"an item past the end", 4, {{0, 5}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto errorsBefore = view->errors().size();
        grid->counts = {c.countAfter};
        view->deleteItems(c.deleted);
        EXPECT_EQ(view->errors().size(), errorsBefore + 1);
        EXPECT_EQ(int(view->indexPathsForVisibleItems().size()), c.countAfter) << "the grid reloads instead";
    }
}

TEST_F(CollectionViewTest, DequeueingAnUnregisteredIdentifierGivesAPlainCellAndAnError) {
    grid->counts = {1};
    auto view = makeGrid({0, 0, 375, 600});
    // makeGrid registers only "item" for cells, so this identifier has no factory.
    auto cell = view->dequeueReusableCell("unknown", {0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "unknown");
    EXPECT_EQ(view->errors().size(), 1u);
}

}  // namespace vyx::ui::collection_view_test
