#pragma once
// The strip under the room's top bar: the anchor's points of today, the anchor's number and
// the month-rank marquee. A tap on the points asks the room screen for the ranking page.
//
// Least form: the values it is given; the look and the marquee come later.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/LiveRoomAnchorMonthRankModel.h"

namespace vyx {

class LiveRoomAnchorPointView : public BasisView, public LiveRoomDelegating {
public:
    static std::shared_ptr<LiveRoomAnchorPointView> initWithFrame(const ui::Rect& frame) {
        return std::make_shared<LiveRoomAnchorPointView>(frame);
    }
    using BasisView::BasisView;

    const std::string& todayPoint() const { return todayPoint_; }
    void setTodayPoint(const std::string& point) { todayPoint_ = point; }
    const std::string& anchorVyxNum() const { return anchorVyxNum_; }
    void setAnchorVyxNum(const std::string& number) { anchorVyxNum_ = number; }
    const std::shared_ptr<LiveRoomAnchorMonthRankModel>& monthRankModel() const { return monthRankModel_; }
    void setMonthRankModel(std::shared_ptr<LiveRoomAnchorMonthRankModel> model) { monthRankModel_ = std::move(model); }

    // A tap on the points.
    void pointClicked();

private:
    std::string todayPoint_;
    std::string anchorVyxNum_;
    std::shared_ptr<LiveRoomAnchorMonthRankModel> monthRankModel_;
};

}  // namespace vyx
