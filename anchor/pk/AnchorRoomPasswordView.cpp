/*
 * Builds a rounded label of white text on translucent black and stores the password next to the
 * text that shows it.
 */
#include "anchor/pk/AnchorRoomPasswordView.h"

#include "platform/ui/Font.h"

namespace vyx {

// Views come from here, not from the bare constructor: setPassword needs the label that
// initializeUserInterface makes.
std::shared_ptr<AnchorRoomPasswordView> AnchorRoomPasswordView::create(const ui::Rect& frame) {
    auto view = std::make_shared<AnchorRoomPasswordView>(frame);
    view->initializeUserInterface();
    return view;
}

void AnchorRoomPasswordView::initializeUserInterface() {
    layer()->setCornerRadius(10);
    // Without clipping, the square backing view would show past the rounded corners.
    setClipsToBounds(true);
    bView_ = ui::View::create(bounds());
    bView_->setBackgroundColor(ui::Color::black().withAlpha(0.3));
    passwordLabel_ = ui::Label::create(bounds());
    passwordLabel_->setFont(ui::Font::systemFont(11));
    passwordLabel_->setTextColor(ui::Color::whiteColor());
    passwordLabel_->setTextAlignment(ui::TextAlignment::Center);
    bView_->addSubview(passwordLabel_);
    addSubview(bView_);
}

void AnchorRoomPasswordView::setPassword(const std::string& password) {
    password_ = password;
    passwordLabel_->setText(password);
}

}  // namespace vyx
