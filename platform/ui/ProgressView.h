#pragma once
// A progress bar from 0 to 1. An animated change shows the new progress at once and
// records a "progress" animation of 0.25 s on the layer.
//
// Threading: main thread only.

#include <optional>

#include "platform/ui/View.h"

namespace vyx::ui {

class ProgressView : public View {
public:
    static std::shared_ptr<ProgressView> create(const Rect& frame = {});
    explicit ProgressView(const Rect& frame = {});

    double progress() const { return progress_; }
    void setProgress(double progress, bool animated = false);  // clamped to 0..1
    const std::optional<Color>& progressTintColor() const { return progressTint_; }
    void setProgressTintColor(std::optional<Color> color) { progressTint_ = std::move(color); }
    const std::optional<Color>& trackTintColor() const { return trackTint_; }
    void setTrackTintColor(std::optional<Color> color) { trackTint_ = std::move(color); }

private:
    double progress_ = 0;
    std::optional<Color> progressTint_, trackTint_;
};

}  // namespace vyx::ui
