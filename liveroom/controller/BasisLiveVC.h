#pragma once
// The live room that both room screens extend: the viewer's AudienceTerVC and the anchor's
// AnchorTerVC. It owns the full-screen room view with every overlay, makes the room's
// websocket client and hears its frames, and offers the hooks where the two sides differ.
// It never plays video itself: the audience screen holds the player, the anchor screen the
// pusher.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisVC.h"
#include "liveroom/controller/LiveRoomProtocol.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "liveroom/socket/LiveRoomWSDelegate.h"

namespace vyx {

// Posted (no object) when the viewer leaves a room; the audience player stops on it.
inline constexpr const char* UserQuitTheLiveRoomNTSName = "UserQuitTheLiveRoomNTSName";

inline constexpr int kAudienceTer = 10001;
inline constexpr int kAnchorTer = 10002;

class BasisLiveVC : public BasisVC, public LiveRoomWSDelegate, public LiveRoomProtocol {
public:
    // The side: kAudienceTer here and on the audience screen, kAnchorTer on the anchor's.
    virtual int isLiveTer() const { return kAudienceTer; }

    // Every subclass runs this first, then sends the leave frame, closes the client, does
    // its own teardown and closes the screen when `dismissVC` is true.
    virtual void quitCurrentLiveRoomWithDismissVC(bool dismissVC);

    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> model) { anchorInfoModel_ = std::move(model); }

private:
    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
};

}  // namespace vyx
