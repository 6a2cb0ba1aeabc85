#pragma once
// The PK opponent strip over the split picture: the other anchor's avatar, nickname and
// number, shown while a PK runs and hidden otherwise.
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

    // Shows the record's avatar, tousernickname and tousernumber. A missing record changes
    // nothing.
    void showPKObjectViewWithPKModel(const std::shared_ptr<AnchorPKModel>& pk);
    void hidePKObjectView() { setHidden(true); }

    const std::shared_ptr<ui::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<ui::Label>& nicknameLabel() const { return nicknameLabel_; }
    const std::shared_ptr<ui::Label>& numberLabel() const { return numberLabel_; }

    void initializeUserInterface() override;

private:
    std::shared_ptr<ui::ImageView> avatarView_;
    std::shared_ptr<ui::Label> nicknameLabel_, numberLabel_;
};

}  // namespace vyx
