/*
 * Builds the phone binding form and carries a typed number and SMS code to the server. Text
 * changes reach changePhone, which readies the get-code button; a tap on that button goes through
 * SmsCodeSender, while the sure button checks both fields, posts the request and hands the reply
 * to bindAnswered. The handlers hold the page weakly, so a reply that comes after the page is gone
 * does nothing. buildViews has to run before the wiring, which uses the controls it creates.
 */
#include "foundation/login/UserSignBandPhoneVC.h"

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/login/SmsCodeSender.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace user_sign_band_phone_vc_cpp {

// This service says failure with status 0; any other status is judged by the data's "status".
constexpr int64_t kBindRefusedStatus = 0;

// Gives both fields the same look and the number pad; the caller still has to add the field to a
// view.
std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
    auto field = ui::TextField::create(frame);
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::systemFont(15));
    field->setTextColor(HexString::colorWithHexString("333333"));
    field->setKeyboardType(ui::KeyboardType::NumberPad);
    return field;
}

}  // namespace user_sign_band_phone_vc_cpp

void UserSignBandPhoneVC::viewDidLoad() {
    BasisVC::viewDidLoad();
    setNavTitle("绑定手机");
}

void UserSignBandPhoneVC::buildViews() {
    using user_sign_band_phone_vc_cpp::makeField;
    // Frames follow the screen width. At 375 the code field is 205 wide and ends at 235, and the
    // get-code button starts at 245, which leaves a gap of 10.
    const double width = ui::Screen::mainScreen().bounds().size.width;
    view()->setBackgroundColor(ui::Color::whiteColor());
    phoneTF_ = makeField({30, 40, width - 60, 44}, "请输入要绑定的手机号");
    codeTF_ = makeField({30, 100, width - 170, 44}, "请输入验证码");
    view()->addSubview(phoneTF_);
    view()->addSubview(codeTF_);

    // The top of 107 centers the button on the code field: 107 + 15 and 100 + 22 both give 122.
    sendCodeBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 130, 107, 100, 30});
    sendCodeBtn_->setTitleFont(ui::Font::systemFont(15));
    sendCodeBtn_->setTitle("获取验证码", ui::ControlState::Normal);
    sendCodeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    sendCodeBtn_->setTitleColor(HexString::colorWithHexString("FF5A5F"), ui::ControlState::Selected);
    view()->addSubview(sendCodeBtn_);

    sureBtn_ = ui::Button::create(ui::ButtonType::Custom, {(width - 255) / 2, 190, 255, 50});
    sureBtn_->setTitle("确定", ui::ControlState::Normal);
    view()->addSubview(sureBtn_);
}

void UserSignBandPhoneVC::initializeUserInterface() {
    buildViews();
    // A radius of half the height of 50 makes the ends fully round, and the clipping keeps the
    // background inside them.
    sureBtn_->layer()->setCornerRadius(25);
    sureBtn_->setClipsToBounds(true);
    // A pattern color tiles its image, so the image has the button's own size of 255 by 50 and
    // shows once.
    sureBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({255, 50})));
    sendCodeBtn_->setEnabled(false);

    auto self = std::static_pointer_cast<UserSignBandPhoneVC>(shared_from_this());
    // The page owns the buttons that keep these handlers; a strong capture would close a cycle and
    // keep the page alive.
    std::weak_ptr<UserSignBandPhoneVC> weak = self;
    sendCodeBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->sendCodeClicked(); },
        ui::ControlEvent::TouchUpInside);
    sureBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->sureClicked(); },
        ui::ControlEvent::TouchUpInside);
    // The handler does not look at the sender, so typing in the code field runs changePhone too;
    // its first-responder check filters that out.
    core::NotificationCenter::defaultCenter().addObserver(
        self, ui::kTextFieldTextDidChangeNotification, [weak](const core::Notification&) {
            if (auto page = weak.lock()) page->changePhone();
        });
}

void UserSignBandPhoneVC::changePhone() {
    if (!phoneTF_->isFirstResponder() || !SmsCodeSender::isPhoneComplete(*phoneTF_)) return;
    sendCodeBtn_->setEnabled(true);
    // The selected state is what brings up the FF5A5F title color set in buildViews.
    sendCodeBtn_->setSelected(true);
}

void UserSignBandPhoneVC::sendCodeClicked() {
    view()->endEditing(true);
    // The last argument goes out as the "type" of the SMS request.
    SmsCodeSender::sendMessage(shared_from_this(), phoneTF_, sendCodeBtn_, 0);
}

void UserSignBandPhoneVC::sureClicked() {
    view()->endEditing(true);
    // The phone is judged first, so with both fields empty only the phone tip shows. A code just
    // has to be non-empty here; whether it is right is for the server to say.
    if (!SmsCodeSender::isPhoneComplete(*phoneTF_)) return HUDShow::showFailTipStr("请输入正确的手机号码");
    if (codeTF_->text().empty()) return HUDShow::showFailTipStr("请填写验证码");

    std::weak_ptr<UserSignBandPhoneVC> weak = std::static_pointer_cast<UserSignBandPhoneVC>(shared_from_this());
    core::Json parameters = {{"service", "App.User.Bindphone"},
                             {"type", "1"},
                             {"phone", phoneTF_->text()},
                             {"phonecode", codeTF_->text()}};
    // The captures are evaluated as the request goes out, so editing the field or changing the
    // login while waiting does not alter which number and login the answer is matched with.
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, true,
        [weak, asked = UserInfo::currentLogin(), phone = phoneTF_->text()](const HttpResponse& response) {
            if (auto page = weak.lock()) page->bindAnswered(asked, phone, response);
        });
}

// Ends in one of three ways: status 0 shows the server's message, data status 1 stores the number
// and pops, and the rest, such as status 200 with data status "2", leaves the page open without a
// tip.
void UserSignBandPhoneVC::bindAnswered(const UserInfo::LoginStamp& asked, const std::string& phone,
                                       const HttpResponse& response) {
    if (response.status == user_sign_band_phone_vc_cpp::kBindRefusedStatus) {
        return HUDShow::showFailTipStr(response.message);
    }
    // Read as an integer value: the server sends 1 as a number or as the text "1".
    if (core::text::integerFromJson(SafeAccess::objectForKey(response.response, "status")) != 1) return;
    // Storing comes before the pop, so the record has been updated by the time the page below
    // returns.
    UserInfo::updateUserMobile(asked, phone);
    // A page that has already left its stack has no navigation controller; the record is still
    // updated then.
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

}  // namespace vyx
