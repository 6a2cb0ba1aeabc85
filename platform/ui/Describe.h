#pragma once
// Screen dumps: a view tree, or everything on the screen, as indented text for debugging,
// for tests that compare what a user sees, and for the program's output whenever the main
// window's root screen changes.
//
//   std::cout << ui::describeScreen();
//
// One line per view, two spaces deeper per level:
//   Label {{16, 20}, {120, 21}} "暂无数据"
//   Button {{0, 0}, {44, 44}} "关注" image=live_follow hidden alpha=0.5
//   TextField {{20, 300}, {335, 40}} placeholder="请输入密码" focused
// with the class name, the frame in the superview, the text (labels, text fields and text
// views) or current title (buttons), the image name (image views, buttons' current image),
// then "hidden" and the alpha when not 1. A text field shows what a person sees: its
// placeholder while empty, one dot a character when secure; the view that has the focus
// (the first responder) says "focused". Line breaks in texts print as \n. A button's own
// title label and image view are not listed apart.
//
// describeScreen lays the visible windows out and prints them back to front: the window
// line (level, key), its root screen with a navigation controller's stack, what is
// presented, then the window's view tree, where a screen's view names its controller:
//   View {{0, 64}, {375, 603}} <HomePageVC>
//
// Threading: main thread only.

#include <string>

namespace vyx::ui {

class View;

std::string describe(const View& view);
std::string describeScreen();

}  // namespace vyx::ui
