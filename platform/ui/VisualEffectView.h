#pragma once
// A blur over what lies behind it, as a placeholder: it keeps the effect's style and a
// content view that fills it, where subviews go.
//
// Threading: main thread only.

#include <optional>

#include "platform/ui/View.h"

namespace vyx::ui {

enum class BlurEffectStyle { ExtraLight, Light, Dark, Regular, Prominent };

class VisualEffectView : public View {
public:
    static std::shared_ptr<VisualEffectView> create(std::optional<BlurEffectStyle> effect, const Rect& frame = {});
    VisualEffectView(std::optional<BlurEffectStyle> effect, const Rect& frame);

    const std::optional<BlurEffectStyle>& effect() const { return effect_; }
    void setEffect(std::optional<BlurEffectStyle> effect) { effect_ = effect; }
    // Made on first use, always as large as this view.
    std::shared_ptr<View> contentView();

protected:
    void layoutSubviews() override;

private:
    std::optional<BlurEffectStyle> effect_;
    std::shared_ptr<View> contentView_;
};

}  // namespace vyx::ui
