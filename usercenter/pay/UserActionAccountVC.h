#pragma once
// The recharge page ("账户余额"), in its first form: the page the room and the "me" screen
// open for topping up the coin balance. Its packages and payment come with the user centre.
//
// Made by class name: core::Registry knows "UserActionAccountVC", so the room opens it
// without depending on the user centre.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class UserActionAccountVC : public BasisVC {
public:
    static std::shared_ptr<UserActionAccountVC> create() { return std::make_shared<UserActionAccountVC>(); }

    void initializeNavigationBar() override { setNavTitle("账户余额"); }
};

}  // namespace vyx
