#include "platform/kits/BarrageRenderer.h"

#include <algorithm>

#include "platform/core/Registry.h"

namespace vyx::kits {

void BarrageSprite::configure(const core::Json& params, const ui::Rect& canvas) {
    if (params.contains("speed") && params["speed"].is_number()) speed_ = params["speed"].get<double>();
    if (params.contains("direction") && params["direction"].is_number_integer()) {
        direction_ = params["direction"].get<int>();
    }
    view_ = makeView(params, canvas);
}

bool BarrageSprite::hasFinished(const ui::Rect& canvas) const {
    if (!view_) return true;
    const ui::Rect frame = view_->frame();
    return direction_ == 1 ? frame.maxX() <= canvas.minX() : frame.minX() >= canvas.maxX();
}

std::shared_ptr<BarrageRenderer> BarrageRenderer::create() { return std::make_shared<BarrageRenderer>(); }

BarrageRenderer::BarrageRenderer() : view_(ui::View::create()) {}

BarrageRenderer::~BarrageRenderer() {
    if (link_) link_->invalidate();
}

void BarrageRenderer::start() {
    if (!link_) {
        link_ = ui::DisplayLink::create([weak = weakSelf<BarrageRenderer>()](ui::DisplayLink& link) {
            if (auto self = weak.lock()) self->walk(link.duration());
        });
        link_->start();
    }
    link_->setPaused(false);
    state_ = State::Running;
}

void BarrageRenderer::pause() {
    if (state_ != State::Running) return;
    link_->setPaused(true);
    state_ = State::Paused;
}

void BarrageRenderer::stop() {
    if (link_) link_->setPaused(true);
    removeAllSprites();
    state_ = State::Stopped;
}

void BarrageRenderer::receive(BarrageDescriptor descriptor) {
    descriptors_.push_back(descriptor);
    if (state_ == State::Stopped) return;
    auto sprite = core::Registry::shared().createAs<BarrageSprite>(descriptor.spriteName);
    if (!sprite) return;
    sprite->configure(descriptor.params, canvas());
    if (!sprite->view()) return;
    view_->addSubview(sprite->view());
    sprites_.push_back(std::move(sprite));
}

void BarrageRenderer::removeAllSprites() {
    for (const auto& sprite : sprites_) sprite->view()->removeFromSuperview();
    sprites_.clear();
}

ui::Rect BarrageRenderer::canvas() const { return ui::insetRect(view_->bounds(), canvasMargin_); }

void BarrageRenderer::walk(double seconds) {
    const ui::Rect area = canvas();
    std::erase_if(sprites_, [&](const std::shared_ptr<BarrageSprite>& sprite) {
        ui::Rect frame = sprite->view()->frame();
        frame.origin.x += (sprite->direction() == 1 ? -1 : 1) * sprite->speed() * seconds;
        sprite->view()->setFrame(frame);
        if (!sprite->hasFinished(area)) return false;
        sprite->view()->removeFromSuperview();
        return true;
    });
}

}  // namespace vyx::kits
