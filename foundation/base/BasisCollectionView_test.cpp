/*
 * Runs the grid in a window with a full-size button behind it, to check the placeholder and where
 * touches land. Tests set the item count through the shared data source, reload and force a
 * layout, since the placeholder is updated during layout. Selections and taps on the button are
 * recorded separately, which shows which of the two received a touch.
 */
#include "foundation/base/BasisCollectionView.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_collection_view_test {

class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegate {
public:
    int items = 0;
    std::vector<ui::IndexPath> selected;
    int numberOfItemsInSection(ui::CollectionView&, int) override { return items; }
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& grid, const ui::IndexPath& indexPath) override {
        // The identifier has to match the one registered in SetUp.
        return grid.dequeueReusableCell("item", indexPath);
    }
    void didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) override {
        selected.push_back(indexPath);
    }
};

// A 400-point grid over a button that sees every touch falling through.
class BasisCollectionViewTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::Image::registerNamed("chanpin_kong_icon", {120, 100});
        behind->addTarget(nullptr, [this](ui::Control&) { ++behindTaps; }, ui::ControlEvent::TouchUpInside);
        // Added before the grid, the button lies beneath it and gets only the touches the grid
        // lets through.
        window->addSubview(behind);
        auto layout = ui::FlowLayout::create();
        layout->setItemSize({100, 100});
        grid = BasisCollectionView::create({0, 0, 375, 400}, layout);
        grid->registerClass<ui::CollectionViewCell>("item");
        grid->setDataSource(items);
        grid->setDelegate(items);
        window->addSubview(grid);
        window->makeKeyAndVisible();
    }

    void reload(int count) {
        items->items = count;
        grid->reloadData();
        // Laying out at once lets a test read the placeholder's state straight after reload().
        window->layoutIfNeeded();
    }

    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<ui::Button> behind = ui::Button::create(ui::ButtonType::Custom, {0, 0, 375, 667});
    std::shared_ptr<BasisCollectionView> grid;
    std::shared_ptr<Items> items = std::make_shared<Items>();
    int behindTaps = 0;
};

TEST_F(BasisCollectionViewTest, AShortGridShowsTheEmptyListPictureNearerTheScreensCentre) {
    reload(0);
    const auto& placeholder = grid->emptyDataSet();
    ASSERT_TRUE(placeholder->isShowing());
    EXPECT_EQ(placeholder->imageView()->image()->name(), "chanpin_kong_icon");
    EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
    auto block = placeholder->contentView()->frame();
    // The grid's own centre is 200 and the offset is (667 - 400) * 0.5 = 133.5, so the block's
    // middle lands at 333.5, half the screen's height.
    EXPECT_DOUBLE_EQ(block.midY(), 200 + (667 - 400) * 0.5);

    reload(1);
    EXPECT_FALSE(placeholder->isShowing());
}

class GiftGrid : public BasisCollectionView {
public:
    using BasisCollectionView::BasisCollectionView;
};

TEST_F(BasisCollectionViewTest, AGridMadeWithoutCreateShowsTheEmptyListPictureToo) {
    struct Case {
        const char* name;
        std::shared_ptr<BasisCollectionView> list;
    };
    // make_shared skips the setup call in create(), leaving installation to the later steps of
    // joining the window and being laid out.
    const std::vector<Case> cases = {
        {"the class itself", std::make_shared<BasisCollectionView>(ui::Rect{0, 0, 375, 400}, ui::FlowLayout::create())},
        {"a subclass", std::make_shared<GiftGrid>(ui::Rect{0, 0, 375, 400}, ui::FlowLayout::create())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.list->setDataSource(items);
        window->addSubview(c.list);
        c.list->reloadData();
        window->layoutIfNeeded();

        // Searching the list instead of calling emptyDataSet() matters, because that accessor
        // would install a missing placeholder itself and hide a failure.
        auto placeholder = kits::EmptyDataSetView::findIn(*c.list);
        ASSERT_TRUE(placeholder);
        EXPECT_TRUE(placeholder->isShowing());
        EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
        // Taking the list out keeps it from lying under the next case's list in the same window.
        c.list->removeFromSuperview();
    }
}

TEST_F(BasisCollectionViewTest, TouchesOnTheBareGridReachTheViewBehindAndItemsStillSelect) {
    reload(1);
    // The single 100 by 100 item sits in the top left corner, so (300, 300) is bare grid and the
    // touch falls through to the button.
    ui::input::tapAt(window, {300, 300});
    EXPECT_EQ(behindTaps, 1);
    // This point is inside the item: the item is selected and the button's count stays at 1.
    ui::input::tapAt(window, {50, 50});
    EXPECT_EQ(items->selected, (std::vector<ui::IndexPath>{{0, 0}}));
    EXPECT_EQ(behindTaps, 1);
}

}  // namespace vyx::basis_collection_view_test
