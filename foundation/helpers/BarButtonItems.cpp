/*
 * Builds bar items whose custom view is a button. The left and right shorthands only fix the
 * direction and pass on to initWithImage or initWithTitle. These take a button already wired to
 * the block from buttonRunning, fill and size it, then shift its content through towardEdge.
 */
#include "foundation/helpers/BarButtonItems.h"

#include <memory>

namespace vyx::BarButtonItems {
namespace bar_button_items_cpp {

constexpr double kEdgeShift = 10;
constexpr double kExtraWidth = 20;
constexpr double kExtraHeight = 30;

// Toward the bar's edge on the item's side.
ui::EdgeInsets towardEdge(ItemDirection direction) {
    // The values run top, left, bottom, right. Only the content leans; the button's frame is left
    // as it is.
    return direction == ItemDirection::Left ? ui::EdgeInsets{0, -kEdgeShift, 0, 0}
                                            : ui::EdgeInsets{0, 0, 0, -kEdgeShift};
}

// A tap on the button runs the block with the button.
std::shared_ptr<ui::Button> buttonRunning(Action action) {
    auto button = ui::Button::create(ui::ButtonType::Custom);
    button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Center);
    button->setContentVerticalAlignment(ui::ContentVerticalAlignment::Center);
    // The handler hands the button over as the sender, so a block need not capture it; a shared
    // pointer to the button held inside its own handler would keep both alive. The cast holds
    // because the handler is attached to this button alone.
    button->addTarget(nullptr, [action = std::move(action)](ui::Control& sender) {
        // Calling an empty std::function throws, so an item made without a block must be caught
        // here.
        if (action) action(static_cast<ui::Button&>(sender));
    }, ui::ControlEvent::TouchUpInside);
    return button;
}

}  // namespace bar_button_items_cpp

ui::BarButtonItemPtr initRightItemWithImage(ui::ImagePtr image, ui::ImagePtr selectedImage, Action action) {
    return initWithImage(std::move(image), std::move(selectedImage), ItemDirection::Right, std::move(action));
}

ui::BarButtonItemPtr initLeftItemWithTitle(const std::string& title, const ui::Color& titleColor,
                                           const ui::Font& titleFont, Action action) {
    return initWithTitle(title, titleColor, titleFont, ItemDirection::Left, std::move(action));
}

ui::BarButtonItemPtr initRightItemWithTitle(const std::string& title, const ui::Color& titleColor,
                                            const ui::Font& titleFont, Action action) {
    return initWithTitle(title, titleColor, titleFont, ItemDirection::Right, std::move(action));
}

ui::BarButtonItemPtr initWithImage(ui::ImagePtr image, ui::ImagePtr selectedImage, ItemDirection direction,
                                   Action action) {
    auto button = bar_button_items_cpp::buttonRunning(std::move(action));
    // A missing picture counts as zero size, which leaves a button of 20 by 30. The selected
    // picture plays no part, so a larger one does not widen the button.
    const ui::Size pictureSize = image ? image->size() : ui::Size{};
    button->setImage(image, ui::ControlState::Normal);
    button->setImage(std::move(selectedImage), ui::ControlState::Selected);
    button->setFrame({0, 0, pictureSize.width + bar_button_items_cpp::kExtraWidth,
                      pictureSize.height + bar_button_items_cpp::kExtraHeight});
    button->setImageEdgeInsets(bar_button_items_cpp::towardEdge(direction));
    return ui::BarButtonItem::withCustomView(button);
}

ui::BarButtonItemPtr initWithTitle(const std::string& title, const ui::Color& titleColor, const ui::Font& titleFont,
                                   ItemDirection direction, Action action) {
    auto button = bar_button_items_cpp::buttonRunning(std::move(action));
    button->setTitle(title, ui::ControlState::Normal);
    button->setTitleColor(titleColor, ui::ControlState::Normal);
    button->setTitleFont(titleFont);
    // The fitted size depends on the title and the font, so both are set before this.
    button->sizeToFit();
    button->setTitleEdgeInsets(bar_button_items_cpp::towardEdge(direction));
    return ui::BarButtonItem::withCustomView(button);
}

}  // namespace vyx::BarButtonItems
