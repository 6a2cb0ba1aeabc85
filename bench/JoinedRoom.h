#pragma once
// A room screen joined over loopback to the room stand-in, for the benchmarks that measure
// what room frames cost: the stand-in, a user's token and configuration in the scratch home,
// and the screen, any room screen (by default one that counts the frames reaching its
// dispatcher). Arrange the screen through `room` before `join`; the socket closes and the
// stand-in stops at the end.
//
//   JoinedRoom joined("8801", "tk-bench");
//   if (!joined.join()) ...;
//   joined.host.sendToClient(joined.client(), frame);
//
//   JoinedRoom<AnchorTerVC> show(room, token, anchorRecord, AnchorTerVC::create());
//   show.join([&] { ... the show's own start ... });

#include <functional>
#include <memory>
#include <string>

#include "devserver/LiveRoomHost.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "platform/core/Json.h"

namespace vyx::bench {

class CountingRoom : public BasisLiveVC {
public:
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override;
    size_t heard = 0;
};

// The part of a joined room that does not depend on the screen's kind.
class RoomStandIn {
public:
    static constexpr double kTimeout = 10;

    RoomStandIn(const RoomStandIn&) = delete;
    RoomStandIn& operator=(const RoomStandIn&) = delete;

    // The stand-in's side of the screen's socket, once joined.
    devserver::LiveRoomHost::ClientId client() const;

    devserver::LiveRoomHost host;
    const std::string roomNumber;

protected:
    // A viewer of the room unless `user` names someone else.
    RoomStandIn(const std::string& roomNumber, const std::string& token, core::Json user);
    ~RoomStandIn();

    // Runs `enter`, by default the screen's joining as a viewer, and waits until the room's
    // answer to the join has reached the screen, and a tip line sent after it; false when
    // they did not come in time.
    bool joinScreen(BasisLiveVC& screen, const std::function<void()>& enter);
    static void leaveScreen(BasisLiveVC& screen);
};

template <class Screen = CountingRoom>
class JoinedRoom : public RoomStandIn {
public:
    JoinedRoom(const std::string& roomNumber, const std::string& token,
               core::Json user = {{"userid", "20009"}, {"nickname", "观众"}},
               std::shared_ptr<Screen> screen = std::make_shared<Screen>())
        : RoomStandIn(roomNumber, token, std::move(user)), room(std::move(screen)) {}
    ~JoinedRoom() { leaveScreen(*room); }

    bool join(const std::function<void()>& enter = {}) { return joinScreen(*room, enter); }

    const std::shared_ptr<Screen> room;
};

}  // namespace vyx::bench
