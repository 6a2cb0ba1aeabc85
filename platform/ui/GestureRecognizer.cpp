/*
 * Moves gesture recognizers through their states and settles which of them may act on a touch. An
 * arena gathers the willing recognizers when a touch starts, passes each touch event to them and
 * then to the hit view, and resets them at the end. A recognizer about to recognize asks its
 * delegate and the arena first; once accepted, the arena fails or cancels its rivals and may
 * cancel the view's touch, and then the recognizer's targets run.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace vyx::ui {

std::shared_ptr<GestureRecognizer> GestureRecognizer::create() {
    return std::make_shared<GestureRecognizer>();
}

void GestureRecognizer::addTarget(const std::shared_ptr<core::Object>& owner, Action action) {
    // The flag records whether an owner was given, since a missing owner and one that has died
    // both lock to null.
    if (action) targets_.push_back({owner, owner != nullptr, std::move(action)});
}

void GestureRecognizer::removeTarget(const core::Object* owner) {
    // Targets added without an owner are never removed here, even for a null argument; null
    // instead matches those whose owner has died.
    std::erase_if(targets_, [&](const Target& t) { return t.hasOwner && t.owner.lock().get() == owner; });
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Going through setState lets the targets hear of the cancellation; a recognizer still in
    // Possible has announced nothing and just stays there.
    if (!enabled && (state_ == GestureState::Began || state_ == GestureState::Changed)) setState(GestureState::Cancelled);
}

Point GestureRecognizer::locationInView(const View* view) const {
    // Before the first delivered touch this is the zero point. reset keeps the last touch, so the
    // location can still be read afterwards.
    if (!lastTouch_) return {};
    return view ? lastTouch_->locationIn(*view) : lastTouch_->location;
}

void GestureRecognizer::touchesBegan(const Touch&) {}
void GestureRecognizer::touchesMoved(const Touch&) {}
void GestureRecognizer::touchesEnded(const Touch&) {}
void GestureRecognizer::touchesCancelled(const Touch&) {}

void GestureRecognizer::reset() {
    state_ = GestureState::Possible;
    touching_ = false;
}

void GestureRecognizer::setState(GestureState state) {
    // Each move of a continuous gesture is a change of its own.
    if (state == state_ && state != GestureState::Changed) return;
    auto arena = arena_.lock();
    // Only the step out of Possible needs permission. It may go straight to Ended, for a gesture
    // with no middle phase, while Began to Changed or Ended is not asked about again.
    bool recognizing = state_ == GestureState::Possible && (state == GestureState::Began || state == GestureState::Ended);
    if (recognizing) {
        auto delegate = delegate_.lock();
        // A refusal from either side ends in Failed without running the targets or disturbing
        // other recognizers.
        if ((delegate && !delegate->gestureRecognizerShouldBegin(*this)) || (arena && !arena->mayRecognize(*this))) {
            state_ = GestureState::Failed;
            return;
        }
    }
    // Stored before the arena is told, because cancelling rivals runs their targets, which may
    // look at this recognizer's state.
    state_ = state;
    if (recognizing && arena) arena->recognized(*this);
    if (state == GestureState::Failed || state == GestureState::Possible) return;
    // An action may drop the last other reference to this recognizer or change its targets, so the
    // loop holds a reference and walks a copy. shared_from_this requires the recognizer to be
    // owned by a shared_ptr, as create arranges.
    auto keep = shared_from_this();
    auto targets = targets_;
    for (auto& target : targets) {
        // Locking keeps the owner alive while its action runs; a target whose owner has died is
        // passed over.
        auto owner = target.owner.lock();
        if (!target.hasOwner || owner) target.action(*this);
    }
}

// --- GestureArena ---

std::shared_ptr<GestureArena> GestureArena::begin(const std::shared_ptr<View>& hitView, const Touch& touch,
                                                  std::vector<std::shared_ptr<GestureRecognizer>> candidates) {
    auto arena = std::make_shared<GestureArena>();
    arena->hitView_ = hitView;
    arena->touch_ = touch;
    for (auto& recognizer : candidates) {
        // Enabled state and the delegate's consent are checked here, once per touch, and not again
        // for later events.
        if (!recognizer->isEnabled()) continue;
        auto delegate = recognizer->delegate();
        if (delegate && !delegate->gestureRecognizerShouldReceiveTouch(*recognizer, touch)) continue;
        recognizer->arena_ = arena;
        arena->participants_.push_back(recognizer);
    }
    return arena;
}

void GestureArena::deliver(const Touch& touch) {
    touch_ = touch;
    // Handlers can run outside code that leads to finish, which clears participants_, so the loop
    // uses a copy.
    auto participants = participants_;
    for (auto& r : participants) {
        r->lastTouch_ = touch;
        r->touching_ = touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved;
        // A recognizer that is done gets no further events until finish resets it, but its last
        // touch and touching flag have already been updated above.
        if (r->state_ == GestureState::Failed || r->state_ == GestureState::Cancelled || r->state_ == GestureState::Ended)
            continue;
        switch (touch.phase) {
            case TouchPhase::Began: r->touchesBegan(touch); break;
            case TouchPhase::Moved: r->touchesMoved(touch); break;
            case TouchPhase::Ended: r->touchesEnded(touch); break;
            case TouchPhase::Cancelled: r->touchesCancelled(touch); break;
        }
    }
    auto view = hitView_.lock();
    // Tested after the recognizers have run: if one of them has just won and cancelled the view's
    // touch, the view must not also receive this event.
    if (!view || viewCancelled_) return;
    switch (touch.phase) {
        case TouchPhase::Began: view->touchesBegan(touch); break;
        case TouchPhase::Moved: view->touchesMoved(touch); break;
        case TouchPhase::Ended: view->touchesEnded(touch); break;
        case TouchPhase::Cancelled: view->touchesCancelled(touch); break;
    }
}

void GestureArena::finish() {
    for (auto& r : participants_) {
        r->touching_ = false;
        r->reset();
        r->arena_.reset();
    }
    participants_.clear();
}

bool GestureArena::simultaneous(GestureRecognizer& a, GestureRecognizer& b) {
    auto da = a.delegate(), db = b.delegate();
    // One delegate's consent is enough, and each is asked with its own recognizer first.
    return (da && da->gestureRecognizerShouldRecognizeSimultaneously(a, b)) ||
           (db && db->gestureRecognizerShouldRecognizeSimultaneously(b, a));
}

bool GestureArena::mayRecognize(GestureRecognizer& recognizer) {
    return std::none_of(participants_.begin(), participants_.end(), [&](const auto& other) {
        // Ended still counts as won, so a recognizer that finished earlier in the touch blocks
        // later ones unless both may run together.
        auto s = other->state_;
        bool won = s == GestureState::Began || s == GestureState::Changed || s == GestureState::Ended;
        return other.get() != &recognizer && won && !simultaneous(recognizer, *other);
    });
}

void GestureArena::recognized(GestureRecognizer& recognizer) {
    auto participants = participants_;
    for (auto& other : participants) {
        if (other.get() == &recognizer || simultaneous(recognizer, *other)) continue;
        // A rival still in Possible is failed silently, as its targets have heard nothing; one
        // under way goes through setState so that they learn of the cancellation.
        if (other->state_ == GestureState::Possible)
            other->state_ = GestureState::Failed;
        else if (other->state_ == GestureState::Began || other->state_ == GestureState::Changed)
            other->setState(GestureState::Cancelled);
    }
    if (!recognizer.cancelsTouchesInView() || viewCancelled_) return;
    // Set before calling the view so that recognition triggered from inside that call, or a second
    // winner, does not cancel it again.
    viewCancelled_ = true;
    if (auto view = hitView_.lock()) {
        // The copy keeps the latest touch's data and changes only the phase, leaving the stored
        // touch as delivered.
        Touch cancelled = touch_;
        cancelled.phase = TouchPhase::Cancelled;
        view->touchesCancelled(cancelled);
    }
}

}  // namespace vyx::ui
