/*
 * Drives constraints through real layout passes: each test puts views into one 375 x 667
 * container, activates constraints on them, calls layoutIfNeeded and compares the resulting
 * frames. Frames are read after that call because placement happens in the container's layout
 * pass.
 */
#include "platform/ui/LayoutConstraint.h"

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::layout_constraint_test_cpp {

class LayoutConstraintTest : public testing::AppTest {
protected:
    ViewPtr container = View::create({0, 0, 375, 667});

    // The container holds the view from here on, so it stays alive once a test lets go of its own
    // pointer.
    ViewPtr added(const Rect& frame = {}) {
        auto view = View::create(frame);
        container->addSubview(view);
        return view;
    }
    static void pin(const ViewPtr& view, LayoutAttribute attribute, const ViewPtr& to, LayoutAttribute toAttribute,
                    double constant, double multiplier = 1) {
        // The local pointer is dropped at once; the constraint lives on because the view it places
        // holds it while it is active.
        LayoutConstraint::create(view, attribute, to, toAttribute, multiplier, constant)->setActive(true);
    }
};

TEST_F(LayoutConstraintTest, PinnedEdgesFollowTheContainerAndInsets) {
    auto table = added();
    LayoutConstraint::pinEdges(table, container, {64, 0, 34, 0});
    container->layoutIfNeeded();
    // Insets of 64 at the top and 34 at the bottom leave 667 - 64 - 34 = 569 of height.
    EXPECT_EQ(table->frame(), (Rect{0, 64, 375, 569}));

    container->setFrame({0, 0, 414, 896});
    container->layoutIfNeeded();
    EXPECT_EQ(table->frame(), (Rect{0, 64, 414, 798}));
}

TEST_F(LayoutConstraintTest, OneEdgeKeepsTheSizeAndCentresUseIt) {
    auto box = added({10, 10, 100, 40});
    // Constants are signed along the axis, so -15 ends the box inside the container: 375 - 15 =
    // 360, less the kept width of 100, gives x 260. The centre 333.5 less half the kept height
    // gives y 313.5.
    pin(box, LayoutAttribute::Right, container, LayoutAttribute::Right, -15);
    pin(box, LayoutAttribute::CenterY, container, LayoutAttribute::CenterY, 0);
    container->layoutIfNeeded();
    EXPECT_EQ(box->frame(), (Rect{260, 313.5, 100, 40}));
}

TEST_F(LayoutConstraintTest, SiblingsChainAndMultipliersScale) {
    auto first = added(), second = added();
    // The second is placed from the first, which is only placed later in the pass.
    pin(second, LayoutAttribute::Left, first, LayoutAttribute::Right, 5);
    pin(second, LayoutAttribute::Top, first, LayoutAttribute::Top, 0);
    pin(second, LayoutAttribute::Width, first, LayoutAttribute::Width, 0, 0.5);
    pin(second, LayoutAttribute::Height, first, LayoutAttribute::Height, 0);
    // Puts first after second in the subview order; as added, first would come earlier and the
    // chain would settle without a further pass.
    container->bringSubviewToFront(first);
    pin(first, LayoutAttribute::Left, container, LayoutAttribute::Left, 5);
    pin(first, LayoutAttribute::Top, container, LayoutAttribute::Top, 65);
    LayoutConstraint::create(first, LayoutAttribute::Width, 100)->setActive(true);
    LayoutConstraint::create(first, LayoutAttribute::Height, 100)->setActive(true);
    container->layoutIfNeeded();
    EXPECT_EQ(first->frame(), (Rect{5, 65, 100, 100}));
    // Left is 5 + 100 + 5 = 110, and the width is 0.5 x 100 = 50.
    EXPECT_EQ(second->frame(), (Rect{110, 65, 50, 100}));
}

TEST_F(LayoutConstraintTest, IntrinsicSizeFillsTheUnconstrainedSideAndFollowsText) {
    auto label = Label::create();
    container->addSubview(label);
    pin(label, LayoutAttribute::Left, container, LayoutAttribute::Left, 15);
    pin(label, LayoutAttribute::Top, container, LayoutAttribute::Top, 20);
    label->setFont(Font::systemFont(20));
    label->setText("HH");  // 2 x 0.65 em = 26 wide, 1.2 em = 24 high
    container->layoutIfNeeded();
    EXPECT_EQ(label->frame(), (Rect{15, 20, 26, 24}));
    label->setText("HHHH");
    container->layoutIfNeeded();
    EXPECT_EQ(label->frame().width(), 52);
}

TEST_F(LayoutConstraintTest, DeactivatedOrOrphanedConstraintsNoLongerPlace) {
    auto box = added({0, 0, 10, 10});
    auto top = LayoutConstraint::create(box, LayoutAttribute::Top, container, LayoutAttribute::Top, 1, 30);
    top->setActive(true);
    container->layoutIfNeeded();
    EXPECT_EQ(box->frame().minY(), 30);
    top->setActive(false);
    // The constraint is off the box by now, so 90 has no effect, and the box stays at 30 instead
    // of going back to its first position.
    top->setConstant(90);
    container->layoutIfNeeded();
    EXPECT_EQ(box->frame().minY(), 30);
    EXPECT_TRUE(box->constraints().empty());

    auto other = added({0, 0, 10, 10});
    // Were this applied, the box's top would move to the other view's bottom at 10, so the final
    // 30 shows that it was skipped.
    pin(box, LayoutAttribute::Top, other, LayoutAttribute::Bottom, 0);
    other.reset();
    container->subviews().back()->removeFromSuperview();  // the last reference to `other`
    // Forces a pass; without one the box would stay at 30 in any case and the check would prove
    // nothing.
    container->setNeedsLayout();
    container->layoutIfNeeded();  // the constraint refers to nothing and is skipped
    EXPECT_EQ(box->frame().minY(), 30);
}

}  // namespace vyx::ui::layout_constraint_test_cpp
