#pragma once
// The demo anchor (20001, room 900200) going live on the real road, for the anchor screen's
// tests and benchmarks: logged in on this device and known to the room stand-in, the app
// server answering the demo anchors' start of a show, the app pointed at a room-service
// stand-in, and the start form filled in and sent. A peer anchor (20002, room 900300) links
// with it through "p" events a caller sends as the room server would.
//
//   DemoAnchorShow::arrange(host, server, roomService);
//   auto live = AnchorTerVC::create();  ... shown on screen ...
//   if (!DemoAnchorShow::start(*live, false, 10)) ...;   // then wait for its join frame
//
// Threading: main thread only.

#include <string>

#include "anchor/live/AnchorTerVC.h"
#include "devserver/AnchorShows.h"
#include "devserver/AppServer.h"
#include "devserver/LiveRoomHost.h"
#include "devserver/RoomServiceServer.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Input.h"

namespace vyx::testing::DemoAnchorShow {

inline constexpr const char* kToken = "anchor-token-20001";
inline constexpr const char* kUserId = "20001";
inline constexpr const char* kRoom = "900200";
inline constexpr const char* kNickname = "主播小夏";

inline constexpr const char* kPeerUserId = "20002";
inline constexpr const char* kPeerRoom = "900300";
inline constexpr const char* kPeerNickname = "对面的阿星";
inline constexpr const char* kPeerPlay = "rtmp://127.0.0.1/live/1400000000_20002.flv";

// The anchor's record at the room stand-in.
inline core::Json record() { return {{"userid", kUserId}, {"nickname", kNickname}, {"usernumber", kRoom}}; }

// A "p" event of the peer of kind `type`, with `extra` fields on top.
inline core::Json peerEvent(int type, core::Json extra = core::Json::object()) {
    core::Json event = {{"type", std::to_string(type)}, {"touserid", kPeerUserId},
                        {"tousernumber", kPeerRoom},     {"toroomnumber", kPeerRoom},
                        {"tousernickname", kPeerNickname}, {"nickname", kPeerNickname},
                        {"video", kPeerPlay},           {"pktime", "5"}};
    event.update(extra);
    return event;
}

inline void arrange(devserver::LiveRoomHost& host, devserver::AppServer& server,
                    const devserver::RoomServiceServer& roomService) {
    VyxHttpClient::saveUserLoginToken(kToken);
    UserInfo::insertLoginInfo({{"userid", kUserId}, {"nickname", kNickname}, {"usernumber", kRoom}, {"isachor", "1"}},
                              1);
    host.addUser(kToken, record());
    devserver::AnchorShows::install(server, VYX_DEVSERVER_FIXTURES);
    auto settings = store::Settings::current();
    settings.roomServiceBaseURL = roomService.baseURL();
    store::Settings::setCurrent(settings);
}

// Once the last show is back (the fixture's is the anchor's own), a new title typed, the
// room type tapped when asked, then start. False when the last show never came or the
// title could not be typed.
inline bool start(AnchorTerVC& live, bool passwordRoom, double timeout) {
    const auto& form = live.readyBeginView();
    if (!core::RunLoop::main().runUntil([&] { return !form->liveRoomNameTF()->text().empty(); }, timeout)) return false;
    form->liveRoomNameTF()->setText("");
    if (!ui::input::typeText(form->liveRoomNameTF(), "今晚聊聊天")) return false;
    if (passwordRoom) ui::input::tap(form->typeBtn());
    ui::input::tap(form->startShowBtn());
    return true;
}

}  // namespace vyx::testing::DemoAnchorShow
