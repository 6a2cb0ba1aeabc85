#pragma once
// Everybody's posts: the home screen's "动态" tab.
//
// Threading: main thread only.

#include <memory>

#include "feed/list/FriendDynamicBasisVC.h"

namespace vyx {

class FriendDynamic_SystemVC : public FriendDynamicBasisVC {
public:
    static std::shared_ptr<FriendDynamic_SystemVC> create() { return std::make_shared<FriendDynamic_SystemVC>(); }
    void initializeUserSource() override;
};

}  // namespace vyx
