#pragma once
// The base of a loaded Flash-style animation's nodes (the root, its animations, their
// layers). Each operation passes down the tree and does nothing here. A node cleans up
// (`onClean`) when it is released.
//
// Threading: main thread only.

#include <cstdint>

#include "gifts/flash/FlashViewDelegate.h"
#include "platform/core/Object.h"

namespace vyx {

class FlashViewBaseNode : public core::Object {
public:
    // Show frame `index`, `lastIndex` being the one shown before (-1: none).
    virtual void updateToIndex(std::int32_t /*index*/, std::int32_t /*lastIndex*/) {}
    // Report the marks of frame `index` to `receiver`.
    virtual void trigerEventWithIndex(std::int32_t /*index*/, FlashViewDelegate& /*receiver*/) {}
    // The drawing scale or offset changed: transforms are computed again when next drawn.
    virtual void updateTransform() {}
    // The tree is loaded: build what playing needs.
    virtual void onReady() {}
    virtual void onClean() {}
};

}  // namespace vyx
