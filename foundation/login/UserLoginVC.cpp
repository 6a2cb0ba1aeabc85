/*
 * Builds the login form in code, keeps the login button in step with its two fields, and turns a
 * tap or the Done key into one login request. Set-up runs in a fixed order: buildViews makes the
 * controls, then they are styled, and wireActions connects them last. Both ways of submitting meet
 * in loginClicked, which checks the input itself, and the reply goes to loginAnswered. Closures
 * hold the page weakly, so a reply that comes after the page has gone is dropped and stores no
 * login.
 */
#include "foundation/login/UserLoginVC.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace user_login_vc_cpp {

// Anything of six characters or more may be a password; shorter is wrong without asking.
constexpr std::size_t kShortestPassword = 6;

std::shared_ptr<ui::TextField> makeField(const ui::Rect& frame, const std::string& placeholder) {
    auto field = ui::TextField::create(frame);
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::systemFont(15));
    field->setTextColor(HexString::colorWithHexString("333333"));
    field->setClearButtonMode(ui::TextFieldViewMode::WhileEditing);
    return field;
}

std::shared_ptr<ui::Button> makeTextButton(const ui::Rect& frame, const std::string& title) {
    auto button = ui::Button::create(ui::ButtonType::Custom, frame);
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleFont(ui::Font::systemFont(14));
    button->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    return button;
}

}  // namespace user_login_vc_cpp

void UserLoginVC::initializeUserInterface() {
    setBigTitle("手机号登录");
    // Must be set before buildViews, which gives the content view this height. A notched screen
    // 812 pt high leaves 812 - 88 = 724; a plain one of 667 leaves 603.
    viewHeight_ = ui::Screen::mainScreen().bounds().height() - (NotchedPhone::isNotchedPhone() ? 88 : 64);
    buildViews();
    view()->layoutIfNeeded();

    // Half the button's height of 50, which makes its ends round. The gradient picture has the
    // button's exact size, 255 by 50, because a pattern colour repeats its image; change the frame
    // in buildViews and both must follow.
    loginBtn_->layer()->setCornerRadius(25);
    loginBtn_->setClipsToBounds(true);
    loginBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({255, 50})));
    // Both fields start empty, so this is the state setPhoneTFEnabled would give; no text change
    // has come yet to call it.
    loginBtn_->setEnabled(false);
    loginBtn_->setAlpha(0.6);
    wireActions();
}

void UserLoginVC::buildViews() {
    using user_login_vc_cpp::makeField;
    using user_login_vc_cpp::makeTextButton;
    const double width = ui::Screen::mainScreen().bounds().width();
    contentView_ = ui::View::create({0, 0, width, viewHeight_});
    view()->addSubview(contentView_);

    phoneTF_ = makeField({30, 110, width - 60, 44}, "请输入手机号/靓号");
    phoneTF_->setKeyboardType(ui::KeyboardType::ASCIICapable);
    phoneTF_->setReturnKeyType(ui::ReturnKeyType::Next);
    passwordTF_ = makeField({30, 170, width - 60, 44}, "请输入密码");
    passwordTF_->setSecureTextEntry(true);
    passwordTF_->setReturnKeyType(ui::ReturnKeyType::Done);
    contentView_->addSubview(phoneTF_);
    contentView_->addSubview(passwordTF_);

    loginBtn_ = ui::Button::create(ui::ButtonType::Custom, {(width - 255) / 2, 260, 255, 50});
    loginBtn_->setTitle("登录", ui::ControlState::Normal);
    loginBtn_->setTitleFont(ui::Font::systemFont(17, ui::FontWeight::Medium));
    loginBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    contentView_->addSubview(loginBtn_);

    // The two small buttons line up with the edges of the login button. At a width of 375 that one
    // spans 60 to 315; this one starts at 60, and the next starts at 235 and ends at 315.
    registerBtn_ = makeTextButton({(width - 255) / 2, 325, 80, 30}, "手机号注册");
    forgetPasswordBtn_ = makeTextButton({(width + 255) / 2 - 80, 325, 80, 30}, "忘记密码");
    contentView_->addSubview(registerBtn_);
    contentView_->addSubview(forgetPasswordBtn_);

    serviceClauseBtn_ = makeTextButton({30, 380, width - 60, 20}, "登录即表示同意《用户服务协议》");
    serviceClauseBtn_->setTitleFont(ui::Font::systemFont(12));
    contentView_->addSubview(serviceClauseBtn_);
}

// The page must already be owned by a shared_ptr, as create() makes it, or shared_from_this
// throws. The controls belong to the page, so their closures take the weak pointer to avoid a
// cycle.
void UserLoginVC::wireActions() {
    auto self = std::static_pointer_cast<UserLoginVC>(shared_from_this());
    std::weak_ptr<UserLoginVC> weak = self;
    phoneTF_->setDelegate(self);
    passwordTF_->setDelegate(self);
    loginBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->loginClicked(); },
        ui::ControlEvent::TouchUpInside);
    registerBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->registerClicked(); },
        ui::ControlEvent::TouchUpInside);
    forgetPasswordBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->forgetPasswordClicked(); },
        ui::ControlEvent::TouchUpInside);
    serviceClauseBtn_->addTarget(
        self, [weak](ui::Control&) { if (auto page = weak.lock()) page->readServiceClauseClicked(); },
        ui::ControlEvent::TouchUpInside);

    endEditingOnBackgroundTap();

    // No sender is named, so changes in other pages' text fields arrive here as well; the handler
    // therefore reads its own two fields and ignores the notification.
    core::NotificationCenter::defaultCenter().addObserver(
        self, ui::kTextFieldTextDidChangeNotification, [weak](const core::Notification& notification) {
            if (auto page = weak.lock()) page->setPhoneTFEnabled(notification);
        });
}

// Asks only for text in both fields, not for valid text: "1" and "x" already enable the button,
// and the length is judged in loginClicked.
void UserLoginVC::setPhoneTFEnabled(const core::Notification& /*notification*/) {
    const bool filled = !phoneTF_->text().empty() && !passwordTF_->text().empty();
    loginBtn_->setEnabled(filled);
    loginBtn_->setAlpha(filled ? 1.0 : 0.6);
}

// The Done key gets to loginClicked even while the login button is disabled, so the checks there
// can't lean on the button's state. Return on the phone field, whose key is Next, submits nothing.
bool UserLoginVC::textFieldShouldReturn(ui::TextField& textField) {
    if (&textField == passwordTF_.get() && textField.returnKeyType() == ui::ReturnKeyType::Done) loginClicked();
    return true;
}

void UserLoginVC::loginClicked() {
    handleEndEditEvents();
    const std::string& phone = phoneTF_->text();
    const std::string& password = passwordTF_->text();
    // The phone is checked first: with an empty phone and a short password the user sees the phone
    // tip. Beyond being non-empty it is not judged, since a pretty number has no fixed length.
    if (phone.empty()) return HUDShow::showFailTipStr(kLoginEmptyPhoneTip);
    // Counts UTF-16 units, not bytes: "12345" is 5 and is refused, "123456" is 6 and goes out.
    if (core::text::utf16Length(password) < user_login_vc_cpp::kShortestPassword) {
        return HUDShow::showFailTipStr(kLoginShortPasswordTip);
    }

    std::weak_ptr<UserLoginVC> weak = std::static_pointer_cast<UserLoginVC>(shared_from_this());
    const core::Json parameters = {{"service", "App.Login.Login"}, {"username", phone}, {"password", password}};
    VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, parameters, true,
                                                        [weak](const HttpResponse& response) {
                                                            if (auto page = weak.lock()) page->loginAnswered(response);
                                                        });
}

// On any status but 200 the page stays with both fields as typed, ready for another try. On
// success the stack may drop the page during the store, but the pointer locked by the reply's
// closure keeps it alive until this returns.
void UserLoginVC::loginAnswered(const HttpResponse& response) {
    if (response.status != 200) return HUDShow::showFailTipStr(response.message);
    // The login notification makes the app delegate drop this page with its whole stack.
    UserInfo::insertLoginInfo(response.response, 0);
}

void UserLoginVC::registerClicked() {
    if (auto navigation = navigationController()) {
        navigation->pushViewController(UserSignSendMessageVC::initWithKind(UserSignSendMessageVC::kPhoneRegistration),
                                       true);
    }
}

void UserLoginVC::forgetPasswordClicked() {
    auto reset = UserSignSendMessageVC::initWithKind(UserSignSendMessageVC::kPasswordReset);
    // Registration gets no delegate; only the reset has something to report, through
    // forgetPasswordSuccess.
    reset->setDelegate(std::static_pointer_cast<UserLoginVC>(shared_from_this()));
    if (auto navigation = navigationController()) navigation->pushViewController(reset, true);
}

void UserLoginVC::readServiceClauseClicked() { pushPrivacyPage(); }

void UserLoginVC::forgetPasswordSuccess(const std::string& phone) {
    phoneTF_->setText(phone);
}

// The login-way screen opens this page by name.
VYX_REGISTER_CLASS(UserLoginVC)

}  // namespace vyx
