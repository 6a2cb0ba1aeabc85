#pragma once
// The room's online-user panel, a sheet from the bottom with tabs for the VIP seats (guards
// and nobles) and two rankings. A tab asks the room screen to load it; the privilege
// buttons ask for the guard page (0) or the noble page.
//
// Least form: the seat lists it is given and the reports; the tabs and rows come later.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "home/rank/RankListModel.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/JoinUserModel.h"

namespace vyx {

class LiveRoomOnlineUserView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kGuestTab = 101;
    static constexpr int kFansRankTab = 102;
    static constexpr int kRichDayRankTab = 103;

    static std::shared_ptr<LiveRoomOnlineUserView> init() { return std::make_shared<LiveRoomOnlineUserView>(); }

    // Slides the panel up from the bottom of the screen.
    void showOnlineUserView();

    const JoinUserModel::List& guardContents() const { return guardContents_; }
    void setGuardContents(JoinUserModel::List users) { guardContents_ = std::move(users); }
    const JoinUserModel::List& gzContents() const { return gzContents_; }
    void setGzContents(JoinUserModel::List users) { gzContents_ = std::move(users); }
    // The ranking tab's entries: the anchor's fans or the rich list of the day.
    const RankListModel::RankList& userContents() const { return userContents_; }
    void setUserContents(RankListModel::RankList entries) { userContents_ = std::move(entries); }

    // Taps: a tab, a privilege button.
    void onlineTypeClicked(int type);
    void privilegeClicked(int type);

private:
    JoinUserModel::List guardContents_;
    JoinUserModel::List gzContents_;
    RankListModel::RankList userContents_;
};

}  // namespace vyx
