#include "anchor/pk/AnchorPKScheduleView.h"

namespace vyx {

std::shared_ptr<AnchorPKScheduleView> AnchorPKScheduleView::create(const ui::Rect& frame) {
    auto bar = std::make_shared<AnchorPKScheduleView>(frame);
    bar->setHidden(true);
    bar->initializeUserInterface();
    return bar;
}

void AnchorPKScheduleView::showPKPlanViewWithCurrentAnchorUserId(const std::string& userId, const std::string& pkTime) {
    phase_ = Phase::PK;
    currentAnchorUserId_ = userId;
    pkTime_ = pkTime;
    result_ = nullptr;
    points_ = nullptr;
    setHidden(false);
}

void AnchorPKScheduleView::receivePKEndWithModel(std::shared_ptr<AnchorPKEndModel> result) {
    if (!result) return;
    phase_ = Phase::Punishment;
    result_ = std::move(result);
    setHidden(false);
}

void AnchorPKScheduleView::hidePKPlanView() {
    setHidden(true);
    phase_ = Phase::None;
    currentAnchorUserId_.clear();
    pkTime_.clear();
    result_ = nullptr;
    points_ = nullptr;
}

void AnchorPKScheduleView::changeAnchorPKValue(std::shared_ptr<AnchorPKScheduleModel> points) {
    if (points) points_ = std::move(points);
}

}  // namespace vyx
