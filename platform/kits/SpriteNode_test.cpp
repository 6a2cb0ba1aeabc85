/*
 * Checks the timing of texture actions and the parent links of sprite nodes. The fixture cuts 20
 * distinct textures from one sheet, and the tests advance the main run loop by hand, then compare
 * the shown texture's index and the number of completions with what the elapsed time calls for.
 */
#include "platform/kits/SpriteNode.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/RunLoop.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::sprite_node_test {

class SpriteNodeTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The sheet is 20 pixels wide and one high, so each part of width 0.05 covers a single
        // pixel; this is where the 1 by 1 sprite size below comes from.
        auto sheet = SpriteTexture::textureWithImage(ui::Image::fromPixels(20, 1, std::vector<uint8_t>(20 * 4, 90)));
        for (int index = 0; index < 20; ++index) textures_.push_back(SpriteTexture::textureWithRect({index / 20.0, 0, 0.05, 1}, sheet));
    }
    // Which of the textures the sprite shows; -1 for another or none.
    int shownIndex(const SpriteNode& sprite) const {
        for (size_t index = 0; index < textures_.size(); ++index) {
            // Compares pointers, not pixels: the whole sheet is one colour, so the textures differ
            // only as objects.
            if (sprite.texture() == textures_[index]) return static_cast<int>(index);
        }
        return -1;
    }
    std::vector<SpriteTexturePtr> textures_;
};

TEST_F(SpriteNodeTest, TwentyTexturesAtATenthRepeatedTwiceStepOnTheClockAndCompleteAtFourSeconds) {
    // Starting on texture 5 makes the later check for index 0 prove that runAction shows the first
    // texture at once.
    auto sprite = SpriteNode::spriteNodeWithTexture(textures_[5]);
    EXPECT_EQ(sprite->size(), (ui::Size{1, 1}));
    int completions = 0;
    sprite->runAction(SpriteAction::repeatAction(SpriteAction::animateWithTextures(textures_, 0.1), 2),
                      [&] { ++completions; });
    EXPECT_EQ(shownIndex(*sprite), 0);

    struct Step {
        double advance;
        int shown;
        int completions;
    };
    // The advances add up to 0.25, 0.35, 2.05, 3.95, 4.0 and 14.0 s. At 2.05 s step 20 wraps round
    // to texture 0, at 3.95 s step 39 is texture 19, and at 4.0 s the completion runs. The last
    // row shows that nothing steps or completes again.
    const std::vector<Step> steps = {
        {0.25, 2, 0}, {0.1, 3, 0}, {1.7, 0, 0}, {1.9, 19, 0}, {0.05, 19, 1}, {10, 19, 1},
    };
    double at = 0;
    for (const auto& step : steps) {
        at += step.advance;
        SCOPED_TRACE(at);
        core::RunLoop::main().advance(step.advance);
        EXPECT_EQ(shownIndex(*sprite), step.shown);
        EXPECT_EQ(completions, step.completions);
    }
    EXPECT_FALSE(sprite->hasActions());
}

TEST_F(SpriteNodeTest, AnActionThatEndsAtOnceCompletesOnTheNextTurnOfTheLoop) {
    struct Case {
        const char* name;
        SpriteActionPtr action;
    };
    const auto frames = SpriteAction::animateWithTextures(textures_, 0.1);
    const std::vector<Case> cases = {
        {"repeated 0 times", SpriteAction::repeatAction(frames, 0)},
        {"repeated -3 times", SpriteAction::repeatAction(frames, -3)},
        {"no textures", SpriteAction::animateWithTextures({}, 0.1)},
        {"no time per texture", SpriteAction::animateWithTextures(textures_, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = SpriteNode::create();
        int completions = 0;
        sprite->runAction(c.action, [&] { ++completions; });
        // Still 0 here, because even an end with no delay goes through the run loop; drain() then
        // lets it run.
        EXPECT_EQ(completions, 0);
        core::RunLoop::main().drain();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(SpriteNodeTest, ARemovedActionStopsSteppingAndNeverCompletes) {
    auto sprite = SpriteNode::create();
    int completions = 0;
    sprite->runAction(SpriteAction::animateWithTextures(textures_, 0.1), [&] { ++completions; });
    core::RunLoop::main().advance(0.15);
    // At 0.15 s the second texture is showing. The timers already scheduled stay in the loop, but
    // they no longer find their run, so index 1 remains.
    sprite->removeAllActions();
    core::RunLoop::main().advance(5);
    EXPECT_EQ(shownIndex(*sprite), 1);
    EXPECT_EQ(completions, 0);
}

TEST_F(SpriteNodeTest, ANodeHasOneParentAtATime) {
    auto first = SpriteNode::create();
    auto second = SpriteNode::create();
    auto child = SpriteNode::create();
    first->addChild(child);
    // Adding to the second parent must also take the child out of the first one's list, with no
    // explicit removal by the caller.
    second->addChild(child);
    EXPECT_TRUE(first->children().empty());
    EXPECT_EQ(second->children(), (std::vector<std::shared_ptr<SpriteNode>>{child}));
    EXPECT_EQ(child->parent(), second);
    child->removeFromParent();
    EXPECT_TRUE(second->children().empty());
    EXPECT_FALSE(child->parent());
}

}  // namespace vyx::kits::sprite_node_test
