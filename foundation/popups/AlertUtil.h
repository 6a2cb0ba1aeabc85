#pragma once
// The app's three alerts over the system alert controller: one button, two buttons, and a
// list of choices (as an alert or an action sheet). Every alert is presented animated.
//
//   AlertUtil::presentAlertViewWithTitle("提示", "确定退出登录吗？", "取消", "确定", true, nullptr,
//                                        [weak] { if (auto s = weak.lock()) s->logout(); });
//   AlertUtil::presentAlertWithTitle("", "", {"拍照上传", "从相册选择"}, ui::AlertControllerStyle::ActionSheet,
//                                    [](int index, const std::string& title) { ... });   // 0 is "取消"
//
// The one- and two-button alerts are presented on the key window's root screen, the list on
// the root screen of the app's main window. Like the system, an alert is not shown while
// that screen already presents another, nor while the key window has no root screen (a
// panel's window from PopupHelper is key). Each call answers the alert it made, so whoever
// asked can take it down again (while it is presented, presentingViewController is set).
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/AlertController.h"

namespace vyx::AlertUtil {

using Handler = std::function<void()>;
using ListHandler = std::function<void(int index, const std::string& title)>;

// One button in the cancel style; a tap runs the handler when there is one.
std::shared_ptr<ui::AlertController> presentAlertViewWithTitle(const std::string& title, const std::string& message,
                                                               const std::string& confirmTitle, Handler handler);

// The first button (cancel style when `distinct`, else default) runs `cancel`; the second
// (default style) runs `confirm`; either handler may be empty.
std::shared_ptr<ui::AlertController> presentAlertViewWithTitle(const std::string& title, const std::string& message,
                                                               const std::string& cancelTitle,
                                                               const std::string& defaultTitle, bool distinct,
                                                               Handler cancel, Handler confirm);

// "取消" first (cancel style), calling the handler with (0, "取消"); then one default button
// per title in order, calling it with (i + 1, title).
std::shared_ptr<ui::AlertController> presentAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::vector<std::string>& actionTitles,
                                                           ui::AlertControllerStyle preferredStyle,
                                                           ListHandler handler);

}  // namespace vyx::AlertUtil
