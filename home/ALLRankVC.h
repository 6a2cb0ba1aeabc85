#pragma once
// The all-rankings page, in its first form: it knows which ranking it opens on (true: the
// anchors' popularity, false: the spenders). The rankings issue gives it its lists.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class ALLRankVC : public BasisVC {
public:
    static std::shared_ptr<ALLRankVC> create() { return std::make_shared<ALLRankVC>(); }

    bool isLookAnchor() const { return isLookAnchor_; }
    void setIsLookAnchor(bool isLookAnchor) { isLookAnchor_ = isLookAnchor; }

private:
    bool isLookAnchor_ = false;
};

}  // namespace vyx
