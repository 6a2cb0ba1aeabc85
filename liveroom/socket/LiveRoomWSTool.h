#pragma once
// The room screen's line to the live-room websocket server. It opens the socket at the
// configured address (APPConfig's `chat_add`), answers the server's keep-alive
// {"type":"ping"} itself, and hands every other frame that is a JSON object to its delegate
// as a LiveRoomWSDataModel. The room screen makes one per room it connects and closes it
// when it leaves that room.
//
//   wsTool_ = LiveRoomWSTool::init();
//   wsTool_->setDelegate(weakSelf<LiveRoomWSDelegate>());
//   wsTool_->sendMessage(LiveRoomFrames::join(FrameSender::current(anchor->usernumber)));
//   ...
//   wsTool_->sendMessage(LiveRoomFrames::endshow(sender));
//   wsTool_->closeLiveRoomWS();     // the "endshow" goes out before the close
//
// Sending: frames leave in the order sendMessage was called, from whatever thread, except
// that the join goes first on every socket: frames asked for while a socket opens, or is
// open and has not sent its join frame ("j") yet, wait and follow the join in their order
// (at most kMaxFramesWaitingForJoin; later ones are dropped). Frames asked for while no
// socket is open (after a drop, until the next attempt starts) are dropped, and so are
// those that waited for an attempt that failed: nothing the viewer did during an outage is
// sent when the room comes back. A frame that is nothing (a builder's refusal) is not sent.
// Closing is final: frames asked for before the close still go out before it (those still
// waiting for a join are dropped), nothing asked for afterwards is sent, no reconnect
// follows (even one already waiting), and the delegate hears nothing more. Without an
// address there is no socket at all.
//
// Threading: sendMessage and closeLiveRoomWS may be called from any thread; they hop to the
// main queue before touching the socket. Everything else is main thread only, and the
// delegate is called on the main thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "foundation/network/WebSocketTool.h"
#include "liveroom/socket/LiveRoomWSDelegate.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"

namespace vyx {

class LiveRoomWSTool : public core::Object, public WebSocketToolDelegate {
public:
    // A socket opens and joins within a moment; this covers every tap of such a moment.
    static constexpr std::size_t kMaxFramesWaitingForJoin = 64;

    // A client whose socket starts opening at once.
    static std::shared_ptr<LiveRoomWSTool> init();

    void sendMessage(std::optional<core::Json> frame);
    void closeLiveRoomWS();

    void setDelegate(std::weak_ptr<LiveRoomWSDelegate> delegate) { delegate_ = std::move(delegate); }
    std::weak_ptr<LiveRoomWSDelegate> delegate() const { return delegate_; }
    // The socket tool; none without an address, and none once the close has run on the main
    // queue.
    const std::shared_ptr<WebSocketTool>& socketTool() const { return socketTool_; }
    bool isClosed() const;

    // WebSocketToolDelegate
    void websocketConnectSuccess() override;
    void websocketConnectError(const std::string& error) override;
    void websocketdidReceiveMessage(const core::Json& message) override;

private:
    // Runs `work` on the main queue after everything posted before; called under callOrder_.
    template <class Work>
    void later(Work work);
    // On the main queue: sends the frame, or keeps it until the socket's join has gone out.
    void deliver(const core::Json& frame);

    std::shared_ptr<WebSocketTool> socketTool_;
    std::weak_ptr<LiveRoomWSDelegate> delegate_;
    // Makes "asked for before the close" mean posted to the main queue before it.
    mutable std::mutex callOrder_;
    bool closed_ = false;
    // Main thread only: the join went out since the socket last opened, and what waits for it.
    bool joined_ = false;
    std::vector<core::Json> waitingForJoin_;
};

}  // namespace vyx
