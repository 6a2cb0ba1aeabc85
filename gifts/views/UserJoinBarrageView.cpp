/*
 * Shows a chat line on a rounded pill. Configuring stores the width and asks for layout,
 * sizeThatFits reports that width, and layout stretches background and label over the resulting
 * bounds.
 */
#include "gifts/views/UserJoinBarrageView.h"

#include "foundation/helpers/HexString.h"
#include "gifts/views/UserJoinBarrageSprite.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(UserJoinBarrageView)

namespace user_join_barrage_view_cpp {
constexpr double kInitialWidth = 45;
constexpr double kPadding = 20;
constexpr double kPillAlpha = 0.2;
}  // namespace user_join_barrage_view_cpp

std::shared_ptr<UserJoinBarrageView> UserJoinBarrageView::create() {
    auto view =
        std::make_shared<UserJoinBarrageView>(ui::Rect{0, 0, user_join_barrage_view_cpp::kInitialWidth, kHeight});
    view->initializeUserInterface();
    return view;
}

void UserJoinBarrageView::initializeUserInterface() {
    layer()->setCornerRadius(kHeight / 2);
    setClipsToBounds(true);
    // Added before the label so that the text lies on top; its colour's alpha leaves the text
    // opaque.
    bView_ = ui::View::create(bounds());
    addSubview(bView_);
    messageLabel_ = kits::RichTextLabel::create(bounds());
    messageLabel_->setBackgroundColor(ui::Color::clear());
    messageLabel_->setTextAlignment(ui::TextAlignment::Center);
    addSubview(messageLabel_);
}

void UserJoinBarrageView::configureWithParams(const kits::BarrageDescriptor& descriptor) {
    namespace local = user_join_barrage_view_cpp;
    const auto line = UserJoinBarrageSprite::lineOf(descriptor);
    // Without a chat line the width stays as it was, 0 on a new view.
    if (!line) return;
    // Must match the sprite's padding, or its destination would not clear the pill: a label of 100
    // gives 120 in both.
    selfWidth_ = line->messageLabelSize().width + local::kPadding;
    bView_->setBackgroundColor(HexString::colorWithHexString(line->bgcolor, local::kPillAlpha));
    messageLabel_->setAttributedText(line->chatMessageContent());
    setNeedsLayout();
}

ui::Size UserJoinBarrageView::sizeThatFits(ui::Size) const { return {selfWidth_, kHeight}; }

void UserJoinBarrageView::layoutSubviews() {
    BasisView::layoutSubviews();
    bView_->setFrame(bounds());
    messageLabel_->setFrame(bounds());
}

}  // namespace vyx
