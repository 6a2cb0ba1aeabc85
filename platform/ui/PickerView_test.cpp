/*
 * Drives a two-wheel picker with simulated taps and drags and checks the selection, the labels and
 * what the delegate hears. Regions is both data source and delegate: a change in the first wheel
 * sets the province and reloads the second, so one spin runs through both wheels. The fixture
 * fills the picker before each test, and later steps in a test build on the selections left by
 * earlier ones.
 */
#include "platform/ui/PickerView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::picker_view_test_cpp {

// Provinces and their cities: choosing a province loads its cities into the second wheel,
// as a region picker does.
class Regions : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::vector<std::string> provinces = {"北京", "上海", "广东", "四川", "云南"};
    std::vector<int> cityCounts = {31, 5, 8, 3, 20};
    int province = 0;
    std::vector<std::pair<int, int>> selections;

    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int component) override {
        if (component == 0) return static_cast<int>(provinces.size());
        // The second wheel's length follows the chosen province: 31 rows for the first, 5 for the
        // second.
        return component == 1 ? cityCounts[static_cast<std::size_t>(province)] : 0;
    }
    std::string titleForRow(PickerView&, int row, int component) override {
        if (component == 0) return provinces[static_cast<std::size_t>(row)];
        return provinces[static_cast<std::size_t>(province)] + std::to_string(row + 1) + "市";
    }
    void didSelectRow(PickerView& picker, int row, int component) override {
        selections.emplace_back(component, row);
        if (component != 0) return;
        // The province has to be set before the reload, which asks for the new row count and
        // titles during the call.
        province = row;
        picker.reloadComponent(1);
    }
};

class PickerViewTest : public testing::AppTest {
protected:
    void SetUp() override {
        testing::AppTest::SetUp();
        root->addSubview(picker);
        // The picker holds its source and delegate weakly; the fixture's regions member keeps them
        // alive.
        picker->setDataSource(regions);
        picker->setDelegate(regions);
        // Comes after both setters, because the reload asks for counts and titles at once.
        picker->reloadAllComponents();
        root->layoutIfNeeded();
    }
    // Drags the wheel's column by `rows` rows of the finger (up is negative).
    void spin(int component, double rows) {
        // Each of the two columns is 100 wide, so this is the column's middle: 50 or 150.
        const double x = 100 * component + 50;
        // The drag starts at 110, half the picker's height of 220, on the selected row.
        input::drag(picker, {x, 110}, {x, 110 + rows * PickerView::kRowHeight});
    }

    std::shared_ptr<View> root = View::create({0, 0, 200, 400});
    std::shared_ptr<PickerView> picker = PickerView::create({0, 0, 200, 220});
    std::shared_ptr<Regions> regions = std::make_shared<Regions>();
};

TEST_F(PickerViewTest, TheUserSpinsAndTapsWheelsAndTheDelegateHearsOnlyChanges) {
    struct Case {
        const char* what;
        int component;
        double rows;  // a drag by this many rows, or 0 for a tap
        double tapY;
        int selected;
        bool heard;
    };
    // The cases share one picker and run in order, so each starts from the selection before it:
    // the tap below moves 2 to 3, and nine rows down from 3 gives -6, clamped to 0. The short drag
    // covers 0.1 * 36 = 3.6 points, under the tap limit of 6.
    const std::vector<Case> cases = {
        {"drag up two rows", 0, -2, 0, 2, true},
        {"tap the row below", 0, 0, 110 + PickerView::kRowHeight, 3, true},
        {"tap the selection", 0, 0, 110, 3, false},
        {"drag down past the top", 0, 9, 0, 0, true},
        {"drag past the last city", 1, -40, 0, 30, true},
        {"a short drag is a tap on the selection", 1, 0.1, 0, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto heardBefore = regions->selections.size();
        if (c.rows != 0) {
            spin(c.component, c.rows);
        } else {
            // The picker sits at the root's origin, so the same coordinates hold in both.
            input::tapAt(root, {100.0 * c.component + 50, c.tapY});
        }
        EXPECT_EQ(picker->selectedRowInComponent(c.component), c.selected);
        ASSERT_EQ(regions->selections.size(), heardBefore + (c.heard ? 1 : 0));
        if (c.heard) {
            EXPECT_EQ(regions->selections.back(), std::make_pair(c.component, c.selected));
        }
    }
}

TEST_F(PickerViewTest, ReloadingOneWheelKeepsTheOtherAndClampsItsSelection) {
    spin(1, -40);
    ASSERT_EQ(picker->selectedRowInComponent(1), 30);
    // Moves to the second province, whose didSelectRow reloads the other wheel with five cities.
    spin(0, -1);
    EXPECT_EQ(picker->selectedRowInComponent(0), 1);
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 5);
    EXPECT_EQ(picker->selectedRowInComponent(1), 4) << "the 31st city's row is past the five";
    EXPECT_EQ(picker->titleForRow(0, 1), "上海1市");
    EXPECT_EQ(picker->titleForRow(5, 1), "");
    root->layoutIfNeeded();
    std::vector<std::string> shown;
    for (const auto& label : picker->visibleRowLabels(1)) shown.push_back(label->text());
    // Row 4 is selected and last, so rows 2 to 4 are shown; titles count from 1, hence 3 to 5.
    EXPECT_EQ(shown, (std::vector<std::string>{"上海3市", "上海4市", "上海5市"}));
    // The last label is the selected row, centred in the picker.
    EXPECT_EQ(picker->visibleRowLabels(1).back()->frame().midY(), 110);
}

TEST_F(PickerViewTest, SelectingFromCodeTellsNobodyAndAnEmptyWheelSelectsNothing) {
    picker->selectRow(3, 0);
    EXPECT_EQ(picker->selectedRowInComponent(0), 3);
    EXPECT_TRUE(regions->selections.empty());
    regions->provinces.clear();
    picker->reloadComponent(0);
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);
    // A wheel without rows ends the touch before the delegate is reached.
    spin(0, -1);
    EXPECT_TRUE(regions->selections.empty());
    EXPECT_EQ(picker->selectedRowInComponent(7), -1);
}

}  // namespace vyx::ui::picker_view_test_cpp
