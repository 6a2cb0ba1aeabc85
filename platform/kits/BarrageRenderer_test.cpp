#include "platform/kits/BarrageRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::barrage_renderer_test_cpp {

// A line 100 points wide that starts just past the canvas edge it walks away from, at the
// height its parameters give.
class BarrageRendererTestSprite : public BarrageSprite {
protected:
    std::shared_ptr<ui::View> makeView(const core::Json& params, const ui::Rect& canvas) override {
        const double x = direction() == 1 ? canvas.maxX() : canvas.minX() - 100;
        return ui::View::create({x, params.value("y", 0.0), 100, 20});
    }
};

class BarrageRendererTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        core::Registry::shared().registerClass("BarrageRendererTestSprite",
                                               [] { return std::make_shared<BarrageRendererTestSprite>(); });
        core::Registry::shared().registerClass("BarrageRendererNotASprite", [] { return ui::View::create(); });
        renderer->view()->setFrame({0, 0, 375, 600});
    }

    static BarrageDescriptor line(double speed, int direction = 1, double y = 0) {
        return {"BarrageRendererTestSprite", {{"speed", speed}, {"direction", direction}, {"side", 1}, {"y", y}}};
    }

    std::shared_ptr<BarrageRenderer> renderer = BarrageRenderer::create();
};

TEST_F(BarrageRendererTest, EveryDescriptorIsKeptButOnlyKnownSpritesShow) {
    renderer->start();
    renderer->receive(line(50, 1, 120));
    renderer->receive({"NoSuchBarrageSprite", {{"speed", 50}}});
    renderer->receive({"BarrageRendererNotASprite", {{"speed", 50}}});

    ASSERT_EQ(renderer->descriptors().size(), 3u);
    EXPECT_EQ(renderer->descriptors()[1].spriteName, "NoSuchBarrageSprite");
    EXPECT_EQ(renderer->descriptors()[0].params["y"], 120);
    ASSERT_EQ(renderer->sprites().size(), 1u);
    EXPECT_EQ(renderer->view()->subviews().size(), 1u);
    EXPECT_EQ(renderer->sprites()[0]->view()->frame(), (ui::Rect{375, 120, 100, 20}));
}

TEST_F(BarrageRendererTest, SpritesWalkAtTheirSpeedWhileRunningAndLeaveOffTheCanvas) {
    renderer->start();
    renderer->receive(line(50));
    renderer->receive(line(100, 2));
    const auto slow = renderer->sprites()[0]->view();
    const auto rightwards = renderer->sprites()[1]->view();

    core::RunLoop::main().advance(1);
    EXPECT_NEAR(slow->frame().minX(), 325, 1e-6);
    EXPECT_NEAR(rightwards->frame().minX(), 0, 1e-6);

    renderer->pause();
    core::RunLoop::main().advance(1);
    EXPECT_NEAR(slow->frame().minX(), 325, 1e-6) << "a paused canvas stands still";

    renderer->start();
    core::RunLoop::main().advance(4);  // the rightward line is past 375
    ASSERT_EQ(renderer->sprites().size(), 1u);
    EXPECT_FALSE(rightwards->superview());
    core::RunLoop::main().advance(5);  // the slow line is at -100
    EXPECT_TRUE(renderer->sprites().empty());
    EXPECT_TRUE(renderer->view()->subviews().empty());
}

TEST_F(BarrageRendererTest, RemovingAllClearsTheCanvasAndStoppingAlsoShowsNothingMore) {
    renderer->setCanvasMargin({0, 20, 0, 20});
    renderer->start();
    renderer->receive(line(50));
    EXPECT_EQ(renderer->sprites()[0]->view()->frame().minX(), 355) << "the canvas ends at its margin";
    renderer->removeAllSprites();
    EXPECT_TRUE(renderer->view()->subviews().empty());
    EXPECT_EQ(renderer->state(), BarrageRenderer::State::Running);

    renderer->receive(line(50));
    renderer->stop();
    EXPECT_TRUE(renderer->sprites().empty());
    renderer->receive(line(50));
    EXPECT_TRUE(renderer->sprites().empty());
    EXPECT_EQ(renderer->descriptors().size(), 3u);

    renderer->start();
    renderer->receive(line(50));
    EXPECT_EQ(renderer->sprites().size(), 1u);
}

}  // namespace vyx::kits::barrage_renderer_test_cpp
