/*
 * Checks that a switch keeps its fixed size whatever frame it is given, and that it reports a tap
 * but not a change made by code.
 */
#include "platform/ui/Switch.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::switch_test_cpp {

class SwitchTest : public testing::AppTest {};

TEST_F(SwitchTest, FlipsOnTapOnlyAndKeepsItsSize) {
    auto root = View::create({0, 0, 200, 100});
    auto toggle = Switch::create({10, 10, 100, 100});
    root->addSubview(toggle);
    EXPECT_EQ(toggle->frame().size, (Size{51, 31}));
    int changes = 0;
    toggle->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEvent::ValueChanged);
    toggle->setOn(true);
    EXPECT_EQ(changes, 0);
    // setOn left the switch on, so this tap turns it off and sends the first event.
    input::tap(toggle);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(changes, 1);
}

}  // namespace vyx::ui::switch_test_cpp
