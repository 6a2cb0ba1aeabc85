#include "bench/JoinedRoom.h"

#include <algorithm>

#include "devserver/RoomFrames.h"
#include "foundation/config/APPConfig.h"
#include "foundation/network/VyxHttpClient.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/core/RunLoop.h"

namespace vyx::bench {

void CountingRoom::liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) {
    BasisLiveVC::liveRoomReceiveMessage(message);
    // Counted after the base class returns, so `heard` covers only messages already handled.
    ++heard;
}

RoomStandIn::RoomStandIn(const std::string& roomNumber, const std::string& token, core::Json user)
    : roomNumber(roomNumber) {
    host.addUser(token, std::move(user));
    host.start();
    VyxHttpClient::saveUserLoginToken(token);
    auto config = APPConfig::create();
    config->chat_add = host.url();
    config->saveAPPConfig();
}

RoomStandIn::~RoomStandIn() { host.stop(); }

bool RoomStandIn::joinScreen(BasisLiveVC& screen, const std::function<void()>& enter) {
    if (enter) {
        // A given `enter` has to set the anchor and connect by itself.
        enter();
    } else {
        auto anchor = LiveRoomAnchorModel::create();
        anchor->usernumber = roomNumber;
        screen.setAnchorInfoModel(anchor);
        screen.connectChatRoom();
    }
    auto& loop = core::RunLoop::main();
    // Each wait has its own kTimeout, so a failed join can take nearly two of them.
    if (!loop.runUntil([&] { return !host.clientsIn(roomNumber).empty(); }, kTimeout)) return false;
    // The stand-in lists the client as it answers the join: a tip line sent now shows once
    // the frames before it have been handled.
    const std::string marker = "joined " + roomNumber;
    host.sendToClient(client(), devserver::RoomFrames::tip(marker));
    const auto& lines = screen.chatMessageView()->messages();
    const auto isMarker = [&](const auto& line) { return line->sendmsg == marker; };
    return loop.runUntil([&] { return std::any_of(lines.begin(), lines.end(), isMarker); }, kTimeout);
}

void RoomStandIn::leaveScreen(BasisLiveVC& screen) {
    if (screen.wsTool()) screen.wsTool()->closeLiveRoomWS();
    // Runs the work already queued on the main loop while the screen still exists.
    core::RunLoop::main().drain();
}

// front() needs a client in the room, so call this only once one has joined.
devserver::LiveRoomHost::ClientId RoomStandIn::client() const { return host.clientsIn(roomNumber).front(); }

}  // namespace vyx::bench
