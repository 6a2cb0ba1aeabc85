// The room's loads from the app server: the online users, the gift lists and the anchor's
// month rank with its refresh. Completions hold the room screen weakly.
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LivePlayerModel.h"
#include "platform/core/Text.h"

namespace vyx {

void BasisLiveVC::queryLiveRoomOnlineUser() {
    if (!anchorInfoModel_) return;
    JoinUserModel::queryLiveRoomOnlineUserListWithRoomNumber(
        anchorInfoModel_->usernumber, anchorInfoModel_->userid,
        [weak = weakSelf<BasisLiveVC>()](std::optional<JoinUserModel::List> users) {
            auto self = weak.lock();
            if (!self || !users) return;
            self->roomDetailView()->setOnlineUsers(*users);
            self->allOnlineUserContents_.insert(self->allOnlineUserContents_.end(), users->begin(), users->end());
        });
}

// The two lists fill the panel independently, making it when the viewer has not opened it.
void BasisLiveVC::queryLiveRoomGiftDataSource() {
    auto weak = weakSelf<BasisLiveVC>();
    GiftDetailModel::queryLiveRoomGIFTListComplate([weak](std::optional<GiftDetailModel::List> gifts) {
        auto self = weak.lock();
        if (self && gifts) self->giftView()->setGiftDataSource(std::move(*gifts));
    });
    GiftDetailModel::queryLiveRoomPacksackListComplate([weak](std::optional<GiftDetailModel::List> gifts) {
        auto self = weak.lock();
        if (self && gifts) self->giftView()->setPacksackDataSource(std::move(*gifts));
    });
}

void BasisLiveVC::queryLiveRoomAnchorMonthRank() {
    if (refreshMonthRankTimer_) refreshMonthRankTimer_->invalidate();
    refreshMonthRankTimer_.reset();
    if (!anchorInfoModel_) return;
    LivePlayerModel::queryAnchorMonthRankWithAnchorUserId(
        anchorInfoModel_->userid, [weak = weakSelf<BasisLiveVC>()](std::shared_ptr<LiveRoomAnchorMonthRankModel> rank) {
            auto self = weak.lock();
            if (!self || !rank) return;
            self->pointView()->setMonthRankModel(rank);
            self->armMonthRankRefresh(*rank);
        });
}

void BasisLiveVC::armMonthRankRefresh(const LiveRoomAnchorMonthRankModel& rank) {
    // A reply whose uptime is not after its time names no refresh interval.
    const int64_t interval = core::text::integerValue(rank.uptime) - core::text::integerValue(rank.time);
    if (interval <= 0) return;
    refreshMonthRankTimer_ =
        core::Timer::scheduled(static_cast<double>(interval), true, [weak = weakSelf<BasisLiveVC>()](core::Timer&) {
            if (auto self = weak.lock()) self->queryLiveRoomAnchorMonthRank();
        });
}

// The banners' record and placement come with the room banners.
void BasisLiveVC::queryLiveRoomBanner() {}

}  // namespace vyx
