/*
 * Compares dumps with literal expected text, which pins the format down to spaces and the order of
 * attributes. The first test builds a detached tree to cover each kind of line; the second builds
 * windows, a navigation stack and an alert to cover the screen dump. A change to the output format
 * must be made here too.
 */
#include "platform/ui/Describe.h"

#include <gtest/gtest.h>

#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::describe_test {

class DescribeTest : public vyx::testing::AppTest {};

// These add nothing to ViewController except a class name of their own, which lets the dump tell
// the two screens apart.
class HomePageVC : public ViewController {};
class SettingsVC : public ViewController {};

TEST_F(DescribeTest, AViewTreePrintsOneIndentedLinePerView) {
    auto card = View::create({0, 367, 375, 300});
    auto name = Label::create({16, 20, 120, 21});
    // The line break and the quotes exercise both kinds of escape.
    name->setText("第一行\n\"第二行\"");
    auto follow = Button::create(ButtonType::Custom, {300, 10, 60, 30});
    follow->setTitle("关注", ControlState::Normal);
    follow->setHidden(true);
    auto avatar = ImageView::create({16, 50, 40, 40});
    avatar->setImage(Image::named("img_default-1"));
    avatar->setAlpha(0.5);
    card->addSubview(name);
    card->addSubview(follow);
    card->addSubview(avatar);

    EXPECT_EQ(describe(*card),
              "View {{0, 367}, {375, 300}}\n"
              "  Label {{16, 20}, {120, 21}} \"第一行\\n\\\"第二行\\\"\"\n"
              "  Button {{300, 10}, {60, 30}} \"关注\" hidden\n"
              "  ImageView {{16, 50}, {40, 40}} image=img_default-1 alpha=0.5\n");
}

TEST_F(DescribeTest, TheScreenShowsVisibleWindowsTheirStackAndWhatIsPresented) {
    auto window = Window::create();
    auto navigation = NavigationController::create(std::make_shared<HomePageVC>());
    // Pushing and presenting without animation means the stack is final when the dump is taken.
    navigation->pushViewController(std::make_shared<SettingsVC>(), false);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    auto hiddenWindow = Window::create();
    // Showing the window first makes this a window that was visible and then hidden, not one that
    // never appeared.
    hiddenWindow->setHidden(false);
    hiddenWindow->setHidden(true);
    // The top screen presents the alert, yet the dump is expected to list it under the root, the
    // navigation controller.
    navigation->topViewController()->presentViewController(
        AlertController::create("提示", "确定退出?", AlertControllerStyle::Alert), false);

    std::string screen = describeScreen();
    std::string header =
        "window level=0 key\n"
        "root: NavigationController [HomePageVC > SettingsVC]\n"
        "presented: AlertController \"提示\"\n"
        "Window {{0, 0}, {375, 667}}\n"
        "  NavigationContainerView {{0, 0}, {375, 667}} <NavigationController>\n"
        "    View {{0, 0}, {375, 667}} <SettingsVC>\n";
    // Only the start is compared exactly; the views inside the alert are its own business.
    EXPECT_EQ(screen.substr(0, header.size()), header);
    // The line break and two spaces pin the alert's view as a direct child of the window.
    EXPECT_NE(screen.find("\n  View {{0, 0}, {375, 667}} <AlertController>\n"), std::string::npos);
    EXPECT_NE(screen.find("\"确定退出?\""), std::string::npos);
    // The first window line sits at index 0, so searching from 1 finds only a second one.
    EXPECT_EQ(screen.find("window level", 1), std::string::npos);  // the hidden window is left out
}

}  // namespace vyx::ui::describe_test
