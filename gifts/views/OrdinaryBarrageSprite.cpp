/*
 * Places an ordinary barrage line on the screen and sets the path it walks. The constructor ties
 * the sprite to its view class. originInBounds then reads the line's data, turns its height share
 * into a y and sets the end point from the measured text. The static helpers also serve
 * OrdinaryBarrageView, so both work from the same text and width.
 */
#include "gifts/views/OrdinaryBarrageSprite.h"

#include <algorithm>

#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(OrdinaryBarrageSprite)

namespace ordinary_barrage_sprite_cpp {

constexpr double kStartOfWidth = 0.9;
constexpr double kMinHeightShare = 0.1;
constexpr double kMaxHeightShare = 0.9;
constexpr double kLift = 24;
// Equals the view's kHeight plus twice its kTextPadding, 24 + 2 * 10, and has to change with them.
constexpr double kPillExtra = 44;  // avatar and padding around the text
constexpr double kTextHeight = 30;

}  // namespace ordinary_barrage_sprite_cpp

OrdinaryBarrageSprite::OrdinaryBarrageSprite() {
    setTrackNumber(2);
    // Must match the name registered in OrdinaryBarrageView.cpp; as a plain string it is not
    // checked at compile time.
    setViewClassName("OrdinaryBarrageView");
}

const core::Json& OrdinaryBarrageSprite::lineOf(const core::Json& params) {
    // Static because the function returns a reference. When the data is found, the reference
    // points into params and lives only as long as they do.
    static const core::Json none = core::Json::object();
    const auto found = params.find("otherParams");
    return found != params.end() && found->is_object() ? *found : none;
}

std::string OrdinaryBarrageSprite::lineText(const core::Json& line) {
    const std::string sent = core::json::textOrEmpty(line, "sendmsg");
    return StringHelpers::decodeUTF_8(sent).value_or(sent);
}

// Measures the decoded text: "a%20b" counts as three characters, not five.
double OrdinaryBarrageSprite::lineTextWidth(const core::Json& line) {
    return StringHelpers::calculateTextWidthWithFont(lineText(line), ui::Font::systemFont(15, ui::FontWeight::Medium),
                                                     ordinary_barrage_sprite_cpp::kTextHeight);
}

ui::Point OrdinaryBarrageSprite::originInBounds(const ui::Rect&, ui::Size) {
    namespace local = ordinary_barrage_sprite_cpp;
    const ui::Size screen = ui::Screen::mainScreen().bounds().size;
    const core::Json& line = lineOf(descriptor().params);
    const double share = std::clamp(core::text::doubleFromJson(line.value("y", core::Json())), local::kMinHeightShare,
                                    local::kMaxHeightShare);
    // On a 390 by 844 screen a share of 0.5 gives 0.5 * 693.3 - 24, about 322.7.
    double y = share * (screen.width * 16 / 9) - local::kLift;
    // On a screen wider than tall the 16:9 height exceeds the screen: 844 by 390 with 0.5 gives
    // 726, which becomes 366.
    if (y >= screen.height) y = screen.height - local::kLift;
    // A text 100 wide ends at x = -144, just past the left edge. The same y at both ends keeps the
    // walk level.
    setDestination({-(lineTextWidth(line) + local::kPillExtra), y});
    return {local::kStartOfWidth * screen.width, y};
}

}  // namespace vyx
