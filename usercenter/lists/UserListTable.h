#pragma once
// What the user centre's user lists share besides paging: the table (80 pt rows on
// "f5f5f5", no separators or scroll indicators, no estimated heights), its user rows, and
// the user's page that a row opens.
//
//   table_ = makeUserListTable();
//   ... cellForRowAtIndexPath: return userListCell(tableView, users_, indexPath);
//   ... didSelectRowAtIndexPath: pushUserPage(*this, users_[row]->userid);
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

std::shared_ptr<ui::TableView> makeUserListTable();
// A user row filled with the user at the index path (left empty past the end).
ui::TableViewCellPtr userListCell(ui::TableView& table, const UserListModel::Users& users,
                                  const ui::IndexPath& indexPath);
// The page of `userid`, pushed animated onto the screen's navigation stack.
void pushUserPage(ui::ViewController& screen, const std::string& userid);

}  // namespace vyx
