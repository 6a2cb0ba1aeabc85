#pragma once
// The room's top bar: the anchor's avatar, name and follow button, the heat, and the strip of
// users in the room. It keeps its own list of the room's users (`onlineUserContents`), fed by
// the online-user load, joins, leaves and contribution updates, and asks the room screen to
// open the online-user panel, the guard page or the follow, and a user's card.
//
// Least form: the anchor, the heat and the user list; the look and the sorting come later.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/JoinUserModel.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/ui/Button.h"

namespace vyx {

class LiveRoomDetailView : public BasisView, public LiveRoomDelegating {
public:
    static std::shared_ptr<LiveRoomDetailView> initWithFrame(const ui::Rect& frame, int terType);
    LiveRoomDetailView(const ui::Rect& frame, int terType) : BasisView(frame), terType_(terType) {}

    int terType() const { return terType_; }
    const std::shared_ptr<LiveRoomAnchorModel>& anchorModel() const { return anchorModel_; }
    void setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel) { anchorModel_ = std::move(anchorModel); }
    const std::string& liveHot() const { return liveHot_; }
    void updateLiveHot(const std::string& heat) { liveHot_ = heat; }

    // The last list of the online-user load, kept as given; its users join the bar's list.
    const JoinUserModel::List& onlineUsers() const { return onlineUsers_; }
    void setOnlineUsers(const JoinUserModel::List& users);
    const JoinUserModel::List& onlineUserContents() const { return onlineUserContents_; }
    void setOnlineUserContents(JoinUserModel::List users) { onlineUserContents_ = std::move(users); }
    void userJoinLiveRoom(const std::shared_ptr<JoinUserModel>& user);
    // Removes the first user with that id.
    void userLeaveLiveRoom(const std::string& userId);
    // The first user with the update's id takes its cost.
    void uploadUserCost(const std::shared_ptr<JoinUserModel>& update);

    // Taps: the user count, the anchor's follow or guard button (selected: guard), a user.
    void openAllOnlineUserClicked();
    void userSelectActClicked(bool selected);
    void onlineUserClicked(const std::string& userId);

private:
    int terType_;
    std::shared_ptr<LiveRoomAnchorModel> anchorModel_;
    std::string liveHot_;
    JoinUserModel::List onlineUsers_;
    JoinUserModel::List onlineUserContents_;
    std::shared_ptr<ui::Button> onlineCountButton_ = ui::Button::create();
};

}  // namespace vyx
