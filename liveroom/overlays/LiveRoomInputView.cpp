#include "liveroom/overlays/LiveRoomInputView.h"

namespace vyx {

std::shared_ptr<LiveRoomInputView> LiveRoomInputView::initWithFrame(const ui::Rect& frame) {
    auto bar = std::make_shared<LiveRoomInputView>(frame);
    bar->addSubview(bar->inputTF_);
    return bar;
}

bool LiveRoomInputView::isInputEdit() const {
    return inputTF_->isFirstResponder();
}

void LiveRoomInputView::inputMessageWithText(const std::string& text) {
    inputTF_->setText(text);
}

void LiveRoomInputView::becomeEditMessage() {
    if (auto parent = superview()) parent->bringSubviewToFront(self<ui::View>());
    inputTF_->becomeFirstResponder();
}

void LiveRoomInputView::submitMessage() {
    if (auto delegate = this->delegate()) delegate->inputViewWithSendMessageText(*this, inputTF_->text(), bulletState_);
}

}  // namespace vyx
