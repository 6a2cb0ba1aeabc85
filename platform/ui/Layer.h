#pragma once
// The drawing properties of a view (corners, border, shadow, clipping, a rounded-corner
// mask) and the animations running on it. Every View owns one Layer (view->layer()).
//
// Layers also form a tree of their own: a view's layer can hold standalone sublayers, drawn
// over the view's content in sublayer order (the last added topmost). A standalone layer
// has its own geometry and content: bounds, a position (where its bounds' centre lies in the
// superlayer), a 3-D transform about that centre, opacity, a background colour, an image as
// contents and a mask layer whose contents' shape it shows through. Changes of these inside
// an animated Transaction (Transaction.h) are recorded as implicit animations. A view's own
// layer keeps these at their defaults: its geometry is the view's.
//
// Animations are recorded by key with their timing, so tests can read what ran; each one
// ends through the run loop's clock after its active duration (delay + duration x repeats,
// doubled when it autoreverses), is then removed and reports finished = true. Removing an
// animation early reports finished = false on the next turn of the run loop.
//
//   auto fade = LayerAnimation::transition("fade", "fromRight", 0.8);
//   fade.timingFunction = "easeInEaseOut";
//   navigationView->layer()->addAnimation(fade, "");   // stored under "transition"
//
// Threading: main thread only.

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Transform3D.h"

namespace vyx::ui {

enum RectCorner : unsigned {
    RectCornerTopLeft = 1,
    RectCornerTopRight = 2,
    RectCornerBottomLeft = 4,
    RectCornerBottomRight = 8,
    RectCornerAllCorners = 15,
};

class Image;

// A shape mask: the rounded rectangle `rect` (in the layer's bounds) with the chosen
// corners rounded by `radii`; the layer shows only inside it.
struct RoundedRectMask {
    Rect rect;
    unsigned corners = RectCornerAllCorners;
    Size radii;
    bool operator==(const RoundedRectMask&) const = default;
};

using AnimationValue = std::variant<std::monostate, double, Point, Size, Rect, AffineTransform, Color, Transform3D,
                                    std::shared_ptr<const Image>>;

struct LayerAnimation {
    enum class Kind { Basic, Keyframe, Transition };
    static constexpr double kRepeatForever = HUGE_VAL;

    Kind kind = Kind::Basic;
    std::string keyPath;          // "opacity", "position", "transform.scale", ...
    double duration = 0.25;
    double beginDelay = 0;        // seconds after it is added
    double repeatCount = 1;       // kRepeatForever never ends by itself
    bool autoreverses = false;
    std::string timingFunction;   // "linear", "easeIn", "easeOut", "easeInEaseOut", "" default
    bool removedOnCompletion = true;
    AnimationValue fromValue, toValue;         // Basic
    std::vector<AnimationValue> values;        // Keyframe
    std::vector<double> keyTimes;              // Keyframe, 0..1
    std::string transitionType;                // Transition: "fade", "push", "moveIn", "reveal"
    std::string transitionSubtype;             // "fromRight", "fromLeft", "fromTop", "fromBottom"
    std::function<void(bool finished)> didStop;

    static LayerAnimation basic(std::string keyPath, AnimationValue from, AnimationValue to, double duration);
    static LayerAnimation keyframe(std::string keyPath, std::vector<AnimationValue> values, double duration);
    static LayerAnimation transition(std::string type, std::string subtype, double duration);

    // Seconds from being added to ending; infinite when it repeats forever.
    double activeDuration() const;
};

class Layer : public core::Object {
public:
    static std::shared_ptr<Layer> create();
    // Animations still running end unfinished: their didStop runs on the next turn.
    ~Layer() override;

    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius) { cornerRadius_ = radius; }
    bool masksToBounds() const { return masksToBounds_; }
    void setMasksToBounds(bool masks) { masksToBounds_ = masks; }
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width) { borderWidth_ = width; }
    const Color& borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color) { borderColor_ = color; }

    const Color& shadowColor() const { return shadowColor_; }
    void setShadowColor(const Color& color) { shadowColor_ = color; }
    double shadowOpacity() const { return shadowOpacity_; }
    void setShadowOpacity(double opacity) { shadowOpacity_ = opacity; }
    Size shadowOffset() const { return shadowOffset_; }
    void setShadowOffset(Size offset) { shadowOffset_ = offset; }
    double shadowRadius() const { return shadowRadius_; }
    void setShadowRadius(double radius) { shadowRadius_ = radius; }
    // Drawing the layer once into a bitmap of `rasterizationScale` pixels a point and reusing
    // it: a shadowed card then costs one picture, not a shadow pass, on every frame.
    bool shouldRasterize() const { return shouldRasterize_; }
    void setShouldRasterize(bool rasterize) { shouldRasterize_ = rasterize; }
    double rasterizationScale() const { return rasterizationScale_; }
    void setRasterizationScale(double scale) { rasterizationScale_ = scale; }

    const std::optional<RoundedRectMask>& mask() const { return mask_; }
    void setMask(std::optional<RoundedRectMask> mask) { mask_ = std::move(mask); }

    // --- The layer tree ---
    // Adds `layer` as the topmost sublayer, taking it from its old superlayer (or moving it
    // to the top of this one). A layer cannot hold itself or one of its ancestors.
    void addSublayer(const std::shared_ptr<Layer>& layer);
    void removeFromSuperlayer();
    std::shared_ptr<Layer> superlayer() const { return superlayer_.lock(); }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return sublayers_; }

    // --- A standalone layer's geometry and content ---
    const std::shared_ptr<const Image>& contents() const { return contents_; }
    void setContents(std::shared_ptr<const Image> image);
    const Rect& bounds() const { return bounds_; }
    void setBounds(const Rect& bounds);
    Point position() const { return position_; }
    void setPosition(Point position);
    // The untransformed box in the superlayer: bounds' size centred on the position.
    Rect frame() const;
    void setFrame(const Rect& frame);
    const Transform3D& transform() const { return transform_; }
    void setTransform(const Transform3D& transform);
    double opacity() const { return opacity_; }
    void setOpacity(double opacity);
    // A hidden layer and its sublayers are not drawn (a change of it is never animated).
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden) { hidden_ = hidden; }
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    // Beside the rounded-rect mask: this layer shows only where the mask layer's contents do.
    const std::shared_ptr<Layer>& maskLayer() const { return maskLayer_; }
    void setMaskLayer(std::shared_ptr<Layer> mask) { maskLayer_ = std::move(mask); }

    // An animation under a key replaces the one already there (which stops unfinished). An
    // empty key stores a transition under "transition" and anything else without a key.
    void addAnimation(LayerAnimation animation, const std::string& key);
    const LayerAnimation* animationForKey(const std::string& key) const;
    std::vector<std::string> animationKeys() const;  // in the order added; keyless ones left out
    std::size_t animationCount() const { return animations_.size(); }
    void removeAnimation(const std::string& key);
    void removeAllAnimations();

private:
    struct Entry {
        std::string key;
        LayerAnimation animation;
        bool ended = false;  // reported its stop (a kept, finished one stays listed)
    };
    void stop(std::shared_ptr<Entry> entry, bool finished);
    // Stores a changed value, recording it as an implicit animation inside an animated
    // transaction.
    template <class T>
    void change(T& field, T value, const char* keyPath);

    double cornerRadius_ = 0;
    bool masksToBounds_ = false;
    double borderWidth_ = 0;
    Color borderColor_ = Color::black();
    Color shadowColor_ = Color::black();
    double shadowOpacity_ = 0;
    Size shadowOffset_{0, -3};
    double shadowRadius_ = 3;
    bool shouldRasterize_ = false;
    double rasterizationScale_ = 1;
    std::optional<RoundedRectMask> mask_;
    std::vector<std::shared_ptr<Entry>> animations_;
    std::weak_ptr<Layer> superlayer_;
    std::vector<std::shared_ptr<Layer>> sublayers_;
    std::shared_ptr<const Image> contents_;
    Rect bounds_;
    Point position_;
    Transform3D transform_;
    double opacity_ = 1;
    bool hidden_ = false;
    Color backgroundColor_ = Color::clear();
    std::shared_ptr<Layer> maskLayer_;
};

}  // namespace vyx::ui
