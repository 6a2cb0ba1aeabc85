/*
 * Builds immutable texture animations and counts their frame steps. Repeating flattens into one
 * action with a multiplied count instead of nesting, and input that cannot run becomes an action
 * with zero steps.
 */
#include "platform/kits/SpriteAction.h"

#include <cmath>
#include <limits>

namespace vyx::kits {
namespace sprite_action_cpp {

// Repeats of repeats from outside numbers must not overflow: the product stops at the largest.
long long saturatingProduct(long long a, long long b) {
    // Dividing first tests for overflow without causing it, and checking a for zero avoids
    // dividing by zero. Callers pass no negative values.
    if (a != 0 && b > std::numeric_limits<long long>::max() / a) return std::numeric_limits<long long>::max();
    return a * b;
}

}  // namespace sprite_action_cpp

std::shared_ptr<const SpriteAction> SpriteAction::animateWithTextures(std::vector<SpriteTexturePtr> textures,
                                                                      double timePerFrame) {
    // NaN, infinite and negative times become 0, for which steps() returns 0.
    const double time = std::isfinite(timePerFrame) && timePerFrame > 0 ? timePerFrame : 0;
    return std::make_shared<const SpriteAction>(std::move(textures), time, 1);
}

std::shared_ptr<const SpriteAction> SpriteAction::repeatAction(const std::shared_ptr<const SpriteAction>& action,
                                                               int count) {
    if (!action || count < 1) return std::make_shared<const SpriteAction>(std::vector<SpriteTexturePtr>{}, 0, 0);
    // Three textures repeated 4 times and then 5 times give a count of 20 and 60 steps. Repeating
    // an empty action keeps its count at 0.
    return std::make_shared<const SpriteAction>(action->textures_, action->timePerFrame_, sprite_action_cpp::saturatingProduct(action->count_, count));
}

long long SpriteAction::steps() const {
    if (count_ < 1 || timePerFrame_ <= 0) return 0;
    return sprite_action_cpp::saturatingProduct(static_cast<long long>(textures_.size()), count_);
}

}  // namespace vyx::kits
