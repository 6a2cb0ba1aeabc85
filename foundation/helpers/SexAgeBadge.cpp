/*
 * Draws a pill-shaped badge on an off-screen canvas and returns it as an image. The age text is
 * worked out first, because it decides the width the canvas is created with; the sex picks the
 * colour and the icon. Drawing runs from back to front: clip, fill, icon, then the age.
 */
#include "foundation/helpers/SexAgeBadge.h"

#include <string>

#include "foundation/helpers/HexString.h"
#include "platform/core/Text.h"
#include "platform/ui/ImageCanvas.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextPainter.h"

namespace vyx::SexAgeBadge {
namespace sex_age_badge_cpp {

constexpr double kHeight = 18;
constexpr double kWidthWithoutAge = 18;
constexpr double kWidthWithAge = 35;
// Half of kHeight, so the ends are half circles and the 18 x 18 badge without an age is a full
// circle.
constexpr double kCornerRadius = 9;
const ui::Rect kIconRect{3, 3, 12, 12};
// Starts at x 18, past the icon's right edge at 15, and ends at 32, leaving 3 points before the
// right edge at 35.
const ui::Rect kAgeRect{18, 3, 14, 12};
constexpr double kAgeFontSize = 9;

void drawAge(ui::ImageCanvas& canvas, const std::string& age) {
    ui::AttributedString text(age, {.font = ui::Font::named("DIN-Bold", kAgeFontSize), .color = ui::Color::whiteColor()});
    auto layout = ui::TextLayout::layout(text, kAgeRect.size);
    canvas.save();
    // Cuts text that is too long at the box, so it cannot run over the icon; restore() lifts this
    // clip again.
    canvas.clipToRoundedRect(kAgeRect, 0);
    ui::TextPainter::draw(canvas, text, *layout, kAgeRect.origin);
    canvas.restore();
}

}  // namespace sex_age_badge_cpp

ui::ImagePtr getAddImageUserSex(const core::Json& sex, const core::Json& year) {
    const std::string age = core::text::textFromJson(year);
    const bool showsAge = !age.empty() && age != "0";
    const ui::Size size{showsAge ? sex_age_badge_cpp::kWidthWithAge : sex_age_badge_cpp::kWidthWithoutAge,
                        sex_age_badge_cpp::kHeight};
    const bool boy = core::text::integerFromJson(sex) == 1;

    ui::ImageCanvas canvas(size, ui::Screen::mainScreen().scale());
    // Set before the fill and never lifted, so the corners stay transparent.
    canvas.clipToRoundedRect({0, 0, size.width, size.height}, sex_age_badge_cpp::kCornerRadius);
    canvas.fill(HexString::colorWithHexString(boy ? "#74B9FF" : "#FD79A8"));
    canvas.drawImage(*ui::Image::named(boy ? "sex_icon_boy-1" : "sex_icon_girl-1"), sex_age_badge_cpp::kIconRect);
    if (showsAge) sex_age_badge_cpp::drawAge(canvas, age);
    return canvas.makeImage();
}

}  // namespace vyx::SexAgeBadge
