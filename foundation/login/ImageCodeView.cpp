#include "foundation/login/ImageCodeView.h"

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/crypto/Base64.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace image_code_view_cpp {

constexpr double kPanelWidth = 300;
constexpr double kKeyboardAnimation = 0.5;

}  // namespace image_code_view_cpp

std::shared_ptr<ImageCodeView> ImageCodeView::create() {
    auto view = std::make_shared<ImageCodeView>(ui::Screen::mainScreen().bounds());
    view->initializeUserInterface();
    view->registKeyboardNTS();
    return view;
}

ImageCodeView::~ImageCodeView() { core::NotificationCenter::defaultCenter().removeObserver(this); }

void ImageCodeView::initializeUserInterface() {
    using namespace image_code_view_cpp;
    setBackgroundColor(ui::Color::clear());

    bView_ = ui::View::create({0, 0, kPanelWidth, kPanelHeight});
    bView_->setBackgroundColor(ui::Color::whiteColor());
    bView_->layer()->setCornerRadius(8);
    bView_->setClipsToBounds(true);
    addSubview(bView_);

    inputTF_ = ui::TextField::create({20, 24, 170, 40});
    inputTF_->setPlaceholder("请输入图片验证码");
    inputTF_->setFont(ui::Font::systemFont(15));
    inputTF_->setTextColor(HexString::colorWithHexString("333333"));
    bView_->addSubview(inputTF_);

    codeImageV_ = ui::ImageView::create({200, 24, 80, 40});
    bView_->addSubview(codeImageV_);
    // The picture itself is the button that asks for a new one.
    codeBtn_ = ui::Button::create(ui::ButtonType::Custom, codeImageV_->frame());
    bView_->addSubview(codeBtn_);

    confirmBtn_ = ui::Button::create(ui::ButtonType::Custom, {25, 80, 250, 44});
    confirmBtn_->setTitle("确定", ui::ControlState::Normal);
    confirmBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({250, 44})));
    confirmBtn_->layer()->setCornerRadius(22);
    confirmBtn_->setClipsToBounds(true);
    bView_->addSubview(confirmBtn_);

    closeBtn_ = ui::Button::create(ui::ButtonType::Custom, {kPanelWidth - 24, 0, 24, 24});
    closeBtn_->setTitle("×", ui::ControlState::Normal);
    closeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    bView_->addSubview(closeBtn_);

    auto weak = std::weak_ptr<ImageCodeView>(std::static_pointer_cast<ImageCodeView>(shared_from_this()));
    auto on = [weak](void (ImageCodeView::*action)()) {
        return [weak, action](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    confirmBtn_->addTarget(shared_from_this(), on(&ImageCodeView::confirmClicked), ui::ControlEvent::TouchUpInside);
    codeBtn_->addTarget(shared_from_this(), on(&ImageCodeView::resetCodeClicked), ui::ControlEvent::TouchUpInside);
    closeBtn_->addTarget(shared_from_this(), on(&ImageCodeView::dismissPopupClicked), ui::ControlEvent::TouchUpInside);

    setBViewBottomMargin(restingBottomMargin());
}

void ImageCodeView::registKeyboardNTS() {
    auto& center = core::NotificationCenter::defaultCenter();
    auto weak = std::weak_ptr<ImageCodeView>(std::static_pointer_cast<ImageCodeView>(shared_from_this()));
    center.addObserver(shared_from_this(), ui::kKeyboardWillShowNotification, [weak](const core::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillShowEvents();
    });
    center.addObserver(shared_from_this(), ui::kKeyboardWillHideNotification, [weak](const core::Notification&) {
        if (auto self = weak.lock()) self->keyboardWillHideEvents();
    });
}

double ImageCodeView::restingBottomMargin() { return (ui::Screen::mainScreen().bounds().size.height - kPanelHeight) / 2; }

void ImageCodeView::setBViewBottomMargin(double margin) {
    bViewBottomMargin_ = margin;
    setNeedsLayout();
    layoutIfNeeded();
}

void ImageCodeView::layoutSubviews() {
    BasisView::layoutSubviews();
    const auto& size = bounds().size;
    bView_->setFrame({(size.width - image_code_view_cpp::kPanelWidth) / 2, size.height - bViewBottomMargin_ - kPanelHeight,
                      image_code_view_cpp::kPanelWidth, kPanelHeight});
}

void ImageCodeView::showCodeViewWithPhone(const std::string& phone, ImageCodeComplate complate) {
    imageCodeComplate_ = std::move(complate);
    setFrame(ui::Screen::mainScreen().bounds());
    kits::ModalPopup::shared().show(std::static_pointer_cast<ui::View>(shared_from_this()));
    getImageCodeWithPhone(phone);
}

void ImageCodeView::getImageCodeWithPhone(const core::Json& phone) {
    if (!phone.is_string() || phone.get<std::string>().empty()) return;
    phone_ = phone.get<std::string>();
    inputTF_->becomeFirstResponder();
    // The popup stays alive until its picture arrives, even when closed meanwhile.
    auto self = std::static_pointer_cast<ImageCodeView>(shared_from_this());
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, {{"service", "App.Login.Imgcode"}, {"phone", phone_}}, false,
        [self](const HttpResponse& response) {
            if (response.status != 200 || !response.response.is_object()) return;
            auto found = response.response.find("img");
            if (found == response.response.end()) return;
            self->codeImageV_->setImage(ui::Image::fromData(crypto::base64Decode(core::text::textFromJson(*found))));
        });
}

void ImageCodeView::confirmClicked() {
    const std::string code = inputTF_->text();
    if (code.empty()) {
        HUDShow::showHudTipStr("请填写图片验证码", bView_);
        return;
    }
    if (!imageCodeComplate_) return;
    auto self = shared_from_this();  // the popup lets go of its content
    kits::ModalPopup::shared().dismiss();
    imageCodeComplate_(code);
}

void ImageCodeView::dismissPopupClicked() { kits::ModalPopup::shared().dismiss(); }

void ImageCodeView::resetCodeClicked() { getImageCodeWithPhone(phone_); }

void ImageCodeView::keyboardWillShowEvents() {
    const double keyboardHeight = ui::Keyboard::shared().height();
    if (restingBottomMargin() >= keyboardHeight) return;
    ui::animate(image_code_view_cpp::kKeyboardAnimation, [this, keyboardHeight] { setBViewBottomMargin(keyboardHeight); });
}

void ImageCodeView::keyboardWillHideEvents() {
    ui::animate(image_code_view_cpp::kKeyboardAnimation, [this] { setBViewBottomMargin(restingBottomMargin()); });
}

}  // namespace vyx
