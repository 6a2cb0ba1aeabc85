#include "gifts/views/UserJoinBarrageSprite.h"

#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserJoinBarrageSprite)

namespace user_join_barrage_sprite_cpp {
constexpr double kStartOfWidth = 0.9;
}  // namespace user_join_barrage_sprite_cpp

std::shared_ptr<ui::View> UserJoinBarrageSprite::makeView(const core::Json& params, const ui::Rect& canvas) {
    const auto height = params.find("newHeight");
    const double top = height != params.end() && height->is_number() ? height->get<double>() : canvas.minY();
    return ui::View::create(
        {canvas.minX() + user_join_barrage_sprite_cpp::kStartOfWidth * canvas.width(), top, 0, 0});
}

}  // namespace vyx
