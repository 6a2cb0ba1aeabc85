/*
 * Holds the on/off state of a switch and flips it when a touch ends inside; of the frame passed
 * in, just the origin is used.
 */
#include "platform/ui/Switch.h"

namespace vyx::ui {
namespace switch_cpp {
constexpr Size kSize{51, 31};
}  // namespace switch_cpp

std::shared_ptr<Switch> Switch::create(const Rect& frame) {
    return std::make_shared<Switch>(frame);
}

Switch::Switch(const Rect& frame) : Control(Rect{frame.origin, switch_cpp::kSize}) {}

void Switch::setOn(bool on, bool) {
    on_ = on;
}

Size Switch::sizeThatFits(Size) const {
    return switch_cpp::kSize;
}

void Switch::endTracking(const Touch&) {
    if (!isTouchInside()) return;
    // Flipped before the event is sent, so handlers read the new state.
    on_ = !on_;
    sendActionsForControlEvents(ControlEvent::ValueChanged);
}

}  // namespace vyx::ui
