#include "anchor/pk/AnchorRoomPasswordView.h"

namespace vyx {

std::shared_ptr<AnchorRoomPasswordView> AnchorRoomPasswordView::create(const ui::Rect& frame) {
    auto view = std::make_shared<AnchorRoomPasswordView>(frame);
    view->initializeUserInterface();
    return view;
}

void AnchorRoomPasswordView::initializeUserInterface() {
    passwordLabel_ = ui::Label::create(bounds());
    addSubview(passwordLabel_);
}

}  // namespace vyx
