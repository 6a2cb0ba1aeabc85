/*
 * Checks both ways of rounding: the overlay as a single subview whose settings follow the latest
 * call, and the mask as a shape fixed at the moment of the call.
 */
#include "foundation/helpers/Corners.h"

#include <gtest/gtest.h>

#include "platform/kits/CornerOverlayView.h"
#include "platform/ui/Label.h"
#include "testing/TestEnvironment.h"

namespace vyx::corners_test {

class CornersTest : public vyx::testing::AppTest {};

TEST_F(CornersTest, TheOverlayPaintsTheCornersInFrontAndFollowsTheLastCall) {
    auto avatar = ui::View::create({10, 10, 40, 40});
    // With a subview already there, the check on the last subview shows that the overlay goes in
    // front of existing content.
    avatar->addSubview(ui::Label::create({0, 0, 40, 40}));
    Corners::cutCornerWithRadius(avatar, 20, ui::Color::whiteColor());

    auto overlay = kits::CornerOverlayView::of(*avatar);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(avatar->subviews().back(), overlay);
    EXPECT_EQ(overlay->frame(), avatar->bounds());
    EXPECT_FALSE(overlay->isUserInteractionEnabled());
    EXPECT_EQ(overlay->corners(), (kits::RoundedCorners{.radius = 20, .cornerColor = ui::Color::whiteColor()}));
    // The overlay paints and does not clip, so the view's own clipping must stay off.
    EXPECT_FALSE(avatar->clipsToBounds());

    Corners::cutCornerWithRadius(avatar, 8, ui::Color::black(), ui::Color::whiteColor(), 1);
    // The second call must restyle the same overlay. The count stays at two, the label and the
    // overlay, where a new overlay for each call would pile up.
    EXPECT_EQ(kits::CornerOverlayView::of(*avatar), overlay);
    EXPECT_EQ(avatar->subviews().size(), 2u);
    EXPECT_EQ(overlay->corners(), (kits::RoundedCorners{.radius = 8,
                                                        .cornerColor = ui::Color::black(),
                                                        .borderColor = ui::Color::whiteColor(),
                                                        .borderWidth = 1}));
}

TEST_F(CornersTest, TheMaskRoundsTheChosenCornersOfTheBoundsAtTheCall) {
    auto sheet = ui::View::create({0, 367, 375, 300});
    Corners::cutCornerWithRadius(sheet, 8, ui::RectCornerTopLeft | ui::RectCornerTopRight);
    // The sheet grows from 300 to 400 high after the call, yet the mask keeps the 300 it was
    // given.
    sheet->setFrame({0, 267, 375, 400});
    const ui::RoundedRectMask expected{{0, 0, 375, 300}, ui::RectCornerTopLeft | ui::RectCornerTopRight, {8, 8}};
    EXPECT_EQ(sheet->layer()->mask(), expected);
}

}  // namespace vyx::corners_test
