#pragma once
// The live player's three delegate protocols: the listener of play events and network
// status, the hook that may process each video frame (the player's decoded frames, the
// pusher's camera textures), and the receiver of the decoded audio. Every operation is
// optional.
//
// Threading: main thread only, except onPreProcessTexture, which runs on the pusher's video
// thread.

#include <cstdint>
#include <vector>

#include "platform/core/Json.h"

namespace vyx::kits {

class TXLivePlayListener {
public:
    virtual ~TXLivePlayListener() = default;
    // A play event (connected, playing, ended, an error ...) with its parameters, whose
    // "EVT_MSG" describes it.
    virtual void onPlayEvent(int /*eventId*/, const core::Json& /*param*/) {}
    // The periodic report of bit rates, frame rate and cache.
    virtual void onNetStatus(const core::Json& /*param*/) {}
};

class TXVideoCustomProcessDelegate {
public:
    virtual ~TXVideoCustomProcessDelegate() = default;
    // A decoded frame; answering true means the delegate drew it itself.
    virtual bool onPlayerPixelBuffer(int /*width*/, int /*height*/) { return false; }
    // A camera texture of the pusher before it is encoded; the answer is the texture to
    // encode (by default the one given).
    virtual uint32_t onPreProcessTexture(uint32_t texture, double /*width*/, double /*height*/) { return texture; }
};

class TXAudioRawDataDelegate {
public:
    virtual ~TXAudioRawDataDelegate() = default;
    virtual void onAudioInfoChanged(int /*sampleRate*/, int /*channels*/, int /*bitsPerChannel*/) {}
    virtual void onPcmDataAvailable(const std::vector<uint8_t>& /*data*/, uint64_t /*timestamp*/) {}
};

}  // namespace vyx::kits
