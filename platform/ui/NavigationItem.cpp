/*
 * Each setter stores its value and then notifies the bar showing the item, if there is one; null
 * buttons are dropped from the lists on the way in.
 */
#include "platform/ui/NavigationItem.h"

namespace vyx::ui {
namespace navigation_item_cpp {

std::vector<BarButtonItemPtr> withoutNulls(std::vector<BarButtonItemPtr> items) {
    std::erase(items, nullptr);
    return items;
}

}  // namespace navigation_item_cpp

void NavigationItem::setTitle(const std::string& title) {
    title_ = title;
    changed();
}

void NavigationItem::setTitleView(ViewPtr view) {
    titleView_ = std::move(view);
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<BarButtonItemPtr> items) {
    leftItems_ = navigation_item_cpp::withoutNulls(std::move(items));
    changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItemPtr item) {
    // A null item becomes a list holding one null, which is then filtered to empty, so passing
    // null clears this side.
    setLeftBarButtonItems({std::move(item)});
}

void NavigationItem::setRightBarButtonItems(std::vector<BarButtonItemPtr> items) {
    rightItems_ = navigation_item_cpp::withoutNulls(std::move(items));
    changed();
}

void NavigationItem::setRightBarButtonItem(BarButtonItemPtr item) {
    setRightBarButtonItems({std::move(item)});
}

void NavigationItem::changed() {
    // Empty until a bar sets it, and calling an empty std::function throws.
    if (didChange_) didChange_();
}

}  // namespace vyx::ui
