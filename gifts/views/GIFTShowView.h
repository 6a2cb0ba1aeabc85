#pragma once
// The room's side list of received gifts, above the chat list: who gave which gift, how
// many. The room hands it every gift frame's record as it arrives.
//
//   giftShowView_ = GIFTShowView::create({10, chatTop - 150, 300, 80});
//   giftShowView_->insertNewGiftWithModel(ReceiveGiftModel::modelWithDictionary(frame->data));
//
// Each record is taken on the main queue, in the order of the calls, whatever thread
// handed it over.
//
// Threading: insertNewGiftWithModel from any thread; everything else on the main thread.

#include <memory>
#include <vector>

#include "foundation/base/BasisView.h"
#include "gifts/records/ReceiveGiftModel.h"

namespace vyx {

class GIFTShowView : public BasisView {
public:
    static std::shared_ptr<GIFTShowView> create(const ui::Rect& frame);
    using BasisView::BasisView;

    // A missing record is ignored.
    void insertNewGiftWithModel(std::shared_ptr<ReceiveGiftModel> gift);

    // The records taken so far, oldest first.
    const std::vector<std::shared_ptr<ReceiveGiftModel>>& receivedGifts() const { return receivedGifts_; }

private:
    std::vector<std::shared_ptr<ReceiveGiftModel>> receivedGifts_;
};

}  // namespace vyx
