/*
 * Supplies the picture by name and builds the styled title from fixed values at each call, keeping
 * no state of its own.
 */
#include "foundation/base/EmptyListPicture.h"

#include "foundation/helpers/HexString.h"

namespace vyx::EmptyListPicture {

ui::ImagePtr image() {
    return ui::Image::named("chanpin_kong_icon");
}

ui::AttributedString title() {
    return ui::AttributedString("暂无数据",
                                {.font = ui::Font::systemFont(15), .color = HexString::colorWithHexString("bfc7d3")});
}

}  // namespace vyx::EmptyListPicture
