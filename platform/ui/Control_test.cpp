/*
 * Checks which actions a Control fires, and in what order, by having each action append its name
 * to a shared log. Tests register actions through one helper, then either send events directly or
 * drive a simulated finger, and compare the whole log, so an extra or misplaced action fails as
 * surely as a lost one. The fixture is rebuilt for each test, so no registration or state carries
 * over.
 */
#include "platform/ui/Control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::control_test_cpp {

class ControlTest : public testing::AppTest {
protected:
    ViewPtr window = View::create({0, 0, 375, 667});
    std::shared_ptr<Control> control = Control::create({100, 100, 100, 44});
    std::vector<std::string> log;

    void SetUp() override {
        AppTest::SetUp();
        window->addSubview(control);
    }
    // A null owner registers an action that no object's lifetime limits. The lambda captures the
    // fixture and a copy of the name, never the owner, so it cannot keep the owner alive itself.
    void record(const std::shared_ptr<core::Object>& owner, const std::string& name, ControlEvent events) {
        control->addTarget(owner, [this, name](Control&) { log.push_back(name); }, events);
    }
};

TEST_F(ControlTest, ActionsRunInOrderForTheirEventsWhileTheirOwnerLives) {
    auto owner = std::make_shared<core::Object>();
    record(owner, "owned", ControlEvent::TouchUpInside);
    record(nullptr, "unowned", ControlEvent::TouchUpInside | ControlEvent::ValueChanged);
    record(nullptr, "other event", ControlEvent::TouchDown);
    control->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(log, (std::vector<std::string>{"owned", "unowned"}));

    // This drops the last strong reference, so "owned" must vanish from the sends and from the
    // count.
    owner.reset();
    log.clear();
    control->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    EXPECT_EQ(log, (std::vector<std::string>{"unowned"}));
    EXPECT_EQ(control->actionCount(ControlEvent::TouchUpInside), 1u);
}

TEST_F(ControlTest, RemovingATargetForSomeEventsKeepsTheOthers) {
    auto owner = std::make_shared<core::Object>();
    record(owner, "action", ControlEvent::TouchUpInside | ControlEvent::ValueChanged);
    // One registration covers two events. Taking TouchUpInside away must leave ValueChanged, so of
    // the two sends below only the second logs.
    control->removeTarget(owner.get(), ControlEvent::TouchUpInside);
    control->sendActionsForControlEvents(ControlEvent::TouchUpInside);
    control->sendActionsForControlEvents(ControlEvent::ValueChanged);
    EXPECT_EQ(log, (std::vector<std::string>{"action"}));
    control->removeTarget(owner.get());
    EXPECT_EQ(control->actionCount(ControlEvent::AllEvents), 0u);
}

TEST_F(ControlTest, TrackingSendsTheTouchEventsByWhereTheFingerLifts) {
    record(nullptr, "down", ControlEvent::TouchDown);
    record(nullptr, "up inside", ControlEvent::TouchUpInside);
    record(nullptr, "up outside", ControlEvent::TouchUpOutside);
    record(nullptr, "cancel", ControlEvent::TouchCancel);
    {
        input::Finger finger(control);
        EXPECT_TRUE(control->isHighlighted());
        EXPECT_EQ(control->state(), ControlState::Highlighted);
        // The control is 100 wide, so 200 sideways leaves it from any starting point inside; the
        // way back makes the lift count as inside.
        finger.moveBy(200, 0);
        EXPECT_FALSE(control->isHighlighted());
        finger.moveBy(-200, 0);
        finger.lift();
    }
    {
        input::Finger finger(control);
        // 100 down clears the height of 44.
        finger.moveBy(0, 100);
        finger.lift();
    }
    { input::Finger abandoned(control); }
    // The last finger was destroyed without lifting, which ends its touch as a cancel and must
    // drop the highlight too.
    EXPECT_FALSE(control->isHighlighted());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up inside", "down", "up outside", "down", "cancel"}));
}

TEST_F(ControlTest, ADisabledControlSendsNothingAndPassesTouchesOn) {
    record(nullptr, "tapped", ControlEvent::AllEvents);
    control->setEnabled(false);
    control->setSelected(true);
    EXPECT_EQ(control->state(), ControlState::Disabled | ControlState::Selected);
    EXPECT_EQ(input::tap(control), control);  // still hit: it covers what lies behind it
    EXPECT_TRUE(log.empty());
}

}  // namespace vyx::ui::control_test_cpp
