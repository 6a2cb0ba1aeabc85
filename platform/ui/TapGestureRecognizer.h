#pragma once
// Recognizes a tap: the finger lifts within 10 points of where it went down, after the
// required number of taps (a double tap is the second touch with tap count 2).
//
// Threading: main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace vyx::ui {

class TapGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<TapGestureRecognizer> create();

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps; }

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    int tapsRequired_ = 1;
    Point start_;
};

}  // namespace vyx::ui
