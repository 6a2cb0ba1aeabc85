#pragma once
// The me screen's menu: five sections of rows, each row a dictionary of six keys that the
// row cell shows and the row tap reads:
//   "tipicImageName" (icon), "tipicTitle", "grayText", "isBlance" (balance mark, boolean),
//   "pushVCClass" (a screen class name, or "CallPhone", "WEB_TG", "WEB_Kyv"), "tyrant" (up
//   to three ranking entries whose avatars the row shows).
//
//   core::Json menu = UserMenu::build(*UserInfo::sharedUserInfo());
//   menu[1][0]["grayText"] = balance;
//
// The promotion row ("我的推广") is there only when the record has a `tgurl`, the earnings row
// ("我的收益") only when it has a `shouyi`.
//
// Threading: pure functions.

#include <string>

#include "foundation/session/UserInfo.h"
#include "platform/core/Json.h"

namespace vyx::UserMenu {

inline constexpr int kRankSection = 0;
inline constexpr int kBalanceSection = 1;
inline constexpr int kAnchorSection = 3;

core::Json build(const UserInfo& user);
// The hotline row's grey text: "☏ " and the hotline as written in the settings.
std::string hotlineText();
// The digits of the hotline, for the "telprompt:" address.
std::string hotlineDigits(const std::string& hotline);

}  // namespace vyx::UserMenu
