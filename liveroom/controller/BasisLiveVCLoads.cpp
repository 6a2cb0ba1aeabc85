// The room's loads from the app server: the online users, the gift lists, the anchor's
// month rank with its refresh, and the online-user panel's tabs. Completions hold the room
// screen weakly, and a reply for a room the screen has left or swapped is dropped.
#include <cstddef>

#include "foundation/network/VyxHttpClient.h"
#include "home/rank/RankListModel.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LivePlayerModel.h"
#include "platform/core/SaturatingMath.h"
#include "platform/core/Text.h"

namespace vyx {
namespace basis_live_vc_loads_cpp {

constexpr int kRankPageSize = 30;
constexpr const char* kDailyRank = "1";
// The most guards, and the most nobles, the VIP-seat tab lists; the rest of a longer reply
// is not read.
constexpr std::size_t kMostSeats = 100;

}  // namespace basis_live_vc_loads_cpp

std::shared_ptr<BasisLiveVC> BasisLiveVC::stillInRoom(const std::weak_ptr<BasisLiveVC>& weak, uint64_t visit) {
    auto self = weak.lock();
    if (!self || self->roomVisit_ != visit) return nullptr;
    return self;
}

void BasisLiveVC::queryLiveRoomOnlineUser() {
    if (!anchorInfoModel_) return;
    JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber(
        anchorInfoModel_->usernumber, anchorInfoModel_->userid,
        [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_](std::optional<JoinUserModel::List> users) {
            auto self = stillInRoom(weak, visit);
            if (!self || !users) return;
            self->roomDetailView()->setOnlineUsers(*users);
            std::lock_guard lock(self->allOnlineUserContentsLock_);
            self->allOnlineUserContents_.append(*users);
        });
}

// The two lists fill the panel independently, making it when the viewer has not opened it.
void BasisLiveVC::queryLiveRoomGiftDataSource() {
    auto weak = weakSelf<BasisLiveVC>();
    GiftDetailModel::queryLiveRoomGIFTListComplate(
        [weak, visit = roomVisit_](std::optional<GiftDetailModel::List> gifts) {
            auto self = stillInRoom(weak, visit);
            if (self && gifts) self->giftView()->setGiftDataSource(std::move(*gifts));
        });
    GiftDetailModel::queryLiveRoomPacksackListComplate(
        [weak, visit = roomVisit_](std::optional<GiftDetailModel::List> gifts) {
            auto self = stillInRoom(weak, visit);
            if (self && gifts) self->giftView()->setPacksackDataSource(std::move(*gifts));
        });
}

void BasisLiveVC::queryLiveRoomAnchorMonthRank() {
    stopMonthRankRefresh();
    if (!anchorInfoModel_) return;
    LivePlayerModel::queryAnchorMonthRankWithAnchorUserId(
        anchorInfoModel_->userid, [weak = weakSelf<BasisLiveVC>(),
                                   visit = roomVisit_](std::shared_ptr<LiveRoomAnchorMonthRankModel> rank) {
            auto self = stillInRoom(weak, visit);
            if (!self || !rank) return;
            self->pointView()->setMonthRankModel(rank);
            self->armMonthRankRefresh(*rank);
        });
}

void BasisLiveVC::armMonthRankRefresh(const LiveRoomAnchorMonthRankModel& rank) {
    // A reply whose uptime is not after its time names no refresh interval.
    const int64_t interval =
        core::saturatingSubtract(core::text::integerValue(rank.uptime), core::text::integerValue(rank.time));
    if (interval <= 0) return;
    // A reply that answers after a newer query was sent replaces that query's timer too.
    stopMonthRankRefresh();
    refreshMonthRankTimer_ =
        core::Timer::scheduled(static_cast<double>(interval), true, [weak = weakSelf<BasisLiveVC>()](core::Timer&) {
            if (auto self = weak.lock()) self->queryLiveRoomAnchorMonthRank();
        });
}

void BasisLiveVC::stopMonthRankRefresh() {
    if (refreshMonthRankTimer_) refreshMonthRankTimer_->invalidate();
    refreshMonthRankTimer_.reset();
}

// The VIP seats fail silently: no tip, nothing changes.
void BasisLiveVC::queryLiveRoomGuest() {
    if (!anchorInfoModel_) return;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Seeding.Guibing"}, {"roomuserid", anchorInfoModel_->userid}},
        false,
        [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_, choice = onlineTabChoice_](
            const HttpResponse& response) {
            auto self = stillInRoom(weak, visit);
            if (!self || self->onlineTabChoice_ != choice || response.status != 200) return;
            const core::Json& seats = response.response;
            const core::Json none;
            const std::size_t most = basis_live_vc_loads_cpp::kMostSeats;
            self->onlineUserView()->setGuardContents(
                JoinUserModel::modelArrayWithDictArray(seats.is_object() ? seats.value("guard", none) : none, most));
            self->onlineUserView()->setGzContents(
                JoinUserModel::modelArrayWithDictArray(seats.is_object() ? seats.value("guizhu", none) : none, most));
        });
}

void BasisLiveVC::queryAnchorFansRank() {
    if (!anchorInfoModel_) return;
    RankListModel::queryFanRankListWithType(
        basis_live_vc_loads_cpp::kDailyRank, basis_live_vc_loads_cpp::kRankPageSize, anchorInfoModel_->userid,
        rankTabReply());
}

void BasisLiveVC::queryRichDayRank() {
    RankListModel::queryRankListWithRankURL(
        "App.User.Costlist", basis_live_vc_loads_cpp::kDailyRank, basis_live_vc_loads_cpp::kRankPageSize,
        rankTabReply());
}

RankListModel::Complate BasisLiveVC::rankTabReply() {
    return [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_,
            choice = onlineTabChoice_](std::optional<RankListModel::RankList> entries) {
        auto self = stillInRoom(weak, visit);
        if (self && entries && self->onlineTabChoice_ == choice)
            self->onlineUserView()->setUserContents(std::move(*entries));
    };
}

bool BasisLiveVC::onlineUserViewWithUserChangeOnlineType(LiveRoomOnlineUserView&, int type) {
    ++onlineTabChoice_;
    if (type == LiveRoomOnlineUserView::kGuestTab) queryLiveRoomGuest();
    if (type == LiveRoomOnlineUserView::kFansRankTab) queryAnchorFansRank();
    if (type == LiveRoomOnlineUserView::kRichDayRankTab) queryRichDayRank();
    return true;
}

}  // namespace vyx
