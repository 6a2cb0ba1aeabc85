#pragma once
// The strip under the room's top bar: three rounded chips with the anchor's points of
// today, the anchor's number and the month-rank marquee (LiveRoomPointScrollLabelView). A
// tap on the strip asks the room screen for the anchors' ranking page.
//
// Month-rank records: `show` false hides the marquee chip; a ranked anchor ("status" not 0)
// scrolls "shortmsg" with the earnings word, then settles on "msg" (at once when first); an
// unranked one shows "月度榜单,未上榜" in the red band and forgets the earlier ranking.
//
// Threading: main thread only (server completions arrive on the main queue).

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/overlays/LiveRoomPointScrollLabelView.h"
#include "liveroom/records/LiveRoomAnchorMonthRankModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomAnchorPointView : public BasisView, public LiveRoomDelegating {
public:
    static std::shared_ptr<LiveRoomAnchorPointView> initWithFrame(const ui::Rect& frame);
    explicit LiveRoomAnchorPointView(const ui::Rect& frame);

    const std::string& todayPoint() const { return todayPoint_; }
    void setTodayPoint(const std::string& point);
    const std::string& anchorVyxNum() const { return anchorVyxNum_; }
    void setAnchorVyxNum(const std::string& number);
    // The last month-rank record, kept for who asks; the marquee takes its texts from it.
    const std::shared_ptr<LiveRoomAnchorMonthRankModel>& monthRankModel() const { return monthRankModel_; }
    void setMonthRankModel(std::shared_ptr<LiveRoomAnchorMonthRankModel> model);
    // The strip as it was made: no points, number or month rank of the left room's anchor
    // until the next room's own.
    void forgetRoom();

    // The strip's tap: the points label's text goes to the room screen.
    void lookAnchorPointClicked();

    const std::shared_ptr<ui::Label>& pointLabel() const { return pointLabel_; }
    const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<ui::View>& scrollSuperView() const { return scrollSuperView_; }
    const std::shared_ptr<LiveRoomPointScrollLabelView>& scrollLabelView() const { return scrollLabelView_; }

    void initializeUserInterface() override;

private:
    std::string todayPoint_;
    std::string anchorVyxNum_;
    std::shared_ptr<LiveRoomAnchorMonthRankModel> monthRankModel_;
    std::shared_ptr<ui::View> pointView_;
    std::shared_ptr<ui::Label> pointLabel_;
    std::shared_ptr<ui::View> numView_;
    std::shared_ptr<ui::Label> numLabel_;
    std::shared_ptr<ui::View> scrollSuperView_;
    std::shared_ptr<LiveRoomPointScrollLabelView> scrollLabelView_;
    std::shared_ptr<ui::Button> tapButton_;
};

}  // namespace vyx
