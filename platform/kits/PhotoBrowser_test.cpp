// The photo browser stand-in: its own window, swipes within the list, a tap that closes into
// the view its delegate gives.

#include "platform/kits/PhotoBrowser.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::photo_browser_test {

// Records each index it is asked about and always answers with the same view, so the test can
// check both the number of calls and the identity of the view.
class Shrinker : public PhotoBrowserDelegate {
public:
    std::vector<int> asked;
    ui::ViewPtr target = ui::View::create();
    ui::ViewPtr photoBrowserViewToShrinkInto(PhotoBrowser&, int index) override {
        asked.push_back(index);
        return target;
    }
};

using PhotoBrowserTest = vyx::testing::AppTest;

// Starts at index 1 of three. The first left swipe reaches 2, the second stays there at the end of
// the list, and the right swipe returns to 1, which is the index the delegate must be asked about,
// once.
TEST_F(PhotoBrowserTest, SwipesMoveWithinTheListAndATapClosesIntoTheDelegatesView) {
    auto from = ui::View::create();
    auto browser = PhotoBrowser::create({"a", "b", "c"}, 1, from);
    auto shrinker = std::make_shared<Shrinker>();
    browser->setDelegate(shrinker);
    browser->show();
    ASSERT_TRUE(browser->isShowing());
    EXPECT_EQ(PhotoBrowser::showing(), browser);
    EXPECT_EQ(browser->growFromView(), from);
    // The picture is the first subview because show() adds it before the index label.
    const auto& picture = browser->window()->subviews().front();
    ui::input::swipe(picture, ui::SwipeDirectionLeft);
    ui::input::swipe(picture, ui::SwipeDirectionLeft);
    EXPECT_EQ(browser->currentIndex(), 2);
    ui::input::swipe(picture, ui::SwipeDirectionRight);
    EXPECT_EQ(browser->currentIndex(), 1);
    ui::input::tap(picture);
    EXPECT_FALSE(browser->isShowing());
    EXPECT_EQ(shrinker->asked, std::vector<int>{1});
    EXPECT_EQ(browser->shrankInto(), shrinker->target);
    EXPECT_EQ(PhotoBrowser::showing(), nullptr);
}

// Also covers a start index past the end, 5 in a list of one, which is clamped to 0.
TEST_F(PhotoBrowserTest, WithoutADelegateItClosesWithoutShrinking) {
    auto browser = PhotoBrowser::create({"a"}, 5, nullptr);
    EXPECT_EQ(browser->currentIndex(), 0);
    browser->show();
    browser->close();
    EXPECT_FALSE(browser->isShowing());
    EXPECT_EQ(browser->shrankInto(), nullptr);
}

}  // namespace vyx::kits::photo_browser_test
