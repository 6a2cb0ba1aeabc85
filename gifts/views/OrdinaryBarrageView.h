#pragma once
// The view of an ordinary barrage line: the sender's avatar and the line's text on a pill
// in the line's colours (OrdinaryBarrageSprite walks it). The barrage renderer makes it by
// class name and configures it from the line's descriptor.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/kits/BarrageWalkingSprite.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class OrdinaryBarrageView : public BasisView, public kits::BarrageViewHooks {
public:
    static constexpr double kHeight = 24;

    static std::shared_ptr<OrdinaryBarrageView> create();
    using BasisView::BasisView;

    void initializeUserInterface() override;
    // Text, width and colours from the descriptor's "otherParams".
    void configureWithParams(const kits::BarrageDescriptor& descriptor) override;
    // (selfWidth, 24), or (200, 24) before a line gave a width.
    ui::Size sizeThatFits(ui::Size size) const override;

    double selfWidth() const { return selfWidth_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& avatarImageV() const { return avatarImageV_; }
    const std::shared_ptr<ui::Label>& barrageTextLabel() const { return barrageTextLabel_; }

protected:
    void layoutSubviews() override;

private:
    double selfWidth_ = 0;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> avatarImageV_;
    std::shared_ptr<ui::Label> barrageTextLabel_;
};

}  // namespace vyx
