#pragma once
// Navigation-bar items made of a button that runs a block with itself, the way every screen
// of the app builds its bar buttons.
//
//   navigationItem()->setRightBarButtonItem(BarButtonItems::initRightItemWithTitle(
//       "保存", HexString::colorWithHexString("#333333"), ui::Font::systemFont(15),
//       [weak](ui::Button&) { if (auto s = weak.lock()) s->save(); }));
//
// The item's view is the button (custom type, contents centred). A picture item's button
// is as large as its normal picture plus 20 across and 30 down; a text item's fits its
// title. The picture (or title) is moved 10 points toward the item's own edge of the bar.
// The block lives as long as the item; an item made without one does nothing on a tap.
//
// Threading: main thread only.

#include <functional>
#include <string>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx::BarButtonItems {

using Action = std::function<void(ui::Button& button)>;

enum class ItemDirection { Right = 0, Left = 1 };

ui::BarButtonItemPtr initRightItemWithImage(ui::ImagePtr image, ui::ImagePtr selectedImage, Action action);
ui::BarButtonItemPtr initLeftItemWithTitle(const std::string& title, const ui::Color& titleColor,
                                           const ui::Font& titleFont, Action action);
ui::BarButtonItemPtr initRightItemWithTitle(const std::string& title, const ui::Color& titleColor,
                                            const ui::Font& titleFont, Action action);

ui::BarButtonItemPtr initWithImage(ui::ImagePtr image, ui::ImagePtr selectedImage, ItemDirection direction,
                                   Action action);
ui::BarButtonItemPtr initWithTitle(const std::string& title, const ui::Color& titleColor, const ui::Font& titleFont,
                                   ItemDirection direction, Action action);

}  // namespace vyx::BarButtonItems
