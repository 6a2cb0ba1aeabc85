#pragma once
// The PK score bar over the split PK picture: a countdown at the top edge of the picture,
// the two anchors' points on two bars along its bottom edge (the room's anchor on the left),
// the result pictures once the result is in, and, for the room's own anchor only, the end-PK
// button. It counts the PK time down, then the punishment time, once a second, and tells its
// delegate one tick after each reaches zero.
//
//   pkScheduleView_ = AnchorPKScheduleView::create(frame);             // hidden
//   pkScheduleView_->showPKPlanViewWithCurrentAnchorUserId(anchor->userid, pk->time);
//   pkScheduleView_->changeAnchorPKValue(AnchorPKScheduleModel::modelWithDictionary(frame->data));
//   pkScheduleView_->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary(frame->data));
//
// A running countdown keeps the bar alive until it ends, so its delegate still hears of the
// end; hiding the bar (the PK or the link is over) ends it unheard. One countdown runs at a
// time, in the run loop's common mode (it goes on while a list is dragged).
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"
#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class AnchorPKScheduleView : public BasisView {
public:
    static std::shared_ptr<AnchorPKScheduleView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // The PK phase starts: the room's anchor (whose points go on the left) and the length
    // in seconds as the frame gives it (no leading number, or a negative one, reads 0).
    void showPKPlanViewWithCurrentAnchorUserId(const std::string& userId, const std::string& pkTime);
    // Moves the scores; also while hidden.
    void changeAnchorPKValue(const std::shared_ptr<AnchorPKScheduleModel>& points);
    // Shows the result and starts the punishment countdown, without changing visibility.
    void receivePKEndWithModel(const std::shared_ptr<AnchorPKEndModel>& result);
    // Hides the bar with its scores reset and ends a running countdown without telling the
    // delegate: a PK ended early must not ask for its result or its end afterwards.
    void hidePKPlanView();

    // " 04:59" for 299 s: minutes and seconds, hours dropped.
    static std::string formatPlayTimer(int64_t seconds);

    const std::shared_ptr<ui::ImageView>& leftPlanImageV() const { return leftPlanImageV_; }
    const std::shared_ptr<ui::ImageView>& rightPlanImageV() const { return rightPlanImageV_; }
    const std::shared_ptr<ui::Label>& leftPlanLabel() const { return leftPlanLabel_; }
    const std::shared_ptr<ui::Label>& rightPlanLabel() const { return rightPlanLabel_; }
    const std::shared_ptr<ui::Button>& downTimeBtn() const { return downTimeBtn_; }
    const std::shared_ptr<ui::ImageView>& leftResultImageV() const { return leftResultImageV_; }
    const std::shared_ptr<ui::ImageView>& rightResultImageV() const { return rightResultImageV_; }
    const std::shared_ptr<ui::Button>& disconnectPKBtn() const { return disconnectPKBtn_; }
    // The running countdown's timer, or none.
    std::shared_ptr<core::Timer> downTimer() const { return downTimer_.lock(); }
    int64_t downCount() const { return downCount_; }
    bool isJoinResult() const { return isJoinResult_; }
    const std::string& currentAnchorUserId() const { return currentAnchorUserId_; }

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;

private:
    void startCountdown(const std::string& seconds);
    void stopCountdown();
    void calculatePKCount();
    void disconnectPKClicked();
    // Both bars back to half width each, at once.
    void resetPlanBars();

    std::shared_ptr<ui::ImageView> leftPlanImageV_, rightPlanImageV_;
    std::shared_ptr<ui::Label> leftPlanLabel_, rightPlanLabel_;
    std::shared_ptr<ui::Button> downTimeBtn_;
    std::shared_ptr<ui::ImageView> leftResultImageV_, rightResultImageV_;
    std::shared_ptr<ui::Button> disconnectPKBtn_;
    // The run loop owns a running timer; a weak hold lets a loop that is reset for a fresh
    // start release the timer and, with it, the bar.
    std::weak_ptr<core::Timer> downTimer_;
    int64_t downCount_ = 0;
    bool isJoinResult_ = false;
    std::string currentAnchorUserId_;
    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
};

}  // namespace vyx
