/*
 * Drives one scroll view through scripted drags and offset changes and checks which delegate calls
 * come, in what order. A recorder turns the calls into strings; a test acts, advances the main run
 * loop so that timed ends fire, then compares what was recorded. The fixture's content is 2000
 * points tall in a 600-point view, so vertical offsets rest between 0 and 1400 unless a test
 * changes the size.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/TextField.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::scroll_view_test {

// Writes down what the delegate hears, with the offsets, in order.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> events;
    std::optional<Point> redirectTo;  // where willEndDragging sends the content instead

    void scrollViewDidScroll(ScrollView& view) override { events.push_back("scroll " + toString(view.contentOffset())); }
    void scrollViewWillBeginDragging(ScrollView&) override {
        // The mode is read inside the callback, so the text proves that tracking mode was already
        // on when the drag was announced.
        events.push_back(core::RunLoop::main().isTracking() ? "begin tracking" : "begin");
    }
    void scrollViewWillEndDragging(ScrollView&, Point velocity, Point& target) override {
        events.push_back("willEnd " + toString(velocity) + " " + toString(target));
        // The target is logged before it is replaced, so the event shows what the view computed,
        // not the redirect.
        if (redirectTo) target = *redirectTo;
    }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
        events.push_back(decelerate ? "endDrag decelerate" : "endDrag");
    }
    void scrollViewDidEndDecelerating(ScrollView& view) override {
        events.push_back("endDecelerating " + toString(view.contentOffset()));
    }
    void scrollViewDidEndScrollingAnimation(ScrollView& view) override {
        events.push_back("endAnimation " + toString(view.contentOffset()));
    }
    // Empties the log as it returns it, so the next comparison sees only later events.
    std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

class ScrollViewTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        root->addSubview(list);
        list->setContentSize({375, 2000});
        // The view holds its delegate weakly; the recorder member keeps it alive through the test.
        list->setDelegate(recorder);
    }
    std::shared_ptr<View> root = View::create({0, 0, 375, 600});
    std::shared_ptr<ScrollView> list = ScrollView::create({0, 0, 375, 600});
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, DragThenDecelerationReachTheDelegateInOrderWhileTracking) {
    // A finger moving up by 100 raises the offset by 100, and -500 points per second becomes 0.5
    // points per millisecond toward larger offsets.
    list->simulateDrag({0, -100}, {0, -500});

    // 0.5 points per millisecond coast on by 0.5 x 499 points.
    EXPECT_EQ(recorder->take(), (Events{"begin tracking", "scroll {0, 100}", "willEnd {0, 0.5} {0, 349.5}",
                                        "endDrag decelerate", "scroll {0, 349.5}"}));
    EXPECT_TRUE(list->isDecelerating());
    EXPECT_FALSE(list->isDragging());
    EXPECT_TRUE(core::RunLoop::main().isTracking());

    // Stopping 0.01 s short shows that the end waits for the full duration, although the offset is
    // already the resting one.
    core::RunLoop::main().advance(ScrollView::kDecelerationDuration - 0.01);
    EXPECT_TRUE(recorder->take().empty());
    core::RunLoop::main().advance(0.01);
    EXPECT_EQ(recorder->take(), Events{"endDecelerating {0, 349.5}"});
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_FALSE(core::RunLoop::main().isTracking());
}

TEST_F(ScrollViewTest, ReleaseWithoutVelocityRestsWhereTheFingerLeftIt) {
    // With the default zero velocity the target equals the current offset, so nothing is left to
    // decelerate and tracking mode ends with the drag.
    list->simulateDrag({0, -100});
    EXPECT_EQ(recorder->take(), (Events{"begin tracking", "scroll {0, 100}", "willEnd {0, 0} {0, 100}", "endDrag"}));
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_FALSE(core::RunLoop::main().isTracking());
}

TEST_F(ScrollViewTest, PagingSettlesOnAPageAtMostOneFromWhereTheDragBegan) {
    struct Case {
        const char* name;
        int startPage;
        double translation, velocity;  // the finger's, horizontally
        int page;
    };
    // From page 1 (offset 375), a 100-point drag reaches 475, page 1.27, and falls back; 200
    // points reach 575, page 1.53, and go on. The long flick reaches 975, page 2.6, yet is held to
    // page 2. Page 4 starts at 1500, the largest resting offset.
    const std::vector<Case> cases = {
        {"short drag goes back", 1, -100, 0, 1},
        {"drag past half goes on", 1, -200, 0, 2},
        {"short flick goes on", 1, -50, -300, 2},
        {"flick backwards", 1, 50, 300, 0},
        {"long flick goes one page only", 1, -600, -2000, 2},
        {"past the last page comes back", 4, -100, -1000, 4},
        {"before the first page comes back", 0, 100, 1000, 0},
    };
    list->setPagingEnabled(true);
    list->setContentSize({375 * 5, 600});
    for (const auto& c : cases) {
        list->setContentOffset({c.startPage * 375.0, 0});
        list->simulateDrag({c.translation, 0}, {c.velocity, 0});
        // One second outlasts the 0.5 s deceleration, so the next row starts from a still view.
        core::RunLoop::main().advance(1);
        EXPECT_EQ(list->contentOffset(), (Point{c.page * 375.0, 0})) << c.name;
        EXPECT_FALSE(list->isDecelerating()) << c.name;
    }
}

TEST_F(ScrollViewTest, DelegateChoosesWhereTheContentComesToRest) {
    // Left alone, this drag would rest at 349.5; the redirect must win.
    recorder->redirectTo = Point{0, 600};
    list->simulateDrag({0, -100}, {0, -500});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(list->contentOffset(), (Point{0, 600}));
    EXPECT_EQ(recorder->events.back(), "endDecelerating {0, 600}");
}

TEST_F(ScrollViewTest, OnlyABouncingViewFollowsTheFingerPastTheEnd) {
    struct Case {
        bool bounces;
        Events events;
    };
    // Pulling down by 80 from the top asks for offset -80. A bouncing view goes there and has to
    // return to 0, which counts as a deceleration even without velocity; the other stays at 0, so
    // it has no movement to report.
    const std::vector<Case> cases = {
        {true, {"begin tracking", "scroll {0, -80}", "willEnd {0, 0} {0, 0}", "endDrag decelerate", "scroll {0, 0}",
                "endDecelerating {0, 0}"}},
        {false, {"begin tracking", "willEnd {0, 0} {0, 0}", "endDrag"}},
    };
    for (const auto& c : cases) {
        list->setBounces(c.bounces);
        list->simulateDrag({0, 80});
        core::RunLoop::main().advance(1);
        EXPECT_EQ(recorder->take(), c.events) << "bounces " << c.bounces;
    }
}

TEST_F(ScrollViewTest, DragsOnlyAlongAnAxisThatScrolls) {
    struct Case {
        const char* name;
        Size content;
        bool alwaysBounceVertical, scrollEnabled;
        Point translation;
        bool drags;
    };
    // The content is exactly as wide as the view, so the mostly sideways drag finds no axis to
    // scroll, and its 10 vertical points do not start one.
    const std::vector<Case> cases = {
        {"tall content, vertical drag", {375, 2000}, false, true, {0, -50}, true},
        {"tall content, sideways drag", {375, 2000}, false, true, {-50, 10}, false},
        {"content that fits", {375, 600}, false, true, {0, -50}, false},
        {"content that fits but always bounces", {375, 600}, true, true, {0, -50}, true},
        {"scrolling switched off", {375, 2000}, false, false, {0, -50}, false},
    };
    for (const auto& c : cases) {
        list->setContentSize(c.content);
        list->setAlwaysBounceVertical(c.alwaysBounceVertical);
        list->setScrollEnabled(c.scrollEnabled);
        list->simulateDrag(c.translation);
        core::RunLoop::main().advance(1);
        EXPECT_EQ(!recorder->take().empty(), c.drags) << c.name;
        // The rows share one view: it goes back to the top, and any scroll event this logs is
        // thrown away.
        list->setContentOffset({});
        recorder->take();
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetIsRecordedAndEndsWithTheScrollingAnimation) {
    list->setContentOffset({0, 300}, true);
    EXPECT_EQ(list->contentOffset(), (Point{0, 300}));
    EXPECT_NE(list->layer()->animationForKey("bounds"), nullptr);
    EXPECT_EQ(recorder->take(), Events{"scroll {0, 300}"});
    core::RunLoop::main().advance(ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(recorder->take(), Events{"endAnimation {0, 300}"});

    // A change without animation reports the movement but no end, even after a full second.
    list->setContentOffset({0, 100});
    core::RunLoop::main().advance(1);
    EXPECT_EQ(recorder->take(), Events{"scroll {0, 100}"});
}

TEST_F(ScrollViewTest, TouchingDeceleratingContentStopsItWithoutAnEnd) {
    list->simulateDrag({0, -100}, {0, -500});
    // This drag interrupts the first one's deceleration. The offset is already 349.5, so 10 more
    // points give 359.5, and with no velocity tracking mode ends at once.
    list->simulateDrag({0, -10});
    core::RunLoop::main().advance(1);
    auto events = recorder->take();
    EXPECT_EQ(std::count(events.begin(), events.end(), "endDecelerating {0, 349.5}"), 0);
    EXPECT_EQ(list->contentOffset(), (Point{0, 359.5}));
    EXPECT_FALSE(core::RunLoop::main().isTracking());
}

TEST_F(ScrollViewTest, FingerDragOnContentScrollsWithTheFingersSpeed) {
    list->addSubview(View::create({0, 0, 375, 2000}));
    const double step = 1.0 / 128;  // seconds, exact in binary
    // The finger goes down through the root onto the subview, so the touch has to reach the list's
    // pan from there.
    input::Finger finger(root, {100, 300});
    core::RunLoop::main().advance(step);
    finger.moveBy(0, -40);
    core::RunLoop::main().advance(step);
    finger.moveBy(0, -40);
    // Coasting freely would give 80 + 5.12 x 499 = 2634.88, so the expected target is the limit of
    // 1400.
    finger.lift();

    // 40 points in 1/128 s: 5.12 points per millisecond coast far past the end, which holds it.
    EXPECT_EQ(recorder->take(), (Events{"begin tracking", "scroll {0, 40}", "scroll {0, 80}",
                                        "willEnd {0, 5.12} {0, 1400}", "endDrag decelerate", "scroll {0, 1400}"}));
}

TEST_F(ScrollViewTest, SidewaysFingerDragIsLeftToOthers) {
    input::pan(list, {-120, 0});
    EXPECT_TRUE(recorder->take().empty());
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));
}

TEST_F(ScrollViewTest, DragDismissesTheKeyboardOnlyWhenAskedTo) {
    struct Case {
        ScrollViewKeyboardDismissMode mode;
        bool keyboardStays;
    };
    const std::vector<Case> cases = {{ScrollViewKeyboardDismissMode::None, true},
                                     {ScrollViewKeyboardDismissMode::OnDrag, false}};
    auto field = TextField::create({0, 0, 200, 40});
    list->addSubview(field);
    for (const auto& c : cases) {
        // Each row must begin with the field focused; otherwise the OnDrag row would pass without
        // the drag doing anything.
        ASSERT_TRUE(field->becomeFirstResponder());
        list->setKeyboardDismissMode(c.mode);
        list->simulateDrag({0, -50});
        EXPECT_EQ(field->isFirstResponder(), c.keyboardStays) << int(c.mode);
    }
}

}  // namespace vyx::ui::scroll_view_test
