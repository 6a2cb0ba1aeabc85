/*
 * Collects a person's details, an SMS code and two identity card photos, and sends them as one
 * application. Both buttons go through checkForm, which asks for the code and photos only on
 * submission. submitClicked then has the photos read asynchronously, sendApplication posts them
 * with the fields, and applicationAnswered handles the reply. submitting_ spans that whole path
 * and blocks a second submission until the photos prove unreadable or the reply comes.
 * photoContents_ holds the picker's current choice and feeds both the check and the upload.
 */
#include "usercenter/account/UserActionAnchorAuth.h"

#include <utility>

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/login/SmsCodeSender.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionAnchorAuth)

namespace user_action_anchor_auth_cpp {

constexpr double kMargin = 15;
constexpr double kRowHeight = 50;
constexpr double kTitleWidth = 90;
constexpr double kCodeButtonWidth = 100;
// Limits the picker and sets what checkForm demands, so the form cannot ask for more photos than
// can be chosen.
constexpr int kPhotoCount = 2;
// The code button's resting title: any other means its countdown runs.
constexpr const char* kGetCodeTitle = "获取验证码";

// Adds a title, a field and a hairline to the parent, which keeps them; the caller gets just the
// field, to read its text later.
std::shared_ptr<ui::TextField> addRow(ui::View& parent, double y, const char* title, const char* placeholder,
                                      double fieldWidth, ui::KeyboardType keyboard) {
    auto label = ui::Label::create({kMargin, y, kTitleWidth, kRowHeight});
    label->setText(title);
    label->setFont(ui::Font::systemFont(15));
    label->setTextColor(HexString::colorWithHexString("333333"));
    parent.addSubview(label);
    auto field = ui::TextField::create({kMargin + kTitleWidth, y, fieldWidth, kRowHeight});
    field->setPlaceholder(placeholder);
    field->setFont(ui::Font::systemFont(15));
    field->setTextColor(HexString::colorWithHexString("333333"));
    field->setKeyboardType(keyboard);
    parent.addSubview(field);
    // The hairline takes the row's last half point: with y at 10 it lies at 59.5, and the next row
    // starts at 60.
    auto line = ui::View::create({kMargin, y + kRowHeight - 0.5, parent.bounds().width() - 2 * kMargin, 0.5});
    line->setBackgroundColor(HexString::colorWithHexString("eeeeee"));
    parent.addSubview(line);
    return field;
}

}  // namespace user_action_anchor_auth_cpp

void UserActionAnchorAuth::initializeUserInterface() {
    view()->setBackgroundColor(ui::Color::whiteColor());
    buildFields();
    // Registered after buildFields, because the handler uses phoneTF_ and getCodeBtn_. It holds
    // the form weakly, so the observer does not keep a closed form alive.
    core::NotificationCenter::defaultCenter().addObserver(
        shared_from_this(), ui::kTextFieldTextDidChangeNotification,
        [weak = weakSelf<UserActionAnchorAuth>()](const core::Notification& notification) {
            if (auto self = weak.lock()) self->changePhoneCount(notification);
        });
}

void UserActionAnchorAuth::buildFields() {
    using namespace user_action_anchor_auth_cpp;
    const double width = view()->bounds().width();
    // On a width of 375 this gives 375 - 30 - 90 = 255.
    const double fieldWidth = width - 2 * kMargin - kTitleWidth;
    auto& parent = *view();
    nameTF_ = addRow(parent, 10, "真实姓名", "请输入真实姓名", fieldWidth, ui::KeyboardType::Default);
    nameNumTF_ = addRow(parent, 10 + kRowHeight, "身份证号", "请输入身份证号码", fieldWidth, ui::KeyboardType::Default);
    zfbNumTF_ = addRow(parent, 10 + 2 * kRowHeight, "支付宝账号", "请输入支付宝账号", fieldWidth,
                       ui::KeyboardType::Default);
    // Shorter by the code button's width. On a width of 375 the field runs from 105 to 260,
    // exactly where the button begins.
    phoneTF_ = addRow(parent, 10 + 3 * kRowHeight, "手机号码", "请输入手机号码", fieldWidth - kCodeButtonWidth,
                      ui::KeyboardType::NumberPad);
    codeTF_ = addRow(parent, 10 + 4 * kRowHeight, "验证码", "请输入验证码", fieldWidth, ui::KeyboardType::NumberPad);

    // The phone row spans 160 to 210, so a 30 pt button starting at 170 sits in its middle.
    getCodeBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                     {width - kMargin - kCodeButtonWidth, 10 + 3 * kRowHeight + 10, kCodeButtonWidth, 30});
    getCodeBtn_->setTitleFont(ui::Font::systemFont(15));
    getCodeBtn_->setTitle(kGetCodeTitle, ui::ControlState::Normal);
    getCodeBtn_->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
    // The selected colour marks a complete phone number; changePhoneCount switches the button to
    // it.
    getCodeBtn_->setTitleColor(HexString::colorWithHexString("FF5A5F"), ui::ControlState::Selected);
    getCodeBtn_->addTarget(
        shared_from_this(),
        [weak = weakSelf<UserActionAnchorAuth>()](ui::Control&) {
            if (auto self = weak.lock()) self->sendCodeClicked();
        },
        ui::ControlEvent::TouchUpInside);
    view()->addSubview(getCodeBtn_);
    // The fifth row ends at 260, so the photo part begins at 270.
    buildPhotos(10 + 5 * kRowHeight + 10);
}

void UserActionAnchorAuth::buildPhotos(double top) {
    using namespace user_action_anchor_auth_cpp;
    const double width = view()->bounds().width();
    auto title = ui::Label::create({kMargin, top, width - 2 * kMargin, 30});
    title->setText("上传身份证正反面照片");
    title->setFont(ui::Font::systemFont(15));
    title->setTextColor(HexString::colorWithHexString("333333"));
    view()->addSubview(title);

    kits::AssetPickerSettings settings;
    settings.columnNumber = 3;
    settings.itemMargin = 15;
    settings.maxImagesCount = kPhotoCount;
    settings.maxCount = kPhotoCount;
    // No videos: the upload and the form's check deal in photos alone.
    settings.maxVideoCount = 0;
    settings.addImageName = "create_new_update";
    selectPhotoView_ = kits::AssetPickerView::create({kMargin, title->frame().maxY() + 10, width - 2 * kMargin, 0},
                                                     settings);
    selectPhotoView_->setPresenter(weakSelf<UserActionAnchorAuth>());
    // The list is replaced as a whole with each reported choice, so checkForm and submitClicked
    // work from the latest one.
    selectPhotoView_->setOnChoiceChanged([weak = weakSelf<UserActionAnchorAuth>()](const auto& photos, const auto&) {
        if (auto self = weak.lock()) self->photoContents_ = photos;
    });
    view()->addSubview(selectPhotoView_);

    // Two photos fill the grid's one row, so the button below never has to move.
    const double buttonWidth = ui::Screen::mainScreen().bounds().width() - 120;
    // On a 375 pt screen the button is 255 wide and, with a view of the same width, starts at 60.
    submitBtn_ = ui::Button::create(ui::ButtonType::Custom,
                                    {(width - buttonWidth) / 2, selectPhotoView_->frame().maxY() + 30, buttonWidth, 50});
    submitBtn_->setTitle("提交", ui::ControlState::Normal);
    submitBtn_->setTitleColor(ui::Color::whiteColor(), ui::ControlState::Normal);
    submitBtn_->setTitleFont(ui::Font::systemFont(16));
    submitBtn_->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({buttonWidth, 50})));
    submitBtn_->addTarget(
        shared_from_this(),
        [weak = weakSelf<UserActionAnchorAuth>()](ui::Control&) {
            if (auto self = weak.lock()) self->submitClicked();
        },
        ui::ControlEvent::TouchUpInside);
    view()->addSubview(submitBtn_);
    // A radius of 25 is half the button's height, which makes its ends round.
    Corners::cutCornerWithRadius(submitBtn_, 25, HexString::colorWithHexString("f5f5f5"));
}

void UserActionAnchorAuth::changePhoneCount(const core::Notification& notification) {
    using namespace user_action_anchor_auth_cpp;
    // The observer hears about other text fields too, and only edits of the phone number matter
    // here.
    if (notification.object != phoneTF_) return;
    // Length and cut both count UTF-16 units, so the two agree on where the number ends.
    const auto length = core::text::utf16Length(phoneTF_->text());
    if (length < static_cast<std::size_t>(SmsCodeSender::kPhoneLength)) return;
    // Typing or pasting can overshoot. The surplus is cut from the end, so a number three units
    // too long loses its last three.
    if (length > static_cast<std::size_t>(SmsCodeSender::kPhoneLength)) {
        phoneTF_->setText(core::text::utf16Substring(phoneTF_->text(), 0, SmsCodeSender::kPhoneLength));
    }
    getCodeBtn_->setSelected(true);
    // A countdown that ended while the number was short left the button disabled.
    if (getCodeBtn_->titleForState(ui::ControlState::Normal) == kGetCodeTitle) getCodeBtn_->setEnabled(true);
}

// Shows a tip for the first failed check only, and returns whether the form may go on.
bool UserActionAnchorAuth::checkForm(bool submitting) const {
    struct Check {
        bool failed;
        const char* tip;
    };
    // The order of the table is the order of the tips: with both the name and the phone missing,
    // the user is told about the name first. The last two entries cannot fail while submitting is
    // false, since a user asking for a code does not have one yet.
    const Check checks[] = {
        {nameTF_->text().empty(), "请输入真实姓名"},
        {!SmsCodeSender::isPhoneComplete(*phoneTF_), "请输入正确手机号码"},
        {zfbNumTF_->text().empty(), "请输入支付宝账号"},
        {nameNumTF_->text().empty(), "请输入真实身份证号码"},
        {submitting && codeTF_->text().empty(), "请输入验证码"},
        {submitting && photoContents_.size() < user_action_anchor_auth_cpp::kPhotoCount, "请选择上传身份证照片"},
    };
    for (const auto& check : checks) {
        if (!check.failed) continue;
        HUDShow::showHudTipStr(check.tip);
        return false;
    }
    return true;
}

void UserActionAnchorAuth::sendCodeClicked() {
    // A code is sent only once the name, phone, payment account and ID number pass, so an
    // incomplete form costs no message.
    if (!checkForm(false)) return;
    SmsCodeSender::sendMessage(shared_from_this(), phoneTF_, getCodeBtn_, 0);
}

void UserActionAnchorAuth::submitClicked() {
    view()->endEditing(true);
    // One application per intent: the photos are read before the loading indicator covers
    // the button, so a second tap could otherwise send the form twice.
    if (submitting_ || !checkForm(true)) return;
    // Set after the check, so a rejected form can be submitted again at once. Each way out of the
    // path has to clear it, or the button would stay dead.
    submitting_ = true;
    // A copy, so the reading and the expected count rest on the same choice even if the picker's
    // changes meanwhile.
    const auto photos = photoContents_;
    // The form stays alive until its application is answered.
    kits::AssetPickerView::requestImageData(
        photos, [self = std::static_pointer_cast<UserActionAnchorAuth>(shared_from_this()),
                 count = photos.size()](std::vector<std::string> data) {
            // All or nothing: if two photos were chosen and one could be read, nothing is sent,
            // and the cleared flag lets the user choose again.
            if (data.size() != count) {
                self->submitting_ = false;
                HUDShow::showFailTipStr("身份证照片无法读取,请重新选择");
                return;
            }
            self->sendApplication(std::move(data));
        });
}

void UserActionAnchorAuth::sendApplication(std::vector<std::string> photoData) {
    MultipartFiles files;
    // Names and contents are matched by position, so both grow together: the first photo goes out
    // as "sfz1", the second as "sfz2".
    for (std::size_t k = 0; k < photoData.size(); ++k) {
        files.names.push_back("sfz" + std::to_string(k + 1));
        files.contents.emplace_back(std::move(photoData[k]));
    }
    const core::Json parameters = {{"service", "App.User.Anchor"},     {"truename", nameTF_->text()},
                                   {"phone", phoneTF_->text()},         {"zfbaccount", zfbNumTF_->text()},
                                   {"idcard", nameNumTF_->text()},      {"yzm", codeTF_->text()}};
    // The reply handler owns the form, so it can still be answered after the user has left the
    // screen.
    auto self = std::static_pointer_cast<UserActionAnchorAuth>(shared_from_this());
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kMultipartPost, parameters, std::move(files), true,
        [self, asked = UserInfo::currentLogin()](const HttpResponse& response) { self->applicationAnswered(asked, response); });
}

// The server refuses an application in the reply's data, and says why there; without a
// reason the reply's own message shows.
void UserActionAnchorAuth::applicationAnswered(const UserInfo::LoginStamp& asked, const HttpResponse& response) {
    // Cleared before the outcome is known, so a refused application can be corrected and sent
    // again.
    submitting_ = false;
    // The lambda captures by reference, so it relies on being called before this method returns;
    // it must not be stored for later.
    HttpList::answerReply(response, [&](bool accepted, const std::string& reason) {
        if (!accepted) return HUDShow::showHudTipStr(reason.empty() ? response.message : reason);
        // Uses the stamp taken when the request was sent, so the new state is recorded for the
        // login that applied.
        UserInfo::updateUserApplySign(asked, 2);
        AlertUtil::presentAlertViewWithTitle("", kAnchorAuthSubmittedText, "确定", nullptr);
        // Without a navigation controller there is nothing to pop, and the record and the alert
        // are still done.
        if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
    });
}

}  // namespace vyx
