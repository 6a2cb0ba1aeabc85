/*
 * Checks the strip's tap, loading and selection rules with a delegate that blocks its background
 * thread until told to go on. Promises mark the stages: entered says the call has arrived, release
 * lets it continue, and finished says it no longer holds the strip. Between the first two, the
 * test can look at the loading state for as long as it needs.
 */
#include "platform/kits/StickerStripView.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::sticker_strip_view_test_cpp {

// Holds each selection on its queue until the test lets it go, then ends the loading state
// from there.
class HeldDelegate : public StickerStripViewDelegate {
public:
    void itemsViewDidSelectedItem(const std::string& item) override {
        // Written before entered is set, so a test that has waited on that future can read the
        // plain string without a lock.
        selected = item;
        onMainThread = std::this_thread::get_id() == mainThread;
        entered.set_value();
        release.get_future().wait();
        if (auto alive = strip.lock()) alive->stopLoadingAnimation();
        // Only now has this thread let go of the strip: a test that ended sooner could leave
        // the last reference here, and the strip would die off the main thread.
        finished.set_value();
    }
    // Taken when the delegate is built, which the fixture does on the test's own thread.
    std::thread::id mainThread = std::this_thread::get_id();
    std::weak_ptr<StickerStripView> strip;
    std::string selected;
    // Starts true, so a false value proves that the call came, and on another thread.
    std::atomic<bool> onMainThread{true};
    // Each promise can be set once, so one delegate serves a single selection.
    std::promise<void> entered, release, finished;
};

class StickerStripViewTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = ui::Window::create();
        window->makeKeyAndVisible();
        strip = StickerStripView::create({0, 0, 375, 84});
        strip->setItemsArray({"noitem", "earmuff", "windmill"});
        // Selected before the delegate is set, so each test starts with "noitem" chosen and
        // loading off.
        strip->setSelectedItem("noitem");
        window->addSubview(strip);
        delegate->strip = strip;
        strip->setDelegate(delegate);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<StickerStripView> strip;
    // The fixture has to own the delegate, since the strip keeps only a weak reference.
    std::shared_ptr<HeldDelegate> delegate = std::make_shared<HeldDelegate>();
};

TEST_F(StickerStripViewTest, ATapLoadsOnABackgroundQueueAndTheStripRefusesTapsUntilTheLoadingEnds) {
    ui::input::tap(strip->itemButtons()[1]);
    ASSERT_EQ(delegate->entered.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(delegate->onMainThread);
    EXPECT_EQ(delegate->selected, "earmuff");
    EXPECT_TRUE(strip->isLoading());
    EXPECT_FALSE(strip->loadingLabel()->isHidden());
    ui::input::tap(strip->itemButtons()[2]);
    EXPECT_EQ(strip->selectedItem(), "earmuff") << "a tap while loading is refused";

    delegate->release.set_value();
    // The end of loading is posted to the main queue, so this thread must run its loop for it to
    // arrive; a plain wait would not let it through.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !strip->isLoading(); }, 10));
    ASSERT_EQ(delegate->finished.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(strip->loadingLabel()->isHidden());
    EXPECT_TRUE(strip->itemButtons()[1]->isSelected());
    EXPECT_FALSE(strip->itemButtons()[0]->isSelected());
}

TEST_F(StickerStripViewTest, TheSelectedItemAndSelectionInCodeTellNobody) {
    // Item 0 is already selected, so this tap returns early. Of the two names set next, the
    // unknown one leaves "windmill" in place.
    ui::input::tap(strip->itemButtons()[0]);
    strip->setSelectedItem("windmill");
    strip->setSelectedItem("not-an-item");
    core::RunLoop::main().drain();
    EXPECT_EQ(strip->selectedItem(), "windmill");
    EXPECT_FALSE(strip->isLoading());
    // Still empty because the delegate was not called; a call would have stored the item's name.
    EXPECT_TRUE(delegate->selected.empty());
}

TEST_F(StickerStripViewTest, WithoutADelegateATapSelectsWithoutLoading) {
    // With an empty weak pointer the tap stops after the selection, before loading is switched on.
    strip->setDelegate({});
    ui::input::tap(strip->itemButtons()[2]);
    EXPECT_EQ(strip->selectedItem(), "windmill");
    EXPECT_FALSE(strip->isLoading());
}

}  // namespace vyx::kits::sticker_strip_view_test_cpp
