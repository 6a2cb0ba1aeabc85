#pragma once
// The user card of a live room: another user's profile in a sheet from the bottom, from
// which the viewer follows the user, mentions them in the chat, opens their page (102) or
// the action sheet of the room's admin actions (101).
//
// Least form: the reports; the profile and the look come with the user-card road.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/JoinUserModel.h"

namespace vyx {

class LiveRoomUserDetailMessageView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kMoreAction = 101;
    static constexpr int kHomePageAction = 102;

    static std::shared_ptr<LiveRoomUserDetailMessageView> init() {
        return std::make_shared<LiveRoomUserDetailMessageView>();
    }

    // Taps: an action for the card's user, the follow button, the mention.
    void userActionClicked(int actionType, const std::string& userId);
    void focusClicked(const std::string& userId);
    void aiteClicked(const std::shared_ptr<JoinUserModel>& user);
};

}  // namespace vyx
