#pragma once
// A room screen joined over loopback to the room stand-in, for the benchmarks that measure
// what room frames cost: the stand-in, a viewer's token and configuration in the scratch
// home, and the screen, which counts the frames reaching its dispatcher. Arrange the screen
// through `room` before `join`; the socket closes and the stand-in stops at the end.
//
//   JoinedRoom joined("8801", "tk-bench");
//   if (!joined.join()) ...;
//   joined.host.sendToClient(joined.client(), frame);

#include <memory>
#include <string>

#include "devserver/LiveRoomHost.h"
#include "liveroom/controller/BasisLiveVC.h"

namespace vyx::bench {

class CountingRoom : public BasisLiveVC {
public:
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override;
    size_t heard = 0;
};

struct JoinedRoom {
    static constexpr double kTimeout = 10;

    JoinedRoom(const std::string& roomNumber, const std::string& token);
    ~JoinedRoom();
    JoinedRoom(const JoinedRoom&) = delete;
    JoinedRoom& operator=(const JoinedRoom&) = delete;

    // Connects and waits for the room's answer to the join; false when none came in time.
    bool join();
    // The stand-in's side of the screen's socket, once joined.
    devserver::LiveRoomHost::ClientId client() const;

    devserver::LiveRoomHost host;
    std::shared_ptr<CountingRoom> room = std::make_shared<CountingRoom>();
    const std::string roomNumber;
};

}  // namespace vyx::bench
