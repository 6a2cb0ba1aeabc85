#pragma once
// The names the current-user session shares with the rest of the app: the two notifications
// the session posts (object none, posted synchronously on the caller's thread, the main
// thread) and the user-defaults key of the anchor's saved beauty settings, which a logout
// removes.
//
//   center.addObserver(self, kUserLoginStateUpdateNTSNames, [weak](const core::Notification&) { ... });
//
// Owned by the session (UserInfo); observed by the app delegate (root screen), balance
// labels and the gift panel; the beauty key is written by the anchor's beauty panel.

namespace vyx {

// A login or a logout: the app delegate rebuilds the root screen.
inline constexpr const char* kUserLoginStateUpdateNTSNames = "kUserLoginStateUpdateNTSNames";
// The stored user record changed (balance, phone, WeChat name ...).
inline constexpr const char* kUserUpdateUserInformationNTSNames = "kUserUpdateUserInformationNTSNames";

// User-defaults key of the anchor's saved beauty settings.
inline constexpr const char* kSaveBeautyParamsKeys = "kSaveBeautyParamsKeys";

}  // namespace vyx
