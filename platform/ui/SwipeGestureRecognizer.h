#pragma once
// Recognizes a swipe: when the finger lifts at least 50 points from where it went down,
// mostly along one axis, in one of the allowed directions.
//
// Threading: main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace vyx::ui {

enum SwipeDirection : unsigned {
    SwipeDirectionRight = 1,
    SwipeDirectionLeft = 2,
    SwipeDirectionUp = 4,
    SwipeDirectionDown = 8,
};

class SwipeGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<SwipeGestureRecognizer> create();

    unsigned direction() const { return direction_; }  // a mask of SwipeDirection
    void setDirection(unsigned direction) { direction_ = direction; }

    void touchesBegan(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    unsigned direction_ = SwipeDirectionRight;
    Point start_;
};

}  // namespace vyx::ui
