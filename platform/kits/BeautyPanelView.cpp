#include "platform/kits/BeautyPanelView.h"

namespace vyx::kits {

std::shared_ptr<BeautyPanelView> BeautyPanelView::create(const ui::Rect& frame) {
    return std::make_shared<BeautyPanelView>(frame);
}

void BeautyPanelView::simulateUserChange(const std::function<void(BeautyPanelValues&)>& change) {
    change(values_);
    if (auto listener = delegate()) listener->demoBarBeautyParamChanged();
}

}  // namespace vyx::kits
