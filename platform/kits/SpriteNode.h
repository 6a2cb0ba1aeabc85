#pragma once
// Stands in for the 2-D sprite toolkit's sprite node: a texture shown at a size and a
// position (its centre, in its parent's coordinates with the origin at the bottom left),
// hidden or not, with child nodes, running texture actions.
//
//   auto sprite = kits::SpriteNode::spriteNodeWithTexture(textures.front());
//   sprite->setPosition({scene->size().width / 2, scene->size().height / 2});
//   sprite->runAction(kits::SpriteAction::repeatAction(frames, 2), [weak] { ... });
//   scene->addChild(sprite);
//
// An action shows its first texture at once and the next one each time its time per frame
// has passed on the main run loop's clock; its completion runs once it has run its whole
// duration, and never for an action removed before (removeAllActions). An action that ends at
// once completes on the next turn of the run loop, never inside runAction. The last texture
// stays when an action ends.
//
// Threading: main thread only.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/kits/SpriteAction.h"
#include "platform/kits/SpriteTexture.h"
#include "platform/ui/Geometry.h"

namespace vyx::kits {

class SpriteNode : public core::Object {
public:
    static std::shared_ptr<SpriteNode> create() { return std::make_shared<SpriteNode>(); }
    // Sized as the texture.
    static std::shared_ptr<SpriteNode> spriteNodeWithTexture(SpriteTexturePtr texture);

    // Keeps the node's size.
    const SpriteTexturePtr& texture() const { return texture_; }
    void setTexture(SpriteTexturePtr texture) { texture_ = std::move(texture); }
    ui::Size size() const { return size_; }
    void setSize(ui::Size size) { size_ = size; }
    ui::Point position() const { return position_; }
    void setPosition(ui::Point position) { position_ = position; }
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }

    // Children in the order added; a child added elsewhere before leaves that parent.
    const std::vector<std::shared_ptr<SpriteNode>>& children() const { return children_; }
    std::shared_ptr<SpriteNode> parent() const { return parent_.lock(); }
    void addChild(const std::shared_ptr<SpriteNode>& child);
    void removeFromParent();
    void removeAllChildren();

    void runAction(SpriteActionPtr action, std::function<void()> completion = {});
    bool hasActions() const { return !runs_.empty(); }
    void removeAllActions() { runs_.clear(); }

private:
    struct Run {
        SpriteActionPtr action;
        double start = 0;  // uptime
        std::function<void()> completion;
    };

    void showStep(unsigned long id);
    void finish(unsigned long id);

    SpriteTexturePtr texture_;
    ui::Size size_;
    ui::Point position_;
    bool hidden_ = false;
    std::vector<std::shared_ptr<SpriteNode>> children_;
    std::weak_ptr<SpriteNode> parent_;
    std::map<unsigned long, Run> runs_;
    unsigned long nextRunId_ = 0;
};

}  // namespace vyx::kits
