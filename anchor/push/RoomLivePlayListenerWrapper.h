#pragma once
// The event adapter of one of the other anchor's players: it turns the player's events into
// the push component's two handlers, each called at most once (play began; play failed,
// always reported as -2301 with the player's message), and offers every event to its
// listener. clear() silences it, so a stopped player's late events reach nobody.
//
//   auto adapter = RoomLivePlayListenerWrapper::create();
//   adapter->setPlayBeginBlock([] {});
//   adapter->setPlayErrorBlock([](int code, const std::string& message) { ... });
//   player->setDelegate(adapter);          // the player holds it weakly: keep it
//
// Threading: main thread only, where the player reports.

#include <functional>
#include <memory>
#include <string>

#include "anchor/push/IRoomLivePlayListener.h"
#include "platform/core/Object.h"
#include "platform/kits/TXLivePlayListener.h"

namespace vyx {

class RoomLivePlayListenerWrapper : public core::Object, public kits::TXLivePlayListener {
public:
    using PlayBeginBlock = std::function<void()>;
    using PlayErrorBlock = std::function<void(int errCode, const std::string& errMsg)>;

    // The player's event codes this adapter acts on.
    static constexpr int kPlayEventBegin = 2004;
    static constexpr int kPlayErrorDisconnected = -2301;
    static constexpr int kPlayErrorNoStream = -2302;

    static std::shared_ptr<RoomLivePlayListenerWrapper> create() {
        return std::make_shared<RoomLivePlayListenerWrapper>();
    }

    const std::string& userID() const { return userID_; }
    void setUserID(std::string userID) { userID_ = std::move(userID); }
    std::shared_ptr<IRoomLivePlayListener> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<IRoomLivePlayListener> delegate) { delegate_ = std::move(delegate); }
    const PlayBeginBlock& playBeginBlock() const { return playBeginBlock_; }
    void setPlayBeginBlock(PlayBeginBlock block) { playBeginBlock_ = std::move(block); }
    const PlayErrorBlock& playErrorBlock() const { return playErrorBlock_; }
    void setPlayErrorBlock(PlayErrorBlock block) { playErrorBlock_ = std::move(block); }

    void onPlayEvent(int eventId, const core::Json& param) override;
    void onNetStatus(const core::Json& param) override;
    void clear();

private:
    std::string userID_;
    std::weak_ptr<IRoomLivePlayListener> delegate_;
    PlayBeginBlock playBeginBlock_;
    PlayErrorBlock playErrorBlock_;
};

}  // namespace vyx
