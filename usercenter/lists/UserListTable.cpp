/*
 * Supplies the parts that user list screens have in common: a configured table, a cell filled from
 * the screen's users, and the push of a user's page. No state is kept here; the caller passes in
 * its table, users or screen each time.
 */
#include "usercenter/lists/UserListTable.h"

#include "foundation/base/BasisTableCell.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/user/SeeUserVC.h"
#include "usercenter/user/UserActionUserListTableCell.h"

namespace vyx {

std::shared_ptr<ui::TableView> makeUserListTable() {
    auto table = ui::TableView::create({}, ui::TableViewStyle::Plain);
    table->setRowHeight(80);
    // Zero turns estimating off, so the content height follows from the real 80 pt rows.
    table->setEstimatedRowHeight(0);
    table->setEstimatedSectionHeaderHeight(0);
    table->setEstimatedSectionFooterHeight(0);
    table->setSectionFooterHeight(0);
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    table->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    table->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    table->setShowsVerticalScrollIndicator(false);
    table->setShowsHorizontalScrollIndicator(false);
    return table;
}

ui::TableViewCellPtr userListCell(ui::TableView& table, const UserListModel::Users& users,
                                  const ui::IndexPath& indexPath) {
    auto cell = BasisTableCell::nibCellWithTableView<UserActionUserListTableCell>(&table);
    // Checked because a table may still ask for a row after its list has shrunk.
    if (indexPath.row < static_cast<int>(users.size())) cell->parseEntity(users[indexPath.row]);
    return cell;
}

void pushUserPage(ui::ViewController& screen, const std::string& userid) {
    auto page = SeeUserVC::create();
    // The id goes in before the push, so the page has it by the time it appears.
    page->setUId(userid);
    if (auto navigation = screen.navigationController()) navigation->pushViewController(page, true);
}

}  // namespace vyx
