#pragma once
// Gesture recognizers watch the touches of the view they are attached to (and of its
// subviews) and run their actions as the gesture passes through its states. This base is
// also the plain recognizer that never recognizes anything itself, used for its delegate's
// shouldReceiveTouch; the tap, long-press, pan and swipe recognizers derive from it.
//
//   auto tap = TapGestureRecognizer::create();
//   tap->addTarget(self, [weak](GestureRecognizer&) { if (auto s = weak.lock()) s->close(); });
//   dimView->addGestureRecognizer(tap);
//
// Delivery (Input.h drives it): a touch goes to the enabled recognizers of the hit view and
// of each view above it, nearest first, each after its delegate agreed to receive it. A
// recognizer that leaves Possible (begins, or recognizes at once) asks its delegate's
// shouldBegin and must not meet one that already recognized, unless either delegate lets
// the two recognize simultaneously; refused, it fails. When it does recognize, the others
// still in play fail (or are cancelled), and when it cancels touches in its view, the hit
// view gets touchesCancelled instead of the rest of the touch. Single-tap recognizers above
// an enabled control stay out of touches on that control, so the control's own tap wins.
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace vyx::ui {

class GestureArena;
class GestureRecognizer;
class View;

// Ended is the platform's "recognized" for gestures that happen at once (tap, swipe).
enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer&) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch&) { return true; }
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer& /*other*/) {
        return false;
    }
};

class GestureRecognizer : public core::Object {
public:
    using Action = std::function<void(GestureRecognizer&)>;

    static std::shared_ptr<GestureRecognizer> create();

    // The action runs only while `owner` lives; a null owner means no owner to wait for.
    void addTarget(const std::shared_ptr<core::Object>& owner, Action action);
    void removeTarget(const core::Object* owner);

    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    // Disabling a recognizer in the middle of its gesture cancels it.
    void setEnabled(bool enabled);
    std::shared_ptr<View> view() const { return view_.lock(); }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }

    // Where the last touch is, in a view's coordinates (null: the root's).
    Point locationInView(const View* view) const;
    int numberOfTouches() const { return touching_ ? 1 : 0; }

    // The touch sequence as it reaches the recognizer; subclasses recognize here.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);
    // Back to Possible once the touch sequence is over.
    virtual void reset();

protected:
    // Leaving Possible for Began or Ended is checked as described above; Began, Changed,
    // Ended and Cancelled run the actions.
    void setState(GestureState state);
    const std::optional<Touch>& lastTouch() const { return lastTouch_; }

private:
    friend class View;
    friend class GestureArena;
    struct Target {
        std::weak_ptr<core::Object> owner;
        bool hasOwner;
        Action action;
    };

    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool touching_ = false;
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::weak_ptr<GestureArena> arena_;
    std::optional<Touch> lastTouch_;
    std::vector<Target> targets_;
};

// One touch sequence and the recognizers taking part in it, made by the touch delivery.
class GestureArena : public std::enable_shared_from_this<GestureArena> {
public:
    // Asks each recognizer's delegate whether it receives the touch; takes part those that do.
    static std::shared_ptr<GestureArena> begin(const std::shared_ptr<View>& hitView, const Touch& touch,
                                               std::vector<std::shared_ptr<GestureRecognizer>> candidates);

    // Feeds the touch to the recognizers, then to the hit view unless cancelled.
    void deliver(const Touch& touch);
    // Ends the sequence: every recognizer goes back to Possible.
    void finish();

    bool viewTouchesCancelled() const { return viewCancelled_; }

private:
    friend class GestureRecognizer;
    bool mayRecognize(GestureRecognizer& recognizer);
    void recognized(GestureRecognizer& recognizer);
    static bool simultaneous(GestureRecognizer& a, GestureRecognizer& b);

    std::weak_ptr<View> hitView_;
    std::vector<std::shared_ptr<GestureRecognizer>> participants_;
    Touch touch_;
    bool viewCancelled_ = false;
};

}  // namespace vyx::ui
