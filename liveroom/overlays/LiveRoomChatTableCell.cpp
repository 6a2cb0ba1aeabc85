/*
 * Builds the bubble's views once in the constructor, then refills them for each record and places
 * them in a separate layout pass. parseEntity styles the views and requests that pass;
 * layoutSubviews and clicked fetch the record again through entity() and add nothing of their own
 * when it is not a chat line. The bubble is sized from the text size the record supplies, so no
 * text is measured here.
 */
#include "liveroom/overlays/LiveRoomChatTableCell.h"

#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace live_room_chat_table_cell_cpp {

constexpr double kBubbleRadius = 8;
constexpr double kCornerIconSide = 16;

}  // namespace live_room_chat_table_cell_cpp

LiveRoomChatTableCell::LiveRoomChatTableCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : BasisTableCell(style, std::move(reuseIdentifier)),
      bView_(ui::View::create()),
      messageLabel_(kits::RichTextLabel::create()),
      rightImageV_(ui::ImageView::create()),
      clickedBtn_(ui::Button::create(ui::ButtonType::Custom)) {
    setSelectionStyle(ui::TableViewCellSelectionStyle::None);
    setBackgroundColor(ui::Color::clear());
    contentView()->setBackgroundColor(ui::Color::clear());
    bView_->setBackgroundColor(ui::Color::black().withAlpha(0.2));
    contentView()->addSubview(bView_);

    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    messageLabel_->setTextColor(ui::Color::whiteColor());
    messageLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    // Wraps the text in proportion to the screen: at a width of 375, 375 - 100 - 30 leaves 245.
    messageLabel_->setPreferredMaxLayoutWidth(screenWidth - screenWidth * 100 / 375 - 30);
    messageLabel_->setTextAlignment(ui::TextAlignment::Center);
    bView_->addSubview(messageLabel_);

    rightImageV_->setBackgroundColor(ui::Color::clear());
    bView_->addSubview(rightImageV_);
    bView_->addSubview(clickedBtn_);
}

void LiveRoomChatTableCell::parseEntity(const core::ObjectPtr& entity) {
    auto line = std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(entity);
    if (!line) return;
    BasisTableCell::parseEntity(entity);
    // A reused cell comes through here once per record. Without this check each pass would add
    // another action, and one tap would be reported several times. The lambda holds the cell
    // weakly, since the cell owns the button and a strong capture would form a cycle.
    if (clickedBtn_->actionCount(ui::ControlEvent::TouchUpInside) == 0) {
        clickedBtn_->addTarget(
            self(), [weak = weakSelf<LiveRoomChatTableCell>()](ui::Control&) {
                if (auto cell = weak.lock()) cell->clicked();
            },
            ui::ControlEvent::TouchUpInside);
    }
    messageLabel_->setAttributedText(line->chatMessageContent());
    bView_->layer()->setCornerRadius(live_room_chat_table_cell_cpp::kBubbleRadius);
    // Both branches set the same properties, icon included, so nothing from the previous record
    // stays on a reused cell.
    if (line->type == LiveRoomChatMessageDetailModel::kSystemLine) {
        bView_->setClipsToBounds(true);
        bView_->layer()->setBorderColor(ui::Color::clear());
        bView_->layer()->setBorderWidth(0);
        bView_->setBackgroundColor(ui::Color::black().withAlpha(0.2));
        rightImageV_->setImage(nullptr);
    } else {
        // The corner icon reaches past the bubble's edge, and clipping would cut it.
        bView_->setClipsToBounds(false);
        bView_->layer()->setBorderColor(line->borderColor());
        bView_->layer()->setBorderWidth(1);
        bView_->setBackgroundColor(line->chatViewBackgroundColor());
        const auto& icon = line->borderRightImageName();
        rightImageV_->setImage(icon.empty() ? nullptr : ui::Image::named(icon));
    }
    setNeedsLayout();
}

void LiveRoomChatTableCell::layoutSubviews() {
    BasisTableCell::layoutSubviews();
    auto line = std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(entity());
    if (!line) return;
    const ui::Size text = line->messageLabelSize();
    // A text of 100 x 20 gives a bubble of 120 x 29, with the label inset by 10 and 4.5 on each
    // side. The icon then spans x 110 to 126 and y -5 to 11, so it sticks out by 6 on the right
    // and 5 at the top.
    bView_->setFrame({10, 2, text.width + 20, text.height + 9});
    messageLabel_->setFrame({10, 4.5, text.width, text.height});
    rightImageV_->setFrame({bView_->bounds().width() - 10, -5, live_room_chat_table_cell_cpp::kCornerIconSide,
                            live_room_chat_table_cell_cpp::kCornerIconSide});
    clickedBtn_->setFrame(bView_->bounds());
}

void LiveRoomChatTableCell::clicked() {
    auto line = std::dynamic_pointer_cast<LiveRoomChatMessageDetailModel>(entity());
    if (line && handleClickedCellEvents_) handleClickedCellEvents_(line, tag());
}

}  // namespace vyx
