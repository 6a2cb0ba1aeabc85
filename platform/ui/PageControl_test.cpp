/*
 * Taps a three-page control past its last page and back, then shrinks it to one page, checking the
 * index and the ValueChanged count.
 */
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>

#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::page_control_test_cpp {

class PageControlTest : public testing::AppTest {};

TEST_F(PageControlTest, TapsStepThroughPagesWithinRange) {
    auto root = View::create({0, 0, 200, 100});
    auto pages = PageControl::create({0, 0, 200, 20});
    root->addSubview(pages);
    pages->setNumberOfPages(3);
    int changes = 0;
    pages->addTarget(nullptr, [&](Control&) { ++changes; }, ControlEvent::ValueChanged);
    // The control is 200 wide, so x = 150 is right of its middle at 100 and steps forward.
    input::tapAt(root, {150, 10});
    input::tapAt(root, {150, 10});
    input::tapAt(root, {150, 10});  // already on the last page
    EXPECT_EQ(pages->currentPage(), 2);
    EXPECT_EQ(changes, 2);
    input::tapAt(root, {10, 10});
    EXPECT_EQ(pages->currentPage(), 1);
    // Page 1 is out of range for a single page, so the index drops to 0.
    pages->setNumberOfPages(1);
    EXPECT_EQ(pages->currentPage(), 0);
    pages->setHidesForSinglePage(true);
    EXPECT_FALSE(pages->showsDots());
}

}  // namespace vyx::ui::page_control_test_cpp
