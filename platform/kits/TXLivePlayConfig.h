#pragma once
// Stands in for the live player's configuration: how the player sizes its cache. With
// automatic adjustment on, the cache moves between the minimum and maximum times; with it
// off, the player keeps the cache it starts with.
//
// Threading: main thread only.

#include <memory>

#include "platform/core/Object.h"

namespace vyx::kits {

class TXLivePlayConfig : public core::Object {
public:
    static std::shared_ptr<TXLivePlayConfig> create() { return std::make_shared<TXLivePlayConfig>(); }

    bool bAutoAdjustCacheTime() const { return bAutoAdjustCacheTime_; }
    void setBAutoAdjustCacheTime(bool adjust) { bAutoAdjustCacheTime_ = adjust; }
    // Seconds.
    double minAutoAdjustCacheTime() const { return minAutoAdjustCacheTime_; }
    void setMinAutoAdjustCacheTime(double seconds) { minAutoAdjustCacheTime_ = seconds; }
    double maxAutoAdjustCacheTime() const { return maxAutoAdjustCacheTime_; }
    void setMaxAutoAdjustCacheTime(double seconds) { maxAutoAdjustCacheTime_ = seconds; }

private:
    bool bAutoAdjustCacheTime_ = true;
    double minAutoAdjustCacheTime_ = 1;
    double maxAutoAdjustCacheTime_ = 5;
};

}  // namespace vyx::kits
