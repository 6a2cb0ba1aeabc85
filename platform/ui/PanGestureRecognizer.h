#pragma once
// Recognizes a drag: it begins once the finger has moved 10 points from where it went
// down, changes with every move, ends when the finger lifts and is cancelled when the touch
// is. The translation is the finger's travel since it went down (or since setTranslation).
//
// Threading: main thread only.

#include "platform/ui/GestureRecognizer.h"

namespace vyx::ui {

class PanGestureRecognizer : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> create();

    // In a view's coordinates (null: the root's).
    Point translationInView(const View* view) const;
    void setTranslation(Point translation, const View* view);

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

private:
    Point start_;  // root coordinates
};

}  // namespace vyx::ui
