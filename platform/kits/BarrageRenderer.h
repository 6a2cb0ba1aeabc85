#pragma once
// Stands in for the barrage (bullet-comment) renderer package: a canvas view laid over the
// video on which barrage lines, "sprites", walk across at their own speed. The room hands
// it descriptors {sprite class name, parameters}; it makes each sprite by name through
// core::Registry, lets it build its view from the parameters, and moves it on every frame
// of the display link while running, until the sprite has walked off the canvas.
//
//   renderer_ = kits::BarrageRenderer::create();
//   renderer_->setSmoothness(0);
//   renderer_->setCanvasMargin({0, 0, 0, 0});
//   renderer_->view()->setUserInteractionEnabled(true);
//   renderer_->start();
//   renderer_->receive({"OrdinaryBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1}, ...}});
//
// Every descriptor received is kept (descriptors()) for tests, shown or not. A name the
// registry does not know, or a class that is no BarrageSprite, shows nothing; so does a
// descriptor received while the renderer is stopped.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace vyx::kits {

struct BarrageDescriptor {
    std::string spriteName;
    // "speed" (points per second), "direction" (1 walks right to left, any other value left
    // to right), "side", and whatever the sprite itself reads.
    core::Json params;
};

// One barrage line on the canvas. Subclasses register a factory under their class name
// with core::Registry and build their view in makeView.
class BarrageSprite : public core::Object {
public:
    // Reads speed and direction, then makes the view.
    void configure(const core::Json& params, const ui::Rect& canvas);

    const std::shared_ptr<ui::View>& view() const { return view_; }
    double speed() const { return speed_; }
    int direction() const { return direction_; }
    // True once the view lies wholly beyond the canvas edge it walks towards.
    virtual bool hasFinished(const ui::Rect& canvas) const;

protected:
    // The sprite's view, framed where it starts (in the renderer view's coordinates).
    virtual std::shared_ptr<ui::View> makeView(const core::Json& params, const ui::Rect& canvas) = 0;

private:
    std::shared_ptr<ui::View> view_;
    double speed_ = 0;
    int direction_ = 1;
};

class BarrageRenderer : public core::Object {
public:
    enum class State { Stopped, Running, Paused };

    static std::shared_ptr<BarrageRenderer> create();
    BarrageRenderer();
    ~BarrageRenderer() override;

    // The canvas view; the renderer owns it, the room places it.
    const std::shared_ptr<ui::View>& view() const { return view_; }

    // How smoothly the package animates; kept as set.
    double smoothness() const { return smoothness_; }
    void setSmoothness(double smoothness) { smoothness_ = smoothness; }
    // The canvas is the view's bounds inset by these margins.
    ui::EdgeInsets canvasMargin() const { return canvasMargin_; }
    void setCanvasMargin(const ui::EdgeInsets& margin) { canvasMargin_ = margin; }

    State state() const { return state_; }
    // Sprites walk (again after a pause).
    void start();
    // Sprites stay where they are until start().
    void pause();
    // Every sprite goes and nothing more shows until start().
    void stop();

    void receive(BarrageDescriptor descriptor);
    // Takes every sprite off the canvas; the renderer keeps its state.
    void removeAllSprites();

    const std::vector<BarrageDescriptor>& descriptors() const { return descriptors_; }
    const std::vector<std::shared_ptr<BarrageSprite>>& sprites() const { return sprites_; }

private:
    ui::Rect canvas() const;
    void walk(double seconds);

    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::DisplayLink> link_;
    double smoothness_ = 0;
    ui::EdgeInsets canvasMargin_;
    State state_ = State::Stopped;
    std::vector<BarrageDescriptor> descriptors_;
    std::vector<std::shared_ptr<BarrageSprite>> sprites_;
};

}  // namespace vyx::kits
