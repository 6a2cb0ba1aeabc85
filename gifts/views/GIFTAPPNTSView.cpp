/*
 * Shows queued notices one at a time in a single reused set of views. A new notice joins the queue
 * and, if the bar is idle, start() paints the bar, waits for a horn picture if the notice names
 * one, and hands over to slide(), whose completion calls finishNotice() to drop the notice and
 * start the next. The notice on show stays at the front of the queue throughout. Late callbacks
 * are recognised by comparing the noticeOnShow_ value they captured with the current one.
 */
#include "gifts/views/GIFTAPPNTSView.h"

#include <string>
#include <utility>
#include <vector>

#include "foundation/helpers/CutHelp.h"
#include "foundation/helpers/HexString.h"
#include "foundation/helpers/StringHelpers.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Font.h"
#include "platform/ui/RemoteImageLoader.h"

namespace vyx {
namespace gift_appnts_view_cpp {

constexpr double kFontSize = 12;
constexpr double kBorderWidth = 0.5;
constexpr double kHornX = 15;
constexpr double kHornInset = 3;
constexpr int kLeftToRight = 1;

// "RRGGBB,RRGGBB" gives its two colours; anything else none.
std::vector<ui::Color> gradientColors(const std::string& backcolor) {
    // The second search starts after the first comma, so a third colour rejects the whole text.
    // For "FF6A00,FFD200" the comma is at 6 and the parts are characters 0 to 5 and 7 onwards.
    const auto comma = backcolor.find(',');
    if (comma == std::string::npos || backcolor.find(',', comma + 1) != std::string::npos) return {};
    return {HexString::colorWithHexString(backcolor.substr(0, comma)),
            HexString::colorWithHexString(backcolor.substr(comma + 1))};
}

}  // namespace gift_appnts_view_cpp

std::shared_ptr<GIFTAPPNTSView> GIFTAPPNTSView::create(const ui::Rect& frame) {
    auto bar = std::make_shared<GIFTAPPNTSView>(frame);
    bar->layer()->setCornerRadius(frame.height() / 2);
    bar->setClipsToBounds(true);
    // The subviews are built here and not by the inherited constructor, so a bar made without
    // create() has null subviews until this has run.
    bar->initializeUserInterface();
    return bar;
}

void GIFTAPPNTSView::initializeUserInterface() {
    setHidden(true);
    tipicImageV_ = ui::ImageView::create();
    tipicImageV_->setContentMode(ui::ContentMode::ScaleAspectFit);
    tipicImageV_->setClipsToBounds(true);
    addSubview(tipicImageV_);
    labelView_ = ui::View::create();
    labelView_->setBackgroundColor(ui::Color::clear());
    labelView_->setClipsToBounds(true);
    addSubview(labelView_);
    scrollLabel_ = ui::Label::create();
    scrollLabel_->setFont(ui::Font::systemFont(gift_appnts_view_cpp::kFontSize));
    scrollLabel_->setTextAlignment(ui::TextAlignment::Left);
    labelView_->addSubview(scrollLabel_);
}

void GIFTAPPNTSView::setGiftShowModel(Notice notice) {
    if (!notice) return;
    // This is the notice given last, which may still be waiting; the one on show is the front of
    // the queue. It is copied before the move below empties the parameter.
    giftShowModel_ = notice;
    // With a bound of 20 the queue may hold 21 entries, one on show and 20 waiting. The 22nd makes
    // the entry at index 1 go.
    giftShowContetns_.push_back(std::move(notice));
    // The one on show stays first; past the bound the oldest waiting notice gives way.
    if (giftShowContetns_.size() > kMaxWaitingNotices + 1) giftShowContetns_.erase(giftShowContetns_.begin() + 1);
    if (isRun_) return;
    setHidden(false);
    start();
}

void GIFTAPPNTSView::removeAllNotices() {
    // Moving the count on makes a pending horn answer or slide completion stale, so it cannot pop
    // a notice queued after this call.
    ++noticeOnShow_;
    giftShowContetns_.clear();
    giftShowModel_.reset();
    isRun_ = false;
    setHidden(true);
}

// The queue must not be empty, as its front is read without a check.
void GIFTAPPNTSView::start() {
    isRun_ = true;
    const uint64_t shown = ++noticeOnShow_;
    const Notice notice = giftShowContetns_.front();
    paint(*notice);
    if (notice->horn.empty()) return slide(*notice, nullptr);
    // The loader may answer inside this call or much later. Until then the notice keeps its place
    // and isRun_ stays true, so newer notices only queue. The callback holds the record itself but
    // the bar weakly, so a pending load does not keep the bar alive.
    ui::RemoteImageLoader::shared()->load(notice->horn, [weak = weakSelf<GIFTAPPNTSView>(), notice, shown](ui::ImagePtr horn) {
        auto self = weak.lock();
        if (self && self->noticeOnShow_ == shown) self->slide(*notice, horn);
    });
}

void GIFTAPPNTSView::paint(const LiveRoomChatMessageDetailModel& notice) {
    namespace local = gift_appnts_view_cpp;
    const auto colors = local::gradientColors(notice.backcolor);
    setBackgroundColor(colors.empty() ? ui::Color::whiteColor()
                                      : ui::Color::pattern(CutHelp::gradientColor(colors, local::kLeftToRight,
                                                                                   bounds().size)));
    // The bar is reused, so a notice without a border must actively clear the one left by its
    // predecessor.
    const bool bordered = !notice.bcolors.empty();
    layer()->setBorderColor(bordered ? HexString::colorWithHexString(notice.bcolors) : ui::Color::clear());
    layer()->setBorderWidth(bordered ? local::kBorderWidth : 0);
}

void GIFTAPPNTSView::slide(LiveRoomChatMessageDetailModel& notice, const ui::ImagePtr& horn) {
    namespace local = gift_appnts_view_cpp;
    const double width = bounds().width();
    const double height = bounds().height();
    // The zero check also protects the scale below, which divides by the pixel height.
    const bool hasHorn = horn && horn->pixelWidth() > 0 && horn->pixelHeight() > 0;
    tipicImageV_->setHidden(!hasHorn);
    if (hasHorn) {
        // The horn fills the height less 3 points above and below. In a 355 by 20 bar a 40 by 20
        // picture is scaled by 14 / 20 = 0.7 to 28 by 14; it spans x 15 to 43, and the text area
        // starts at 48 and is 302 wide, ending 5 points short of the right edge.
        const double scale = (height - 2 * local::kHornInset) / horn->pixelHeight();
        const double hornWidth = horn->pixelWidth() * scale;
        tipicImageV_->setFrame({local::kHornX, local::kHornInset, hornWidth, horn->pixelHeight() * scale});
        tipicImageV_->setImage(horn);
        labelView_->setFrame({hornWidth + 20, 3, width - 25 - hornWidth, 14});
    } else {
        labelView_->setFrame({5, 5, width - 10, 20});
    }

    const double textFrameWidth = labelView_->frame().width();
    const double textWidth =
        StringHelpers::calculateTextWidthWithFont(notice.sendmsg, ui::Font::systemFont(local::kFontSize), 20) + 10;
    // Starting at the full width of the text area puts the label just outside it, where clipping
    // hides it until the slide begins.
    scrollLabel_->setFrame({textFrameWidth, 0, textWidth, labelView_->frame().height()});
    scrollLabel_->setAttributedText(notice.messageText());
    // The first block sets the final frame within this call and can use the bar directly. The
    // completion comes seconds later, when the bar may be gone or showing another notice, so it
    // checks both.
    ui::animate(
        kSlideDuration, kSlideDelay, ui::AnimationOptions::CurveEaseInOut,
        [this, textWidth] { scrollLabel_->setFrame({0, 0, textWidth, labelView_->frame().height()}); },
        [weak = weakSelf<GIFTAPPNTSView>(), shown = noticeOnShow_](bool) {
            auto self = weak.lock();
            if (self && self->noticeOnShow_ == shown) self->finishNotice();
        });
}

void GIFTAPPNTSView::finishNotice() {
    if (!giftShowContetns_.empty()) giftShowContetns_.pop_front();
    // start() sets this again if another notice waits; otherwise the bar must be idle for the next
    // arrival to start it.
    isRun_ = false;
    if (giftShowContetns_.empty()) {
        setHidden(true);
        return;
    }
    start();
}

}  // namespace vyx
