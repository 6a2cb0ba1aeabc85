/*
 * Turns a page's reply into footer state and rows, reloading the table last so that it reads the
 * finished contents.
 */
#include "usercenter/lists/UserListPaging.h"

namespace vyx {

void stopUserListRefresh(const ui::ScrollView& list) {
    Refresh::stopUp_pullRefresh(list);
    Refresh::stopDown_pullRefresh(list);
}

void applyUserPage(ui::TableView& table, UserListModel::Users& contents, int page,
                   const std::optional<UserListModel::Users>& reply) {
    stopUserListRefresh(table);
    // A missing reply gives 0, so it ends load-more just as 19 rows would; 20 keep it.
    const std::size_t count = reply ? reply->size() : 0;
    if (count < static_cast<std::size_t>(UserListModel::pageSize())) {
        Refresh::hideUp_pullRefresh(table);
    } else {
        Refresh::showUp_pullRefresh(table);
    }
    if (page == 1) contents.clear();
    if (reply) contents.insert(contents.end(), reply->begin(), reply->end());
    table.reloadData();
}

}  // namespace vyx
