/*
 * Each test sets a row count, forces a layout pass and then reads the placeholder or taps the
 * window. The fixture stacks the table over a button, so a touch the table declines is counted by
 * the button and one a row accepts is recorded by the delegate. The construction test leaves the
 * fixture's own table in place and adds further lists over it, which share its data source.
 */
#include "foundation/base/BasisTableView.h"

#include <gtest/gtest.h>

#include "foundation/helpers/HexString.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_table_view_test {

// Acts as data source and delegate at once. The row count is a plain field, so a change reaches
// the table at its next reload; selections are kept in tap order.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    int rows = 0;
    std::vector<ui::IndexPath> selected;
    int numberOfRowsInSection(ui::TableView&, int) override { return rows; }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override {
        // Needs the "row" identifier that SetUp registers before the table is first asked for
        // cells.
        return table.dequeueReusableCell("row", indexPath);
    }
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override {
        selected.push_back(indexPath);
    }
};

// A window with a button under the whole list, so a touch that falls through is seen.
class BasisTableViewTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Gives the picture a name and a size, which the image and position checks below depend
        // on.
        ui::Image::registerNamed("chanpin_kong_icon", {120, 100});
        behind->addTarget(nullptr, [this](ui::Control&) { ++behindTaps; }, ui::ControlEvent::TouchUpInside);
        // The button goes in before the table, so the table lies in front and the button is tapped
        // when the table's hit test yields nothing.
        window->addSubview(behind);
        table->registerClass<ui::TableViewCell>("row");
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->makeKeyAndVisible();
    }

    void reload(int count) {
        rows->rows = count;
        table->reloadData();
        // The placeholder is checked in the layout pass; without forcing one here, the tests would
        // read the state from before the reload.
        window->layoutIfNeeded();
    }

    ui::WindowPtr window = ui::Window::create();
    std::shared_ptr<ui::Button> behind = ui::Button::create(ui::ButtonType::Custom, {0, 0, 375, 667});
    std::shared_ptr<BasisTableView> table = BasisTableView::create({0, 0, 375, 600});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    int behindTaps = 0;
};

TEST_F(BasisTableViewTest, TheEmptyListPictureShowsAtNoRowsAndGoesAtOne) {
    reload(0);
    const auto& placeholder = table->emptyDataSet();
    ASSERT_TRUE(placeholder->isShowing());
    EXPECT_EQ(placeholder->imageView()->image()->name(), "chanpin_kong_icon");
    auto title = placeholder->titleLabel()->attributedText();
    EXPECT_EQ(title.string(), "暂无数据");
    EXPECT_EQ(title.attributesAt(0).font, ui::Font::systemFont(15));
    EXPECT_EQ(title.attributesAt(0).color, HexString::colorWithHexString("bfc7d3"));

    // The picture sits above the title, the two centred on the list.
    auto picture = placeholder->imageView()->convertRectTo(placeholder->imageView()->bounds(), table.get());
    // Picture and title are converted to the table's coordinates, as their own bounds could not be
    // compared. The table is 375 by 600, so its centre is (187.5, 300), and the pair is measured
    // from the picture's top to the title's bottom.
    auto text = placeholder->titleLabel()->convertRectTo(placeholder->titleLabel()->bounds(), table.get());
    EXPECT_LT(picture.maxY(), text.minY());
    EXPECT_DOUBLE_EQ(picture.midX(), 187.5);
    EXPECT_DOUBLE_EQ((picture.minY() + text.maxY()) / 2, 300);

    reload(1);
    EXPECT_FALSE(placeholder->isShowing());
    reload(0);
    EXPECT_TRUE(placeholder->isShowing());
}

// Inherits the constructors, so make_shared can build a subclass with no create() of its own.
class OrdersTable : public BasisTableView {
public:
    using BasisTableView::BasisTableView;
};

TEST_F(BasisTableViewTest, ATableMadeWithoutCreateShowsTheEmptyListPictureToo) {
    struct Case {
        const char* name;
        std::shared_ptr<BasisTableView> list;
    };
    const std::vector<Case> cases = {
        {"the class itself", std::make_shared<BasisTableView>(ui::Rect{0, 0, 375, 600}, ui::TableViewStyle::Plain)},
        {"a subclass", std::make_shared<OrdersTable>(ui::Rect{0, 0, 375, 600}, ui::TableViewStyle::Grouped)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.list->setDataSource(rows);
        window->addSubview(c.list);
        c.list->reloadData();
        window->layoutIfNeeded();

        // Looks the placeholder up instead of calling emptyDataSet(), which would install it and
        // so hide a list that had not done so itself.
        auto placeholder = kits::EmptyDataSetView::findIn(*c.list);
        ASSERT_TRUE(placeholder);
        EXPECT_TRUE(placeholder->isShowing());
        EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
        EXPECT_EQ(placeholder->imageView()->image()->name(), "chanpin_kong_icon");
        c.list->removeFromSuperview();
    }
}

TEST_F(BasisTableViewTest, TouchesOnTheBareListReachTheViewBehindAndRowsStillSelect) {
    reload(1);
    // With one row at the top, y 400 is bare table, while y 20 below falls on the row.
    ui::input::tapAt(window, {187, 400});
    EXPECT_EQ(behindTaps, 1);
    EXPECT_TRUE(rows->selected.empty());

    ui::input::tapAt(window, {187, 20});
    EXPECT_EQ(rows->selected, (std::vector<ui::IndexPath>{{0, 0}}));
    EXPECT_EQ(behindTaps, 1);

    reload(0);
    // The picture and title are centred on y 300, so y 40 lies in the blank part of the
    // placeholder.
    ui::input::tapAt(window, {187, 40});
    EXPECT_EQ(behindTaps, 2) << "the placeholder leaves the space around its picture to the page";
}

}  // namespace vyx::basis_table_view_test
