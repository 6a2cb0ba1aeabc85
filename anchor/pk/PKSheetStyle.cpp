/*
 * Gives the PK views' buttons and avatars their shared look by handing Corners a radius, a white
 * overlay colour and, for outlined buttons, a border, and closes a sheet only while PopupHelper
 * still presents that very object.
 */
#include "anchor/pk/PKSheetStyle.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/popups/PopupHelper.h"

namespace vyx::PKSheetStyle {

namespace pk_sheet_style_cpp {

constexpr double kButtonRadius = 22;

}  // namespace pk_sheet_style_cpp

void mainButton(const std::shared_ptr<ui::Button>& button) {
    // The gradient image is made for the bounds the button has at this moment, so its frame must
    // be set before the call.
    button->setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize(button->bounds().size)));
    Corners::cutCornerWithRadius(button, pk_sheet_style_cpp::kButtonRadius, ui::Color::whiteColor());
}

void outlinedButton(const std::shared_ptr<ui::Button>& button, std::string_view borderHex) {
    Corners::cutCornerWithRadius(button, pk_sheet_style_cpp::kButtonRadius, ui::Color::whiteColor(),
                                 HexString::colorWithHexString(borderHex), 0.5);
}

void roundedByOverlay(const ui::ViewPtr& view, double radius) {
    Corners::cutCornerWithRadius(view, radius, ui::Color::whiteColor());
}

void closePresented(const ui::View& sheet) {
    const auto presenter = PopupHelper::sharedInstance();
    if (presenter->contentView().get() == &sheet) presenter->dismissContentView();
}

}  // namespace vyx::PKSheetStyle
