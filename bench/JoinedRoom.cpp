#include "bench/JoinedRoom.h"

#include "foundation/config/APPConfig.h"
#include "foundation/network/VyxHttpClient.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/core/RunLoop.h"

namespace vyx::bench {

void CountingRoom::liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) {
    BasisLiveVC::liveRoomReceiveMessage(message);
    ++heard;
}

JoinedRoom::JoinedRoom(const std::string& roomNumber, const std::string& token) : roomNumber(roomNumber) {
    host.addUser(token, {{"userid", "20009"}, {"nickname", "观众"}});
    host.start();
    VyxHttpClient::saveUserLoginToken(token);
    auto config = APPConfig::create();
    config->chat_add = host.url();
    config->saveAPPConfig();
    auto anchor = LiveRoomAnchorModel::create();
    anchor->usernumber = roomNumber;
    room->setAnchorInfoModel(anchor);
}

JoinedRoom::~JoinedRoom() {
    room->wsTool()->closeLiveRoomWS();
    core::RunLoop::main().drain();
    host.stop();
}

bool JoinedRoom::join() {
    room->connectChatRoom();
    return core::RunLoop::main().runUntil([&] { return room->heard == 1; }, kTimeout);
}

devserver::LiveRoomHost::ClientId JoinedRoom::client() const { return host.clientsIn(roomNumber).front(); }

}  // namespace vyx::bench
