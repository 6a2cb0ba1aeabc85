#pragma once
// A slider over [minimumValue, maximumValue]. The user grabs the thumb (a touch that
// begins away from it is not tracked) and drags it: the value follows the finger along the
// track and ValueChanged is sent with each change while continuous, else once when the
// finger lifts. setValue from code sends nothing.
//
// Threading: main thread only.

#include <map>
#include <optional>

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace vyx::ui {

class Slider : public Control {
public:
    static std::shared_ptr<Slider> create(const Rect& frame = {});
    explicit Slider(const Rect& frame = {});

    double value() const { return value_; }
    // Clamped to the range.
    void setValue(double value, bool animated = false);
    double minimumValue() const { return minimum_; }
    void setMinimumValue(double value);
    double maximumValue() const { return maximum_; }
    void setMaximumValue(double value);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool continuous) { continuous_ = continuous; }

    const std::optional<Color>& minimumTrackTintColor() const { return minimumTrackTint_; }
    void setMinimumTrackTintColor(std::optional<Color> color) { minimumTrackTint_ = std::move(color); }
    const std::optional<Color>& maximumTrackTintColor() const { return maximumTrackTint_; }
    void setMaximumTrackTintColor(std::optional<Color> color) { maximumTrackTint_ = std::move(color); }
    const std::optional<Color>& thumbTintColor() const { return thumbTint_; }
    void setThumbTintColor(std::optional<Color> color) { thumbTint_ = std::move(color); }
    void setThumbImage(ImagePtr image, ControlState state);
    ImagePtr thumbImage(ControlState state) const;  // falls back to the normal state's

    // Where the thumb is, in the slider's coordinates.
    Rect thumbRect() const;

protected:
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;
    void endTracking(const Touch& touch) override;

private:
    Size thumbSize() const;
    // Moves the value to follow the finger; true when it changed.
    bool follow(const Touch& touch);

    double value_ = 0, minimum_ = 0, maximum_ = 1;
    bool continuous_ = true;
    std::optional<Color> minimumTrackTint_, maximumTrackTint_, thumbTint_;
    std::map<ControlState, ImagePtr> thumbImages_;
    double grabOffset_ = 0;  // finger x minus thumb centre when grabbed
    bool changedWhileTracking_ = false;
};

}  // namespace vyx::ui
