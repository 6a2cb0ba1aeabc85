#pragma once
// The look most title bars share: grey titles that turn dark and larger when selected, over a
// short rounded line in the app's gradient, on a clear background without a separator.
//
//   applyGradientTitleStyle(*slideView, 14, 20);   // other and selected title sizes

namespace vyx {

class SlideView;

void applyGradientTitleStyle(SlideView& slideView, double otherFontSize, double selectFontSize);

}  // namespace vyx
