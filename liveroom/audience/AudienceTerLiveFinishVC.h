#pragma once
// The show-ended page: where the viewer lands, over the audience screen of the show, when
// the anchor ends it. It shows that anchor above a grid of other live anchors, from which
// the viewer goes straight into another room, or leaves to the root.
//
// First form: it holds the anchor and takes the grid's taps and the close button; the grid
// and the header come later.
//
//   auto ended = AudienceTerLiveFinishVC::create();
//   ended->setAnchorInfoModel(room->anchorInfoModel());
//   room->navigationController()->pushViewController(ended, true);
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisVC.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/core/Json.h"

namespace vyx {

class AudienceTerLiveFinishVC : public BasisVC {
public:
    static std::shared_ptr<AudienceTerLiveFinishVC> create() { return std::make_shared<AudienceTerLiveFinishVC>(); }

    // The anchor whose show ended; set by the maker before the page loads.
    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> model) { anchorInfoModel_ = std::move(model); }

    // A tap on a live anchor of the grid (the entry's "userid"): enters that room from here.
    void selectLiveAnchorWithUserId(const core::Json& userid);
    // The header's close button: back to the root, taking the ended room screen with it.
    void liveFinishViewWithDismissClicked();

private:
    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
};

}  // namespace vyx
