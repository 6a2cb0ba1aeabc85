#pragma once
// Recognizes a finger held still: it begins once the finger has stayed down for the minimum
// duration (on the run loop's clock) within the allowable movement, changes as it moves and
// ends when it lifts. Lifting or moving away earlier fails it.
//
// Threading: main thread only.

#include <cstdint>

#include "platform/ui/GestureRecognizer.h"

namespace vyx::ui {

class LongPressGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<LongPressGestureRecognizer> create();

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    void reset() override;

private:
    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    Point start_;
    std::uint64_t press_ = 0;  // which press a pending timer belongs to
};

}  // namespace vyx::ui
