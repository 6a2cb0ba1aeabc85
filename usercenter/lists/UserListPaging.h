#pragma once
// The paged road of the user lists (fans, follows, guards): page 1 on a pull-down, the next
// page on a pull-up; a page's reply ends both refresh animations, puts load-more into its
// no-more-data state below 20 rows (a refused page counts as none), replaces the rows when it
// is page 1 and appends them otherwise. Only the newest load counts: a pull-down replaces a
// load still running, whose reply is then dropped, and stops a running load-more's footer at
// once; a pull-up while a load runs starts nothing.
//
//   NewestLoad loads_;
//   const unsigned load = loads_.start();
//   query(page(), [weak, load, asked = page()](auto users) {
//       auto self = weak.lock();
//       if (self && self->loads_.finish(load)) applyUserPage(*self->table(), self->contents_, asked, users);
//   });
//   installUserListPaging(table, weakSelf<FansVC>());
//
// Threading: main thread only.

#include <memory>
#include <optional>

#include "foundation/base/NewestLoad.h"
#include "foundation/helpers/Refresh.h"
#include "platform/ui/TableView.h"
#include "usercenter/user/UserListModel.h"

namespace vyx {

// Ends the load-more animation, then the pull-down animation.
void stopUserListRefresh(const ui::ScrollView& list);

// A page's reply into the rows and the table, as the paged road applies it.
void applyUserPage(ui::TableView& table, UserListModel::Users& contents, int page,
                   const std::optional<UserListModel::Users>& reply);

// The pull-down and the load-more of `table`, whose screen answers userListLoads(), page(),
// setPage() and initializeUserSource(); both hold the screen and the table weakly.
template <class Screen>
void installUserListPaging(const std::shared_ptr<ui::TableView>& table, std::weak_ptr<Screen> screen) {
    std::weak_ptr<ui::TableView> weakTable = table;
    Refresh::addObjectDown_pullRefresh(table, [screen, weakTable] {
        auto self = screen.lock();
        auto list = weakTable.lock();
        if (!self || !list) return;
        Refresh::stopUp_pullRefresh(*list);
        self->setPage(1);
        self->initializeUserSource();
    });
    Refresh::addObjectUp_pullRefresh(table, [screen, weakTable] {
        auto self = screen.lock();
        auto list = weakTable.lock();
        if (!self || !list) return;
        if (self->userListLoads().running()) return Refresh::stopUp_pullRefresh(*list);
        self->setPage(self->page() + 1);
        self->initializeUserSource();
    });
}

}  // namespace vyx
