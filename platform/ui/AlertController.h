#pragma once
// The system's alert and action sheet: a title, a message and buttons (actions) with a
// style and a handler. A screen presents it (over full screen: the presenter stays on
// screen and gets no appearance calls). A tap on a button, or a test pressing it by title
// or index, closes the alert at once and then runs that action's handler, once; after
// that the alert takes no more presses.
//
//   auto alert = AlertController::create("网络连接失败", "检测到网络权限可能未开启...", AlertControllerStyle::Alert);
//   alert->addAction(AlertAction::create("取消", AlertActionStyle::Cancel, nullptr));
//   alert->addAction(AlertAction::create("设置", AlertActionStyle::Default, [](AlertAction&) { ... }));
//   root->presentViewController(alert, true);
//   alert->pressActionWithTitle("设置");            // a test, acting as the user
//
// An alert may also ask for text: addTextFieldWithConfigurationHandler adds a field under the
// message (plain keyboard) that the handler configures (a placeholder); a button's handler
// reads what the user typed through textFields(). Action sheets take no fields.
//
//   alert->addTextFieldWithConfigurationHandler([](TextField& f) { f.setPlaceholder("请输入对方的靓号"); });
//   alert->addAction(AlertAction::create("确定", AlertActionStyle::Default,
//                    [weak = std::weak_ptr(alert)](AlertAction&) { ... weak.lock()->textFields()[0]->text() ... }));
//
// Its view shows the title and message labels, the fields, and one button per action, in the
// order the actions were added (an action sheet's cancel button goes last), so screen dumps
// and taps see what a user would.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/ViewController.h"

namespace vyx::ui {

class Button;
class TextField;

// The platform's values: ActionSheet 0, Alert 1.
enum class AlertControllerStyle { ActionSheet, Alert };
enum class AlertActionStyle { Default, Cancel, Destructive };

class AlertAction : public core::Object {
public:
    using Handler = std::function<void(AlertAction& action)>;

    static std::shared_ptr<AlertAction> create(std::string title, AlertActionStyle style, Handler handler);
    AlertAction(std::string title, AlertActionStyle style, Handler handler);

    const std::string& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

private:
    friend class AlertController;
    std::string title_;
    AlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
};

using AlertActionPtr = std::shared_ptr<AlertAction>;

class AlertController : public ViewController {
public:
    static std::shared_ptr<AlertController> create(const std::string& title, const std::string& message,
                                                   AlertControllerStyle style);
    AlertController(const std::string& title, const std::string& message, AlertControllerStyle style);

    const std::string& message() const { return message_; }
    AlertControllerStyle preferredStyle() const { return style_; }
    void addAction(AlertActionPtr action);
    const std::vector<AlertActionPtr>& actions() const { return actions_; }

    // Adds a text field (nothing on an action sheet); `configure` may be empty.
    void addTextFieldWithConfigurationHandler(const std::function<void(TextField&)>& configure);
    const std::vector<std::shared_ptr<TextField>>& textFields() const { return textFields_; }

    // As the user: false when the alert is not presented, was already answered, or the
    // action is missing or disabled.
    bool pressActionWithTitle(const std::string& title);
    bool pressActionAtIndex(std::size_t index);  // in the order the actions were added

protected:
    void loadView() override;

private:
    bool press(const AlertActionPtr& action);
    std::shared_ptr<Button> makeButton(const AlertActionPtr& action);

    std::string message_;
    AlertControllerStyle style_;
    std::vector<AlertActionPtr> actions_;
    std::vector<std::shared_ptr<TextField>> textFields_;
    bool answered_ = false;
};

}  // namespace vyx::ui
