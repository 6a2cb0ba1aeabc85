#pragma once
// One barrage line of the barrage renderer (BarrageRenderer.h): a sprite that walks its view
// from a start point to an end point at the descriptor's speed, and the hooks its view
// answers. A sprite class names its view class and track count; the renderer makes both by
// name through core::Registry.
//
//   class ChatLineSprite : public kits::BarrageWalkingSprite {
//   public:
//       ChatLineSprite() { setTrackNumber(2); setViewClassName("ChatLineView"); }
//       ui::Point originInBounds(const ui::Rect& canvas, ui::Size viewSize) override {
//           setDestination({-viewSize.width, 100});
//           return {canvas.maxX(), 100};
//       }
//   };
//
// Threading: main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace vyx::kits {

struct BarrageDescriptor {
    std::string spriteName;
    // "speed" (points per second), "direction" (1 walks right to left, any other value left
    // to right), "side", "otherParams" when the line's data is a dictionary, and whatever
    // the sprite itself reads.
    core::Json params;
    // The line's data when it is a model object rather than a dictionary.
    std::shared_ptr<core::Object> otherParams;
    // Runs when the user taps the line; none leaves taps to what lies below.
    std::function<void(const BarrageDescriptor&)> clickAction;
};

// The renderer's hooks on a sprite's view, which is a ui::View that also derives from this;
// its size comes from ui::View::sizeThatFits once configured.
class BarrageViewHooks {
public:
    virtual ~BarrageViewHooks() = default;
    virtual void configureWithParams(const BarrageDescriptor& /*descriptor*/) {}
    // Every frame, with the renderer's time.
    virtual void updateWithTime(double /*time*/) {}
    // Before the renderer hands the view to another line.
    virtual void prepareForReuse() {}
};

class BarrageWalkingSprite : public core::Object {
public:
    // Points per second of a line whose "speed" is missing, not a number or not positive.
    static constexpr double kDefaultSpeed = 100;

    int trackNumber() const { return trackNumber_; }
    const std::string& viewClassName() const { return viewClassName_; }
    double speed() const { return speed_; }
    int direction() const { return direction_; }
    const BarrageDescriptor& descriptor() const { return descriptor_; }
    const std::shared_ptr<ui::View>& view() const { return view_; }
    ui::Point destination() const { return destination_; }
    // True once the view has reached its end point.
    bool hasFinished() const { return finished_; }

    // Keeps the descriptor and reads its speed (kDefaultSpeed unless positive) and direction.
    void configure(const BarrageDescriptor& descriptor);
    // Where the view of that size starts on the canvas; sets the end point too. By default
    // it enters at the edge the line walks from, at the canvas's top, and walks until it has
    // left the canvas wholly.
    virtual ui::Point originInBounds(const ui::Rect& canvas, ui::Size viewSize);
    // The view is placed at the origin and starts walking at the renderer's time.
    void activate(std::shared_ptr<ui::View> view, ui::Point origin, double time);
    // Places the view where its speed has taken it by the renderer's time.
    virtual void updateWithTime(double time);

protected:
    void setTrackNumber(int tracks) { trackNumber_ = tracks; }
    void setViewClassName(std::string name) { viewClassName_ = std::move(name); }
    void setDestination(ui::Point destination) { destination_ = destination; }

private:
    int trackNumber_ = 1;
    std::string viewClassName_;
    double speed_ = 0;
    int direction_ = 1;
    BarrageDescriptor descriptor_;
    std::shared_ptr<ui::View> view_;
    ui::Point origin_, destination_;
    double startTime_ = 0;
    bool finished_ = false;
};

}  // namespace vyx::kits
