#pragma once
// Stands in for the full-screen back-swipe library: on a navigation stack, a rightward swipe
// that starts anywhere on the screen pops the top screen (the platform's own swipe works
// only from the left edge; installing the kit switches that one off). A screen can switch
// the swipe off for itself, a stack for all its screens, and a horizontal scroll view handed
// to the kit lets a swipe that starts at the screen's left edge pop instead of scrolling.
//
//   kits::FullscreenPopGesture::install(navigation);                      // once per stack
//   kits::FullscreenPopGesture::setInteractivePopDisabled(searchVC, true); // this screen only
//   kits::FullscreenPopGesture::setEnabled(navigation, false);             // the whole stack
//   kits::FullscreenPopGesture::handOver(pagingArea);
//
// The swipe is a pan recognizer on the navigation controller's view, so tests make it as the
// user does, with ui::input (drag, Finger). It begins once the finger has moved 10 points,
// more to the right than up or down, when the stack is enabled, holds two screens or more
// and its top screen has not switched the swipe off; when the finger lifts the top screen
// is popped, animated. (The library lets the leaving screen follow the finger; here the pop
// happens whole when the finger lifts.)
//
// A handed-over scroll view keeps its own drags except one that starts within
// kLeftEdgeWidth of the screen's left edge, goes rightward, and lies over a stack that could
// pop now: that one is left to the back swipe.
//
// Threading: main thread only.

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

namespace vyx::kits {

class FullscreenPopGesture {
public:
    static constexpr double kLeftEdgeWidth = 40;

    // The stack's swipe recognizer, added on the first call (later calls answer the same).
    static std::shared_ptr<ui::PanGestureRecognizer> install(const std::shared_ptr<ui::NavigationController>& stack);
    // The per-stack switch: false for a stack without the kit.
    static bool isEnabled(const ui::NavigationController& stack);
    // Installs the kit on the stack when needed.
    static void setEnabled(const std::shared_ptr<ui::NavigationController>& stack, bool enabled);

    // The per-screen switch, off (swipe allowed) until a screen sets it.
    static bool isInteractivePopDisabled(const ui::ViewController& screen);
    static void setInteractivePopDisabled(const std::shared_ptr<ui::ViewController>& screen, bool disabled);

    static void handOver(const std::shared_ptr<ui::ScrollView>& scrollView);
    static bool isHandedOver(const ui::ScrollView& scrollView);
};

}  // namespace vyx::kits
