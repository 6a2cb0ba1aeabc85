/*
 * Builds bar items from a title, an image or a custom view, and runs their action. The three
 * factories share one constructor and leave the parts they don't use empty. Title attributes are
 * kept by control state and read back with a fallback to the normal state.
 */
#include "platform/ui/BarButtonItem.h"

namespace vyx::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::withTitle(std::string title, BarButtonItemStyle style, Action action) {
    return std::make_shared<BarButtonItem>(std::move(title), nullptr, nullptr, style, std::move(action));
}

std::shared_ptr<BarButtonItem> BarButtonItem::withImage(std::shared_ptr<Image> image, BarButtonItemStyle style,
                                                        Action action) {
    return std::make_shared<BarButtonItem>("", std::move(image), nullptr, style, std::move(action));
}

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(ViewPtr view) {
    // With no action stored, sendAction returns at once for such an item.
    return std::make_shared<BarButtonItem>("", nullptr, std::move(view), BarButtonItemStyle::Plain, nullptr);
}

BarButtonItem::BarButtonItem(std::string title, std::shared_ptr<Image> image, ViewPtr customView,
                             BarButtonItemStyle style, Action action)
    : title_(std::move(title)),
      image_(std::move(image)),
      customView_(std::move(customView)),
      style_(style),
      action_(std::move(action)) {}

void BarButtonItem::setTitleTextAttributes(const TextAttributes& attributes, ControlState state) {
    // Replaces what the state had before; nothing is merged.
    titleAttributes_[state] = attributes;
}

TextAttributes BarButtonItem::titleTextAttributes(ControlState state) const {
    if (auto found = titleAttributes_.find(state); found != titleAttributes_.end()) return found->second;
    if (auto normal = titleAttributes_.find(ControlState::Normal); normal != titleAttributes_.end())
        return normal->second;
    return {};
}

void BarButtonItem::sendAction() {
    // Calling an empty std::function would throw, so a missing action is caught here together with
    // the disabled state.
    if (!enabled_ || !action_) return;
    auto keep = self<BarButtonItem>();  // the action may drop the item from its bar
    auto action = action_;
    action(*this);
}

}  // namespace vyx::ui
