#pragma once
// The room's online-user panel, a 450-high sheet from the bottom with three tabs: the VIP
// seats (101: guards and nobles, each section with a button to its privilege page), the
// anchor's fans contribution list (102) and the rich list (103). The panel only shows the
// lists it is handed: a tab choice asks the room screen to load that tab. A tap on a user
// closes the panel and, once it has slid out, asks for that user's card.
//
//   panel->setDelegate(room);
//   panel->showOnlineUserView();   // asks for the VIP seats again, on the tab last shown
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "foundation/slide/SlideView.h"
#include "home/rank/RankListModel.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/JoinUserModel.h"
#include "platform/ui/TableView.h"

namespace vyx {

class LiveRoomOnlineUserView : public BasisView,
                               public LiveRoomDelegating,
                               public SlideViewDelegate,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate {
public:
    static constexpr int kGuestTab = 101;
    static constexpr int kFansRankTab = 102;
    static constexpr int kRichDayRankTab = 103;
    static constexpr int kGuardPrivilege = 0;
    static constexpr int kNoblePrivilege = 1;

    static std::shared_ptr<LiveRoomOnlineUserView> init();
    explicit LiveRoomOnlineUserView(const ui::Rect& frame);

    int kindType() const { return kindType_; }
    // Slides the panel up and asks for the VIP seats again.
    void showOnlineUserView();
    void dismiss();

    const JoinUserModel::List& guardContents() const { return guardContents_; }
    // An empty list is kept without redrawing.
    void setGuardContents(JoinUserModel::List users);
    const JoinUserModel::List& gzContents() const { return gzContents_; }
    void setGzContents(JoinUserModel::List users);
    // The ranking tab's entries: the anchor's fans or the rich list.
    const RankListModel::RankList& userContents() const { return userContents_; }
    void setUserContents(RankListModel::RankList entries);
    // The room changed: no tab holds the left room's users until the next room's answers;
    // the tab shown stays.
    void forgetRoom();

    // Taps: a tab (as the tab bar reports it), a section's privilege button (by its tag).
    void onlineTypeClicked(int type);
    void userOpenPrivilegeClicked(int tag);

    const std::shared_ptr<SlideView>& onlineUserKindSlider() const { return onlineUserKindSlider_; }
    const std::shared_ptr<ui::TableView>& userTable() const { return userTable_; }

    void initializeUserInterface() override;

    // SlideViewDelegate: a tab other than the current one.
    void slideView(SlideView& slideView, ui::Button& clickedItem) override;
    // The table.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    std::optional<double> heightForHeaderInSection(ui::TableView& tableView, int section) override;
    std::optional<double> heightForFooterInSection(ui::TableView& tableView, int section) override;
    ui::ViewPtr viewForHeaderInSection(ui::TableView& tableView, int section) override;
    ui::ViewPtr viewForFooterInSection(ui::TableView& tableView, int section) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    const JoinUserModel::List& seatSection(int section) const;
    ui::ViewPtr seatHeader(int section);

    int kindType_ = kGuestTab;
    JoinUserModel::List guardContents_;
    JoinUserModel::List gzContents_;
    RankListModel::RankList userContents_;
    std::shared_ptr<SlideView> onlineUserKindSlider_;
    std::shared_ptr<ui::TableView> userTable_;
};

}  // namespace vyx
