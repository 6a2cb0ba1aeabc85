/*
 * Checks the view tree through its public calls: order and ownership of subviews, windows,
 * geometry, layout, touches and keyboard focus. Small trees are built by hand, and integer tags
 * identify views where order or a search result matters. Layout is deferred to the main run loop,
 * so those tests call drain() to let a pass happen and then compare counters. The subclasses in
 * between override one or two hooks each, to count calls or to change an answer.
 */
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::ui::view_test_cpp {

class ViewTest : public testing::AppTest {};

// Lists the direct subviews from back to front; views deeper in the tree are not included.
std::vector<int> tagsOf(const ViewPtr& view) {
    std::vector<int> tags;
    for (auto& v : view->subviews()) tags.push_back(v->tag());
    return tags;
}

ViewPtr tagged(int tag, const Rect& frame = {}) {
    auto view = View::create(frame);
    view->setTag(tag);
    return view;
}

TEST_F(ViewTest, SubviewOrderFollowsEachHierarchyOperation) {
    auto root = View::create();
    auto a = tagged(1), b = tagged(2), c = tagged(3), d = tagged(4);
    root->addSubview(a);
    root->addSubview(b);
    root->insertSubview(c, 0);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{3, 1, 2}));
    root->insertSubviewAbove(d, c);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{3, 4, 1, 2}));
    // The view is taken out before its new place is worked out: {3, 4, 1, 2} becomes {4, 1, 2},
    // then 3 goes in just before 2.
    root->insertSubviewBelow(c, b);  // moving within the same superview
    EXPECT_EQ(tagsOf(root), (std::vector<int>{4, 1, 3, 2}));
    // Bringing 4 to the front gives {1, 3, 2, 4}; sending 2 to the back then gives {2, 1, 3, 4}.
    root->bringSubviewToFront(d);
    root->sendSubviewToBack(b);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 1, 3, 4}));
    // An index past the end is no error and puts the view last. As the view is already a subview,
    // it moves and is not listed twice.
    root->insertSubview(a, 99);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 3, 4, 1}));
    a->removeFromSuperview();
    EXPECT_EQ(a->superview(), nullptr);
    EXPECT_EQ(tagsOf(root), (std::vector<int>{2, 3, 4}));
}

TEST_F(ViewTest, AddingMovesTheViewAndRefusesCycles) {
    auto root = View::create(), other = View::create(), child = tagged(7);
    root->addSubview(child);
    other->addSubview(child);
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_EQ(child->superview(), other);

    // Both calls would close a loop in the tree, so they are ignored and leave the hierarchy as it
    // was: child stays under other, and other stays without a superview.
    child->addSubview(other);  // other is child's ancestor
    child->addSubview(child);
    EXPECT_TRUE(child->subviews().empty());
    EXPECT_EQ(other->superview(), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirstIncludingItself) {
    // Two views share tag 5 on purpose. The search finishes the branch under a before it looks at
    // b, so deep is found although b is nearer to the root.
    auto root = tagged(1), a = tagged(2), deep = tagged(5), b = tagged(5);
    root->addSubview(a);
    a->addSubview(deep);
    root->addSubview(b);
    EXPECT_EQ(root->viewWithTag(1), root);
    EXPECT_EQ(root->viewWithTag(5), deep);
    EXPECT_EQ(root->viewWithTag(9), nullptr);
}

// A plain view that answers true to isWindow(), which is enough for window() to find it from
// below.
class TestWindow : public View {
public:
    using View::View;
    bool isWindow() const override { return true; }
};

class WindowWatcher : public View {
public:
    int moves = 0;

protected:
    // Runs on entering a window and on leaving one, so a full round trip counts two.
    void didMoveToWindow() override { ++moves; }
};

TEST_F(ViewTest, WindowIsTheNearestWindowAboveAndMovesAreReported) {
    auto window = std::make_shared<TestWindow>();
    auto container = View::create();
    auto watcher = std::make_shared<WindowWatcher>();
    container->addSubview(watcher);
    EXPECT_EQ(watcher->window(), nullptr);
    window->addSubview(container);
    EXPECT_EQ(watcher->window(), window);
    // The count is still one because joining a container that is itself in no window is not
    // reported. It is the container's arrival that reaches the watcher inside it.
    EXPECT_EQ(watcher->moves, 1);
    container->removeFromSuperview();
    EXPECT_EQ(watcher->window(), nullptr);
    EXPECT_EQ(watcher->moves, 2);
}

TEST_F(ViewTest, FrameCentreBoundsAndTransformStayConsistent) {
    auto view = View::create({10, 20, 100, 50});
    // The centre is the origin plus half the size: 10 + 50 and 20 + 25. Moving the centre to (100,
    // 100) works the other way and puts the origin at (50, 75).
    EXPECT_EQ(view->center(), (Point{60, 45}));
    EXPECT_EQ(view->bounds(), (Rect{0, 0, 100, 50}));
    view->setCenter({100, 100});
    EXPECT_EQ(view->frame(), (Rect{50, 75, 100, 50}));
    view->setTransform(AffineTransform::scale(2, 2));
    // The transform scales about the centre, so the frame doubles to 200 by 100 around (100, 100)
    // and its origin becomes (0, 50). The bounds keep the unscaled size.
    EXPECT_EQ(view->frame(), (Rect{0, 50, 200, 100}));
    EXPECT_EQ(view->bounds().size, (Size{100, 50}));

    auto parent = View::create({0, 0, 400, 400});
    parent->addSubview(view);
    EXPECT_EQ(view->convertPointTo({0, 0}, parent.get()), (Point{0, 50}));
    // The parent's (200, 150) is the bottom-right corner of the scaled frame, which is (100, 50)
    // in the view's own unscaled coordinates.
    EXPECT_EQ(view->convertPointFrom({200, 150}, parent.get()), (Point{100, 50}));
    view->setBounds({10, 0, 100, 50});  // scrolled content: the origin moves the inside
    EXPECT_EQ(view->convertPointTo({10, 0}, parent.get()), (Point{0, 50}));
}

TEST_F(ViewTest, ConvertsBetweenViewsThroughRotations) {
    auto root = View::create({0, 0, 300, 300});
    auto turned = View::create({100, 100, 100, 50});
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    root->addSubview(turned);
    auto inner = View::create({0, 0, 10, 10});
    turned->addSubview(inner);
    // A null target converts to the top of the tree. The turned view's centre is (150, 125) and
    // its top-left corner lies (-50, -25) from it; a quarter turn makes that (25, -50), hence
    // (175, 75). The comparison needs a tolerance because the rotation is computed in floating
    // point.
    Point p = inner->convertPointTo({0, 0}, nullptr);
    EXPECT_NEAR(p.x, 175, 1e-9);  // the rotated view's top-left corner is now top-right
    EXPECT_NEAR(p.y, 75, 1e-9);
    Point back = inner->convertPointFrom(p, root.get());
    EXPECT_NEAR(back.x, 0, 1e-9);
    EXPECT_NEAR(back.y, 0, 1e-9);
}

class CountingView : public View {
public:
    using View::View;
    int layouts = 0;

protected:
    void layoutSubviews() override { ++layouts; }
};

TEST_F(ViewTest, LayoutRunsOnTheNextTurnOrAtOnceWhenAsked) {
    auto root = View::create({0, 0, 100, 100});
    auto view = std::make_shared<CountingView>(Rect{0, 0, 10, 10});
    root->addSubview(view);
    core::RunLoop::main().drain();
    // A new view starts out needing layout, so the first turn lays it out without any explicit
    // mark.
    EXPECT_EQ(view->layouts, 1);

    view->setFrame({5, 5, 10, 10});  // moved, not resized
    core::RunLoop::main().drain();
    EXPECT_EQ(view->layouts, 1);

    // The new width marks the view and setNeedsLayout marks it again. Asking for layout at once
    // clears the mark, so the turn that follows has nothing left to do for it.
    view->setFrame({5, 5, 20, 10});
    view->setNeedsLayout();
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
    core::RunLoop::main().drain();
    EXPECT_EQ(view->layouts, 2);  // marked twice, laid out once
}

TEST_F(ViewTest, ManyMarksInOneTurnCostOnePassThatVisitsOnlyTheMarkedBranches) {
    auto root = View::create({0, 0, 400, 400});
    std::vector<std::shared_ptr<CountingView>> marked, untouched;
    for (int i = 0; i < 100; ++i) {
        auto branch = View::create({0, 0, 400, 4});
        root->addSubview(branch);
        // The first leaf of each branch will be marked, which gives 100 marked leaves and 900 that
        // must stay untouched.
        for (int j = 0; j < 10; ++j) {
            auto leaf = std::make_shared<CountingView>(Rect{0, 0, 40, 4});
            branch->addSubview(leaf);
            (j == 0 ? marked : untouched).push_back(leaf);
        }
    }
    core::RunLoop::main().drain();
    // The counters are running totals, so they are read after the first layout of the tree and
    // only the differences are compared.
    const auto before = detail::layoutWork();

    for (auto& leaf : marked) leaf->setNeedsLayout();
    core::RunLoop::main().drain();

    const auto after = detail::layoutWork();
    EXPECT_EQ(after.passes - before.passes, 1u);
    // The tree holds 1101 views. A pass that walked all of it would still lay out the right
    // leaves, and this count is what would reveal the wasted visits.
    EXPECT_EQ(after.visits - before.visits, 201u) << "the root, the 100 branches and the 100 marked leaves";
    for (auto& leaf : marked) EXPECT_EQ(leaf->layouts, 2);
    for (auto& leaf : untouched) EXPECT_EQ(leaf->layouts, 1);
}

TEST_F(ViewTest, MarksMadeWhileLayingOutAreLaidOutInTheSamePass) {
    // A parent that resizes its child while laying itself out, as most containers do.
    class Container : public CountingView {
    public:
        using CountingView::CountingView;
        std::shared_ptr<CountingView> child = std::make_shared<CountingView>(Rect{0, 0, 10, 10});

    protected:
        void layoutSubviews() override {
            // Counts first, then resizes the child, which marks the child during the pass already
            // under way.
            CountingView::layoutSubviews();
            child->setFrame({0, 0, bounds().width() / 2, 10});
        }
    };
    auto root = View::create({0, 0, 100, 100});
    auto container = std::make_shared<Container>(Rect{0, 0, 50, 50});
    root->addSubview(container);
    container->addSubview(container->child);
    core::RunLoop::main().drain();
    const auto before = detail::layoutWork();

    // The container's new width of 80 makes the child 40 wide. It was 25 after the first turn, so
    // its size changes and it is laid out a second time, within the same pass.
    container->setFrame({0, 0, 80, 50});
    core::RunLoop::main().drain();

    EXPECT_EQ(detail::layoutWork().passes - before.passes, 1u);
    EXPECT_EQ(container->child->frame().width(), 40);
    EXPECT_EQ(container->child->layouts, 2);

    // A view taken out of its tree while marked is laid out as a tree of its own.
    container->setNeedsLayout();
    // The mark must survive the removal: the container no longer hangs under root, yet its third
    // layout still happens on the next turn.
    container->removeFromSuperview();
    core::RunLoop::main().drain();
    EXPECT_EQ(container->layouts, 3);
}

TEST_F(ViewTest, SizeToFitKeepsTheOriginAndAlphaIsClamped) {
    auto view = View::create({5, 6, 7, 8});
    // A plain view has no content to measure, so its size stays as it was too.
    view->sizeToFit();
    EXPECT_EQ(view->frame(), (Rect{5, 6, 7, 8}));
    view->setAlpha(1.5);
    EXPECT_EQ(view->alpha(), 1);
    view->setAlpha(-1);
    EXPECT_EQ(view->alpha(), 0);
}

// A view that only answers touches in its left half, as an override of hitTest would.
class LeftHalfView : public View {
public:
    using View::View;
    // Returning null makes the search go on to the views behind. The point is in this view's own
    // coordinates, so the limit is x = 50 for a width of 100.
    ViewPtr hitTest(Point p) override { return p.x < bounds().width() / 2 ? View::hitTest(p) : nullptr; }
};

TEST_F(ViewTest, HitTestingSkipsWhatAUserCannotTouch) {
    auto root = tagged(1, {0, 0, 300, 300});
    auto back = tagged(2, {0, 0, 100, 100});
    auto front = tagged(3, {50, 0, 100, 100});
    auto hidden = tagged(4, {200, 0, 50, 50});
    auto clear = tagged(5, {200, 50, 50, 50});
    auto inert = tagged(6, {200, 100, 50, 50});
    auto half = std::make_shared<LeftHalfView>(Rect{0, 200, 100, 100});
    half->setTag(7);
    // It is 200 wide in a parent of 100, so the part from x = 100 onwards can be seen but not
    // touched. The case at (160, 10) aims there, just beyond the front view, which ends at 150.
    auto child = tagged(8, {0, 0, 200, 20});  // reaches beyond its parent
    // The order of the list is the order from back to front, which decides who wins where frames
    // overlap. The cast gives the elements one common type, which the braced list needs.
    for (auto& v : {back, front, hidden, clear, inert, ViewPtr(half)}) root->addSubview(v);
    back->addSubview(child);
    hidden->setHidden(true);
    clear->setAlpha(0.009);
    inert->setUserInteractionEnabled(false);
    auto almostClear = tagged(9, {250, 50, 50, 50});
    almostClear->setAlpha(0.01);
    root->addSubview(almostClear);

    struct Case {
        const char* what;
        Point point;
        int hit;  // 0: nothing
    };
    const std::vector<Case> cases = {
        {"the back view alone", {25, 50}, 2},
        {"where two overlap the later one wins", {75, 50}, 3},
        {"a later sibling covers an earlier one's subview", {60, 10}, 3},
        {"a subview", {10, 10}, 8},
        {"a hidden view passes the touch to what is behind", {210, 10}, 1},
        {"alpha below 0.01 passes it", {210, 60}, 1},
        {"alpha 0.01 takes it", {260, 60}, 9},
        {"no user interaction passes it", {210, 110}, 1},
        {"an override declines its right half", {75, 250}, 1},
        {"and keeps its left half", {25, 250}, 7},
        {"outside the root", {301, 10}, 0},
        {"a subview outside its parent's bounds is not reached", {160, 10}, 1},
    };
    for (const auto& c : cases) {
        auto hit = root->hitTest(c.point);
        EXPECT_EQ(hit ? hit->tag() : 0, c.hit) << c.what;
    }
    // Switching the root off shuts out its whole subtree, even the back view that answered at this
    // same point before.
    root->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({25, 50}), nullptr);
}

// Accepts focus, records when it begins and ends, and can be told to refuse giving it up.
class Responder : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool refusesToResign = false;
    std::vector<std::string> log;

protected:
    bool shouldResignFirstResponder() override { return !refusesToResign; }
    void didBecomeFirstResponder(const View*) override { log.push_back("began"); }
    void didResignFirstResponder(const View*) override { log.push_back("ended"); }
};

TEST_F(ViewTest, FirstResponderHandsOverAndEndEditingResigns) {
    auto root = View::create(), form = View::create();
    auto a = std::make_shared<Responder>(), b = std::make_shared<Responder>();
    root->addSubview(form);
    form->addSubview(a);
    root->addSubview(b);
    // A plain view does not accept focus by default.
    EXPECT_FALSE(root->becomeFirstResponder());
    EXPECT_TRUE(a->becomeFirstResponder());
    EXPECT_TRUE(b->becomeFirstResponder());
    EXPECT_FALSE(a->isFirstResponder());
    EXPECT_EQ(a->log, (std::vector<std::string>{"began", "ended"}));

    // Nothing inside form has the focus, so there is nothing to end; the call reports success and
    // b keeps it.
    EXPECT_TRUE(form->endEditing(false));  // b is not inside form
    EXPECT_TRUE(b->isFirstResponder());
    b->refusesToResign = true;
    // The current holder is asked before the focus moves, so its refusal makes the other view's
    // request fail.
    EXPECT_FALSE(a->becomeFirstResponder());
    EXPECT_FALSE(root->endEditing(false));
    // Forcing the end overrides the refusal that made the call before it fail.
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_EQ(View::firstResponder(), nullptr);

    a->becomeFirstResponder();
    // The view with the focus is a, one level below the view being removed, so the check has to
    // cover the whole subtree.
    form->removeFromSuperview();  // leaving the screen takes the focus away
    EXPECT_EQ(View::firstResponder(), nullptr);
}

}  // namespace vyx::ui::view_test_cpp
