#pragma once
// Finds what a person sees on the screen by what it says: the views that show a text (a
// button's title, a label's, a field's text or placeholder, a text view's text), the window
// a touch at a point of the screen reaches, and the navigation bar's back button. The
// console acts on what these find through ui::input, as the tests do.
//
//   for (const auto& match : ScreenSearch::viewsShowing("手机号登录"))
//       if (auto point = ScreenSearch::touchPoint(match.view)) ... tap there
//
// Shown: the view and everything above it are shown (not hidden, alpha at least 0.01) in a
// shown window. Seen: besides, some of it is on screen, not clipped away by an ancestor that
// clips (as scroll views do) and not covered by opaque views or windows drawn above it.
// Touchable: a touch at one of a few points of its seen part lands on it, inside it or on a
// view that holds it, in the frontmost window there.
//
// Threading: main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace vyx::console::ScreenSearch {

enum class Sight { Seen, Hidden, Covered };

struct Match {
    ui::ViewPtr view;
    Sight sight = Sight::Seen;
};

// Every shown view that shows `text`, back to front, with how a person sees it.
std::vector<Match> viewsShowing(const std::string& text);
// Where on the screen a touch reaches the view; nothing when it is hidden or covered there.
std::optional<ui::Point> touchPoint(const ui::ViewPtr& view);
// Every text seen on the screen, back to front, each once.
std::vector<std::string> visibleTexts();

// The frontmost shown window that takes a touch at a point of the screen.
ui::WindowPtr windowAt(ui::Point screenPoint);
ui::Point pointInWindow(const ui::Window& window, ui::Point screenPoint);

// A shown window's screens are sliding (a push or pop): its views take no touch meanwhile.
bool screensChanging();

// The first left item of the frontmost shown navigation bar; nullptr when there is none.
ui::ViewPtr backButton();

// The screen a person is looking at in the app's main window: the last screen presented
// over its root (else the root), or that one's top screen when it is a navigation stack;
// nullptr without a main window or root.
ui::ViewControllerPtr topScreen();

}  // namespace vyx::console::ScreenSearch
