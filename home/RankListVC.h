#pragma once
// The ranking screen, in its first form: it knows which ranking it shows. The home issue
// gives it its lists.
//
// Made by class name: the live room opens it without including the home screens.
// core::Registry knows "RankListVC" and its action "setIsLookAnchor" (argument: a JSON
// boolean; anything else is ignored).
//
//   auto ranking = core::Registry::shared().createAs<ui::ViewController>("RankListVC");
//   core::Registry::shared().perform(*ranking, "setIsLookAnchor", true);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"

namespace vyx {

class RankListVC : public BasisVC {
public:
    static std::shared_ptr<RankListVC> create() { return std::make_shared<RankListVC>(); }

    // True shows the anchors' popularity ranking.
    bool isLookAnchor() const { return isLookAnchor_; }
    void setIsLookAnchor(bool isLookAnchor) { isLookAnchor_ = isLookAnchor; }

private:
    bool isLookAnchor_ = false;
};

}  // namespace vyx
