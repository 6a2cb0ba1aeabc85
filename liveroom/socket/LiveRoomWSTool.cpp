#include "liveroom/socket/LiveRoomWSTool.h"

#include <utility>

#include "foundation/config/APPConfig.h"
#include "foundation/helpers/JsonConversion.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/Queues.h"

namespace vyx {

std::shared_ptr<LiveRoomWSTool> LiveRoomWSTool::init() {
    auto client = std::make_shared<LiveRoomWSTool>();
    const std::string address = APPConfig::readAPPConfig()->chat_add;
    if (address.empty()) return client;
    client->socketTool_ = WebSocketTool::initWithWebSocketAddress(address);
    client->socketTool_->setDelegate(client->weakSelf<LiveRoomWSTool>());
    return client;
}

template <class Work>
void LiveRoomWSTool::later(Work work) {
    // Holding the client keeps its last frames and its close alive after the room lets go.
    core::mainQueue().async([self = self<LiveRoomWSTool>(), work = std::move(work)] { work(*self); });
}

void LiveRoomWSTool::sendMessage(std::optional<core::Json> frame) {
    if (!frame) return;
    std::lock_guard lock(callOrder_);
    if (closed_) return;
    later([frame = std::move(*frame)](LiveRoomWSTool& self) { self.deliver(frame); });
}

// The server places a socket in a room by its join: anything before it would be refused or
// land in no room. Without a socket (between a drop and the next attempt) a frame is
// dropped: a gift tapped during an outage must not be charged when the room comes back.
void LiveRoomWSTool::deliver(const core::Json& frame) {
    if (!socketTool_) return;
    if (core::json::textOrEmpty(frame, "type") == "j") {
        socketTool_->sendMessage(frame);
        joined_ = true;
        for (const auto& waiting : waitingForJoin_) socketTool_->sendMessage(waiting);
        waitingForJoin_.clear();
        return;
    }
    if (joined_ && socketTool_->isConnected()) {
        socketTool_->sendMessage(frame);
    } else if (!socketTool_->webSocket()) {
        waitingForJoin_.clear();
    } else if (waitingForJoin_.size() < kMaxFramesWaitingForJoin) {
        waitingForJoin_.push_back(frame);
    }
}

void LiveRoomWSTool::closeLiveRoomWS() {
    std::lock_guard lock(callOrder_);
    if (closed_) return;
    closed_ = true;
    later([](LiveRoomWSTool& self) {
        self.waitingForJoin_.clear();
        if (!self.socketTool_) return;
        self.socketTool_->setDelegate({});
        self.socketTool_->disconnectWebSocket(true);
        self.socketTool_.reset();
    });
}

bool LiveRoomWSTool::isClosed() const {
    std::lock_guard lock(callOrder_);
    return closed_;
}

void LiveRoomWSTool::websocketConnectSuccess() {
    if (isClosed()) return;
    joined_ = false;
    if (auto delegate = delegate_.lock()) delegate->liveRoomWSConnectSuccess();
}

// The socket tool reconnects by itself; what waited for the socket that failed is dropped,
// as frames are while no socket is open.
void LiveRoomWSTool::websocketConnectError(const std::string&) {
    waitingForJoin_.clear();
}

void LiveRoomWSTool::websocketdidReceiveMessage(const core::Json& message) {
    if (isClosed()) return;
    const core::Json frame = JsonConversion::coversionObject(message);
    if (!frame.is_object()) return;
    auto model = LiveRoomWSDataModel::modelWithDictionary(frame);
    if (model->type == "ping") {
        sendMessage(LiveRoomFrames::ping());
        return;
    }
    if (auto delegate = delegate_.lock()) delegate->liveRoomReceiveMessage(model);
}

}  // namespace vyx
