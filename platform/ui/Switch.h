#pragma once
// An on/off switch of the platform's fixed size (51 x 31). A tap flips it and sends
// ValueChanged; setOn from code sends nothing.
//
// Threading: main thread only.

#include <optional>

#include "platform/ui/Control.h"

namespace vyx::ui {

class Switch : public Control {
public:
    static std::shared_ptr<Switch> create(const Rect& frame = {});
    explicit Switch(const Rect& frame = {});

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    const std::optional<Color>& onTintColor() const { return onTintColor_; }
    void setOnTintColor(std::optional<Color> color) { onTintColor_ = std::move(color); }
    const std::optional<Color>& thumbTintColor() const { return thumbTintColor_; }
    void setThumbTintColor(std::optional<Color> color) { thumbTintColor_ = std::move(color); }

    Size sizeThatFits(Size size) const override;

protected:
    void endTracking(const Touch& touch) override;

private:
    bool on_ = false;
    std::optional<Color> onTintColor_, thumbTintColor_;
};

}  // namespace vyx::ui
