/*
 * Checks that progress is clamped at both ends, and that an animated change leaves a layer
 * animation which goes once its duration has passed.
 */
#include "platform/ui/ProgressView.h"

#include <gtest/gtest.h>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::progress_view_test_cpp {

class ProgressViewTest : public testing::AppTest {};

TEST_F(ProgressViewTest, ProgressIsClampedAndAnimatedChangesAreRecorded) {
    auto bar = ProgressView::create({0, 0, 200, 2});
    bar->setProgress(1.5);
    EXPECT_EQ(bar->progress(), 1);
    EXPECT_EQ(bar->layer()->animationCount(), 0u);
    bar->setProgress(-0.5, true);
    EXPECT_EQ(bar->progress(), 0);
    const LayerAnimation* move = bar->layer()->animationForKey("progress");
    ASSERT_NE(move, nullptr);
    // The animation starts from the clamped 1, not the 1.5 that was asked for.
    EXPECT_EQ(std::get<double>(move->fromValue), 1);
    core::RunLoop::main().advance(move->duration);
    EXPECT_EQ(bar->layer()->animationCount(), 0u);
}

}  // namespace vyx::ui::progress_view_test_cpp
