/*
 * Supplies the placeholder's picture and title, and works out from the phone's shape how far to
 * shift them; nothing is stored, so each call asks for the shape again.
 */
#include "foundation/base/ListPlaceholder.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx::ListPlaceholder {

ui::ImagePtr image() { return ui::Image::named("empty1"); }

ui::AttributedString title(std::string_view text) {
    return ui::AttributedString(text, {.font = ui::Font::systemFont(14), .color = HexString::colorWithHexString("333333")});
}

double verticalOffset(double tabHeight) {
    const double barHeight = NotchedPhone::isNotchedPhone() ? 88 : 64;
    // Negative means up. With a tab bar of 39 on a notched phone: (88 + 34 + 39) / 2 = 80.5, so
    // -80.5.
    return -(barHeight + bottomInset() + tabHeight) / 2;
}

double bottomInset() { return NotchedPhone::isNotchedPhone() ? 34 : 0; }

}  // namespace vyx::ListPlaceholder
