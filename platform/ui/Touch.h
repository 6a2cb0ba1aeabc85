#pragma once
// One finger on the screen, as views and gesture recognizers receive it. Locations are kept
// in the coordinates of the root of the touched tree (the window); ask for them in any view
// of that tree with locationIn. Input.h makes touches as the user would.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace vyx::ui {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    TouchPhase phase = TouchPhase::Began;
    std::weak_ptr<View> view;  // the view the touch began in (the hit view)
    std::weak_ptr<View> root;  // the view whose coordinates `location` uses
    Point location;
    Point previousLocation;
    int tapCount = 1;
    double timestamp = 0;  // clock uptime

    Point locationIn(const View& other) const { return other.convertPointFrom(location, root.lock().get()); }
    Point previousLocationIn(const View& other) const {
        return other.convertPointFrom(previousLocation, root.lock().get());
    }
};

}  // namespace vyx::ui
