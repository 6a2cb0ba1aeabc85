#include "gifts/views/OrdinaryBarrageSprite.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(OrdinaryBarrageSprite)

std::shared_ptr<ui::View> OrdinaryBarrageSprite::makeView(const core::Json&, const ui::Rect& canvas) {
    return ui::View::create({canvas.maxX(), canvas.minY(), 0, 0});
}

}  // namespace vyx
