/*
 * Drives a placeholder inside a 375 by 600 table through one object that acts as row source,
 * placeholder source and delegate, so each test steers everything by changing that object's
 * fields. A change shows only once a test asks for it, through reload() or listDidLayout(), which
 * lets the tests tell a refreshed placeholder from an untouched one. Expected positions are worked
 * out from the table's size and the picture sizes registered in SetUp.
 */
#include "platform/kits/EmptyDataSet.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::empty_data_set_test {

class Orders : public ui::TableViewDataSource, public EmptyDataSetSource, public EmptyDataSetDelegate {
public:
    int rows = 0;
    double offset = 0;
    bool withButton = false;
    int viewTaps = 0, buttonTaps = 0;

    int numberOfSectionsInTableView(ui::TableView&) override { return 2; }
    // The rows sit in section 1 while section 0 stays empty, so a count that looked at the first
    // section alone would miss them.
    int numberOfRowsInSection(ui::TableView&, int section) override { return section == 1 ? rows : 0; }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override {
        return table.dequeueReusableCell("row", indexPath);
    }

    ui::ImagePtr imageForEmptyDataSet(ui::ScrollView&) override { return ui::Image::named("empty1"); }
    std::optional<ui::AttributedString> titleForEmptyDataSet(ui::ScrollView&) override {
        return ui::AttributedString("暂无数据", {.font = ui::Font::systemFont(14)});
    }
    ui::ImagePtr buttonImageForEmptyDataSet(ui::ScrollView&, ui::ControlState) override {
        return withButton ? ui::Image::named("user_icon_gotoStore") : nullptr;
    }
    double verticalOffsetForEmptyDataSet(ui::ScrollView&) override { return offset; }
    void emptyDataSetDidTapView(ui::ScrollView&, ui::View&) override { ++viewTaps; }
    void emptyDataSetDidTapButton(ui::ScrollView&, ui::Button&) override { ++buttonTaps; }
};

class EmptyDataSetTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // These heights, 80 and 40, come back in the stack height of the centring test.
        ui::Image::registerNamed("empty1", {100, 80});
        ui::Image::registerNamed("user_icon_gotoStore", {120, 40});
        table->registerClass<ui::TableViewCell>("row");
        table->setDataSource(orders);
        window->addSubview(table);
        window->makeKeyAndVisible();
        placeholder = EmptyDataSetView::install(table);
        placeholder->setSource(orders);
        placeholder->setDelegate(orders);
    }

    // The table reloads before the placeholder counts it, and the layout pass comes last so that
    // frames can be read straight afterwards.
    void reload() {
        table->reloadData();
        placeholder->reloadEmptyDataSet();
        window->layoutIfNeeded();
    }

    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<ui::TableView> table = ui::TableView::create({0, 0, 375, 600});
    std::shared_ptr<Orders> orders = std::make_shared<Orders>();
    std::shared_ptr<EmptyDataSetView> placeholder;
};

TEST_F(EmptyDataSetTest, ShowsWhileNoSectionHasRowsAndOnlyWithASource) {
    reload();
    EXPECT_TRUE(placeholder->isShowing());
    EXPECT_EQ(table->subviews().front(), placeholder) << "behind the rows";

    orders->rows = 1;
    reload();
    EXPECT_FALSE(placeholder->isShowing());

    orders->rows = 0;
    // The table is empty again, so only the missing source can keep the placeholder hidden.
    placeholder->setSource({});
    reload();
    EXPECT_FALSE(placeholder->isShowing());
}

TEST_F(EmptyDataSetTest, ListDidLayoutAsksAgainOnlyWhenTheCountChanged) {
    reload();
    orders->offset = 50;
    placeholder->listDidLayout();
    // 300 is the middle of the 600-point table; had the source been asked again, the offset of 50
    // would have given 350.
    EXPECT_DOUBLE_EQ(placeholder->contentView()->frame().midY(), 300) << "same count: nothing asked";

    orders->rows = 2;
    table->reloadData();
    placeholder->listDidLayout();
    EXPECT_FALSE(placeholder->isShowing());
}

TEST_F(EmptyDataSetTest, TheBlockIsCentredMovedByTheOffsetAndTheButtonSitsBelow) {
    orders->offset = -32;
    orders->withButton = true;
    reload();
    auto block = placeholder->contentView()->frame();
    auto button = placeholder->button()->frame();
    double title = placeholder->titleLabel()->frame().height();
    // Fixed parts come to 80 + 11 + 11 + 40 = 142. With a title 18 high the stack would be 160,
    // and the block would start at (600 - 160) / 2 - 32 = 188.
    double stack = 80 + EmptyDataSetView::kVerticalSpace + title + EmptyDataSetView::kVerticalSpace + 40;
    EXPECT_DOUBLE_EQ(block.minY(), (600 - stack) / 2 - 32);
    // The button is not part of the block, so its top is measured from the block's bottom edge.
    EXPECT_DOUBLE_EQ(button.minY(), block.maxY() + EmptyDataSetView::kVerticalSpace);
    EXPECT_DOUBLE_EQ(button.midX(), 187.5);
}

TEST_F(EmptyDataSetTest, TapsOnTheBlockAndButtonReachTheDelegateAndOthersTheList) {
    orders->withButton = true;
    reload();
    ui::input::tap(placeholder->imageView());
    EXPECT_EQ(orders->viewTaps, 1);
    ui::input::tap(placeholder->button());
    EXPECT_EQ(orders->buttonTaps, 1);
    EXPECT_EQ(ui::input::tapAt(window, {187, 30}), table) << "outside the block the list takes the touch";
    EXPECT_EQ(orders->viewTaps, 1);
}

}  // namespace vyx::kits::empty_data_set_test
