#pragma once
// Stands in for the barrage (bullet-comment) renderer package: a canvas view laid over the
// video on which barrage lines walk across. The room hands it descriptors (sprite class
// name, parameters, the line's data, a tap action); for each it makes the named sprite
// (BarrageWalkingSprite.h) through core::Registry, makes the sprite's view class the same
// way (or takes one of that class that an earlier line left), lets the view configure
// itself and say its size, asks the sprite where the line starts and ends, and then moves
// the view on every frame of a display link while running, until it reaches its end and
// leaves.
//
//   renderer_ = kits::BarrageRenderer::create();
//   renderer_->setSmoothness(0);
//   renderer_->setCanvasMargin({0, 0, 0, 0});
//   renderer_->view()->setUserInteractionEnabled(true);
//   renderer_->start();
//   renderer_->receive({"OrdinaryBarrageSprite", {{"speed", 80}, {"direction", 1}, {"side", 1}, ...}});
//
// The renderer's time starts at 0 with start() and runs with the display link's frames
// while running. The last kRecentDescriptors descriptors received are kept (descriptors())
// for tests, shown or not; a long room keeps no more.
// A sprite name the registry does not know, a class that is no BarrageWalkingSprite, or a
// view class that is no view with BarrageViewHooks shows nothing; neither does a descriptor
// received while the renderer is stopped, or while kMaxSprites lines are on the canvas: a
// flood of lines is thinned rather than piled up over one another (and in memory).
//
// Threading: main thread only.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/kits/BarrageWalkingSprite.h"
#include "platform/ui/DisplayLink.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace vyx::kits {

class BarrageRenderer : public core::Object {
public:
    enum class State { Stopped, Running, Paused };
    static constexpr std::size_t kRecentDescriptors = 32;
    // Lines on the canvas at once: some 25 tracks of a phone screen, two or three lines each.
    static constexpr std::size_t kMaxSprites = 64;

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
    double time() const { return time_; }
    // Sprites walk (again after a pause); from stopped, the time starts at 0.
    void start();
    // Sprites stay where they are until start().
    void pause();
    // Every sprite goes and nothing more shows until start().
    void stop();

    void receive(BarrageDescriptor descriptor);
    // Takes every sprite off the canvas; the renderer keeps its state.
    void removeAllSprites();

    // The most recent descriptors received, oldest first.
    const std::deque<BarrageDescriptor>& descriptors() const { return descriptors_; }
    const std::vector<std::shared_ptr<BarrageWalkingSprite>>& sprites() const { return sprites_; }

private:
    ui::Rect canvas() const;
    std::shared_ptr<ui::View> makeView(const std::string& className);
    void recycle(const std::shared_ptr<BarrageWalkingSprite>& sprite);
    void tapped(const ui::View* view);
    void walk(double seconds);

    std::shared_ptr<ui::View> view_;
    std::shared_ptr<ui::DisplayLink> link_;
    double smoothness_ = 0;
    ui::EdgeInsets canvasMargin_;
    State state_ = State::Stopped;
    double time_ = 0;
    std::deque<BarrageDescriptor> descriptors_;
    std::vector<std::shared_ptr<BarrageWalkingSprite>> sprites_;
    std::map<std::string, std::vector<std::shared_ptr<ui::View>>> idleViews_;  // by class name
};

}  // namespace vyx::kits
