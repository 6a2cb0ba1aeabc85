/*
 * Builds the user's page from the clicked row's JSON, sets its id before pushing it, and lets the
 * page go when there is no navigation controller.
 */
#include "home/search/SearchWebVC.h"

#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx {

void SearchWebVC::userCellClicked(const core::Json& user) {
    if (!user.is_object() || user.empty()) return;
    auto userPage = SeeUserVC::create();
    userPage->setUId(StringHelpers::checkValidity(SafeAccess::objectForKey(user, "userid")));
    if (auto navigation = navigationController()) navigation->pushViewController(userPage, true);
}

}  // namespace vyx
