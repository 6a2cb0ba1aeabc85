#pragma once
// The PK score bar over the split PK picture: while two anchors fight it shows both sides'
// points and the time left; once the result is in, the punishment time of the loser. It
// stays hidden outside a PK.
//
//   pkScheduleView_ = AnchorPKScheduleView::create(frame);
//   pkScheduleView_->showPKPlanViewWithCurrentAnchorUserId(anchor->userid, pk->time);
//   pkScheduleView_->changeAnchorPKValue(AnchorPKScheduleModel::modelWithDictionary(frame->data));
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"
#include "foundation/base/BasisView.h"

namespace vyx {

class AnchorPKScheduleView : public BasisView {
public:
    enum class Phase { None, PK, Punishment };

    static std::shared_ptr<AnchorPKScheduleView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // The PK phase starts: the room's anchor (whose points are "ours") and its length in
    // seconds, as the frame gives it.
    void showPKPlanViewWithCurrentAnchorUserId(const std::string& userId, const std::string& pkTime);
    // The punishment phase starts from the result.
    void receivePKEndWithModel(std::shared_ptr<AnchorPKEndModel> result);
    // Hides the bar and forgets the PK.
    void hidePKPlanView();
    // The live points of both sides.
    void changeAnchorPKValue(std::shared_ptr<AnchorPKScheduleModel> points);

    Phase phase() const { return phase_; }
    const std::string& currentAnchorUserId() const { return currentAnchorUserId_; }
    const std::string& pkTime() const { return pkTime_; }
    const std::shared_ptr<AnchorPKEndModel>& result() const { return result_; }
    const std::shared_ptr<AnchorPKScheduleModel>& points() const { return points_; }

private:
    Phase phase_ = Phase::None;
    std::string currentAnchorUserId_, pkTime_;
    std::shared_ptr<AnchorPKEndModel> result_;
    std::shared_ptr<AnchorPKScheduleModel> points_;
};

}  // namespace vyx
