/*
 * Puts one fixed look on a title bar and leaves only the two font sizes to the caller. Call it
 * after the titles are set, because setSlideArray puts both fonts back to their defaults.
 */
#include "foundation/slide/GradientTitleStyle.h"

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/slide/SlideView.h"

namespace vyx {

void applyGradientTitleStyle(SlideView& slideView, double otherFontSize, double selectFontSize) {
    slideView.setOtherItemTextColor(HexString::colorWithHexString("999999"));
    slideView.setSelectItemTextColor(HexString::colorWithHexString("333333"));
    slideView.setOtherItemFont(ui::Font::systemFont(otherFontSize));
    slideView.setSelectItemFont(ui::Font::systemFont(selectFontSize, ui::FontWeight::Medium));
    // The pattern has the line's own 13 by 3 size, so the gradient spans it once.
    slideView.setMoveLineBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({13, 3})));
    slideView.setMoveLineWidth(13);
    slideView.setMoveLineHeight(3);
    slideView.setMoveLineCircular(2);
    slideView.setEnableSeparateLine(false);
    slideView.setBackgroundColor(ui::Color::clear());
}

}  // namespace vyx
