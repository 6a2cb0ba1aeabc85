#pragma once
// The spinning wheel. While hidesWhenStopped (the default) it is hidden whenever it is not
// animating, so it starts hidden.
//
// Threading: main thread only.

#include <optional>

#include "platform/ui/View.h"

namespace vyx::ui {

enum class ActivityIndicatorStyle { WhiteLarge, White, Gray, Medium, Large };

class ActivityIndicator : public View {
public:
    static std::shared_ptr<ActivityIndicator> create(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);
    explicit ActivityIndicator(ActivityIndicatorStyle style = ActivityIndicatorStyle::White);

    ActivityIndicatorStyle style() const { return style_; }
    void setStyle(ActivityIndicatorStyle style) { style_ = style; }
    const std::optional<Color>& color() const { return color_; }
    void setColor(std::optional<Color> color) { color_ = std::move(color); }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;

private:
    ActivityIndicatorStyle style_;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

}  // namespace vyx::ui
