#pragma once
// The level page: a screen of its own with nothing on it yet; nothing in the app opens it
// (the console's `open UserActionLevelVC` does).
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class UserActionLevelVC : public BasisVC {
public:
    static std::shared_ptr<UserActionLevelVC> create() { return std::make_shared<UserActionLevelVC>(); }
};

}  // namespace vyx
