#pragma once
// The home screen: the root screen while a user is logged in. It reads the current user
// itself and needs no argument. The app delegate creates it by class name through the
// registry (the foundation does not include the home screens), at launch with a stored
// login and on every login.
//
//   auto home = core::Registry::shared().createAs<ui::ViewController>("HomePageVC");
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class HomePageVC : public BasisVC {
public:
    static std::shared_ptr<HomePageVC> create() { return std::make_shared<HomePageVC>(); }
};

}  // namespace vyx
