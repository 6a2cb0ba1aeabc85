/*
 * Turns a touch into highlight changes and control events, and runs the actions registered for
 * them. A touch that beginTracking accepts sets tracking_, and moves, the end and a cancel are
 * ignored without it. State setters call stateDidChange only on a real change, so repeated moves
 * inside the control cost no refresh.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace vyx::ui {

std::shared_ptr<Control> Control::create(const Rect& frame) {
    return std::make_shared<Control>(frame);
}

Control::Control(const Rect& frame) : View(frame) {}

void Control::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    stateDidChange();
}

void Control::setSelected(bool selected) {
    if (selected == selected_) return;
    selected_ = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    stateDidChange();
}

// The flags add up as bits: highlighted and selected together give 1 | 4 = 5.
ControlState Control::state() const {
    auto bits = std::uint32_t(ControlState::Normal);
    if (highlighted_) bits |= std::uint32_t(ControlState::Highlighted);
    if (!enabled_) bits |= std::uint32_t(ControlState::Disabled);
    if (selected_) bits |= std::uint32_t(ControlState::Selected);
    return ControlState(bits);
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    horizontalAlignment_ = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    setNeedsLayout();
}

// Whether there was an owner is stored apart, since a weak pointer that never had one looks the
// same as one whose owner has gone.
void Control::addTarget(const std::shared_ptr<core::Object>& owner, Action action, ControlEvent events) {
    if (action && events != ControlEvent::None) targets_.push_back({owner, owner != nullptr, std::move(action), events});
}

// Clears only the given bits: an action for TouchDown and TouchCancel stays registered for
// TouchCancel when TouchDown is removed. It is erased once no event is left.
void Control::removeTarget(const core::Object* owner, ControlEvent events) {
    for (auto& target : targets_)
        if (target.hasOwner && target.owner.lock().get() == owner)
            target.events = ControlEvent(std::uint32_t(target.events) & ~std::uint32_t(events));
    std::erase_if(targets_, [](const Target& t) { return t.events == ControlEvent::None; });
}

std::size_t Control::actionCount(ControlEvent events) const {
    return std::count_if(targets_.begin(), targets_.end(), [&](const Target& t) {
        return intersects(t.events, events) && (!t.hasOwner || !t.owner.expired());
    });
}

void Control::sendActionsForControlEvents(ControlEvent events) {
    std::erase_if(targets_, [](const Target& t) { return t.hasOwner && t.owner.expired(); });
    // An action may release this control or add and remove targets, so the control is kept alive
    // and a copy is walked. An action removed during the send therefore still runs in it.
    auto keep = weak_from_this().lock();
    auto targets = targets_;
    for (auto& target : targets) {
        if (!intersects(target.events, events)) continue;
        // Locked again because an earlier action may have released this owner; the lock also holds
        // it for the call.
        auto owner = target.owner.lock();
        if (!target.hasOwner || owner) target.action(*this);
    }
}

// --- Tracking ---

bool Control::beginTracking(const Touch&) {
    return true;
}

bool Control::continueTracking(const Touch&) {
    return true;
}

void Control::endTracking(const Touch&) {}

void Control::cancelTracking(const Touch&) {}

void Control::touchesBegan(const Touch& touch) {
    if (!enabled_) return View::touchesBegan(touch);
    touchInside_ = true;
    tracking_ = beginTracking(touch);
    if (!tracking_) return;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    if (!enabled_) return View::touchesMoved(touch);
    if (!tracking_) return;
    touchInside_ = pointInside(touch.locationIn(*this));
    setHighlighted(touchInside_);
    tracking_ = continueTracking(touch);
    // Tracking given up here sends no event, and the rest of the touch is ignored.
    if (!tracking_) setHighlighted(false);
}

void Control::touchesEnded(const Touch& touch) {
    if (!enabled_) return View::touchesEnded(touch);
    if (!tracking_) return;
    touchInside_ = pointInside(touch.locationIn(*this));
    // Cleared before the hook and the actions, so that they already see isTracking() false.
    tracking_ = false;
    endTracking(touch);
    setHighlighted(false);
    sendActionsForControlEvents(touchInside_ ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touch& touch) {
    if (!enabled_) return View::touchesCancelled(touch);
    if (!tracking_) return;
    tracking_ = false;
    cancelTracking(touch);
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvent::TouchCancel);
}

}  // namespace vyx::ui
