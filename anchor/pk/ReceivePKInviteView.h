#pragma once
// The bottom sheet that tells an anchor on air that another anchor invites him, to a
// connect-mic session (kind 1) or, during one, to a PK of a given length (kind 2): the
// inviter's avatar and nickname, one line of text, accept and refuse. Unanswered, it refuses
// by itself: the refuse button counts 30 seconds down and the refusal goes out at the 31st
// tick.
//
//   inviteView_ = ReceivePKInviteView::create();
//   inviteView_->setDelegate(weakSelf<AnchorTerVC>());
//   inviteView_->showPKInviteView(AnchorPKModel::modelWithDictionary(frame->data), 2);
//
// The countdown runs in the run loop's default mode, so it waits while a list is dragged,
// and it does not keep the sheet alive: a released sheet sends no refusal.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "anchor/pk/AnchorPKModel.h"
#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

namespace vyx {

class ReceivePKInviteView : public BasisView {
public:
    static constexpr int64_t kConnectMicInvite = 1;
    static constexpr int64_t kPKInvite = 2;
    static constexpr int64_t kAnswerSeconds = 30;

    // Screen wide, 175 high.
    static std::shared_ptr<ReceivePKInviteView> create();
    using BasisView::BasisView;
    ~ReceivePKInviteView() override;

    // Fills the sheet for the invitation, starts the countdown at 30 and presents the sheet
    // from the bottom (again, over itself, for a new invitation).
    void showPKInviteView(const std::shared_ptr<AnchorPKModel>& pkModel, int64_t popType);
    // Closes the sheet, when it is the presented panel, and stops the countdown.
    void dismiss();

    const std::shared_ptr<ui::ImageView>& toUserCoverImageV() const { return toUserCoverImageV_; }
    const std::shared_ptr<ui::Button>& toUserMessageBtn() const { return toUserMessageBtn_; }
    const std::shared_ptr<ui::Button>& receiveBtn() const { return receiveBtn_; }
    const std::shared_ptr<ui::Button>& noReceiveBtn() const { return noReceiveBtn_; }
    const std::shared_ptr<AnchorPKModel>& pkModel() const { return pkModel_; }
    const std::shared_ptr<core::Timer>& downTimer() const { return downTimer_; }
    int64_t downCount() const { return downCount_; }
    int64_t popType() const { return popType_; }
    const std::shared_ptr<ui::Button>& tipicBtn() const { return tipicBtn_; }

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;

private:
    void receiceClicked(ui::Button& sender);
    void noReceiveClicked(ui::Button& sender);
    void downTimerEvent();
    void stopCountdown();

    std::shared_ptr<ui::ImageView> toUserCoverImageV_;
    std::shared_ptr<ui::Button> toUserMessageBtn_, receiveBtn_, noReceiveBtn_;
    std::shared_ptr<AnchorPKModel> pkModel_;
    std::shared_ptr<core::Timer> downTimer_;
    int64_t downCount_ = 0;
    int64_t popType_ = 0;
    std::shared_ptr<ui::Button> tipicBtn_;
    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
};

}  // namespace vyx
