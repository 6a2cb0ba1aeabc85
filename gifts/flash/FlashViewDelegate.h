#pragma once
// The receiver of a Flash-style player's events: 0 a play begins, 1 a new frame index is
// shown (data: the index), 2 a loop completed and another follows (data: loops completed),
// 3 the player stops, 4 a frame with a mark was passed (data: {"mark", "index",
// "imageName", "layerIndex"}). The player itself is one: its nodes report marks to it.
//
// Threading: main thread only.

#include <cstdint>

#include "platform/core/Json.h"

namespace vyx {

enum FlashViewEvent : std::int32_t {
    FlashViewEventStart = 0,
    FlashViewEventFrame = 1,
    FlashViewEventLoop = 2,
    FlashViewEventStop = 3,
    FlashViewEventMark = 4,
};

class FlashViewDelegate {
public:
    virtual ~FlashViewDelegate() = default;
    virtual void onEvent(std::int32_t event, const core::Json& data) = 0;
};

}  // namespace vyx
