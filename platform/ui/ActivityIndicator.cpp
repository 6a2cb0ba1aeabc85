/*
 * Keeps a spinner's hidden state in step with two flags, whether it is animating and whether it
 * hides when stopped, and takes its size from its style: 37 by 37 for the two large styles, 20 by
 * 20 for the rest.
 */
#include "platform/ui/ActivityIndicator.h"

namespace vyx::ui {
namespace activity_indicator_cpp {

Size sizeFor(ActivityIndicatorStyle style) {
    bool large = style == ActivityIndicatorStyle::WhiteLarge || style == ActivityIndicatorStyle::Large;
    return large ? Size{37, 37} : Size{20, 20};
}

}  // namespace activity_indicator_cpp

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(ActivityIndicatorStyle style) {
    return std::make_shared<ActivityIndicator>(style);
}

ActivityIndicator::ActivityIndicator(ActivityIndicatorStyle style)
    : View(Rect{Point{}, activity_indicator_cpp::sizeFor(style)}), style_(style) {
    setHidden(true);
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    // While animating, the new value is only stored and takes effect at stopAnimating(). On a
    // stopped spinner it applies at once, so false reveals it.
    if (!animating_) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicator::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

Size ActivityIndicator::sizeThatFits(Size) const {
    return activity_indicator_cpp::sizeFor(style_);
}

}  // namespace vyx::ui
