/*
 * Checks where table rows come from and how they are reused. One test goes through the class and
 * form combinations and compares reuse identifiers, and another makes rows without a table. The
 * last drives a real table through a data source, scrolls it, and checks that the same row objects
 * return showing the models of their new positions.
 */
#include "foundation/base/BasisTableCell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/base/BasisModel.h"
#include "testing/TestEnvironment.h"

namespace vyx::basis_table_cell_test {

// Inherits the constructor, since the factories need a row that can be made with no arguments and
// by the table with a style and identifier.
class FansCell : public BasisTableCell {
public:
    using BasisTableCell::BasisTableCell;
};

class GuardCell : public BasisTableCell {
public:
    using BasisTableCell::BasisTableCell;
};

class Fan : public Model<Fan> {
public:
    std::string nickname;
    static ModelFieldList fields() { return {field("nickname", &Fan::nickname)}; }
};

// Rows of one class, one row per fan, filled by parseEntity.
class FansList : public ui::TableViewDataSource {
public:
    std::vector<std::shared_ptr<Fan>> fans;
    int numberOfRowsInSection(ui::TableView&, int) override { return int(fans.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override {
        // The row may have shown another fan before, so it must be filled on each request;
        // skipping `parseEntity` would leave the old model in it.
        auto cell = BasisTableCell::cellWithTableView<FansCell>(&table);
        cell->parseEntity(fans[std::size_t(indexPath.row)]);
        return cell;
    }
};

class BasisTableCellTest : public vyx::testing::AppTest {};

TEST_F(BasisTableCellTest, EachClassAndFormDequeuesUnderItsOwnIdentifier) {
    auto table = ui::TableView::create({0, 0, 375, 600});
    struct Case {
        std::function<ui::TableViewCellPtr()> make;
        const char* identifier;
    };
    // An identifier is the plain class name, without its namespace, followed by the suffix of the
    // form. Two classes in two forms thus give four separate queues, and a row of one class cannot
    // come out of another's.
    const std::vector<Case> cases{
        {[&] { return BasisTableCell::cellWithTableView<FansCell>(table.get()); },
         "FansCellkTableCellViewIdentifierName"},
        {[&] { return BasisTableCell::nibCellWithTableView<FansCell>(table.get()); },
         "FansCellkTableCellNibIdentifierName"},
        {[&] { return BasisTableCell::cellWithTableView<GuardCell>(table.get()); },
         "GuardCellkTableCellViewIdentifierName"},
        {[&] { return BasisTableCell::nibCellWithTableView<GuardCell>(table.get()); },
         "GuardCellkTableCellNibIdentifierName"},
    };
    for (const auto& c : cases) {
        auto cell = c.make();
        ASSERT_TRUE(cell) << c.identifier;
        EXPECT_EQ(cell->reuseIdentifier(), c.identifier);
    }
    auto guardCell = BasisTableCell::cellWithTableView<GuardCell>(table.get());
    EXPECT_TRUE(std::dynamic_pointer_cast<GuardCell>(guardCell));
}

// With no table both factories return before an identifier is built, so the two forms give the
// same kind of row, with an empty identifier.
TEST_F(BasisTableCellTest, WithoutATableARowIsMadePlainly) {
    auto first = BasisTableCell::cellWithTableView<FansCell>(nullptr);
    auto second = BasisTableCell::nibCellWithTableView<FansCell>(nullptr);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->reuseIdentifier(), "");
}

TEST_F(BasisTableCellTest, RowsThatScrollAwayComeBackForOtherModels) {
    auto list = std::make_shared<FansList>();
    // Forty fans are far more than fit in view, which leaves room to scroll a full page away from
    // the first rows.
    for (int i = 0; i < 40; ++i) {
        auto fan = Fan::create();
        fan->nickname = "fan " + std::to_string(i);
        list->fans.push_back(fan);
    }
    auto table = ui::TableView::create({0, 0, 375, 440});  // ten rows of 44 in view
    table->setDataSource(list);
    table->layoutIfNeeded();
    // Holding these rows keeps them alive, so a match by pointer later means the same object and
    // not a new one at a reused address.
    std::vector<ui::TableViewCellPtr> firstPage = table->visibleCells();
    ASSERT_EQ(firstPage.size(), 10u);

    // Moves down by 880 points, twenty rows of 44. Rows 20 to 29 come into view and none of the
    // first ten remains, so the whole page has to be filled again.
    table->setContentOffset({0, 44 * 20});
    table->layoutIfNeeded();
    auto later = table->visibleCells();
    ASSERT_EQ(later.size(), 10u);
    for (const auto& cell : later) {
        EXPECT_NE(std::find(firstPage.begin(), firstPage.end(), cell), firstPage.end()) << "a new row was made";
        // The row's position is asked from the table, because a reused row does not know it. The
        // row at position 20 must now hold "fan 20".
        auto row = table->indexPathForCell(*cell)->row;
        // The static cast relies on the data source making only `FansCell` rows. The entity is
        // stored as a general object, so it needs a checked cast back to `Fan`.
        auto fan = std::dynamic_pointer_cast<Fan>(std::static_pointer_cast<FansCell>(cell)->entity());
        ASSERT_TRUE(fan);
        EXPECT_EQ(fan->nickname, "fan " + std::to_string(row));
    }
}

}  // namespace vyx::basis_table_cell_test
