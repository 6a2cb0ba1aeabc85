#pragma once
// Stands in for the SVGA animation player's view: plays a movie that the SVGA reader read
// (SvgaMovie.h), frame by frame on the run loop's clock, as one compositing layer per sprite,
// the movie's view box scaled evenly until it covers the view and centred (aspect fill).
//
//   auto player = kits::SvgaMovieView::create(screenBounds);
//   player->setDelegate(scene);   // told once, when the last loop is over
//   player->setLoops(1);
//   player->setMovie(movie);
//   player->startAnimation();
//
// Each frame sets every sprite's layer: its picture, its layout box, its transform and its
// alpha; a sprite without a frame there, or at alpha 0, is hidden. Clip paths and shapes are
// kept in the movie and not drawn. With loops 0 the movie plays until stopped; otherwise the
// play ends loops x frames / fps seconds after its start: it stops (clearing the layers when
// it clears after stop) and then tells the delegate. The display link that drives it holds
// the view weakly: a view released while it plays just ends, telling no one.
//
// Threading: main thread only.

#include <memory>

#include "platform/kits/SvgaMovie.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class SvgaMovieView;

class SvgaMovieViewDelegate {
public:
    virtual ~SvgaMovieViewDelegate() = default;
    virtual void svgaPlayerDidFinishedAnimation(SvgaMovieView& player) { (void)player; }
};

class SvgaMovieView : public ui::View {
public:
    static std::shared_ptr<SvgaMovieView> create(const ui::Rect& frame = {}) {
        return std::make_shared<SvgaMovieView>(frame);
    }
    using ui::View::View;
    ~SvgaMovieView() override;

    const std::shared_ptr<const SvgaMovie>& movie() const { return movie_; }
    // Ends a play in progress (telling no one) and clears what it showed.
    void setMovie(std::shared_ptr<const SvgaMovie> movie);
    // 0 plays until stopped.
    int loops() const { return loops_; }
    void setLoops(int loops) { loops_ = loops < 0 ? 0 : loops; }
    bool clearsAfterStop() const { return clearsAfterStop_; }
    void setClearsAfterStop(bool clears) { clearsAfterStop_ = clears; }
    void setDelegate(std::weak_ptr<SvgaMovieViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Plays from the first frame; nothing without a movie (or with one of no frame rate,
    // frames or view box).
    void startAnimation();
    // Ends the play where it is without telling the delegate; clears when it clears after stop.
    void stopAnimation();
    bool isAnimating() const { return link_ != nullptr; }
    // The frame shown, or -1 when nothing is.
    int currentFrame() const { return currentFrame_; }

    // Shows that frame of the movie now, playing or not; a frame outside the movie shows nothing new.
    void stepToFrame(int frame);

    // Holds the sprites' layers, one per sprite in the movie's order, in the view's bounds
    // (each layer's transform carries the aspect fill); null when nothing is shown.
    const std::shared_ptr<ui::Layer>& drawLayer() const { return drawLayer_; }

private:
    void tick();
    void finish();
    void clear();
    void buildSpriteLayers();

    std::shared_ptr<const SvgaMovie> movie_;
    int loops_ = 0;
    bool clearsAfterStop_ = true;
    std::weak_ptr<SvgaMovieViewDelegate> delegate_;
    std::shared_ptr<ui::DisplayLink> link_;
    double startTime_ = 0;
    int currentFrame_ = -1;
    std::shared_ptr<ui::Layer> drawLayer_;
};

}  // namespace vyx::kits
