/*
 * Builds alerts with one button, two buttons or a list of choices, presents them with animation
 * and returns the controller. Callers' plain callbacks are wrapped into action handlers, so an
 * empty callback gives a button that does nothing further. The one- and two-button forms go on the
 * key window's root screen, the list form on the main window's.
 */
#include "foundation/popups/AlertUtil.h"

#include <memory>

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace vyx::AlertUtil {
namespace alert_util_cpp {

constexpr const char* kCancelTitle = "取消";

// Takes ownership of the callback, since the button may be pressed long after the presenting call
// has returned. An empty one is checked at press time.
ui::AlertAction::Handler runs(Handler handler) {
    return [handler = std::move(handler)](ui::AlertAction&) {
        if (handler) handler();
    };
}

std::shared_ptr<ui::AlertController> presentOn(const std::shared_ptr<ui::Window>& window,
                                               std::shared_ptr<ui::AlertController> alert) {
    // Without a window or root screen nothing is shown, yet the alert is still returned, so a
    // non-null result does not prove that it is visible.
    if (window && window->rootViewController()) window->rootViewController()->presentViewController(alert, true);
    return alert;
}

}  // namespace alert_util_cpp

std::shared_ptr<ui::AlertController> presentAlertViewWithTitle(const std::string& title, const std::string& message,
                                                               const std::string& confirmTitle, Handler handler) {
    auto alert = ui::AlertController::create(title, message, ui::AlertControllerStyle::Alert);
    // The only button carries the cancel style, although its handler is the confirmation.
    alert->addAction(
        ui::AlertAction::create(confirmTitle, ui::AlertActionStyle::Cancel, alert_util_cpp::runs(std::move(handler))));
    return alert_util_cpp::presentOn(ui::Application::sharedApplication().keyWindow(), alert);
}

std::shared_ptr<ui::AlertController> presentAlertViewWithTitle(const std::string& title, const std::string& message,
                                                               const std::string& cancelTitle,
                                                               const std::string& defaultTitle, bool distinct,
                                                               Handler cancel, Handler confirm) {
    auto alert = ui::AlertController::create(title, message, ui::AlertControllerStyle::Alert);
    // distinct affects only the first button's style; the handlers and the order stay the same.
    alert->addAction(ui::AlertAction::create(cancelTitle,
                                             distinct ? ui::AlertActionStyle::Cancel : ui::AlertActionStyle::Default,
                                             alert_util_cpp::runs(std::move(cancel))));
    alert->addAction(
        ui::AlertAction::create(defaultTitle, ui::AlertActionStyle::Default, alert_util_cpp::runs(std::move(confirm))));
    return alert_util_cpp::presentOn(ui::Application::sharedApplication().keyWindow(), alert);
}

std::shared_ptr<ui::AlertController> presentAlertWithTitle(const std::string& title, const std::string& message,
                                                           const std::vector<std::string>& actionTitles,
                                                           ui::AlertControllerStyle preferredStyle,
                                                           ListHandler handler) {
    auto alert = ui::AlertController::create(title, message, preferredStyle);
    // One shared handler serves every button, so the callable is not copied per action and any
    // state it keeps is common to them all.
    auto shared = std::make_shared<ListHandler>(std::move(handler));
    auto choice = [shared](int index, std::string text) {
        // Index and text are stored by value, because the caller's list of titles may be gone when
        // a button is pressed.
        return [shared, index, text = std::move(text)](ui::AlertAction&) {
            if (*shared) (*shared)(index, text);
        };
    };
    alert->addAction(ui::AlertAction::create(alert_util_cpp::kCancelTitle, ui::AlertActionStyle::Cancel,
                                             choice(0, alert_util_cpp::kCancelTitle)));
    for (std::size_t i = 0; i < actionTitles.size(); ++i) {
        // Index 0 belongs to cancel, so titles count from 1: for {"A", "B"}, pressing "B" calls
        // the handler with 2 and "B".
        alert->addAction(ui::AlertAction::create(actionTitles[i], ui::AlertActionStyle::Default,
                                                 choice(static_cast<int>(i) + 1, actionTitles[i])));
    }
    return alert_util_cpp::presentOn(ui::Application::sharedApplication().mainWindow(), alert);
}

}  // namespace vyx::AlertUtil
