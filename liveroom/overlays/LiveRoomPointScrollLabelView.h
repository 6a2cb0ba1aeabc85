#pragma once
// The month-rank marquee of the room's point strip: a red band that shows the long text
// (`scrollText`), scrolling it once over 5 s when it is wider than the band, then settles
// in 0.2 s on the short text (`showText`) with a flame on the brand gradient. An anchor
// first in the month settles at once; a text that fits stands centred and stays, and
// without a short text the band never settles.
//
//   marquee->setScrollText("第3名魅力值");  marquee->setShowText("月榜第3");
//   marquee->setIsFirstRanking(false);
//   marquee->begin();
//
// Threading: main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace vyx {

class LiveRoomPointScrollLabelView : public ui::View {
public:
    static constexpr double kScrollSeconds = 5;
    static constexpr double kSettleSeconds = 0.2;

    static std::shared_ptr<LiveRoomPointScrollLabelView> initWithFrame(const ui::Rect& frame);
    explicit LiveRoomPointScrollLabelView(const ui::Rect& frame);

    const std::string& scrollText() const { return scrollText_; }
    void setScrollText(const std::string& text);
    const std::string& showText() const { return showText_; }
    void setShowText(const std::string& text);
    bool isFirstRanking() const { return isFirstRanking_; }
    void setIsFirstRanking(bool first) { isFirstRanking_ = first; }

    // Runs the marquee from its start; a run still scrolling is abandoned.
    void begin();

    const std::shared_ptr<ui::Label>& scrollLabel() const { return scrollLabel_; }
    const std::shared_ptr<ui::ImageView>& hotImageV() const { return hotImageV_; }
    // The flame shows: the settled state.
    bool isSettled() const { return hotImageV_->superview() != nullptr; }

private:
    void settle();

    std::string scrollText_;
    std::string showText_;
    bool isFirstRanking_ = false;
    double scrollTextWidth_ = 0;
    double showTextWidth_ = 0;
    // Counts runs, so the end of an abandoned scroll does not settle a newer one.
    uint64_t runs_ = 0;
    std::shared_ptr<ui::Label> scrollLabel_;
    std::shared_ptr<ui::ImageView> hotImageV_;
};

}  // namespace vyx
