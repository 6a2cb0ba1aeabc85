/*
 * Drives tap, pan, swipe and long-press recognizers with simulated touches and checks which of
 * them run their actions, in which states and in what order. The fixture puts a card inside a
 * window; attach() hangs a recognizer on a view with an action that writes its name and state to a
 * shared log, so an expected list of lines describes a whole gesture. Delegate answers come from a
 * small stub whose flags a test flips between touches. Time-based cases also move the main run
 * loop's clock by hand.
 */
#include "platform/ui/GestureRecognizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Input.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::gesture_recognizer_test_cpp {

const char* nameOf(GestureState state) {
    switch (state) {
        case GestureState::Possible: return "possible";
        case GestureState::Began: return "began";
        case GestureState::Changed: return "changed";
        case GestureState::Ended: return "ended";
        case GestureState::Cancelled: return "cancelled";
        case GestureState::Failed: return "failed";
    }
    return "?";
}

class GestureTest : public testing::AppTest {
protected:
    // The card starts 100 points below the window's top, so the same touch has different
    // coordinates in each: (100, 200) in the window is (100, 100) in the card.
    ViewPtr window = View::create({0, 0, 375, 667});
    ViewPtr card = View::create({0, 100, 375, 300});
    std::vector<std::string> log;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(card);
    }
    template <class T>
    std::shared_ptr<T> attach(const ViewPtr& view, const std::string& name) {
        auto recognizer = std::make_shared<T>();
        // With a null owner the action is not tied to anyone's lifetime. It reads the state when
        // it runs, so one gesture can log several lines, such as "pan began" and then "pan ended".
        recognizer->addTarget(nullptr, [this, name](GestureRecognizer& g) {
            log.push_back(name + " " + nameOf(g.state()));
        });
        view->addGestureRecognizer(recognizer);
        return recognizer;
    }
};

// The flags start out with the same answers as the base delegate. A recognizer holds its delegate
// weakly, so a test must keep its own shared_ptr for as long as the answers should count.
class Answers : public GestureRecognizerDelegate {
public:
    bool begin = true, receive = true, together = false;
    std::vector<Point> asked;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
    bool gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) override {
        asked.push_back(touch.location);
        return receive;
    }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override {
        return together;
    }
};

TEST_F(GestureTest, TapRecognizesOnLiftUnlessTheFingerWandered) {
    auto tap = attach<TapGestureRecognizer>(card, "tap");
    input::tap(card);
    // The finger travels 30 points before lifting, which is too far for a tap, so this touch adds
    // nothing to the log. Its last point is still readable afterwards, although the recognizer is
    // back to Possible.
    input::drag(card, {10, 10}, {40, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"tap ended"}));
    EXPECT_EQ(tap->state(), GestureState::Possible);  // ready for the next touch
    EXPECT_EQ(tap->locationInView(card.get()), (Point{40, 10}));

    auto twice = attach<TapGestureRecognizer>(card, "double");
    twice->setNumberOfTapsRequired(2);
    log.clear();
    input::tap(card, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"tap ended", "double ended"}));
}

TEST_F(GestureTest, PanReportsStatesLocationAndTranslation) {
    auto pan = attach<PanGestureRecognizer>(card, "pan");
    std::vector<Point> translations;
    pan->addTarget(nullptr, [&](GestureRecognizer&) { translations.push_back(pan->translationInView(card.get())); });
    // In the card's coordinates the finger starts at (100, 100). The moves of 5, 15 and 30 bring
    // it to y = 150, and the translations reported are 20 on beginning and 50 on the next move:
    // the 5 points spent inside the slack are counted.
    input::Finger finger(window, {100, 200});
    finger.moveBy(0, 5);  // within the 10-point slack
    EXPECT_TRUE(log.empty());
    finger.moveBy(0, 15);
    finger.moveBy(0, 30);
    EXPECT_EQ(pan->locationInView(card.get()), (Point{100, 150}));
    // Resetting the translation runs no action by itself. It only moves the origin, so the next
    // move reports (10, 0) instead of (10, 50), and lifting reports (10, 0) again.
    pan->setTranslation({}, card.get());
    finger.moveBy(10, 0);
    finger.lift();
    EXPECT_EQ(log, (std::vector<std::string>{"pan began", "pan changed", "pan changed", "pan ended"}));
    EXPECT_EQ(translations, (std::vector<Point>{{0, 20}, {0, 50}, {10, 0}, {10, 0}}));

    log.clear();
    input::Finger cancelled(window, {100, 200});
    cancelled.moveBy(0, 40);
    cancelled.cancel();
    EXPECT_EQ(log, (std::vector<std::string>{"pan began", "pan cancelled"}));
}

TEST_F(GestureTest, SwipeRecognizesOnlyItsDirections) {
    auto swipe = attach<SwipeGestureRecognizer>(card, "swipe");
    // Directions combine as bits, so one recognizer can accept several. In the cases below, right
    // and down fail by direction, while the last one goes an accepted way but covers only 40
    // points.
    swipe->setDirection(SwipeDirectionLeft | SwipeDirectionUp);
    struct Case {
        SwipeDirection direction;
        double distance;
        bool recognized;
    };
    const std::vector<Case> cases = {
        {SwipeDirectionLeft, 100, true}, {SwipeDirectionUp, 100, true},    {SwipeDirectionRight, 100, false},
        {SwipeDirectionDown, 100, false}, {SwipeDirectionLeft, 40, false},
    };
    for (const auto& c : cases) {
        log.clear();
        input::swipe(card, c.direction, c.distance);
        EXPECT_EQ(!log.empty(), c.recognized) << c.direction << " " << c.distance;
    }
}

TEST_F(GestureTest, LongPressBeginsAfterTheHoldOnTheClock) {
    auto press = attach<LongPressGestureRecognizer>(card, "press");
    auto tap = attach<TapGestureRecognizer>(card, "tap");
    input::longPress(card, 0.4);
    EXPECT_EQ(log, (std::vector<std::string>{"tap ended"}));  // too short: a tap

    log.clear();
    input::Finger finger(card);
    // No touch event arrives here: passing time alone makes the press begin. The tap then loses
    // its chance, so lifting logs no "tap ended".
    core::RunLoop::main().advance(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"press began"}));
    finger.moveBy(0, 30);
    finger.lift();
    EXPECT_EQ(log, (std::vector<std::string>{"press began", "press changed", "press ended"}));

    log.clear();
    input::Finger wandering(card);
    // Moving 20 points before the hold is over rules out the press, and it is also too far for the
    // tap, so neither logs anything.
    wandering.moveBy(0, 20);
    core::RunLoop::main().advance(1);
    wandering.lift();
    EXPECT_TRUE(log.empty());
}

TEST_F(GestureTest, DelegateDecidesWhatEachRecognizerTakesPartIn) {
    auto answers = std::make_shared<Answers>();
    auto tap = attach<TapGestureRecognizer>(card, "tap");
    tap->setDelegate(answers);

    answers->receive = false;
    input::tapAt(window, {20, 120});
    // The delegate is asked once for the whole touch, with the location in window coordinates; in
    // the card it would be (20, 20).
    EXPECT_EQ(answers->asked, (std::vector<Point>{{20, 120}}));
    answers->receive = true;
    // Now the touch is received but recognition is refused. The log is checked after both
    // refusals, so it covers the two ways of saying no.
    answers->begin = false;
    input::tap(card);
    EXPECT_TRUE(log.empty());

    answers->begin = true;
    input::tap(card);
    EXPECT_EQ(log, (std::vector<std::string>{"tap ended"}));
}

TEST_F(GestureTest, OneRecognizerWinsUnlessBothMayRecognizeTogether) {
    auto inner = attach<PanGestureRecognizer>(card, "inner");
    auto outer = attach<PanGestureRecognizer>(window, "outer");
    // Both pans see the same two moves. The inner one is nearer to the hit view and begins first,
    // which makes the outer one fail.
    input::pan(card, {0, 50}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner began", "inner changed", "inner ended"}));

    auto answers = std::make_shared<Answers>();
    answers->together = true;
    // Only the outer pan has a delegate; one yes out of the two is enough for both to recognize.
    outer->setDelegate(answers);
    log.clear();
    input::pan(card, {0, 50}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"inner began", "outer began", "inner ended", "outer ended"}));
}

TEST_F(GestureTest, RecognizedGestureCancelsTheViewsTouchUnlessToldNot) {
    auto button = Button::create(ButtonType::Custom, {0, 0, 100, 100});
    card->addSubview(button);
    std::vector<std::string> events;
    button->addTarget(nullptr, [&](Control&) { events.push_back("inside"); }, ControlEvent::TouchUpInside);
    button->addTarget(nullptr, [&](Control&) { events.push_back("cancel"); }, ControlEvent::TouchCancel);

    auto cardTap = attach<TapGestureRecognizer>(card, "card tap");
    input::tap(button);  // a single tap above a control leaves the touch to the control
    EXPECT_EQ(events, (std::vector<std::string>{"inside"}));
    EXPECT_TRUE(log.empty());

    // A long press on the card does take part in touches on the button. When it begins, the button
    // gets a cancel, so the lift no longer counts as a tap inside.
    auto press = attach<LongPressGestureRecognizer>(card, "press");
    events.clear();
    input::longPress(button, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel"}));

    press->setCancelsTouchesInView(false);
    events.clear();
    input::longPress(button, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"inside"}));
}

TEST_F(GestureTest, DisabledRecognizerSeesNothingAndDisablingCancels) {
    auto pan = attach<PanGestureRecognizer>(card, "pan");
    pan->setEnabled(false);
    input::pan(card, {0, 50});
    EXPECT_TRUE(log.empty());
    pan->setEnabled(true);
    input::Finger finger(card);
    finger.moveBy(0, 20);
    // The pan has already begun, so disabling it logs the cancel at once; the move and lift that
    // follow reach nobody.
    pan->setEnabled(false);
    finger.moveBy(0, 20);
    finger.lift();
    EXPECT_EQ(log, (std::vector<std::string>{"pan began", "pan cancelled"}));
}

}  // namespace vyx::ui::gesture_recognizer_test_cpp
