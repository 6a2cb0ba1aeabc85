/*
 * Drives the renderer with a sprite and a view of its own, registered by name in SetUp, and moves
 * time by advancing the main run loop instead of waiting. The canvas is 375 wide and each line's
 * view 100 x 20, so a line covers 375 + 100 = 475 points from entering to leaving; most expected
 * positions and times follow from that and the speed. The sprite and the view record the calls
 * they get, which the tests read back.
 */
#include "platform/kits/BarrageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::barrage_renderer_test_cpp {

// A line that walks at the height its parameters give, with a 100 x 20 view.
class BarrageRendererTestSprite : public BarrageWalkingSprite {
public:
    // The view class is found by this name, so it must match the one registered in SetUp.
    BarrageRendererTestSprite() { setViewClassName("BarrageRendererTestView"); }
    ui::Point originInBounds(const ui::Rect& canvas, ui::Size viewSize) override {
        // The base works out the horizontal start and destination; only the height is replaced, at
        // both ends, so the line walks level. The base must run first, because its destination is
        // read just below.
        const ui::Point origin = BarrageWalkingSprite::originInBounds(canvas, viewSize);
        const double y = descriptor().params.value("y", 0.0);
        setDestination({destination().x, y});
        return {origin.x, y};
    }
    void updateWithTime(double time) override {
        times.push_back(time);
        BarrageWalkingSprite::updateWithTime(time);
    }
    std::vector<double> times;
};

// Both bases are needed: a view without the hooks would be refused and its line not shown.
class BarrageRendererTestView : public ui::View, public BarrageViewHooks {
public:
    void configureWithParams(const BarrageDescriptor& descriptor) override {
        configured.push_back(descriptor.params.value("y", 0.0));
    }
    ui::Size sizeThatFits(ui::Size) const override { return {100, 20}; }
    void updateWithTime(double time) override { lastTime = time; }
    void prepareForReuse() override { ++reuses; }
    std::vector<double> configured;
    // No renderer time is negative, so -1 stands for never updated.
    double lastTime = -1;
    int reuses = 0;
};

class BarrageRendererTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& registry = core::Registry::shared();
        registry.registerClass("BarrageRendererTestSprite", [] { return std::make_shared<BarrageRendererTestSprite>(); });
        registry.registerClass("BarrageRendererTestView", [] { return std::make_shared<BarrageRendererTestView>(); });
        // A known name whose object is a plain view, to show that the type is checked as well as
        // the name.
        registry.registerClass("BarrageRendererNotASprite", [] { return ui::View::create(); });
        renderer->view()->setFrame({0, 0, 375, 600});
    }

    // Direction 1 enters at the right edge and walks left; 2 enters from the left and walks right.
    static BarrageDescriptor line(double speed, int direction = 1, double y = 0) {
        return {"BarrageRendererTestSprite", {{"speed", speed}, {"direction", direction}, {"side", 1}, {"y", y}}, {}, {}};
    }

    // Made with the fixture, before SetUp runs, which already sizes its canvas.
    std::shared_ptr<BarrageRenderer> renderer = BarrageRenderer::create();
};

TEST_F(BarrageRendererTest, EveryDescriptorIsKeptButOnlyKnownSpritesShow) {
    renderer->start();
    renderer->receive(line(50, 1, 120));
    renderer->receive({"NoSuchBarrageSprite", {{"speed", 50}}, {}, {}});
    renderer->receive({"BarrageRendererNotASprite", {{"speed", 50}}, {}, {}});

    ASSERT_EQ(renderer->descriptors().size(), 3u);
    EXPECT_EQ(renderer->descriptors()[1].spriteName, "NoSuchBarrageSprite");
    EXPECT_EQ(renderer->descriptors()[0].params["y"], 120);
    ASSERT_EQ(renderer->sprites().size(), 1u);
    EXPECT_EQ(renderer->view()->subviews().size(), 1u);
    // The line begins with its left edge on the canvas's right edge, so it is placed but still out
    // of sight.
    EXPECT_EQ(renderer->sprites()[0]->view()->frame(), (ui::Rect{375, 120, 100, 20}));
}

TEST_F(BarrageRendererTest, SpritesWalkAtTheirSpeedWhileRunningAndLeaveOffTheCanvas) {
    renderer->start();
    renderer->receive(line(50));
    renderer->receive(line(100, 2));
    const auto slow = renderer->sprites()[0]->view();
    const auto rightwards = renderer->sprites()[1]->view();

    // After one second the slow line is at 375 - 50 = 325, and the rightward one, which began at
    // -100, is at -100 + 100 = 0.
    core::RunLoop::main().advance(1);
    EXPECT_NEAR(slow->frame().minX(), 325, 1e-6);
    EXPECT_NEAR(rightwards->frame().minX(), 0, 1e-6);

    renderer->pause();
    core::RunLoop::main().advance(1);
    EXPECT_NEAR(slow->frame().minX(), 325, 1e-6) << "a paused canvas stands still";

    renderer->start();
    // The paused second does not count, so five seconds have been walked: the rightward line would
    // be at -100 + 500 = 400 and is gone, while the slow one is at 375 - 250 = 125 and stays.
    core::RunLoop::main().advance(4);  // the rightward line is past 375
    ASSERT_EQ(renderer->sprites().size(), 1u);
    EXPECT_FALSE(rightwards->superview());
    // The slow line needs 475 / 50 = 9.5 seconds in all, and ten have now been walked.
    core::RunLoop::main().advance(5);  // the slow line is at -100
    EXPECT_TRUE(renderer->sprites().empty());
    EXPECT_TRUE(renderer->view()->subviews().empty());
}

TEST_F(BarrageRendererTest, TenThousandLinesLeaveTheCanvasAndOnlyARecentFewDescriptorsAreKept) {
    renderer->start();
    // One usable speed and four bad ones: zero, negative, text, and null, which below means that
    // the parameter is left out. None of the bad ones may leave a line standing on the canvas for
    // good.
    const std::vector<core::Json> speeds = {50, 0, -3, "fast", nullptr};
    for (int index = 0; index < 10000; ++index) {
        // The index serves as the height, so the last descriptor kept can be recognised by 9999.
        auto descriptor = line(0, 1, index);
        const auto& speed = speeds[std::size_t(index) % speeds.size()];
        if (speed.is_null()) {
            descriptor.params.erase("speed");
        } else {
            descriptor.params["speed"] = speed;
        }
        renderer->receive(descriptor);
        // The clock moves 0.1 s after each hundred lines, ten seconds in all. Early lines at speed
        // 50 leave after 9.5 s, so later arrivals fill their places while the rest are turned
        // away.
        if (index % 100 == 99) core::RunLoop::main().advance(0.1);
    }
    EXPECT_EQ(renderer->descriptors().size(), BarrageRenderer::kRecentDescriptors);
    EXPECT_EQ(renderer->descriptors().back().params["y"], 9999);
    EXPECT_EQ(renderer->sprites().size(), BarrageRenderer::kMaxSprites) << "a flood is thinned";
    EXPECT_EQ(renderer->view()->subviews().size(), BarrageRenderer::kMaxSprites);
    // Long enough for a line at the default speed to cover the 475 points, with a little to spare.
    // Whatever still walks must carry the one usable speed.
    core::RunLoop::main().advance((375 + 100) / BarrageWalkingSprite::kDefaultSpeed + 0.1);
    for (const auto& sprite : renderer->sprites()) EXPECT_EQ(sprite->speed(), 50) << "the others walk at the default";
    core::RunLoop::main().advance((375 + 100) / 50.0);
    EXPECT_TRUE(renderer->sprites().empty());
    EXPECT_TRUE(renderer->view()->subviews().empty());
}

TEST_F(BarrageRendererTest, RemovingAllClearsTheCanvasAndStoppingAlsoShowsNothingMore) {
    renderer->setCanvasMargin({0, 20, 0, 20});
    renderer->start();
    renderer->receive(line(50));
    // The margin of 20 on each side moves the right edge, where the line enters, from 375 to 355.
    EXPECT_EQ(renderer->sprites()[0]->view()->frame().minX(), 355) << "the canvas ends at its margin";
    renderer->removeAllSprites();
    EXPECT_TRUE(renderer->view()->subviews().empty());
    EXPECT_EQ(renderer->state(), BarrageRenderer::State::Running);

    renderer->receive(line(50));
    renderer->stop();
    EXPECT_TRUE(renderer->sprites().empty());
    renderer->receive(line(50));
    EXPECT_TRUE(renderer->sprites().empty());
    // The line received while stopped was not shown, but its descriptor still counts as the third.
    EXPECT_EQ(renderer->descriptors().size(), 3u);

    renderer->start();
    renderer->receive(line(50));
    EXPECT_EQ(renderer->sprites().size(), 1u);
}

TEST_F(BarrageRendererTest, TheViewIsConfiguredUpdatedWithTheRenderersTimeAndReusedByTheNextLine) {
    renderer->start();
    // At speed 400 the line needs 475 / 400, about 1.19 s: it is still walking after the 0.5 s
    // below and gone after 1.5 s.
    renderer->receive(line(400, 1, 30));
    auto sprite = std::dynamic_pointer_cast<BarrageRendererTestSprite>(renderer->sprites().at(0));
    auto view = std::dynamic_pointer_cast<BarrageRendererTestView>(sprite->view());
    EXPECT_EQ(view->configured, std::vector<double>{30});
    // The single entry comes from receive itself, before any frame has passed.
    EXPECT_EQ(sprite->times, std::vector<double>{0}) << "the renderer's time is 0 at its start";
    EXPECT_EQ(sprite->trackNumber(), 1);

    core::RunLoop::main().advance(0.5);
    EXPECT_NEAR(view->lastTime, renderer->time(), 1e-9);
    // The clock moves in whole frames, so it may differ from the half second by up to one frame.
    EXPECT_NEAR(renderer->time(), 0.5, ui::DisplayLink::kFrameDuration);
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(renderer->sprites().empty());
    // Counted before another line arrives: the view is made ready when its line leaves, not when
    // it is taken up again.
    EXPECT_EQ(view->reuses, 1);

    renderer->receive(line(50, 1, 60));
    EXPECT_EQ(renderer->sprites().at(0)->view(), view) << "the idle view serves the next line";
    EXPECT_EQ(view->configured, (std::vector<double>{30, 60}));
    // The reused view ended beyond the left edge, so it has to be placed anew at the start of its
    // next walk.
    EXPECT_EQ(view->frame(), (ui::Rect{375, 60, 100, 20}));
}

TEST_F(BarrageRendererTest, ATapOnALineRunsItsDescriptorsAction) {
    renderer->start();
    std::vector<double> tapped;
    auto descriptor = line(10, 1, 30);
    descriptor.clickAction = [&](const BarrageDescriptor& d) { tapped.push_back(d.params["y"].get<double>()); };
    renderer->receive(descriptor);
    renderer->receive(line(10, 1, 300));
    // At speed 10 both have moved 100 points, to x = 275, so the whole width of each view is
    // inside the canvas and can be tapped.
    core::RunLoop::main().advance(10);  // both lines are on the canvas
    ui::input::tap(renderer->sprites()[1]->view());
    EXPECT_TRUE(tapped.empty()) << "a line without an action takes no tap";
    ui::input::tap(renderer->sprites()[0]->view());
    EXPECT_EQ(tapped, std::vector<double>{30});
}

// The canvas covers a whole room: touches beside its lines belong to the room beneath.
TEST_F(BarrageRendererTest, OnlyTheLinesTakeTouchesNotTheCanvasBetweenThem) {
    renderer->view()->setUserInteractionEnabled(true);
    renderer->start();
    renderer->receive(line(10, 1, 30));
    core::RunLoop::main().advance(10);
    const auto& lineView = renderer->sprites()[0]->view();
    // The line covers x 275 to 375 and y 30 to 50. Its centre gives the line's view, while the
    // point (20, 500) has only bare canvas under it and gives nothing.
    EXPECT_EQ(renderer->view()->hitTest(lineView->center()), lineView);
    EXPECT_EQ(renderer->view()->hitTest({20, 500}), nullptr);
}

}  // namespace vyx::kits::barrage_renderer_test_cpp
