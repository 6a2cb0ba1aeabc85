#pragma once
// The hot tab ("热门") of the home screen, in its first form: an empty page. The hot-tab
// issue gives it its banners, recommendations and grid.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class HomePage_HotVC : public BasisVC {
public:
    static std::shared_ptr<HomePage_HotVC> create() { return std::make_shared<HomePage_HotVC>(); }
};

}  // namespace vyx
