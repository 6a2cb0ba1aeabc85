#pragma once
// Stands in for the 2-D sprite toolkit's actions, as the effects use them: a sprite steps
// through a list of textures, each shown for the same time, and the whole runs a number of
// times. A sprite node runs it (SpriteNode::runAction) on the main run loop's clock.
//
//   auto frames = kits::SpriteAction::animateWithTextures(textures, 0.1);
//   sprite->runAction(kits::SpriteAction::repeatAction(frames, 2), [weak] { ... after 20 × 0.1 × 2 s ... });
//
// An action is a value: it may run on several sprites at once.
//
// Threading: immutable, shareable.

#include <memory>
#include <vector>

#include "platform/kits/SpriteTexture.h"

namespace vyx::kits {

class SpriteAction {
public:
    // A time that is negative or not finite counts as 0.
    static std::shared_ptr<const SpriteAction> animateWithTextures(std::vector<SpriteTexturePtr> textures,
                                                                   double timePerFrame);
    // The action `count` times over; a count below 1 makes an action that ends at once.
    static std::shared_ptr<const SpriteAction> repeatAction(const std::shared_ptr<const SpriteAction>& action,
                                                            int count);

    SpriteAction(std::vector<SpriteTexturePtr> textures, double timePerFrame, long long count)
        : textures_(std::move(textures)), timePerFrame_(timePerFrame), count_(count) {}

    const std::vector<SpriteTexturePtr>& textures() const { return textures_; }
    double timePerFrame() const { return timePerFrame_; }
    long long count() const { return count_; }
    // Textures shown in all: the textures times the count, none when the action ends at once.
    long long steps() const;
    // steps × timePerFrame.
    double duration() const { return static_cast<double>(steps()) * timePerFrame_; }

private:
    std::vector<SpriteTexturePtr> textures_;
    double timePerFrame_;
    long long count_;
};

using SpriteActionPtr = std::shared_ptr<const SpriteAction>;

}  // namespace vyx::kits
