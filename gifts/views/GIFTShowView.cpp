#include "gifts/views/GIFTShowView.h"

#include "platform/core/Queues.h"

namespace vyx {

std::shared_ptr<GIFTShowView> GIFTShowView::create(const ui::Rect& frame) {
    auto list = std::make_shared<GIFTShowView>(frame);
    list->initializeUserInterface();
    return list;
}

void GIFTShowView::insertNewGiftWithModel(std::shared_ptr<ReceiveGiftModel> gift) {
    if (!gift) return;
    core::mainQueue().async([weak = weakSelf<GIFTShowView>(), gift = std::move(gift)] {
        if (auto self = weak.lock()) self->receivedGifts_.push_back(gift);
    });
}

}  // namespace vyx
