/*
 * Leads from a tap on the code button to its countdown through a chain of callbacks: the popup's
 * confirm sends the request, and a reply with status 200 starts the timer. Until that reply the
 * page is held only weakly by the callbacks, so a page that has gone by then gets neither tip nor
 * countdown. The field and the button are held strongly all along, because the callbacks read and
 * change them.
 */
#include "foundation/login/SmsCodeSender.h"

#include <cstdio>

#include "foundation/helpers/HUDShow.h"
#include "foundation/login/ImageCodeView.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"

namespace vyx::SmsCodeSender {

namespace sms_code_sender_cpp {

constexpr double kTickSeconds = 1.0;

void showIdle(ui::Button& button, bool phoneComplete) {
    button.setTitleFont(ui::Font::systemFont(15));
    button.setTitle("获取验证码", ui::ControlState::Normal);
    button.setEnabled(phoneComplete);
    button.setSelected(phoneComplete);
}

// Pads to two digits, so 9 reads "09" and the title keeps its length to the end.
void showCounting(ui::Button& button, int seconds) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.2d", seconds);
    button.setEnabled(false);
    button.setSelected(false);
    button.setTitleFont(ui::Font::systemFont(15));
    button.setTitle("重新发送(" + std::string(digits) + ")", ui::ControlState::Normal);
}

}  // namespace sms_code_sender_cpp

bool isPhoneComplete(const ui::TextField& phoneField) {
    return core::text::utf16Length(phoneField.text()) == static_cast<std::size_t>(kPhoneLength);
}

void sendMessage(const std::shared_ptr<core::Object>& page, const std::shared_ptr<ui::TextField>& phoneField,
                 const std::shared_ptr<ui::Button>& button, int type) {
    if (!isPhoneComplete(*phoneField)) {
        HUDShow::showFailTipStr("请输入正确的手机号码");
        return;
    }
    std::weak_ptr<core::Object> weakPage = page;
    ImageCodeView::create()->showCodeViewWithPhone(
        phoneField->text(), [weakPage, phoneField, button, type](const std::string& imageCode) {
            // The popup can outlast the page; a code confirmed after that sends nothing.
            if (weakPage.expired()) return;
            core::Json parameters = {{"service", "App.Login.Smssend"},
                                     {"imgcode", imageCode},
                                     {"phone", phoneField->text()},
                                     {"type", type}};
            VyxHttpClient::sharedHttpClient().requestWithMethod(
                VyxHttpClient::kFormPost, parameters, true,
                [weakPage, phoneField, button](const HttpResponse& response) {
                    // Locked again because the page may go while the request runs; the lock also
                    // yields the strong pointer startSendTime needs.
                    auto page = weakPage.lock();
                    if (!page) return;
                    // A refusal leaves the button as it is, so the user can ask again at once.
                    if (response.status != 200) {
                        HUDShow::showHudTipStr(response.message);
                        return;
                    }
                    HUDShow::showHudTipStr("短信发送成功");
                    startSendTime(page, phoneField, button);
                });
        });
}

void startSendTime(const std::shared_ptr<core::Object>& page, const std::shared_ptr<ui::TextField>& phoneField,
                   const std::shared_ptr<ui::Button>& button) {
    using namespace sms_code_sender_cpp;
    // The countdown holds the page (and so its views) until it ends.
    auto remaining = std::make_shared<int>(kCountdownSeconds);
    // Shows the number, then lowers it: the first tick shows 60 and leaves 59, the 60th shows 01
    // and leaves 0, and the 61st, 60 s after the first, finds 0 and ends the countdown. The count
    // sits behind a pointer because the closure's own captures are const.
    auto tick = [page, phoneField, button, remaining](core::Timer& timer) {
        if (*remaining <= 0) {
            timer.invalidate();
            showIdle(*button, isPhoneComplete(*phoneField));
            return;
        }
        showCounting(*button, *remaining);
        --*remaining;
    };
    auto timer = core::Timer::scheduled(kTickSeconds, true, tick);
    timer->fire();  // the first tick comes at once
}

}  // namespace vyx::SmsCodeSender
