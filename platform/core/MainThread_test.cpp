/*
 * Checks that debug builds end the program when a view, layer, timer or screen is used away from
 * the main thread. The objects are made on the test's own thread, then a table pairs the name
 * expected in the message with a closure that touches one of them. Each closure runs on a fresh
 * thread inside a death test.
 */
#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "testing/TestEnvironment.h"

namespace vyx::core::main_thread_test_cpp {

#ifndef NDEBUG
TEST(MainThreadDeathTest, TouchingTheUserInterfaceFromAnotherThreadStopsTheProgram) {
    auto view = ui::View::create();
    auto layer = ui::Layer::create();
    auto screen = ui::ViewController::create();
    auto timer = Timer::scheduled(1, false, [](Timer&) {});
    auto observer = std::make_shared<Object>();
    // The center holds its observer weakly, so the local `observer` has to live until the loop has
    // run, or the posted case would reach no handler.
    NotificationCenter::defaultCenter().addObserver(observer, "ViewTouchingNotification",
                                                    [view](const Notification&) { view->setAlpha(0); });
    struct Case {
        std::string what;
        std::function<void()> touch;
    };
    const std::vector<Case> cases = {
        {"a view", [view] { view->setAlpha(0.5); }},
        {"a view", [view] { view->setNeedsLayout(); }},
        {"a layer", [layer] { layer->removeAllAnimations(); }},
        {"a timer", [timer] { timer->invalidate(); }},
        {"a screen", [screen] { screen->view(); }},
        // Delivered on the posting thread, so the observer's UI work is caught.
        {"a view", [] { NotificationCenter::defaultCenter().post("ViewTouchingNotification"); }},
    };
    for (const auto& c : cases) {
        // The death statement runs in a child process, so the abort ends only that child and the
        // loop goes on to the next case.
        EXPECT_DEATH(std::thread(c.touch).join(), c.what + " was touched from a thread other than the main thread");
    }
    // The earlier invalidate ran only in a child process, so this process's timer is still to be
    // stopped, here from the thread that made it.
    timer->invalidate();
}
#endif

}  // namespace vyx::core::main_thread_test_cpp
