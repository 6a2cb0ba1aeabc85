#pragma once
// The login-way screen: the root screen while nobody is logged in, from which the user
// chooses how to log in. The app delegate puts a new one at the root of a new navigation
// stack on every logout (and at launch without a stored login).
//
//   window->setRootViewController(BasisNavigationVC::sharedInstanceRoot(UserSelectLoginWayVC::create()));
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class UserSelectLoginWayVC : public BasisVC {
public:
    static std::shared_ptr<UserSelectLoginWayVC> create() { return std::make_shared<UserSelectLoginWayVC>(); }
};

}  // namespace vyx
