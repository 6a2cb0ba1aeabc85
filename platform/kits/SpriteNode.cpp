/*
 * Keeps a tree of nodes and plays texture actions on them by timers on the main run loop. Each run
 * sits in runs_ under its own id: runAction stores it, schedules its end and shows the first
 * texture, showStep works out the current step from the clock and schedules itself again, and
 * finish takes the run out and calls its completion. The timers hold a weak node and the id, so
 * they do nothing once the run or the node is gone.
 */
#include "platform/kits/SpriteNode.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"

namespace vyx::kits {
namespace sprite_node_cpp {

// A step that the clock reaches a hair early still counts as reached.
constexpr double kStepTolerance = 1e-6;

}  // namespace sprite_node_cpp

std::shared_ptr<SpriteNode> SpriteNode::spriteNodeWithTexture(SpriteTexturePtr texture) {
    auto node = create();
    if (texture) node->setSize(texture->size());
    node->setTexture(std::move(texture));
    return node;
}

void SpriteNode::addChild(const std::shared_ptr<SpriteNode>& child) {
    if (!child || child.get() == this) return;
    // Detaching first keeps a child in one list at a time; adding it again to the same parent
    // moves it to the end.
    child->removeFromParent();
    child->parent_ = self<SpriteNode>();
    children_.push_back(child);
}

void SpriteNode::removeFromParent() {
    auto parent = parent_.lock();
    parent_.reset();
    if (!parent) return;
    std::erase_if(parent->children_, [this](const auto& child) { return child.get() == this; });
}

void SpriteNode::removeAllChildren() {
    for (const auto& child : children_) child->parent_.reset();
    children_.clear();
}

void SpriteNode::runAction(SpriteActionPtr action, std::function<void()> completion) {
    if (!action) return;
    const unsigned long id = ++nextRunId_;
    const double duration = action->duration();
    const bool steps = action->steps() > 0;
    runs_[id] = {action, core::Clock::uptime(), std::move(completion)};
    const auto weak = weakSelf<SpriteNode>();
    // The end is scheduled once from the start, so it falls exactly at start + duration
    // however the steps between are timed.
    core::RunLoop::main().after(duration, [weak, id] {
        if (auto self = weak.lock()) self->finish(id);
    });
    if (steps) showStep(id);
}

void SpriteNode::showStep(unsigned long id) {
    const auto run = runs_.find(id);
    if (run == runs_.end()) return;
    const SpriteAction& action = *run->second.action;
    const double elapsed = core::Clock::uptime() - run->second.start;
    const double time = action.timePerFrame();
    const double reached = std::floor(elapsed / time + sprite_node_cpp::kStepTolerance);
    // Written as a negation so that a time of 0 stops here too: 0 / 0 gives NaN, which fails every
    // comparison. Past the last step this return also ends the chain of timers.
    if (!(reached < static_cast<double>(action.steps()))) return;
    const auto step = static_cast<long long>(reached);
    const auto& textures = action.textures();
    texture_ = textures[static_cast<size_t>(step % static_cast<long long>(textures.size()))];
    // Measured from the start of the run, so late timers do not add up: at 0.25 s with 0.1 per
    // texture, step 2 shows and the next is due in 0.05 s.
    const double untilNext = std::max(static_cast<double>(step + 1) * time - elapsed, 0.0);
    core::RunLoop::main().after(untilNext, [weak = weakSelf<SpriteNode>(), id] {
        if (auto self = weak.lock()) self->showStep(id);
    });
}

void SpriteNode::finish(unsigned long id) {
    const auto run = runs_.find(id);
    if (run == runs_.end()) return;
    // The run is moved out and erased before the call, so the completion may start or remove
    // actions without upsetting this iterator.
    auto completion = std::move(run->second.completion);
    runs_.erase(run);
    if (completion) completion();
}

}  // namespace vyx::kits
