/*
 * Moves one line's view in a straight line from a start point to an end point as a function of the
 * renderer's time. configure settles speed and direction, originInBounds picks both ends, and
 * activate fixes the start on which updateWithTime bases each position. That order matters,
 * because the direction chooses the ends and updateWithTime does nothing until a view is set.
 */
#include "platform/kits/BarrageWalkingSprite.h"

#include <algorithm>
#include <cmath>

namespace vyx::kits {

void BarrageWalkingSprite::configure(const BarrageDescriptor& descriptor) {
    descriptor_ = descriptor;
    const auto& params = descriptor.params;
    const auto speed = params.find("speed");
    const double given = speed != params.end() && speed->is_number() ? speed->get<double>() : 0;
    // A line that never walks would never leave the canvas.
    speed_ = std::isfinite(given) && given > 0 ? given : kDefaultSpeed;
    // The contains check must come first, since the const operator[] requires the key to exist. A
    // missing or non-integer direction leaves the current value.
    if (params.contains("direction") && params["direction"].is_number_integer()) {
        direction_ = params["direction"].get<int>();
    }
}

ui::Point BarrageWalkingSprite::originInBounds(const ui::Rect& canvas, ui::Size viewSize) {
    // With a canvas from x 0 to 375 and a view 100 wide, direction 1 walks from 375 to -100, which
    // is 475 points.
    if (direction_ == 1) {
        setDestination({canvas.minX() - viewSize.width, canvas.minY()});
        return {canvas.maxX(), canvas.minY()};
    }
    setDestination({canvas.maxX(), canvas.minY()});
    return {canvas.minX() - viewSize.width, canvas.minY()};
}

void BarrageWalkingSprite::activate(std::shared_ptr<ui::View> view, ui::Point origin, double time) {
    view_ = std::move(view);
    origin_ = origin;
    startTime_ = time;
    finished_ = false;
    ui::Rect frame = view_->frame();
    frame.origin = origin;
    view_->setFrame(frame);
}

void BarrageWalkingSprite::updateWithTime(double time) {
    if (!view_ || finished_) return;
    const double distance = std::hypot(destination_.x - origin_.x, destination_.y - origin_.y);
    const double walked = speed_ * std::max(0.0, time - startTime_);
    ui::Rect frame = view_->frame();
    // A zero distance also lands here, so the division below never has a zero divisor. Assigning
    // the destination itself keeps a late frame from overshooting.
    if (walked >= distance) {
        frame.origin = destination_;
        finished_ = true;
    } else {
        const double share = walked / distance;
        frame.origin = {origin_.x + (destination_.x - origin_.x) * share, origin_.y + (destination_.y - origin_.y) * share};
    }
    view_->setFrame(frame);
}

}  // namespace vyx::kits
