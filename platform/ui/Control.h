#pragma once
// The base of buttons, switches, sliders, page controls and text fields: enabled,
// selected and highlighted states, target-action by control event, and touch tracking.
//
//   button->addTarget(self, [weak](Control& sender) { ... }, ControlEvent::TouchUpInside);
//
// A touch that begins in an enabled control is tracked: it highlights the control and
// sends TouchDown; moves keep the highlight while inside; lifting inside sends
// TouchUpInside, outside TouchUpOutside; a cancelled touch sends TouchCancel. Subclasses
// shape the tracking through beginTracking / continueTracking / endTracking /
// cancelTracking. A disabled control hands touches to its superview.
//
// Actions run in the order they were added; an action whose owner has gone is dropped.
//
// Threading: main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/View.h"

namespace vyx::ui {

enum class ControlEvent : std::uint32_t {
    None = 0,
    TouchDown = 1u << 0,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllEvents = 0xFFFFFFFFu,
};
constexpr ControlEvent operator|(ControlEvent a, ControlEvent b) {
    return ControlEvent(std::uint32_t(a) | std::uint32_t(b));
}
constexpr bool intersects(ControlEvent a, ControlEvent b) {
    return (std::uint32_t(a) & std::uint32_t(b)) != 0;
}

enum class ControlState : std::uint32_t { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };
constexpr ControlState operator|(ControlState a, ControlState b) {
    return ControlState(std::uint32_t(a) | std::uint32_t(b));
}

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    static std::shared_ptr<Control> create(const Rect& frame = {});
    explicit Control(const Rect& frame = {});

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    // Normal, or the combination of highlighted, disabled and selected that holds.
    ControlState state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    ContentHorizontalAlignment contentHorizontalAlignment() const { return horizontalAlignment_; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return verticalAlignment_; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // `owner` null: the action has no owner to outlive it and always runs.
    void addTarget(const std::shared_ptr<core::Object>& owner, Action action, ControlEvent events);
    // Removes the owner's actions for any of `events`.
    void removeTarget(const core::Object* owner, ControlEvent events = ControlEvent::AllEvents);
    // The live actions registered for any of `events`.
    std::size_t actionCount(ControlEvent events) const;
    void sendActionsForControlEvents(ControlEvent events);

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // False declines the touch (no highlight, no events).
    virtual bool beginTracking(const Touch& touch);
    // False stops tracking the rest of the touch.
    virtual bool continueTracking(const Touch& touch);
    virtual void endTracking(const Touch& touch);
    virtual void cancelTracking(const Touch& touch);
    // A state changed (enabled, selected, highlighted): subclasses refresh their content.
    virtual void stateDidChange() {}

private:
    struct Target {
        std::weak_ptr<core::Object> owner;
        bool hasOwner;
        Action action;
        ControlEvent events;
    };
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    ContentHorizontalAlignment horizontalAlignment_ = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment verticalAlignment_ = ContentVerticalAlignment::Center;
    std::vector<Target> targets_;
};

}  // namespace vyx::ui
