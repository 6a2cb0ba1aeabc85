#pragma once
// Keeps one websocket connection to one address for its owner (the room's websocket
// client): it opens the connection when made, sends dictionaries as readable JSON text
// frames, hands the open, failure and message events to its delegate on the main queue,
// and reconnects after a failure or a server's going-away close (1001).
//
//   auto tool = WebSocketTool::initWithWebSocketAddress("ws://host/room");
//   tool->setDelegate(weakSelf<LiveRoomWSTool>());
//   tool->sendMessage({{"type", "join"}});
//   tool->disconnectWebSocket(true);   // the owner's close: the join goes out first
//
// Reconnects wait 0, 2, 4, 8, 16, 32 and 64 s, seven in the tool's whole life: a
// successful open does not start the count again. The owner's own close never reconnects,
// even when it comes while a reconnect waits.
// A scheduled reconnect keeps the tool alive until it runs.
//
// Threading: main thread only; every event and reconnect runs on the main run loop, so the
// manual clock drives the reconnect delays.

#include <memory>
#include <string>

#include "foundation/base/BasisModel.h"
#include "platform/core/Json.h"

namespace vyx {

namespace net {
class WebSocket;
}

// Posted (object: the tool) for every frame the tool hands on, so that a watcher of the
// whole app (the program's screen printer) hears the traffic without being a delegate.
inline constexpr const char* kWebSocketToolDidReceiveMessageNotification = "WebSocketToolDidReceiveMessageNotification";

// The owner of a WebSocketTool. Every operation is optional.
class WebSocketToolDelegate {
public:
    virtual ~WebSocketToolDelegate() = default;
    virtual void websocketConnectSuccess() {}
    virtual void websocketConnectError(const std::string& error) { (void)error; }
    // Text for a text frame, binary for a binary frame; never empty.
    virtual void websocketdidReceiveMessage(const core::Json& message) { (void)message; }
};

class WebSocketTool : public Model<WebSocketTool> {
public:
    // Made by initWithWebSocketAddress; the plain constructor serves the model machinery.
    WebSocketTool();
    ~WebSocketTool() override;

    static std::shared_ptr<WebSocketTool> initWithWebSocketAddress(const std::string& address);

    // Opens a connection to socketAddress unless one is held.
    void initWebSocket();
    // Sends the dictionary's readable JSON as one text frame; dropped without a connection.
    void sendMessage(const core::Json& message);
    // Closes (1000) and drops the connection, recording whether it is the owner's close.
    // The owner's close also holds without a connection: a reconnect that waits is called off.
    void disconnectWebSocket(bool isQuit);
    void reConnectWebSocket();

    void setDelegate(std::weak_ptr<WebSocketToolDelegate> delegate) { delegate_ = std::move(delegate); }
    std::weak_ptr<WebSocketToolDelegate> delegate() const { return delegate_; }

    // The connection has opened and not ended since.
    bool isConnected() const { return connected_; }
    const std::string& socketAddress() const { return socketAddress_; }
    net::WebSocket* webSocket() const { return webSocket_.get(); }
    double reConnecTime() const { return reConnecTime_; }
    bool isQuitClose() const { return isQuitClose_; }

    static ModelFieldList fields();

private:
    void connectionOpened();
    void connectionFailed(const std::string& error);
    void connectionClosed(int code);
    void messageReceived(const core::Json& message);

    std::string socketAddress_;
    std::unique_ptr<net::WebSocket> webSocket_;
    double reConnecTime_ = 0;
    bool isQuitClose_ = false;
    bool connected_ = false;
    std::weak_ptr<WebSocketToolDelegate> delegate_;
};

}  // namespace vyx
