/*
 * Tests ui::animate and plain layer animations on the main run loop, moving its clock by hand with
 * advance instead of waiting. Completions made by logs() append a line to log, and the tests
 * compare that log and the records on the layers after a step in time. Cancellations are reported
 * on a later turn of the loop, so drain comes before the log is read for them.
 */
#include "platform/ui/Animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::animation_test_cpp {

class AnimationTest : public testing::AppTest {
protected:
    core::RunLoop& loop = core::RunLoop::main();
    std::vector<std::string> log;

    // The callback keeps a pointer to the fixture, so it must not run after the test has ended.
    AnimationCompletion logs(std::string name) {
        return [this, name](bool finished) { log.push_back(name + (finished ? " finished" : " cancelled")); };
    }
};

// The animations start as show, fade, nothing changed, instant and end at 0.3, 0.3, 0.2 and 0. The
// log therefore reads instant, nothing changed, show, fade: by end time first, then by start.
TEST_F(AnimationTest, ChangesApplyAtOnceAndCompletionsRunInTimeThenSchedulingOrder) {
    auto view = View::create({0, 667, 375, 300});
    animate(0.3, [&] { view->setFrame({0, 367, 375, 300}); }, logs("show"));
    EXPECT_EQ(view->frame().minY(), 367);
    animate(0.1, 0.2, AnimationOptions::None, [&] { view->setAlpha(0.5); }, logs("fade"));  // ends at 0.3 too
    // With nothing recorded on a layer, the completion still waits out the duration.
    animate(0.2, [] {}, logs("nothing changed"));
    animate(0, [] {}, logs("instant"));

    // Even a zero duration reports through the loop, so its completion has not run until this
    // drain, which needs no time to pass.
    loop.drain();
    EXPECT_EQ(log, (std::vector<std::string>{"instant finished"}));
    loop.advance(0.2);
    EXPECT_EQ(log.back(), "nothing changed finished");
    // The clock is now at 0.35, past the shared end at 0.3, so both completions come due within
    // one advance.
    loop.advance(0.15);
    EXPECT_EQ(log, (std::vector<std::string>{"instant finished", "nothing changed finished", "show finished",
                                             "fade finished"}));
    EXPECT_EQ(view->layer()->animationCount(), 0u);
}

TEST_F(AnimationTest, ChangesAreRecordedOnTheLayerWithTheirTiming) {
    auto view = View::create({0, 0, 100, 100});
    animate(0.25, 0.5, AnimationOptions::CurveLinear, [&] {
        view->setCenter({60, 50});
        // This change finds the record made by the line above, takes over its starting value of
        // {50, 50}, the centre of the 100 x 100 view, and replaces it.
        view->setCenter({70, 50});  // one record from the first value to the last
        view->setBackgroundColor(Color::black());
    });
    // The replaced position record was added again before the colour changed, so it still comes
    // first.
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"position", "backgroundColor"}));
    const LayerAnimation* move = view->layer()->animationForKey("position");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(std::get<Point>(move->fromValue), (Point{50, 50}));
    EXPECT_EQ(std::get<Point>(move->toValue), (Point{70, 50}));
    EXPECT_EQ(move->duration, 0.25);
    EXPECT_EQ(move->beginDelay, 0.5);
    EXPECT_EQ(move->timingFunction, "linear");

    // The first move runs until 0.5 + 0.25 = 0.75, so its key is taken and this one gets the next
    // free key.
    animate(0.25, [&] { view->setCenter({0, 0}); });  // overlapping: both run to their end
    EXPECT_NE(view->layer()->animationForKey("position-2"), nullptr);
    // At 0.25 the second move is over, while the first pair has not got past its delay.
    loop.advance(0.25);
    EXPECT_EQ(view->layer()->animationKeys(), (std::vector<std::string>{"position", "backgroundColor"}));
    // The clock reaches 0.75, where the delayed pair ends.
    loop.advance(0.5);
    EXPECT_EQ(view->layer()->animationCount(), 0u);
}

TEST_F(AnimationTest, RemovingAViewsAnimationsCancelsThemOnce) {
    auto view = View::create({0, 0, 10, 10}), other = View::create({0, 0, 10, 10});
    animate(1, [&] { view->setAlpha(0); }, logs("view"));
    animate(1, [&] { other->setAlpha(0); }, logs("other"));
    // Three separate groups: two record on the layer of view, the third on that of other.
    animate(1, 0, AnimationOptions::Repeat, [&] { view->setTransform(AffineTransform::rotation(1)); }, logs("spin"));

    // Clears one view's layer, which cancels both groups recorded there and leaves the other
    // view's running.
    view->removeAllAnimations();
    EXPECT_TRUE(log.empty());  // reported on the next turn of the loop
    loop.drain();
    EXPECT_EQ(log, (std::vector<std::string>{"view cancelled", "spin cancelled"}));
    // The cancelled fade's end time passes at 1, but its group has already reported and stays
    // silent. The spin, being a repeating group, has no end time scheduled.
    loop.advance(5);
    EXPECT_EQ(log, (std::vector<std::string>{"view cancelled", "spin cancelled", "other finished"}));
    EXPECT_EQ(view->alpha(), 0);  // cancelling keeps the end state
}

TEST_F(AnimationTest, RepeatingAnimationRunsUntilCancelled) {
    auto view = View::create({0, 0, 10, 10});
    animate(1, 0, AnimationOptions::Repeat | AnimationOptions::Autoreverse,
            [&] { view->setAlpha(0.2); }, logs("pulse"));
    // A hundred durations pass without a report, because a repeating group with a record schedules
    // no finish.
    loop.advance(100);
    EXPECT_TRUE(log.empty());
    const LayerAnimation* pulse = view->layer()->animationForKey("opacity");
    ASSERT_NE(pulse, nullptr);
    EXPECT_TRUE(pulse->autoreverses);
    view->removeAllAnimations();
    loop.drain();
    EXPECT_EQ(log, (std::vector<std::string>{"pulse cancelled"}));
}

TEST_F(AnimationTest, ARepeatingAnimationEndsUnfinishedWhenItsViewIsReleased) {
    struct Case {
        std::string name;
        // Takes the view by reference, so starting an animation does not prolong the view's life.
        std::function<void(View&, AnimationCompletion)> start;
    };
    const std::vector<Case> cases = {
        {"view animation",
         [](View& view, AnimationCompletion done) {
             // The changes run before animate returns, so capturing the parameter by reference is
             // enough.
             animate(1, 0, AnimationOptions::Repeat, [&] { view.setAlpha(0.2); }, std::move(done));
         }},
        {"layer animation",
         [](View& view, AnimationCompletion done) {
             auto spin = LayerAnimation::basic("transform.rotation", 0.0, 6.28, 1);
             spin.repeatCount = LayerAnimation::kRepeatForever;
             // Hands the completion straight to the layer animation, with no ui::animate group in
             // between.
             spin.didStop = std::move(done);
             view.layer()->addAnimation(spin, "spin");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share the fixture's log, so the line left by the first must go.
        log.clear();
        auto view = View::create({0, 0, 10, 10});
        // A probe for the completion's lifetime: once the test drops its own reference below, the
        // copy captured by the completion is what keeps the value alive.
        auto captured = std::make_shared<int>(0);
        std::weak_ptr<int> capturedWatch = captured;
        c.start(*view, [captured, done = logs(c.name)](bool finished) { done(finished); });
        captured.reset();
        loop.advance(100);
        EXPECT_TRUE(log.empty());

        // Drops the test's reference to the view. The layer goes with it, and its running
        // animation is reported as unfinished on the next turn.
        view.reset();
        loop.drain();
        EXPECT_EQ(log, (std::vector<std::string>{c.name + " cancelled"}));
        // Passes only if the completion itself is destroyed after it runs. Group::report sees to
        // that in the first case by moving it into a local.
        EXPECT_TRUE(capturedWatch.expired()) << "the completion's captures outlived the view";
    }
}

TEST_F(AnimationTest, ConstraintConstantAnimatesThroughLayout) {
    auto container = View::create({0, 0, 375, 667});
    auto bar = View::create();
    container->addSubview(bar);
    // The bar's bottom is the container's bottom plus the constant, so a negative constant raises
    // the bar.
    auto bottom = LayoutConstraint::create(bar, LayoutAttribute::Bottom, container, LayoutAttribute::Bottom, 1, 0);
    bottom->setActive(true);
    LayoutConstraint::create(bar, LayoutAttribute::Height, 50)->setActive(true);
    LayoutConstraint::create(bar, LayoutAttribute::Left, container, LayoutAttribute::Left, 1, 0)->setActive(true);
    LayoutConstraint::create(bar, LayoutAttribute::Right, container, LayoutAttribute::Right, 1, 0)->setActive(true);
    container->layoutIfNeeded();
    // Bottom at 667 less the height of 50 puts the top at 617.
    EXPECT_EQ(bar->frame(), (Rect{0, 617, 375, 50}));

    bottom->setConstant(-216);
    // The constant was changed outside the block; the layout pass inside is what moves the bar, so
    // that is where the movement gets recorded.
    animate(0.5, [&] { container->layoutIfNeeded(); }, logs("raise"));
    // The bottom is now 667 - 216 = 451, and the top 401.
    EXPECT_EQ(bar->frame(), (Rect{0, 401, 375, 50}));
    ASSERT_NE(bar->layer()->animationForKey("position"), nullptr);
    EXPECT_EQ(bar->layer()->animationForKey("position")->duration, 0.5);
    loop.advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"raise finished"}));
}

TEST_F(AnimationTest, LayerAnimationsEndThroughTheClock) {
    // The view is a temporary; holding its layer is enough for the animations below.
    auto layer = View::create()->layer();
    auto fade = LayerAnimation::transition("fade", "fromRight", 0.8);
    fade.didStop = logs("fade");
    // Given an empty key, the transition is listed under "transition".
    layer->addAnimation(fade, "");
    auto bounce = LayerAnimation::keyframe("transform.scale", {1.0, 1.2, 1.0}, 0.5);
    // Two rounds of 0.5 last until 1.0, so the bounce is still running when the fade ends at 0.8.
    bounce.repeatCount = 2;
    bounce.didStop = logs("bounce");
    layer->addAnimation(bounce, "bounce");
    auto kept = LayerAnimation::basic("opacity", 0.0, 1.0, 0.1);
    // Its time is up at 0.1, but the record stays on the layer, so it is still listed at the end.
    kept.removedOnCompletion = false;
    layer->addAnimation(kept, "kept");
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"transition", "bounce", "kept"}));

    loop.advance(0.8);
    EXPECT_EQ(log, (std::vector<std::string>{"fade finished"}));
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"bounce", "kept"}));
    auto replacement = LayerAnimation::keyframe("transform.scale", {1.0, 0.8}, 0.3);
    // Adding under a key in use replaces the record there.
    layer->addAnimation(replacement, "bounce");  // the running one stops unfinished
    loop.drain();
    EXPECT_EQ(log.back(), "bounce cancelled");
    // The replacement ends 0.3 after it was added and takes its record with it, which leaves the
    // kept one.
    loop.advance(1);
    EXPECT_EQ(layer->animationKeys(), (std::vector<std::string>{"kept"}));
}

}  // namespace vyx::ui::animation_test_cpp
