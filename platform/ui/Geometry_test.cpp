/*
 * Pins down the geometry's text forms, edge rules and transform order with worked values. Text and
 * rect results are compared exactly, while results that pass through sines and tangents get a
 * small tolerance. The transform cases run from a table, each checked forwards and then back
 * through its inverse.
 */
#include "platform/ui/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vyx::ui::geometry_test_cpp {

// The cosine of a double near pi / 2 is about 6e-17 rather than 0, so exact equality would fail
// for quarter turns.
void expectNear(Point actual, Point expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(GeometryTextTest, PrintsInTheShortestForm) {
    EXPECT_EQ(toString(Rect{0, 120, 375, 333.5}), "{{0, 120}, {375, 333.5}}");
    EXPECT_EQ(toString(Size{-1.25, 1e20}), "{-1.25, 1e+20}");
    // The sign of a negative zero survives printing.
    EXPECT_EQ(toString(Point{0.1, -0.0}), "{0.1, -0}");
    EXPECT_EQ(toString(EdgeInsets{1, 2, 3, 4}), "{1, 2, 3, 4}");
}

TEST(GeometryTextTest, ReadsWhatItPrintsAndToleratesWhiteSpace) {
    // Exact equality after the round trip requires the printed digits to identify each double
    // uniquely, very small and very large ones included.
    for (Rect r : {Rect{0, 120, 375, 333.5}, Rect{-3.25, 1e-5, 0, 1e20}, Rect{}})
        EXPECT_EQ(rectFromString(toString(r)), r);
    EXPECT_EQ(rectFromString(" {\t{1,2} ,\n{ 3 , 4 } } "), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(pointFromString("{1e3, -2}"), (Point{1000, -2}));
    EXPECT_EQ(sizeFromString("{375,667}"), (Size{375, 667}));
    EXPECT_EQ(edgeInsetsFromString("{0, 10, 34, 10}"), (EdgeInsets{0, 10, 34, 10}));
}

TEST(GeometryTextTest, MalformedTextGivesNothing) {
    // These cover missing or extra numbers, braces and commas, trailing text, and number forms
    // that are not plain finite decimals. "{{0x10, 2}, {3, 4}}" fails because reading stops after
    // the 0 and a comma is expected where the x stands.
    const std::vector<const char*> rects = {
        "", "{}", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}", "{{1, 2}, {3, 4}} x", "{{1, 2} {3, 4}}",
        "{{1, 2}, {3, 4, 5}}", "{{a, 2}, {3, 4}}", "{{nan, 2}, {3, 4}}", "{{inf, 2}, {3, 4}}",
        "{{0x10, 2}, {3, 4}}", "{1, 2, 3, 4}", "{{1,, 2}, {3, 4}}", "{{1 2}, {3, 4}}",
    };
    for (const char* text : rects) EXPECT_EQ(rectFromString(text), std::nullopt) << text;
    // Both pair parsers must refuse the same texts, among them a nested group and a sign without
    // digits.
    const std::vector<const char*> pairs = {"", "{1}", "{1, 2", "1, 2", "{1, 2, 3}", "{{1, 2}}", "{1, 2}}", "{+, 2}"};
    for (const char* text : pairs) {
        EXPECT_EQ(pointFromString(text), std::nullopt) << text;
        EXPECT_EQ(sizeFromString(text), std::nullopt) << text;
    }
    EXPECT_EQ(edgeInsetsFromString("{1, 2, 3}"), std::nullopt);
}

TEST(GeometryRectTest, ContainsIsHalfOpenAndIntersectionOfDisjointRectsIsEmpty) {
    Rect r{10, 10, 20, 20};
    EXPECT_TRUE(r.contains({10, 10}));
    // maxX is 10 + 20 = 30 and lies outside, though y = 20 is within range.
    EXPECT_FALSE(r.contains({30, 20}));
    EXPECT_FALSE(Rect(5, 5, 0, 10).contains({5, 5}));
    // x runs from max(10, 20) = 20 to min(30, 120) = 30 and y from max(10, 0) = 10 to min(30, 15)
    // = 15.
    EXPECT_EQ(r.intersection(Rect{20, 0, 100, 15}), (Rect{20, 10, 10, 5}));
    EXPECT_EQ(r.intersection(Rect{30, 10, 5, 5}), Rect{});
    EXPECT_FALSE(r.intersects(Rect{30, 10, 5, 5}));
    // Left and right take 2 + 4 from the width, top and bottom 1 + 3 from the height.
    EXPECT_EQ(insetRect(Rect{0, 0, 100, 50}, EdgeInsets{1, 2, 3, 4}), (Rect{2, 1, 94, 46}));
}

TEST(AffineTransformTest, AppliesStepsInThePlatformsOrder) {
    const double quarter = std::numbers::pi / 2;
    struct Case {
        const char* name;
        AffineTransform t;
        Point in, out;
    };
    // The concat and scaled cases use the same move and scale in opposite orders: (1 + 1) * 2 = 4
    // against 1 * 2 + 1 = 3.
    const std::vector<Case> cases = {
        {"scale", AffineTransform::scale(2, 3), {1, 1}, {2, 3}},
        {"rotation turns x towards y", AffineTransform::rotation(quarter), {1, 0}, {0, 1}},
        {"translation", AffineTransform::translation(5, -5), {1, 1}, {6, -4}},
        {"skew shears x by tan(sx)", AffineTransform::skew(std::numbers::pi / 4, 0), {0, 2}, {2, 2}},
        {"concat runs this first", AffineTransform::translation(1, 0).concat(AffineTransform::scale(2, 2)), {1, 1}, {4, 2}},
        {"scaled runs the scale first", AffineTransform::translation(1, 0).scaled(2, 2), {1, 1}, {3, 2}},
        {"rotated runs the rotation first", AffineTransform::translation(10, 0).rotated(quarter), {1, 0}, {10, 1}},
        {"translated runs the move first", AffineTransform::scale(2, 2).translated(1, 1), {0, 0}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(c.t.apply(c.in), c.out);
        // This needs an invertible transform in each row; a singular one would come back unchanged
        // and miss the input point.
        expectNear(c.t.inverted().apply(c.out), c.in);
    }
}

TEST(AffineTransformTest, BoundsOfARotatedRectAndSingularInverse) {
    // The corner (20, 0) turns to (0, 20) and (0, 10) to (-10, 0), so the box spans -10 to 0
    // across and 0 to 20 down.
    Rect box = AffineTransform::rotation(std::numbers::pi / 2).apply(Rect{0, 0, 20, 10});
    EXPECT_NEAR(box.minX(), -10, 1e-9);
    EXPECT_NEAR(box.width(), 10, 1e-9);
    EXPECT_NEAR(box.height(), 20, 1e-9);
    auto flat = AffineTransform::scale(0, 1);
    EXPECT_EQ(flat.inverted(), flat);
    EXPECT_TRUE(AffineTransform::identity().isIdentity());
    EXPECT_FALSE(AffineTransform::scale(1, -1).isIdentity());
}

}  // namespace vyx::ui::geometry_test_cpp
