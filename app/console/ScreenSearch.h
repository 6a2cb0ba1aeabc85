#pragma once
// Finds what a person sees on the screen by what it says: the views that show a text (a
// button's title, a label's, a field's text or placeholder, a text view's text), the window
// a touch at a point of the screen reaches, and the navigation bar's back button. The
// console acts on what these find through ui::input, as the tests do.
//
//   auto matches = ScreenSearch::touchableViewsShowing("手机号登录");
//   if (matches.size() == 1) ui::input::tap(matches.front());
//
// Visible: the view and everything above it are shown (not hidden, alpha at least 0.01) in
// a shown window. Touchable: besides, a touch at the view's centre lands on it, inside it or
// on a view that holds it, in the frontmost window there, so covered views are passed over.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace vyx::console::ScreenSearch {

std::vector<ui::ViewPtr> visibleViewsShowing(const std::string& text);
std::vector<ui::ViewPtr> touchableViewsShowing(const std::string& text);
// Every text shown on the screen, back to front, each once.
std::vector<std::string> visibleTexts();

// The frontmost shown window that takes a touch at a point of the screen.
ui::WindowPtr windowAt(ui::Point screenPoint);
ui::Point pointInWindow(const ui::Window& window, ui::Point screenPoint);

// The first left item of the frontmost shown navigation bar; nullptr when there is none.
ui::ViewPtr backButton();

// The screen a person is looking at in the app's main window: the last screen presented
// over its root (else the root), or that one's top screen when it is a navigation stack;
// nullptr without a main window or root.
ui::ViewControllerPtr topScreen();

}  // namespace vyx::console::ScreenSearch
