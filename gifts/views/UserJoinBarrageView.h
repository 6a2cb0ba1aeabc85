#pragma once
// The view of a rich barrage line: the chat line as the chat renders it, centred on a pill
// of the line's colour (UserJoinBarrageSprite walks it). The barrage renderer makes it by
// class name and configures it from the line's descriptor, whose line is a chat-line record.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "platform/kits/BarrageWalkingSprite.h"
#include "platform/kits/RichTextLabel.h"

namespace vyx {

class UserJoinBarrageView : public BasisView, public kits::BarrageViewHooks {
public:
    static constexpr double kHeight = 20;

    static std::shared_ptr<UserJoinBarrageView> create();
    using BasisView::BasisView;

    void initializeUserInterface() override;
    // Width, colour and line from the descriptor's chat-line record.
    void configureWithParams(const kits::BarrageDescriptor& descriptor) override;
    // (selfWidth, 20).
    ui::Size sizeThatFits(ui::Size size) const override;

    double selfWidth() const { return selfWidth_; }
    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<kits::RichTextLabel>& messageLabel() const { return messageLabel_; }

protected:
    void layoutSubviews() override;

private:
    double selfWidth_ = 0;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<kits::RichTextLabel> messageLabel_;
};

}  // namespace vyx
