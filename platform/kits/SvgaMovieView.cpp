#include "platform/kits/SvgaMovieView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"

namespace vyx::kits {
namespace svga_movie_view_cpp {

// Display-link ticks add up 1/60 s at a time: a tick meant for the end may land a hair early.
constexpr double kTickTolerance = 1e-6;

// The reader lets no other movie through; one built by hand could divide by zero.
bool playable(const SvgaMovie* movie) {
    return movie && movie->fps > 0 && movie->frames > 0 && movie->viewBoxWidth > 0 && movie->viewBoxHeight > 0;
}

// Where the view box shows in the view: scaled evenly until it covers the view, centred.
struct AspectFill {
    double scale = 1;
    ui::Point offset;
};

AspectFill aspectFill(const SvgaMovie& movie, ui::Size view) {
    const double scale = std::max(view.width / movie.viewBoxWidth, view.height / movie.viewBoxHeight);
    return {scale, {(view.width - scale * movie.viewBoxWidth) / 2, (view.height - scale * movie.viewBoxHeight) / 2}};
}

// A layer of the layout's size whose local point u shows at fill(transform(layout.origin + u)).
// A layer turns about its centre, so its position is where the layout's centre lands.
void place(ui::Layer& layer, const SvgaFrame& frame, const AspectFill& fill) {
    const ui::AffineTransform& t = frame.transform;
    const double s = fill.scale;
    const ui::Rect& box = frame.layout;
    const double cx = box.origin.x + box.size.width / 2, cy = box.origin.y + box.size.height / 2;
    ui::Transform3D transform;
    transform.m11 = s * t.a;
    transform.m12 = s * t.b;
    transform.m21 = s * t.c;
    transform.m22 = s * t.d;
    transform.m41 = s * t.tx;
    transform.m42 = s * t.ty;
    layer.setBounds({0, 0, box.size.width, box.size.height});
    layer.setPosition({s * (t.a * cx + t.c * cy) + fill.offset.x, s * (t.b * cx + t.d * cy) + fill.offset.y});
    layer.setTransform(transform);
}

}  // namespace svga_movie_view_cpp

SvgaMovieView::~SvgaMovieView() {
    if (link_) link_->invalidate();
}

void SvgaMovieView::setMovie(std::shared_ptr<const SvgaMovie> movie) {
    if (link_) {
        link_->invalidate();
        link_.reset();
    }
    clear();
    movie_ = std::move(movie);
}

void SvgaMovieView::startAnimation() {
    if (!svga_movie_view_cpp::playable(movie_.get())) return;
    if (link_) link_->invalidate();
    link_ = ui::DisplayLink::create([weak = weakSelf<SvgaMovieView>()](ui::DisplayLink&) {
        if (auto self = weak.lock()) self->tick();
    });
    startTime_ = core::Clock::uptime();
    stepToFrame(0);
    link_->start();
}

void SvgaMovieView::stopAnimation() {
    if (link_) {
        link_->invalidate();
        link_.reset();
    }
    if (clearsAfterStop_) clear();
}

void SvgaMovieView::tick() {
    const double elapsed = core::Clock::uptime() - startTime_ + svga_movie_view_cpp::kTickTolerance;
    const double framesPassed = std::floor(elapsed * movie_->fps);
    if (loops_ > 0 && framesPassed >= double(loops_) * movie_->frames) return finish();
    stepToFrame(int(std::fmod(framesPassed, movie_->frames)));
}

void SvgaMovieView::finish() {
    // The delegate may let go of this view.
    auto keep = self<SvgaMovieView>();
    stopAnimation();
    if (auto delegate = delegate_.lock()) delegate->svgaPlayerDidFinishedAnimation(*this);
}

void SvgaMovieView::clear() {
    if (drawLayer_) drawLayer_->removeFromSuperlayer();
    drawLayer_.reset();
    currentFrame_ = -1;
}

void SvgaMovieView::buildSpriteLayers() {
    drawLayer_ = ui::Layer::create();
    drawLayer_->setFrame(bounds());
    for (const auto& sprite : movie_->sprites) {
        auto spriteLayer = ui::Layer::create();
        auto image = movie_->images.find(sprite.imageKey);
        if (image != movie_->images.end()) spriteLayer->setContents(image->second);
        spriteLayer->setHidden(true);
        drawLayer_->addSublayer(spriteLayer);
    }
    layer()->addSublayer(drawLayer_);
}

void SvgaMovieView::stepToFrame(int frame) {
    if (!svga_movie_view_cpp::playable(movie_.get()) || frame < 0 || frame >= movie_->frames) return;
    if (!drawLayer_) buildSpriteLayers();
    drawLayer_->setFrame(bounds());
    const auto fill = svga_movie_view_cpp::aspectFill(*movie_, bounds().size);
    const auto& layers = drawLayer_->sublayers();
    for (size_t index = 0; index < movie_->sprites.size() && index < layers.size(); ++index) {
        const auto& frames = movie_->sprites[index].frames;
        ui::Layer& spriteLayer = *layers[index];
        const bool shown = size_t(frame) < frames.size() && frames[size_t(frame)].alpha > 0;
        spriteLayer.setHidden(!shown);
        if (!shown) continue;
        spriteLayer.setOpacity(frames[size_t(frame)].alpha);
        svga_movie_view_cpp::place(spriteLayer, frames[size_t(frame)], fill);
    }
    currentFrame_ = frame;
}

}  // namespace vyx::kits
