/*
 * Passes on the player's callbacks: a matching event first uses up its one-shot handler, then the
 * event goes to the listener, if that is still alive, tagged with the user ID.
 */
#include "anchor/push/RoomLivePlayListenerWrapper.h"

#include "platform/kits/TXLivePlayer.h"

namespace vyx {

void RoomLivePlayListenerWrapper::onPlayEvent(int eventId, const core::Json& param) {
    // Each handler is taken out before it runs, so it fires once even if it re-enters.
    if (eventId == kPlayEventBegin && playBeginBlock_) {
        auto begin = std::exchange(playBeginBlock_, nullptr);
        begin();
    } else if ((eventId == kPlayErrorDisconnected || eventId == kPlayErrorNoStream) && playErrorBlock_) {
        auto error = std::exchange(playErrorBlock_, nullptr);
        error(kPlayErrorDisconnected, core::json::textOrEmpty(param, kits::EVT_MSG));
    }
    // Looked up after the handler has run, so a handler that calls clear() also keeps this event
    // from the listener.
    if (auto listener = delegate()) listener->onLivePlayEvent(userID_, eventId, param);
}

void RoomLivePlayListenerWrapper::onNetStatus(const core::Json& param) {
    if (auto listener = delegate()) listener->onLivePlayNetStatus(userID_, param);
}

void RoomLivePlayListenerWrapper::clear() {
    userID_.clear();
    delegate_.reset();
    playBeginBlock_ = nullptr;
    playErrorBlock_ = nullptr;
}

}  // namespace vyx
