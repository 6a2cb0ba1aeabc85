/*
 * Holds one WebSocket connection open for a delegate and reopens it after a failure or a
 * going-away close, with growing waits. An event travels from the connection's callback through
 * another main-queue turn to a method of the tool, which updates the state or tells the delegate.
 * webSocket_ shows whether a connection exists, and isQuitClose_ records that the owner ended it;
 * a waiting reconnect reads that flag before it opens anything.
 */
#include "foundation/network/WebSocketTool.h"

#include <utility>

#include "foundation/helpers/JsonConversion.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/net/WebSocket.h"

namespace vyx {
namespace web_socket_tool_cpp {

// A delay past this means the seven attempts of the tool's life are used up.
constexpr double kLastReconnectDelay = 64;
constexpr int kGoingAway = 1001;

}  // namespace web_socket_tool_cpp

WebSocketTool::WebSocketTool() = default;
WebSocketTool::~WebSocketTool() = default;

ModelFieldList WebSocketTool::fields() {
    return {field("socketAddress", &WebSocketTool::socketAddress_), field("reConnecTime", &WebSocketTool::reConnecTime_),
            field("isQuitClose", &WebSocketTool::isQuitClose_)};
}

// Connecting starts before the caller can set a delegate. Events arrive in a later main-queue
// turn, so a caller on that queue still has time to set one.
std::shared_ptr<WebSocketTool> WebSocketTool::initWithWebSocketAddress(const std::string& address) {
    auto tool = create();
    tool->socketAddress_ = address;
    tool->initWebSocket();
    return tool;
}

void WebSocketTool::initWebSocket() {
    if (webSocket_) return;
    // The connection reports on the main queue; each event is passed on in a later turn of
    // the loop, so the delegate never runs inside the connection's own callback.
    auto weak = weakSelf<WebSocketTool>();
    // The weak reference lets a queued event lapse with the tool instead of prolonging its life.
    auto later = [weak](auto action) {
        core::mainQueue().async([weak, action = std::move(action)] {
            if (auto self = weak.lock()) action(*self);
        });
    };
    net::WebSocketEvents events;
    events.onOpen = [later] { later([](WebSocketTool& self) { self.connectionOpened(); }); };
    events.onMessage = [later](const std::string& data, bool binary) {
        core::Json message = binary ? core::Json::binary(core::Json::binary_t::container_type(data.begin(), data.end()))
                                    : core::Json(data);
        later([message = std::move(message)](WebSocketTool& self) { self.messageReceived(message); });
    };
    events.onFailure = [later](const std::string& error) {
        later([error](WebSocketTool& self) { self.connectionFailed(error); });
    };
    events.onClosed = [later](int code, const std::string&) {
        later([code](WebSocketTool& self) { self.connectionClosed(code); });
    };
    webSocket_ = std::make_unique<net::WebSocket>(socketAddress_, std::move(events));
}

void WebSocketTool::sendMessage(const core::Json& message) {
    if (!webSocket_) return;
    std::string text = JsonConversion::conversionReadableJSONString(message);
    if (text.empty()) return;
    webSocket_->sendText(std::move(text));
}

void WebSocketTool::disconnectWebSocket(bool isQuit) {
    // The owner's close is final in every state: a reconnect that waits must not open again.
    if (isQuit) isQuitClose_ = true;
    connected_ = false;
    if (!webSocket_) return;
    // Clears the flag when the tool itself closes a live connection. After an owner's close
    // webSocket_ is empty, so the return above keeps the flag set.
    isQuitClose_ = isQuit;
    webSocket_->close(1000);
    webSocket_.reset();
}

// Starting from 0 the waits run 0, 2, 4, 8, 16, 32 and 64; the next value, 128, passes the limit
// and ends the attempts. A successful open does not set the wait back.
void WebSocketTool::reConnectWebSocket() {
    disconnectWebSocket(false);
    if (reConnecTime_ > web_socket_tool_cpp::kLastReconnectDelay) return;
    core::mainQueue().after(reConnecTime_, [self = self<WebSocketTool>()] {
        // The owner closed the tool meanwhile and has let it go.
        if (self->isQuitClose_) return;
        self->webSocket_.reset();
        self->initWebSocket();
    });
    reConnecTime_ = reConnecTime_ == 0 ? 2 : reConnecTime_ * 2;
}

void WebSocketTool::connectionOpened() {
    connected_ = true;
    if (auto delegate = delegate_.lock()) delegate->websocketConnectSuccess();
}

void WebSocketTool::connectionFailed(const std::string& error) {
    connected_ = false;
    // Scheduled before the delegate is told, so a delegate that closes for good in its callback
    // still stops the waiting attempt.
    reConnectWebSocket();
    if (auto delegate = delegate_.lock()) delegate->websocketConnectError(error);
}

void WebSocketTool::connectionClosed(int code) {
    connected_ = false;
    if (code == web_socket_tool_cpp::kGoingAway && !isQuitClose_) reConnectWebSocket();
}

void WebSocketTool::messageReceived(const core::Json& message) {
    bool empty = message.is_null() || (message.is_string() && message.get_ref<const std::string&>().empty()) ||
                 (message.is_binary() && message.get_binary().empty());
    if (empty) return;
    if (auto delegate = delegate_.lock()) delegate->websocketdidReceiveMessage(message);
    // Posted even without a delegate.
    core::NotificationCenter::defaultCenter().post(kWebSocketToolDidReceiveMessageNotification, shared_from_this());
}

}  // namespace vyx
