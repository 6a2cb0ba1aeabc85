/*
 * Builds the placeholder's picture and title and works out its shift from fixed bar and safe-area
 * heights.
 */
#include "home/tabs/HomeTabPlaceholder.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx::HomeTabPlaceholder {

ui::ImagePtr image() { return ui::Image::named("empty1"); }

ui::AttributedString title(std::string_view text) {
    return ui::AttributedString(text, {.font = ui::Font::systemFont(14), .color = HexString::colorWithHexString("333333")});
}

double verticalOffset() {
    // Notched: -(88 + 34) / 2 = -61; otherwise -(64 + 0) / 2 = -32.
    const double barHeight = NotchedPhone::isNotchedPhone() ? 88 : 64;
    return -(barHeight + bottomInset()) / 2;
}

double bottomInset() { return NotchedPhone::isNotchedPhone() ? 34 : 0; }

}  // namespace vyx::HomeTabPlaceholder
