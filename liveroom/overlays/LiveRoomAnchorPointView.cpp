/*
 * Lays three chips in a row under one button that spans the strip, and turns the room's values
 * into their texts. initWithFrame builds the views first and wires the tap afterwards; building
 * ends in forgetRoom, so a new strip and one between two rooms start from the same state. The
 * setters then fill their chips independently of each other. For the marquee, texts and
 * first-place flag have to be set before begin, which starts the run with them.
 */
#include "liveroom/overlays/LiveRoomAnchorPointView.h"

#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/overlays/OverlayTap.h"
#include "platform/core/Text.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace vyx {
namespace live_room_anchor_point_view_cpp {

constexpr double kChipHeight = 20;
constexpr double kChipY = 4;
constexpr double kChipRadius = 10;
constexpr double kMargin = 10;
constexpr double kPointWidth = 110;
constexpr double kNumWidth = 100;
constexpr double kScrollChipWidth = 130;
constexpr double kMarqueeWidth = 85;

// The radius is half the chip height, 10 of 20, which rounds the ends into half circles; clipping
// keeps the child views inside that outline.
void dressChip(const std::shared_ptr<ui::View>& chip, const ui::Rect& frame) {
    chip->setFrame(frame);
    chip->layer()->setCornerRadius(kChipRadius);
    chip->setClipsToBounds(true);
}

// Shared by the first layout and forgetRoom, so a reset gives the marquee exactly the frame it was
// built with.
ui::Rect marqueeFrame() {
    return {0, 0, kMarqueeWidth, kChipHeight};
}

// The frame is relative to the chip, so the width passed has to be the chip's own for the text to
// stand centred in it.
void dressLabel(const std::shared_ptr<ui::Label>& label, double width) {
    label->setFrame({0, 0, width, kChipHeight});
    label->setFont(ui::Font::systemFont(10));
    label->setTextColor(ui::Color::whiteColor());
    label->setTextAlignment(ui::TextAlignment::Center);
}

}  // namespace live_room_anchor_point_view_cpp

// The marquee is not made here and stays null until initializeUserInterface, so a strip is
// obtained through initWithFrame before any setter is called.
LiveRoomAnchorPointView::LiveRoomAnchorPointView(const ui::Rect& frame)
    : BasisView(frame),
      pointView_(ui::View::create()),
      pointLabel_(ui::Label::create()),
      numView_(ui::View::create()),
      numLabel_(ui::Label::create()),
      scrollSuperView_(ui::View::create()),
      tapButton_(ui::Button::create()) {}

std::shared_ptr<LiveRoomAnchorPointView> LiveRoomAnchorPointView::initWithFrame(const ui::Rect& frame) {
    auto strip = std::make_shared<LiveRoomAnchorPointView>(frame);
    strip->initializeUserInterface();
    // The handler is bound to the strip's shared pointer, which does not exist yet inside the
    // constructor.
    OverlayTap::onTap(strip->tapButton_, strip, &LiveRoomAnchorPointView::lookAnchorPointClicked);
    return strip;
}

void LiveRoomAnchorPointView::initializeUserInterface() {
    namespace here = live_room_anchor_point_view_cpp;
    const ui::Color chipColour = HexString::colorWithHexString("#000000", 0.3);
    // With these constants the chips span x 10 to 120, 130 to 230 and 240 to 370.
    here::dressChip(pointView_, {here::kMargin, here::kChipY, here::kPointWidth, here::kChipHeight});
    here::dressChip(numView_, {2 * here::kMargin + here::kPointWidth, here::kChipY, here::kNumWidth, here::kChipHeight});
    here::dressChip(scrollSuperView_, {3 * here::kMargin + here::kPointWidth + here::kNumWidth, here::kChipY,
                                       here::kScrollChipWidth, here::kChipHeight});
    pointView_->setBackgroundColor(chipColour);
    numView_->setBackgroundColor(chipColour);
    here::dressLabel(pointLabel_, here::kPointWidth);
    here::dressLabel(numLabel_, here::kNumWidth);
    pointView_->addSubview(pointLabel_);
    numView_->addSubview(numLabel_);
    scrollLabelView_ = LiveRoomPointScrollLabelView::initWithFrame(here::marqueeFrame());
    scrollSuperView_->addSubview(scrollLabelView_);
    tapButton_->setFrame(bounds());
    // Views added later lie in front, so the button comes last to cover the chips and receive
    // their taps.
    for (const auto& view : std::vector<ui::ViewPtr>{pointView_, numView_, scrollSuperView_, tapButton_}) {
        addSubview(view);
    }
    // Comes after the marquee is created, because the reset writes to it.
    forgetRoom();
}

void LiveRoomAnchorPointView::forgetRoom() {
    monthRankModel_.reset();
    // The left room's record may have hidden the chip, so the reset brings it back.
    scrollSuperView_->setHidden(false);
    // A settled marquee has taken the width of its short text.
    scrollLabelView_->setFrame(live_room_anchor_point_view_cpp::marqueeFrame());
    scrollLabelView_->setScrollText("");
    scrollLabelView_->setShowText("");
    scrollLabelView_->setIsFirstRanking(false);
    scrollLabelView_->begin();
    setTodayPoint("");
    setAnchorVyxNum("");
}

// The raw value is kept apart from the label: an empty point leaves todayPoint() empty while the
// label reads "魅力值:0".
void LiveRoomAnchorPointView::setTodayPoint(const std::string& point) {
    todayPoint_ = point;
    pointLabel_->setText(StringHelpers::replaceUserEarnings() + ":" + StringHelpers::checkValidityWithReplace(point, "0"));
}

void LiveRoomAnchorPointView::setAnchorVyxNum(const std::string& number) {
    anchorVyxNum_ = number;
    numLabel_->setText(StringHelpers::replaceUserNum() + ":" + StringHelpers::checkValidity(number));
}

// A null record is stored but leaves the marquee's texts and visibility as they were; clearing
// those is the work of forgetRoom.
void LiveRoomAnchorPointView::setMonthRankModel(std::shared_ptr<LiveRoomAnchorMonthRankModel> model) {
    monthRankModel_ = std::move(model);
    if (!monthRankModel_) return;
    // Checked before the status, so a hidden chip keeps its old texts and no new run is started.
    if (!core::text::boolValue(monthRankModel_->show)) {
        scrollSuperView_->setHidden(true);
        return;
    }
    scrollSuperView_->setHidden(false);
    if (core::text::integerValue(monthRankModel_->status) != 0) {
        scrollLabelView_->setScrollText(monthRankModel_->shortmsg + StringHelpers::replaceUserEarnings());
        scrollLabelView_->setShowText(monthRankModel_->msg);
        // The flag is written for every ranked record, so a move from place 1 to place 3 takes it
        // away again.
        scrollLabelView_->setIsFirstRanking(core::text::integerValue(monthRankModel_->rank) == 1);
    } else {
        // An unranked anchor must not keep the flame and place of an earlier ranking.
        scrollLabelView_->setScrollText("月度榜单,未上榜");
        scrollLabelView_->setShowText("");
        scrollLabelView_->setIsFirstRanking(false);
    }
    scrollLabelView_->begin();
}

void LiveRoomAnchorPointView::lookAnchorPointClicked() {
    // The delegate gets the label's whole text, such as "魅力值:12", not the bare points; without a
    // delegate the tap does nothing.
    if (auto delegate = this->delegate()) delegate->pointViewWithPointNum(*this, pointLabel_->text());
}

}  // namespace vyx
