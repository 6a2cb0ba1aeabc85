#pragma once
// Stands in for the 2-D sprite toolkit's scene: the root node that a sprite view presents,
// with a size in scene units, the way it is scaled into the view, and a background colour.
//
//   auto scene = kits::SpriteScene::create({360, 640});
//   scene->setScaleMode(kits::SpriteScene::ScaleMode::AspectFill);
//   scene->setBackgroundColor(ui::Color::clear());
//   spriteView->presentScene(scene);
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/SpriteNode.h"
#include "platform/ui/Color.h"

namespace vyx::kits {

class SpriteScene : public SpriteNode {
public:
    enum class ScaleMode {
        Fill,        // stretched to the view
        AspectFill,  // scaled evenly until it covers the view, centred; the overflow is cut
    };

    static std::shared_ptr<SpriteScene> create(ui::Size size) { return std::make_shared<SpriteScene>(size); }
    explicit SpriteScene(ui::Size size) { setSize(size); }

    ScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(ScaleMode mode) { scaleMode_ = mode; }
    const ui::Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const ui::Color& color) { backgroundColor_ = color; }

private:
    ScaleMode scaleMode_ = ScaleMode::Fill;
    ui::Color backgroundColor_ = ui::Color::black();
};

}  // namespace vyx::kits
