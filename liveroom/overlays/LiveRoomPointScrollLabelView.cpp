/*
 * Measures the two texts when they are set, and moves one label through the scrolling and settled
 * layouts. begin() works from the stored texts and widths, so both setters must run before it. The
 * end of the scroll, or begin() itself for a first-ranked anchor, leads to settle(), which
 * restyles and resizes the band. A run number shared by begin() and its completion keeps an older
 * scroll from settling a newer one.
 */
#include "liveroom/overlays/LiveRoomPointScrollLabelView.h"

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"

namespace vyx {
namespace live_room_point_scroll_label_view_cpp {

constexpr double kFontSize = 10;
constexpr double kTextHeight = 20;
constexpr double kLabelInset = 10;
constexpr double kSettledLabelX = 28;
constexpr double kSettledTrail = 11;
constexpr double kBandAlpha = 0.6;

// Uses the label's own font size, so the measured width matches what the label draws.
double textWidth(const std::string& text) {
    return StringHelpers::calculateTextWidthWithFont(text, ui::Font::systemFont(kFontSize), kTextHeight);
}

ui::Color redBand() {
    return HexString::colorWithHexString("#FF7675", kBandAlpha);
}

}  // namespace live_room_point_scroll_label_view_cpp

LiveRoomPointScrollLabelView::LiveRoomPointScrollLabelView(const ui::Rect& frame)
    : ui::View(frame), scrollLabel_(ui::Label::create()), hotImageV_(ui::ImageView::create({8, 2, 16, 16})) {
    namespace here = live_room_point_scroll_label_view_cpp;
    scrollLabel_->setTextAlignment(ui::TextAlignment::Center);
    scrollLabel_->setTextColor(ui::Color::whiteColor());
    scrollLabel_->setFont(ui::Font::systemFont(here::kFontSize));
    hotImageV_->setImage(ui::Image::named("liveRoom_icon_hot"));
    hotImageV_->setClipsToBounds(true);
    setClipsToBounds(true);
    layer()->setCornerRadius(frame.size.height / 2);
    setBackgroundColor(here::redBand());
}

std::shared_ptr<LiveRoomPointScrollLabelView> LiveRoomPointScrollLabelView::initWithFrame(const ui::Rect& frame) {
    auto marquee = std::make_shared<LiveRoomPointScrollLabelView>(frame);
    // Only the label is added. The flame stays out of the view tree until settle(), because
    // isSettled() looks at its superview.
    marquee->addSubview(marquee->scrollLabel_);
    return marquee;
}

void LiveRoomPointScrollLabelView::setScrollText(const std::string& text) {
    namespace here = live_room_point_scroll_label_view_cpp;
    scrollText_ = text;
    scrollTextWidth_ = here::textWidth(text);
    // The label is as wide as the whole text and may reach past the band; the band's clipping
    // hides the rest.
    scrollLabel_->setFrame({here::kLabelInset, 3, scrollTextWidth_, frame().size.height - 6});
}

void LiveRoomPointScrollLabelView::setShowText(const std::string& text) {
    showText_ = text;
    showTextWidth_ = live_room_point_scroll_label_view_cpp::textWidth(text);
}

void LiveRoomPointScrollLabelView::begin() {
    namespace here = live_room_point_scroll_label_view_cpp;
    const uint64_t run = ++runs_;
    auto weak = weakSelf<LiveRoomPointScrollLabelView>();
    // Serves both as the scroll's completion and as the direct path for a first-ranked anchor. If
    // begin() runs again during a scroll, runs_ moves on, say from 1 to 2, and the completion
    // holding 1 returns without effect.
    auto settleLater = [weak, run](bool) {
        auto self = weak.lock();
        // Without a short text (an unranked anchor) the band keeps the long one.
        if (!self || self->runs_ != run || self->showText_.empty()) return;
        ui::animate(kSettleSeconds, [weak] {
            if (auto marquee = weak.lock()) marquee->settle();
        });
    };
    if (isFirstRanking_) return settleLater(true);
    hotImageV_->removeFromSuperview();
    setBackgroundColor(here::redBand());
    scrollLabel_->setText(scrollText_);
    const double room = frame().size.width - here::kLabelInset;
    // A fitting text gets the full bounds, so its centred alignment works across the whole band.
    // No completion is scheduled on this path.
    if (scrollTextWidth_ <= room) {
        scrollLabel_->setFrame(bounds());
        return;
    }
    ui::animate(
        kScrollSeconds,
        [this, room] {
            ui::Rect moved = scrollLabel_->frame();
            // Brings the end of the text into view. With a band of 115, room is 105; a text of 160
            // moves to x = -55 and ends at 105, leaving the inset of 10 on the right.
            moved.origin.x = -(scrollTextWidth_ - room);
            scrollLabel_->setFrame(moved);
        },
        settleLater);
}

void LiveRoomPointScrollLabelView::settle() {
    namespace here = live_room_point_scroll_label_view_cpp;
    setBackgroundColor(ui::Color::pattern(CutHelp::getMainGradientImageWithSize({115, 20})).withAlpha(here::kBandAlpha));
    addSubview(hotImageV_);
    ui::Rect label = scrollLabel_->frame();
    // Only x and width change; y and height stay as setScrollText() left them. The flame ends at 8
    // + 16 = 24, so the text starts 4 after it.
    label.origin.x = here::kSettledLabelX;
    label.size.width = showTextWidth_;
    scrollLabel_->setFrame(label);
    ui::Rect own = frame();
    // The band takes the width of its content: a short text of 40 gives 28 + 40 + 11 = 79. The
    // origin stays, so the right edge moves.
    own.size.width = here::kSettledLabelX + showTextWidth_ + here::kSettledTrail;
    setFrame(own);
    scrollLabel_->setText(showText_);
}

}  // namespace vyx
