/*
 * Runs one form for two jobs, registering a phone and resetting a password, chosen by sendKind_.
 * textsFor turns the kind into titles, SMS type and service, and the flow is shared until the
 * reply, where registerSubmitted or resetSubmitted takes over. Each text change runs
 * setSureBtnEnabled, which drives both buttons; sureActionClicked checks the input again because
 * the keyboard's Done key reaches it while the button is off. viewHeight_ must be set before
 * buildViews, and the controls must exist before they are styled and wired.
 */
#include "foundation/login/UserSignSendMessageVC.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/login/SmsCodeSender.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {

namespace user_sign_send_message_vc_cpp {

// Decides the submit button's state; sureActionClicked itself asks only for a code that is not
// empty.
constexpr std::size_t kMinimumCodeLength = 4;
// Used for the button's state and again on submit, so the Done key cannot get a shorter password
// through.
constexpr std::size_t kMinimumPasswordLength = 6;

// Holds what differs between the kinds in one row. The pointers refer to string literals, so a
// copied row stays valid for as long as it is needed.
struct KindTexts {
    const char* bigTitle;
    const char* submitTitle;
    bool showsAgreement;
    int smsType;
    const char* submitService;
};

// Any kind but kPhoneRegistration gets the reset row, so a value such as 7 acts as a reset. The
// reply handler splits the kinds the same way, and the two have to stay in step.
KindTexts textsFor(unsigned kind) {
    if (kind == UserSignSendMessageVC::kPhoneRegistration) return {"手机注册", "注册", true, 1, "App.Login.Register"};
    return {"找回密码", "确定", false, 0, "App.Login.Resetpass"};
}

// Sets what the three fields share; buildViews adds the keyboard, secure entry and return key,
// which differ.
std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
    auto field = ui::TextField::create(frame);
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::systemFont(15));
    field->setTextColor(HexString::colorWithHexString("333333"));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    return field;
}

// Counts UTF-16 units and not bytes, so a Chinese character counts as 1 although it takes 3 bytes
// in UTF-8.
std::size_t length(const ui::TextField& field) { return core::text::utf16Length(field.text()); }

}  // namespace user_sign_send_message_vc_cpp

// The page calls shared_from_this while it sets itself up, so it has to be owned by a shared_ptr
// from the start.
std::shared_ptr<UserSignSendMessageVC> UserSignSendMessageVC::initWithKind(unsigned sendKind) {
    return std::make_shared<UserSignSendMessageVC>(sendKind);
}

// Creates and places the controls only. Titles that depend on the kind, starting states and
// handlers are left to initializeUserInterface, so one layout serves both kinds.
void UserSignSendMessageVC::buildViews() {
    using namespace user_sign_send_message_vc_cpp;
    const double width = ui::Screen::mainScreen().bounds().size.width;
    view()->setBackgroundColor(ui::Color::whiteColor());
    contentView_ = ui::View::create({0, 0, width, viewHeight_});
    view()->addSubview(contentView_);

    phoneTF_ = makeField({30, 120, width - 60, 44}, "请输入手机号");
    phoneTF_->setKeyboardType(ui::KeyboardType::NumberPad);
    codeTF_ = makeField({30, 180, width - 170, 44}, "请输入验证码");
    codeTF_->setKeyboardType(ui::KeyboardType::NumberPad);
    passwordTF_ = makeField({30, 240, width - 60, 44}, "请设置6位以上密码");
    passwordTF_->setSecureTextEntry(true);
    // textFieldShouldReturn looks for this key type before it submits, so changing it here turns
    // off submitting from the keyboard.
    passwordTF_->setReturnKeyType(ui::ReturnKeyType::Done);
    for (const auto& field : {phoneTF_, codeTF_, passwordTF_}) contentView_->addSubview(field);

    // Centered on the code field beside it: 187 + 15 and 180 + 22 both give 202.
    sendCodeBtn_ = ui::Button::create(ui::ButtonType::Custom, {width - 130, 187, 100, 30});
    sendCodeBtn_->setTitleFont(ui::Font::systemFont(15));
    sendCodeBtn_->setTitle("获取验证码", ui::ControlState::Normal);
    sendCodeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    sendCodeBtn_->setTitleColor(HexString::colorWithHexString("FF5A5F"), ui::ControlState::Selected);
    contentView_->addSubview(sendCodeBtn_);

    sureBtn_ = ui::Button::create(ui::ButtonType::Custom, {(width - 255) / 2, 320, 255, 50});
    contentView_->addSubview(sureBtn_);

    // Built for both kinds and hidden later for a reset, so code that uses the line need not ask
    // whether it exists.
    serviceClauseView_ = ui::Button::create(ui::ButtonType::Custom, {30, 390, width - 60, 20});
    serviceClauseView_->setTitle("注册即表示同意《用户服务协议》", ui::ControlState::Normal);
    serviceClauseView_->setTitleFont(ui::Font::systemFont(12));
    serviceClauseView_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    contentView_->addSubview(serviceClauseView_);
}

void UserSignSendMessageVC::initializeUserInterface() {
    using namespace user_sign_send_message_vc_cpp;
    // A screen 812 high that counts as notched gives 812 - 88 = 724; one 667 high that does not
    // gives 667 - 64 = 603. buildViews reads the result for the content view's height.
    viewHeight_ = ui::Screen::mainScreen().bounds().size.height - (NotchedPhone::isNotchedPhone() ? 88 : 64);
    buildViews();
    view()->layoutIfNeeded();

    sureBtn_->layer()->setCornerRadius(25);
    sureBtn_->setClipsToBounds(true);
    sureBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({255, 50})));
    // The fields are still empty, so both buttons start in the state setSureBtnEnabled gives an
    // incomplete form, down to the alpha of 0.6.
    sureBtn_->setEnabled(false);
    sureBtn_->setAlpha(0.6);
    sendCodeBtn_->setEnabled(false);
    sendCodeBtn_->setSelected(false);

    const KindTexts texts = textsFor(sendKind_);
    setBigTitle(texts.bigTitle);
    sureBtn_->setTitle(texts.submitTitle, ui::ControlState::Normal);
    serviceClauseView_->setHidden(!texts.showsAgreement);

    auto self = std::static_pointer_cast<UserSignSendMessageVC>(shared_from_this());
    // The page owns the buttons that hold these handlers, so they capture it weakly to avoid a
    // cycle.
    std::weak_ptr<UserSignSendMessageVC> weak = self;
    for (const auto& field : {phoneTF_, codeTF_, passwordTF_}) field->setDelegate(self);
    sendCodeBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->sendMessageClicked(); },
        ui::ControlEvent::TouchUpInside);
    sureBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->sureActionClicked(); },
        ui::ControlEvent::TouchUpInside);
    serviceClauseView_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->readRegisterAgreement(); },
        ui::ControlEvent::TouchUpInside);
    endEditingOnBackgroundTap();
    // One registration serves all three fields; the notification is passed on because
    // setSureBtnEnabled needs to know which field changed.
    core::NotificationCenter::defaultCenter().addObserver(
        self, ui::kTextFieldTextDidChangeNotification,
        [weak](const core::Notification& notification) {
            if (auto page = weak.lock()) page->setSureBtnEnabled(notification);
        });
}

// Works in two parts: the phone's own rules run only when the phone field changed, and the submit
// rule runs on every change because it depends on all three fields.
void UserSignSendMessageVC::setSureBtnEnabled(const core::Notification& notification) {
    using namespace user_sign_send_message_vc_cpp;
    // Without this test, typing the code or password would also set the get-code button, and could
    // enable it in the middle of its countdown.
    if (notification.object == phoneTF_) {
        // Cut before the number is judged: "138001380001" has 12 characters and would count as
        // incomplete, while the first 11 are accepted.
        if (length(*phoneTF_) > SmsCodeSender::kPhoneLength) {
            phoneTF_->setText(core::text::utf16Substring(phoneTF_->text(), 0, SmsCodeSender::kPhoneLength));
        }
        const bool complete = SmsCodeSender::isPhoneComplete(*phoneTF_);
        // Follows the text both ways, so deleting one digit turns the button off again.
        sendCodeBtn_->setEnabled(complete);
        sendCodeBtn_->setSelected(complete);
    }
    // With a complete phone and the password "abcdef", the code "123" gives false as 3 is below 4;
    // "1234" gives true.
    const bool ready = SmsCodeSender::isPhoneComplete(*phoneTF_) && length(*codeTF_) >= kMinimumCodeLength &&
                       length(*passwordTF_) >= kMinimumPasswordLength;
    sureBtn_->setEnabled(ready);
    sureBtn_->setAlpha(ready ? 1.0 : 0.6);
}

void UserSignSendMessageVC::sendMessageClicked() {
    view()->endEditing(true);
    // The SMS type comes from the kind's row: 1 for a registration, 0 for a reset.
    SmsCodeSender::sendMessage(shared_from_this(), phoneTF_, sendCodeBtn_,
                               user_sign_send_message_vc_cpp::textsFor(sendKind_).smsType);
}

void UserSignSendMessageVC::readRegisterAgreement() { pushPrivacyPage(); }

// Checks phone, password and code in that order and stops at the first failure, so an empty form
// shows just the phone tip.
void UserSignSendMessageVC::sureActionClicked() {
    using namespace user_sign_send_message_vc_cpp;
    view()->endEditing(true);
    if (!SmsCodeSender::isPhoneComplete(*phoneTF_)) return HUDShow::showFailTipStr("手机号格式不正确");
    if (length(*passwordTF_) < kMinimumPasswordLength) return HUDShow::showFailTipStr("密码格式不正确");
    if (codeTF_->text().empty()) return HUDShow::showFailTipStr("请输入验证码");

    // Copied now, so a finished reset reports the number that was submitted even if the field is
    // edited while the request runs.
    const std::string phone = phoneTF_->text();
    core::Json parameters = {{"service", textsFor(sendKind_).submitService},
                             {"phone", phone},
                             {"password", passwordTF_->text()},
                             {"code", codeTF_->text()}};
    // Only a registration carries these three keys; a reset goes out without them.
    if (sendKind_ == kPhoneRegistration) {
        parameters["imei"] = "ssss";
        parameters["unit_type"] = "ios";
        parameters["system"] = "ios";
    }
    auto self = std::static_pointer_cast<UserSignSendMessageVC>(shared_from_this());
    std::weak_ptr<UserSignSendMessageVC> weak = self;
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, true, [weak, phone](const HttpResponse& response) {
            // The page may be gone by the time the answer comes. Once locked, it stays alive until
            // the handler ends.
            auto page = weak.lock();
            if (!page) return;
            // A refusal keeps the page and its text, so the user can correct the input and submit
            // again.
            if (response.status != 200) return HUDShow::showHudTipStr(response.message);
            if (page->sendKind_ == kPhoneRegistration) {
                page->registerSubmitted(response.response);
            } else {
                page->resetSubmitted(phone);
            }
        });
}

// Has no pop of its own, unlike resetSubmitted, because storing the record as a login is what
// removes the page.
void UserSignSendMessageVC::registerSubmitted(const core::Json& record) {
    // Held through the login, which replaces the stack this page lives in.
    auto keepAlive = shared_from_this();
    // A record the store refused has already shown the store's failure: no success on top.
    if (!UserInfo::insertLoginInfo(record, 0)) return;
    HUDShow::showHudTipStr("注册成功");
}

// The delegate hears of the reset before the pop begins, while this page is still on the stack.
void UserSignSendMessageVC::resetSubmitted(const std::string& phone) {
    HUDShow::showHudTipStr("修改完成");
    // The delegate is held weakly: if none was set or it is gone, the reset still ends with the
    // pop.
    if (auto delegate = delegate_.lock()) delegate->forgetPasswordSuccess(phone);
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

// The three fields share this delegate, so the address tells which one asked. Return in the phone
// or code field submits nothing.
bool UserSignSendMessageVC::textFieldShouldReturn(ui::TextField& textField) {
    if (&textField == passwordTF_.get() && textField.returnKeyType() == ui::ReturnKeyType::Done) sureActionClicked();
    return true;
}

}  // namespace vyx
