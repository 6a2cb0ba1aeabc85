/*
 * Builds three tappable rows and carries a WeChat binding through a chain of asynchronous replies.
 * A tap reaches actionClicked, which pushes a page or asks WeChat for authorization; the granted
 * code comes back through wechatLoginSuccessCode. From there each good reply starts the next
 * request: the token exchange, the user information, then the app server's binding call.
 * access_token_ and openid_ carry the first reply's values into the second request. The loading
 * indicator goes up when the code arrives and comes down in bindingFailed or at the successful
 * end.
 */
#include "usercenter/account/UserActionAccountSafeVC.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/SafeAccess.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/login/UserSignBandPhoneVC.h"
#include "foundation/login/WechatAuthorization.h"
#include "foundation/login/WechatOAuthClient.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/kits/WXApi.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionAccountSafeVC)

namespace user_action_account_safe_vc_cpp {

constexpr double kRowHeight = 50;
constexpr const char* kNotBoundText = "未绑定";

struct Row {
    int tag;
    const char* title;
};

// The order here is the order on the screen; the tag alone decides what a tap does.
const Row kRows[] = {{UserActionAccountSafeVC::kPhoneTag, "手机号"},
                     {UserActionAccountSafeVC::kWechatTag, "微信"},
                     {UserActionAccountSafeVC::kPasswordTag, "修改密码"}};

}  // namespace user_action_account_safe_vc_cpp

// shared_from_this() cannot be used inside a constructor, and a strong pointer kept in the
// object's own member would keep it alive forever, so the callback captures plain this.
UserActionAccountSafeVC::UserActionAccountSafeVC() {
    // The app delegate calls this while it holds the screen.
    wechatLoginSuccessCode = [this](const std::string& code) { onWechatLoginSuccessCode(code); };
}

void UserActionAccountSafeVC::initializeUserInterface() {
    using namespace user_action_account_safe_vc_cpp;
    view()->setBackgroundColor(HexString::colorWithHexString("f5f5f5"));
    const double width = view()->bounds().width();
    double y = 10;
    for (const auto& row : kRows) {
        auto button = ui::Button::create(ui::ButtonType::Custom, {0, y, width, kRowHeight});
        button->setTag(row.tag);
        button->setBackgroundColor(ui::Color::whiteColor());
        button->setTitle(row.title, ui::ControlState::Normal);
        button->setTitleColor(HexString::colorWithHexString("333333"), ui::ControlState::Normal);
        button->setTitleFont(ui::Font::systemFont(15));
        button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
        button->setContentEdgeInsets({0, 15, 0, 15});
        // The handler holds the screen weakly: buttons_ owns the buttons, so a strong capture
        // would close a cycle.
        button->addTarget(
            shared_from_this(),
            [weak = weakSelf<UserActionAccountSafeVC>()](ui::Control& sender) {
                if (auto self = weak.lock()) self->actionClicked(sender.tag());
            },
            ui::ControlEvent::TouchUpInside);
        // The password row has no value to show. The lines after the loop dereference both labels,
        // so kRows must keep a phone row and a WeChat row.
        if (row.tag != kPasswordTag) {
            // The label ends 15 pt from the right edge, matching the title's left inset: on a
            // width of 375 it runs from 160 to 360.
            auto value = ui::Label::create({width - 215, 0, 200, kRowHeight});
            value->setFont(ui::Font::systemFont(13));
            value->setTextColor(HexString::colorWithHexString("999999"));
            value->setTextAlignment(ui::TextAlignment::Right);
            value->setText(kNotBoundText);
            button->addSubview(value);
            (row.tag == kPhoneTag ? phoneLabel_ : wechatLabel_) = value;
        }
        view()->addSubview(button);
        buttons_.push_back(button);
        // The rows start at 10, 61 and 112; the grey background shows through the 1 pt gaps as
        // separators.
        y += kRowHeight + 1;
    }
    const auto user = UserInfo::sharedUserInfo();
    if (user->bindphone == "1") phoneLabel_->setText(user->mobile);
    if (user->bindwechat == "1") wechatLabel_->setText(StringHelpers::checkValidity(user->weixin_nickname));
}

// Null for an unknown tag, and for any tag before the interface is built.
std::shared_ptr<ui::Button> UserActionAccountSafeVC::button(int tag) const {
    for (const auto& button : buttons_) {
        if (button->tag() == tag) return button;
    }
    return nullptr;
}

void UserActionAccountSafeVC::actionClicked(int tag) {
    auto navigation = navigationController();
    const auto user = UserInfo::sharedUserInfo();
    if (tag == kPasswordTag) {
        auto reset = UserSignSendMessageVC::initWithKind(UserSignSendMessageVC::kPasswordReset);
        reset->setDelegate(std::static_pointer_cast<UserActionAccountSafeVC>(shared_from_this()));
        if (navigation) navigation->pushViewController(reset, true);
        return;
    }
    if (tag == kWechatTag) {
        // Tested before the installation check, so a user who is already bound gets no install
        // tip.
        if (user->bindwechat == "1") return;
        if (!kits::WXApi::isWXAppInstalled()) return HUDShow::showFailTipStr(kInstallWechatTip);
        return bandWechat();
    }
    if (user->bindphone == "1") return;
    if (navigation) navigation->pushViewController(UserSignBandPhoneVC::create(), true);
}

void UserActionAccountSafeVC::bandWechat() {
    WechatAuthorization::requestWithReceiver(std::static_pointer_cast<UserActionAccountSafeVC>(shared_from_this()));
}

// The common exit for a failed step. The user record needs no undoing, because it is written only
// after the server's status 1.
void UserActionAccountSafeVC::bindingFailed(const std::string& tip) {
    HUDShow::hideHUDQuery();
    HUDShow::showFailTipStr(tip);
}

void UserActionAccountSafeVC::onWechatLoginSuccessCode(const std::string& code) {
    HUDShow::showHUDQueryStr(kWechatBindingText);
    // The indicator blocks the screen until the last reply: hold it until then.
    auto self = std::static_pointer_cast<UserActionAccountSafeVC>(shared_from_this());
    WechatOAuthClient::requestAccessToken(code, [self](const WechatOAuthReply& reply) {
        if (!reply.arrived) return self->bindingFailed();
        self->access_token_ = core::json::textOrEmpty(reply.json, "access_token");
        self->openid_ = core::json::textOrEmpty(reply.json, "openid");
        // A reply can arrive and still be a refusal without a token. The missing fields then read
        // as empty text, and the binding stops here.
        if (self->access_token_.empty() || self->openid_.empty()) return self->bindingFailed();
        self->requestUserInfoByToken();
    });
}

// Needs access_token_ and openid_ already filled from the exchange.
void UserActionAccountSafeVC::requestUserInfoByToken() {
    auto self = std::static_pointer_cast<UserActionAccountSafeVC>(shared_from_this());
    WechatOAuthClient::requestUserInfo(access_token_, openid_, [self](const WechatOAuthReply& reply) {
        if (!reply.arrived) return self->bindingFailed();
        self->requestWechatLogin(reply.json);
    });
}

void UserActionAccountSafeVC::requestWechatLogin(const core::Json& wechatUserInfo) {
    // WeChat's fields go as they came, but never in place of the service or its type; the
    // client sets its own parameters over any of the same name.
    core::Json parameters = wechatUserInfo.is_object() ? wechatUserInfo : core::Json::object();
    // Assigned after the copy so that they win: a reply carrying "type" "1" still goes out with
    // "2".
    parameters["service"] = "App.User.Bindphone";
    parameters["type"] = "2";
    const std::string nickname = StringHelpers::checkValidity(SafeAccess::objectForKey(wechatUserInfo, "nickname"));
    auto self = std::static_pointer_cast<UserActionAccountSafeVC>(shared_from_this());
    // The login stamp is taken as the request leaves, so the record update is given the login that
    // asked, not whichever one is current when the reply comes.
    VyxHttpClient::sharedHttpClient().requestWithMethod(
        VyxHttpClient::kFormPost, parameters, false,
        [self, nickname, asked = UserInfo::currentLogin()](const HttpResponse& response) {
            if (response.status != 200) {
                return self->bindingFailed(response.message.empty() ? kWechatBindFailedTip : response.message);
            }
            // Read as an integer value: the server sends 1 as a number or as the text "1".
            if (core::text::integerFromJson(SafeAccess::objectForKey(response.response, "status")) != 1) {
                return self->bindingFailed();
            }
            HUDShow::hideHUDQuery();
            UserInfo::updateUserWechatNickName(asked, nickname);
            if (auto navigation = self->navigationController()) navigation->popViewControllerAnimated(true);
        });
}

}  // namespace vyx
