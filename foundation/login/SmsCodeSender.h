#pragma once
// The road every "get code" button of the app follows: check the phone, let the user type
// the image code in the popup, ask the server for an SMS code, and then count the button
// down for 60 s before it can ask again. The SMS registration, password reset and phone
// binding pages share it.
//
//   SmsCodeSender::sendMessage(self, phoneTF, sendCodeBtn, 1);   // type 1 registration, 0 otherwise
//
// The countdown ticks at once and then every second: the button is disabled and deselected
// and reads "重新发送(60)" ... "重新发送(01)"; on the 60th second it reads "获取验证码" again
// and is enabled and selected exactly when the phone field then holds 11 characters. The
// countdown keeps its page alive until it ends, so a page popped meanwhile goes up to 60 s
// later.
//
// Threading: main thread only; the countdown is a timer on the main run loop, so tests drive
// it with the manual clock.

#include <memory>

#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"

namespace vyx::SmsCodeSender {

inline constexpr int kCountdownSeconds = 60;
inline constexpr int kPhoneLength = 11;

// The phone field holds exactly 11 characters (UTF-16 units, as the platform counts).
bool isPhoneComplete(const ui::TextField& phoneField);

// Asks for an SMS code of the kind `type` for the phone in the field; `page` is held until
// the countdown ends. A phone of other than 11 characters stops with a fail tip.
void sendMessage(const std::shared_ptr<core::Object>& page, const std::shared_ptr<ui::TextField>& phoneField,
                 const std::shared_ptr<ui::Button>& button, int type);

// The 60 s resend countdown on the button, judged at its end against the phone field.
void startSendTime(const std::shared_ptr<core::Object>& page, const std::shared_ptr<ui::TextField>& phoneField,
                   const std::shared_ptr<ui::Button>& button);

}  // namespace vyx::SmsCodeSender
