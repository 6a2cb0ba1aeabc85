/*
 * Maps a scene point into the view by scaling it, centring the scaled scene and flipping y,
 * because the scene counts upwards and the view downwards.
 */
#include "platform/kits/SpriteView.h"

#include <algorithm>

namespace vyx::kits {

ui::Point SpriteView::convertPointFromScene(ui::Point point) const {
    if (!scene_) return point;
    const ui::Size sceneSize = scene_->size();
    if (sceneSize.width <= 0 || sceneSize.height <= 0) return point;
    const ui::Size viewSize = bounds().size;
    double scaleX = viewSize.width / sceneSize.width;
    double scaleY = viewSize.height / sceneSize.height;
    if (scene_->scaleMode() == SpriteScene::ScaleMode::AspectFill) scaleX = scaleY = std::max(scaleX, scaleY);
    // Both margins are 0 for Fill; under AspectFill the overflowing axis gets a negative one.
    const double left = (viewSize.width - sceneSize.width * scaleX) / 2;
    const double top = (viewSize.height - sceneSize.height * scaleY) / 2;
    return {left + point.x * scaleX, top + (sceneSize.height - point.y) * scaleY};
}

}  // namespace vyx::kits
