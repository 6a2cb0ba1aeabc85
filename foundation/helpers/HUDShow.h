#pragma once
// The app's transient messages, callable from anywhere: the 1-second text tip, the tip with
// a picture (the failure tip), and the blocking loading indicator the server client shows
// while a request runs. All are progress HUDs (kits::ProgressHUD) in the app's main window,
// except a text tip given a view of its own: panels shown by PopupHelper pass themselves, so
// the tip shows above the dimmed screen.
//
//   HUDShow::showHudTipStr(SafeAccess::objectForKey(reply, "msg"));   // null or "" shows nothing
//   HUDShow::showHUDQueryStr();                                       // blocks the screen ...
//   HUDShow::hideHUDQuery();                                          // ... until this
//
// Tips let touches through to the screen below and hide themselves, animated, 1 s after
// they are shown; the loading indicator (tag 100001) stops every touch on the window and
// stays until hideHUDQuery removes it.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/ui/View.h"

namespace vyx::HUDShow {

inline constexpr int kHUDQueryTag = 100001;
inline constexpr double kTipDuration = 1.0;

// In the app's main window.
void showHudTipStr(const core::Json& text);
// A text (a number shows as its text) in the view; nothing for null, "" or a list or dictionary.
void showHudTipStr(const core::Json& text, const std::shared_ptr<ui::View>& view);

// The picture "fail_default" with the text.
void showFailTipStr(const std::string& text);
// The named picture above the text in the main window; an empty text still shows the picture.
void showTipStr(const std::string& text, const std::string& imageName);

// A spinner over the main window with the text (or none) beneath it; nullptr without a window.
std::shared_ptr<kits::ProgressHUD> showHUDQueryStr(const std::string& text = "");
// Removes, at once, every loading indicator from the main window; answers how many.
int hideHUDQuery();

}  // namespace vyx::HUDShow
