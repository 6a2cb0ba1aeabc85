#pragma once
// The other anchor of a connect-mic or PK connection as the anchor screen places him: his
// user id and the view his picture plays in.
//
//   auto holder = RemoteVideoHolder::create(10086);
//   liveRoom->startPlayPKStream(pk->video, holder->videoView(), ...);
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "platform/ui/View.h"

namespace vyx {

class RemoteVideoHolder {
public:
    static std::shared_ptr<RemoteVideoHolder> create(uint64_t userID);

    uint64_t userID() const { return userID_; }
    const std::shared_ptr<ui::View>& videoView() const { return videoView_; }

private:
    uint64_t userID_ = 0;
    std::shared_ptr<ui::View> videoView_;
};

}  // namespace vyx
