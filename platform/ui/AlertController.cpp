/*
 * Collects actions and text fields, lays them out as one box over a dimmed screen, and turns a
 * press into a dismissal followed by the action's handler. Button taps, presses by title and
 * presses by index all end in press(), where answered_ lets a single one through. Actions and
 * fields have to be added before the view loads, because loadView() builds the box from the lists
 * as they stand when it runs.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"

namespace vyx::ui {
namespace alert_controller_cpp {

constexpr double kAlertWidth = 270;
constexpr double kSheetMargin = 10;
constexpr double kTextInset = 16;
constexpr double kButtonHeight = 44;
constexpr double kFieldHeight = 28;

}  // namespace alert_controller_cpp

std::shared_ptr<AlertAction> AlertAction::create(std::string title, AlertActionStyle style, Handler handler) {
    return std::make_shared<AlertAction>(std::move(title), style, std::move(handler));
}

AlertAction::AlertAction(std::string title, AlertActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

std::shared_ptr<AlertController> AlertController::create(const std::string& title, const std::string& message,
                                                         AlertControllerStyle style) {
    return std::make_shared<AlertController>(title, message, style);
}

AlertController::AlertController(const std::string& title, const std::string& message, AlertControllerStyle style)
    : message_(message), style_(style) {
    setTitle(title);
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
}

void AlertController::addAction(AlertActionPtr action) {
    if (action) actions_.push_back(std::move(action));
}

void AlertController::addTextFieldWithConfigurationHandler(const std::function<void(TextField&)>& configure) {
    if (style_ == AlertControllerStyle::ActionSheet) return;
    auto field = TextField::create();
    field->setKeyboardType(KeyboardType::Default);
    field->setFont(Font::systemFont(13));
    field->layer()->setBorderWidth(0.5);
    field->layer()->setBorderColor(Color::white(0.8));
    // Runs after the defaults above, so the caller can override the keyboard, font or border.
    if (configure) configure(*field);
    textFields_.push_back(std::move(field));
}

bool AlertController::pressActionWithTitle(const std::string& title) {
    // With duplicate titles the first one added wins; if that one is disabled, the press fails
    // even when a later one is enabled.
    auto found = std::find_if(actions_.begin(), actions_.end(), [&](const auto& a) { return a->title() == title; });
    return found != actions_.end() && press(*found);
}

bool AlertController::pressActionAtIndex(std::size_t index) {
    return index < actions_.size() && press(actions_[index]);
}

bool AlertController::press(const AlertActionPtr& action) {
    // A refused press leaves answered_ unset, so the alert can still be answered afterwards.
    if (answered_ || !action->isEnabled() || !presentingViewController()) return false;
    // Set before the dismissal and the handler, so a press made from inside the handler is
    // refused.
    answered_ = true;
    // Dismissal can drop the last outside reference to this alert. This one keeps it, and the
    // actions_ element that `action` may refer to, alive until the handler returns.
    auto keep = self<AlertController>();
    // Closing comes before the handler so that the handler finds the presenter free to present
    // something else.
    dismissViewController(false);
    if (action->handler_) action->handler_(*action);
    return true;
}

std::shared_ptr<Button> AlertController::makeButton(const AlertActionPtr& action) {
    auto button = Button::create(ButtonType::System);
    button->setTitle(action->title(), ControlState::Normal);
    button->setTitleFont(action->style() == AlertActionStyle::Cancel ? Font::boldSystemFont(17) : Font::systemFont(17));
    if (action->style() == AlertActionStyle::Destructive)
        button->setTitleColor(Color::rgba(1, 0.23, 0.19), ControlState::Normal);
    button->setEnabled(action->isEnabled());
    // The alert owns its view, the view holds the button and the button holds this callback, so a
    // strong capture of the alert would be a cycle that never frees.
    std::weak_ptr<AlertController> weak = weakSelf<AlertController>();
    std::weak_ptr<AlertAction> weakAction = action;
    button->addTarget(
        action,
        [weak, weakAction](Control&) {
            auto alert = weak.lock();
            auto pressed = weakAction.lock();
            if (alert && pressed) alert->press(pressed);
        },
        ControlEvent::TouchUpInside);
    return button;
}

void AlertController::loadView() {
    using namespace alert_controller_cpp;
    Rect screen = Screen::mainScreen().bounds();
    auto dim = View::create(screen);
    dim->setBackgroundColor(Color::black().withAlpha(0.4));

    bool sheet = style_ == AlertControllerStyle::ActionSheet;
    // On a screen 375 wide a sheet is 375 - 2 * 10 = 355 wide, while an alert stays at 270.
    double boxWidth = sheet ? screen.width() - 2 * kSheetMargin : kAlertWidth;
    auto box = View::create({0, 0, boxWidth, 0});
    box->setBackgroundColor(Color::whiteColor());
    box->layer()->setCornerRadius(13);

    // The top edge of the next row inside the box; after the last button it is the height of the
    // box.
    double y = kTextInset;
    auto addText = [&](const std::string& text, const Font& font) {
        if (text.empty()) return;
        auto label = Label::create();
        label->setFont(font);
        label->setNumberOfLines(0);
        label->setTextAlignment(TextAlignment::Center);
        label->setText(text);
        // In an alert the text gets 270 - 2 * 16 = 238 of width, and the fitted height decides
        // where the next row starts.
        Size fits = label->sizeThatFits({boxWidth - 2 * kTextInset, 0});
        label->setFrame({kTextInset, y, boxWidth - 2 * kTextInset, fits.height});
        box->addSubview(label);
        y += fits.height + 8;
    };
    addText(title(), Font::boldSystemFont(17));
    addText(message_, Font::systemFont(13));
    for (const auto& field : textFields_) {
        field->setFrame({kTextInset, y, boxWidth - 2 * kTextInset, kFieldHeight});
        box->addSubview(field);
        y += kFieldHeight + 8;
    }

    // Sorted as a copy, since pressActionAtIndex() counts in the order of actions_.
    auto ordered = actions_;
    if (sheet) {
        // Stable, so the other buttons keep their order: Cancel, A, B becomes A, B, Cancel.
        std::stable_partition(ordered.begin(), ordered.end(),
                              [](const auto& a) { return a->style() != AlertActionStyle::Cancel; });
    }
    y += 8;
    for (const auto& action : ordered) {
        auto button = makeButton(action);
        button->setFrame({0, y, boxWidth, kButtonHeight});
        box->addSubview(button);
        y += kButtonHeight;
    }
    // Two buttons and no text give y = 16 + 8 + 2 * 44 = 112. On a screen 667 high an alert then
    // starts at (667 - 112) / 2 = 277.5 and a sheet at 667 - 10 - 112 = 545.
    double boxY = sheet ? screen.height() - kSheetMargin - y : (screen.height() - y) / 2;
    box->setFrame({(screen.width() - boxWidth) / 2, boxY, boxWidth, y});
    dim->addSubview(box);
    setView(dim);
}

}  // namespace vyx::ui
