/*
 * Turns each received descriptor into a sprite and a view, and moves them by one clock that the
 * display link drives. A line shows only if start() came before receive(). Each frame updates the
 * sprites and drops the finished ones; these, like the lines cleared by a stop, go through
 * recycle, which keeps some of their views for later lines of the same class.
 */
#include "platform/kits/BarrageRenderer.h"

#include <algorithm>
#include <utility>

#include "platform/core/Registry.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace vyx::kits {
namespace barrage_renderer_cpp {

// Views kept per class for later lines; beyond that they go.
constexpr std::size_t kIdleViewsPerClass = 8;

// Null for a view without the hooks. makeView refuses such views, so the other callers use the
// result unchecked.
BarrageViewHooks* hooksOf(const std::shared_ptr<ui::View>& view) { return dynamic_cast<BarrageViewHooks*>(view.get()); }

// The canvas lies over a whole screen: only its lines take touches, the rest reach what
// lies beneath (the room's drags and buttons).
class CanvasView : public ui::View {
public:
    std::shared_ptr<ui::View> hitTest(ui::Point point) override {
        // The base search answers with the canvas itself when no line is under the point; turning
        // that into null lets the touch go on to what lies beneath.
        auto hit = ui::View::hitTest(point);
        return hit.get() == this ? nullptr : hit;
    }
};

}  // namespace barrage_renderer_cpp

std::shared_ptr<BarrageRenderer> BarrageRenderer::create() { return std::make_shared<BarrageRenderer>(); }

BarrageRenderer::BarrageRenderer() : view_(std::make_shared<barrage_renderer_cpp::CanvasView>()) {}

BarrageRenderer::~BarrageRenderer() {
    if (link_) link_->invalidate();
}

void BarrageRenderer::start() {
    if (!link_) {
        // Made on the first start and then kept, paused or running. The callback holds the
        // renderer weakly, since the renderer owns the link and a strong hold would keep both
        // alive.
        link_ = ui::DisplayLink::create([weak = weakSelf<BarrageRenderer>()](ui::DisplayLink& link) {
            if (auto self = weak.lock()) self->walk(link.duration());
        });
        link_->start();
    }
    // After a pause the clock must go on from where it stood, as the sprites on the canvas were
    // activated at times on it.
    if (state_ == State::Stopped) time_ = 0;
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
    // Recorded before any check, so a descriptor that shows nothing is kept too; the 33rd pushes
    // out the first.
    descriptors_.push_back(descriptor);
    if (descriptors_.size() > kRecentDescriptors) descriptors_.pop_front();
    if (state_ == State::Stopped || sprites_.size() >= kMaxSprites) return;
    auto sprite = core::Registry::shared().createAs<BarrageWalkingSprite>(descriptor.spriteName);
    if (!sprite) return;
    // Asked before the sprite is configured, so the class name must already be set by then.
    auto view = makeView(sprite->viewClassName());
    if (!view) return;
    // Order matters: the view is configured before it is asked its size, and the sprite needs its
    // parameters and that size to place the start.
    sprite->configure(descriptor);
    barrage_renderer_cpp::hooksOf(view)->configureWithParams(descriptor);
    const ui::Rect area = canvas();
    const ui::Size size = view->sizeThatFits(area.size);
    view->setFrame({view->frame().origin, size});
    sprite->activate(view, sprite->originInBounds(area, size), time_);
    view_->addSubview(view);
    sprites_.push_back(sprite);
    sprite->updateWithTime(time_);
}

std::shared_ptr<ui::View> BarrageRenderer::makeView(const std::string& className) {
    auto& idle = idleViews_[className];
    // An idle view already carries its tap recognizer; adding one on reuse would run the action
    // twice.
    if (!idle.empty()) {
        auto view = std::move(idle.back());
        idle.pop_back();
        return view;
    }
    auto view = core::Registry::shared().createAs<ui::View>(className);
    if (!view || !barrage_renderer_cpp::hooksOf(view)) return nullptr;
    auto tap = ui::TapGestureRecognizer::create();
    // The raw pointer is only compared, never followed. A strong one would make the view hold
    // itself through its recognizer.
    tap->addTarget(shared_from_this(), [weak = weakSelf<BarrageRenderer>(), tapped = view.get()](ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->tapped(tapped);
    });
    view->addGestureRecognizer(tap);
    return view;
}

void BarrageRenderer::tapped(const ui::View* view) {
    const auto sprite = std::find_if(sprites_.begin(), sprites_.end(),
                                     [&](const auto& walking) { return walking->view().get() == view; });
    if (sprite == sprites_.end()) return;
    // Copied, because the action may clear the canvas and so release the sprite while it runs.
    const BarrageDescriptor descriptor = (*sprite)->descriptor();
    if (descriptor.clickAction) descriptor.clickAction(descriptor);
}

void BarrageRenderer::recycle(const std::shared_ptr<BarrageWalkingSprite>& sprite) {
    const auto& view = sprite->view();
    view->removeFromSuperview();
    auto& idle = idleViews_[sprite->viewClassName()];
    if (idle.size() >= barrage_renderer_cpp::kIdleViewsPerClass) return;
    barrage_renderer_cpp::hooksOf(view)->prepareForReuse();
    idle.push_back(view);
}

void BarrageRenderer::removeAllSprites() {
    // Moved out first, so the list is already empty while the views are being recycled.
    auto leaving = std::move(sprites_);
    sprites_.clear();
    for (const auto& sprite : leaving) recycle(sprite);
}

ui::Rect BarrageRenderer::canvas() const { return ui::insetRect(view_->bounds(), canvasMargin_); }

void BarrageRenderer::walk(double seconds) {
    time_ += seconds;
    std::erase_if(sprites_, [&](const std::shared_ptr<BarrageWalkingSprite>& sprite) {
        // Updated before it is asked whether it has finished, so a line leaves in the same frame
        // in which it reaches its end.
        sprite->updateWithTime(time_);
        barrage_renderer_cpp::hooksOf(sprite->view())->updateWithTime(time_);
        if (!sprite->hasFinished()) return false;
        recycle(sprite);
        return true;
    });
}

}  // namespace vyx::kits
