#pragma once
// The room's top bar: the anchor's avatar, name and heat, the follow button (a guard-page
// button once the viewer follows), and the row of the users in the room, highest
// contribution first. It keeps its own list of the room's users (`onlineUserContents`),
// fed by the online-user load, joins, leaves and contribution updates, and asks the room
// screen to open the online-user panel, the guard page or the follow, and a user's card.
//
// The row is ordered by contribution (the integer value of `cost`), highest first, equal
// contributions in the order they were added, one entry per user and at most
// RoomUserList::kMaxUsers of them. The loaded list stays in the server's order until the
// first join or contribution update sorts it.
//
// Threading: main thread only (the dispatcher posts joins, leaves and updates to it).

#include <memory>
#include <string>

#include "foundation/base/BasisButton.h"
#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/JoinUserModel.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "liveroom/records/RoomUserList.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomDetailView : public BasisView,
                           public LiveRoomDelegating,
                           public ui::CollectionViewDataSource,
                           public ui::CollectionViewDelegate {
public:
    // `terType`: the screen's side; the anchor's own bar has no follow button.
    static std::shared_ptr<LiveRoomDetailView> initWithFrame(const ui::Rect& frame, int terType);
    LiveRoomDetailView(const ui::Rect& frame, int terType);

    int terType() const { return terType_; }
    const std::shared_ptr<LiveRoomAnchorModel>& anchorModel() const { return anchorModel_; }
    void setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel);
    // The heat as the server sends it; a missing one shows 0.
    void updateLiveHot(const std::string& heat);

    // The last list of the online-user load, kept as given up to the list's bound; its users
    // join the end of the bar's list unsorted.
    const JoinUserModel::List& onlineUsers() const { return onlineUsers_; }
    void setOnlineUsers(const JoinUserModel::List& users);
    const JoinUserModel::List& onlineUserContents() const { return onlineUserContents_.users(); }
    void setOnlineUserContents(const JoinUserModel::List& users);
    // The user takes their place by contribution; one who joins again replaces their entry.
    void userJoinLiveRoom(const std::shared_ptr<JoinUserModel>& user);
    void userLeaveLiveRoom(const std::string& userId);
    // The user with the update's id takes its cost; the list is sorted either way.
    void uploadUserCost(const std::shared_ptr<JoinUserModel>& update);
    // Orders the list by contribution and redraws the row; an empty list is left alone.
    void sorting();
    // The room changed: no anchor, no heat but 0, no follow and no users of the left room
    // until the next room's own.
    void forgetRoom();

    // Taps: the online-user control, the follow or guard button, the anchor, a user.
    void lookOnlineUserClicked();
    void userActionClicked();
    void lookAnchorDetailMessageClicked();
    void onlineUserClicked(const std::string& userId);

    const std::shared_ptr<ui::ImageView>& anchorCoverImageV() const { return anchorCoverImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }
    const std::shared_ptr<ui::Label>& onlineUserNumLabel() const { return onlineUserNumLabel_; }
    const std::shared_ptr<BasisButton>& userActionBtn() const { return userActionBtn_; }
    const std::shared_ptr<ui::Button>& onlineUserButton() const { return onlineUserButton_; }
    const std::shared_ptr<ui::CollectionView>& collectionView() const { return collectionView_; }

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

    void initializeUserInterface() override;

private:
    void focusAnchor();

    int terType_;
    std::shared_ptr<LiveRoomAnchorModel> anchorModel_;
    JoinUserModel::List onlineUsers_;
    RoomUserList onlineUserContents_;

    std::shared_ptr<ui::View> leftView_;
    std::shared_ptr<ui::ImageView> anchorCoverImageV_;
    std::shared_ptr<ui::Label> anchorNameLabel_;
    std::shared_ptr<ui::Label> onlineUserNumLabel_;
    std::shared_ptr<ui::Button> anchorDetailButton_;
    std::shared_ptr<BasisButton> userActionBtn_;
    std::shared_ptr<ui::Button> onlineUserButton_;
    std::shared_ptr<ui::CollectionView> collectionView_;
};

}  // namespace vyx
