#pragma once
// Stands in for the 2-D sprite toolkit's view: a transparent view that presents a sprite
// scene, scaled into its bounds by the scene's scale mode. The scene lies beneath the view's
// subviews, so a player view added to it shows above the sprites.
//
//   auto spriteView = kits::SpriteView::create(effectView->bounds());
//   spriteView->presentScene(kits::SpriteScene::create({360, 640}));
//   spriteView->addSubview(svgaPlayerView);
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/SpriteScene.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class SpriteView : public ui::View {
public:
    static std::shared_ptr<SpriteView> create(const ui::Rect& frame = {}) { return std::make_shared<SpriteView>(frame); }
    using ui::View::View;

    const std::shared_ptr<SpriteScene>& scene() const { return scene_; }
    void presentScene(std::shared_ptr<SpriteScene> scene) { scene_ = std::move(scene); }

    // Where a point of the scene (origin at its bottom left) shows in the view (origin at its
    // top left); the point itself without a scene or with an empty one.
    ui::Point convertPointFromScene(ui::Point point) const;

private:
    std::shared_ptr<SpriteScene> scene_;
};

}  // namespace vyx::kits
