#pragma once
// The opponent strip over the right half of the split PK picture: a translucent box with
// the other anchor's avatar, nickname and user number, as wide as the longer text needs but
// never closer than 10 points to the middle of the screen. Shown while two anchors are
// linked, hidden otherwise.
//
//   pkObjectView_ = AnchorPKINGObjectView::create({0, pkShowViewY + 10, W, 25});
//   pkObjectView_->showPKObjectViewWithPKModel(AnchorPKModel::modelWithDictionary(frame->data));
//
// Threading: main thread only.

#include <memory>

#include "anchor/pk/AnchorPKModel.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class AnchorPKINGObjectView : public BasisView {
public:
    static std::shared_ptr<AnchorPKINGObjectView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // Fits the box to the record's tousernickname and tousernumber, loads its avatar, and
    // shows the strip in front of its siblings. A missing record changes nothing.
    void showPKObjectViewWithPKModel(const std::shared_ptr<AnchorPKModel>& pk);
    void hidePKObjectView() { setHidden(true); }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& avatarImageV() const { return avatarImageV_; }
    const std::shared_ptr<ui::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }

    void initializeUserInterface() override;

private:
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> avatarImageV_;
    std::shared_ptr<ui::Label> nickNameLabel_, numLabel_;
};

}  // namespace vyx
