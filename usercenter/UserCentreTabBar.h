#pragma once
// The tab bar of the user centre's tabbed pages (store, props, guards, bills): 39 pt across
// the top of the screen on "fafafa", grey 13 pt titles, the selected one dark in 18 pt
// medium over a short gradient line, no separator, and no sliding: the titles fit. The
// page's list starts under it, kUserCentreTabBarHeight from the top.
//
//   slideView_ = makeUserCentreTabBar({"守护我的", "我守护的"});
//   slideView_->setDelegate(weakSelf<UserActionGuardVC>());
//   slideView_->autoAdjust();
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/slide/SlideView.h"

namespace vyx {

inline constexpr double kUserCentreTabBarHeight = 39;

std::shared_ptr<SlideView> makeUserCentreTabBar(std::vector<std::string> titles);

}  // namespace vyx
