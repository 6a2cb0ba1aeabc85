#pragma once
// The anchor's live screen: the anchor side of the live room.
//
// Threading: main thread only.

#include <memory>

#include "liveroom/controller/BasisLiveVC.h"

namespace vyx {

class AnchorTerVC : public BasisLiveVC {
public:
    static std::shared_ptr<AnchorTerVC> create() { return std::make_shared<AnchorTerVC>(); }

    int isLiveTer() const override { return kAnchorTer; }
};

}  // namespace vyx
