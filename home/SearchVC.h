#pragma once
// The search page, in its first form: an empty page the home screen pushes. The search
// issue gives it its field, filters and results.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class SearchVC : public BasisVC {
public:
    static std::shared_ptr<SearchVC> create() { return std::make_shared<SearchVC>(); }
};

}  // namespace vyx
