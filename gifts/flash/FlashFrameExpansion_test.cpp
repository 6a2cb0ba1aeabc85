/*
 * Expands small hand-built key frame lists and checks the resulting tables: copies, tweens, runs
 * that share an index or pass the frame count, and the computed transform. All but the last test
 * use a drawing scale of 1 and no offset, so only that one can tell the key's own scale from the
 * drawing's.
 */
#include "gifts/flash/FlashFrameExpansion.h"

#include <gtest/gtest.h>

#include "testing/FlashKeyFrames.h"

namespace vyx {
namespace flash_frame_expansion_test_cpp {

using testing::emptyFlashKeyFrame;
using testing::flashKeyFrame;

TEST(FlashFrameExpansionTest, UntweenedKeyFrameFillsItsRunWithCopiesMarkedOnlyFirst) {
    auto key = flashKeyFrame(0, 10);
    key.mark = "hit";
    key.x = 7;
    auto table = expandKeyFrames({key, emptyFlashKeyFrame(10)}, 40, {1, 1}, {0, 0});
    // Ten copies at 0 to 9 and the empty key frame's own one at 10.
    ASSERT_EQ(table.size(), 11u);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(table.at(j).x, 7) << j;
        EXPECT_EQ(table.at(j).frameIndex, 0) << j;
        EXPECT_EQ(table.at(j).mark, j == 0 ? "hit" : "") << j;
        EXPECT_TRUE(table.at(j).transformValue) << "computed at expansion";
    }
    EXPECT_TRUE(table.at(10).isEmpty);
}

TEST(FlashFrameExpansionTest, TweenInterpolatesTowardsTheNextKeyFrame) {
    auto from = flashKeyFrame(0, 10, true);
    from.mark = "go";
    from.r = 0, from.a = 100;
    auto to = flashKeyFrame(10, 1);
    to.x = 100, to.r = 15, to.a = 200;
    auto table = expandKeyFrames({from, to}, 40, {1, 1}, {0, 0});
    EXPECT_FLOAT_EQ(table.at(5).x, 50);
    EXPECT_EQ(table.at(5).r, 7) << "7.5 cut to a whole number";
    EXPECT_EQ(table.at(5).a, 150);
    EXPECT_EQ(table.at(0).mark, "go");
    EXPECT_EQ(table.at(1).mark, "");
    // A tweened frame keeps the index of the key frame it started from, not its place in the
    // table.
    EXPECT_EQ(table.at(5).frameIndex, 0);
}

TEST(FlashFrameExpansionTest, SkewTweensTheShorterWayAcrossTheSeam) {
    auto from = flashKeyFrame(0, 10, true);
    from.skewX = 170;
    auto to = flashKeyFrame(10, 1);
    to.skewX = -170;
    auto table = expandKeyFrames({from, to}, 40, {1, 1}, {0, 0});
    struct Case {
        int index;
        float skew;
    };
    // The way from 170 to -170 is 20 degrees across 180, 2 per frame: index 2 gives 174, index 5
    // lands on the seam as -180, and index 8 gives 186, written as -174.
    for (auto c : std::vector<Case>{{2, 174}, {5, -180}, {8, -174}})
        EXPECT_NEAR(table.at(c.index).skewX, c.skew, 1e-3) << "index " << c.index;
}

TEST(FlashFrameExpansionTest, TweenTowardsAKeyFrameAtTheSameIndexCopiesTheKeyFrame) {
    auto from = flashKeyFrame(0, 3, true);
    from.x = 5;
    auto same = flashKeyFrame(0, 1);
    same.x = 500;
    // The first key covers 0 to 2 and the second only 0, so just index 0 is overwritten.
    auto table = expandKeyFrames({from, same}, 40, {1, 1}, {0, 0});
    EXPECT_EQ(table.at(1).x, 5);
    EXPECT_EQ(table.at(2).x, 5);
    EXPECT_EQ(table.at(0).x, 500) << "the later key frame's frame at a shared index";
}

TEST(FlashFrameExpansionTest, RunsStopAtTheFrameCount) {
    // The run would end at 65540; the count of 8 leaves indexes 5, 6 and 7.
    auto table = expandKeyFrames({flashKeyFrame(5, 65535)}, 8, {1, 1}, {0, 0});
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.rbegin()->first, 7);
}

TEST(FlashFrameExpansionTest, TransformUsesSinglePrecisionSkewAndTheDrawingScaleOnlyForTranslation) {
    auto key = flashKeyFrame(0, 1);
    key.scaleX = 2, key.scaleY = 3, key.skewX = 30, key.skewY = 60, key.x = 10, key.y = 20;
    auto table = expandKeyFrames({key}, 1, {0.5, 0.25}, {4, 6});
    const auto& t = *table.at(0).transformValue;
    EXPECT_NEAR(t.a, 2 * std::cos(60 * 0.017453292f), 1e-6);
    EXPECT_NEAR(t.b, 2 * std::sin(60 * 0.017453292f), 1e-6);
    EXPECT_NEAR(t.c, -3 * std::sin(30 * 0.017453292f), 1e-6);
    EXPECT_NEAR(t.d, 3 * std::cos(30 * 0.017453292f), 1e-6);
    // With this scale and offset tx is 10 * 0.5 + 4 = 9 and ty is 6 - 20 * 0.25 = 1.
    EXPECT_EQ(t.tx, 10 * 0.5 + 4);
    EXPECT_EQ(t.ty, 6 - 20 * 0.25) << "y upwards";
}

}  // namespace flash_frame_expansion_test_cpp
}  // namespace vyx
