/*
 * Lays out a full-screen white notice with a picture, a reason line and a close button, at
 * positions worked out from the screen width when it is created. Closing only hides the view, so
 * the same instance can be shown again with a new cause.
 */
#include "foundation/network/APPRefuseView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<APPRefuseView> APPRefuseView::create(const ui::Rect& frame) {
    // The interface is built in a second step because it calls shared_from_this, which needs a
    // shared pointer that already owns the view; inside the constructor there is none yet.
    auto notice = std::make_shared<APPRefuseView>(frame);
    notice->initializeUserInterface();
    return notice;
}

APPRefuseView::APPRefuseView(const ui::Rect&) : BasisView(ui::Screen::mainScreen().bounds()) {}

void APPRefuseView::initializeUserInterface() {
    double width = bounds().width();
    setBackgroundColor(ui::Color::whiteColor());

    // On a 375 wide screen x is (375 - 150) / 2 = 112.5. The picture ends at y 300, exactly where
    // the label starts.
    tipicImageV_ = ui::ImageView::create({(width - 150) / 2, 150, 150, 150});
    tipicImageV_->setImage(ui::Image::named("empty5"));
    tipicImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    tipicImageV_->setClipsToBounds(true);
    tipicImageV_->setBackgroundColor(ui::Color::clear());
    addSubview(tipicImageV_);

    tipicLabel_ = ui::Label::create({0, 300, width, 20});
    tipicLabel_->setTextColor(HexString::colorWithHexString("#333333"));
    tipicLabel_->setFont(ui::Font::systemFont(14));
    tipicLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(tipicLabel_);

    closeBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                   {width - 65, NotchedPhone::isNotchedPhone() ? 44.0 : 20.0, 50, 50});
    closeBtn_->setImage(ui::Image::named("liveRoom_icon_close"), ui::ControlState::Normal);
    // The view owns the button and the button holds this handler, so a strong capture would form a
    // cycle and keep the notice alive.
    closeBtn_->addTarget(shared_from_this(), [weak = weakSelf<APPRefuseView>()](ui::Control&) {
        if (auto self = weak.lock()) self->closeNotNetworkView();
    }, ui::ControlEvent::TouchUpInside);
    addSubview(closeBtn_);
}

void APPRefuseView::setRefusecause(int refusecause) {
    refusecause_ = refusecause;
    if (refusecause == kRefuseCauseNetworkAccess) tipicLabel_->setText("没有网络权限");
}

void APPRefuseView::closeNotNetworkView() {
    setHidden(true);
}

}  // namespace vyx
