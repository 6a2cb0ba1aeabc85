#pragma once
// The card shown when the close tool of a live room is tapped. The viewer may leave at once
// (101) or follow the anchor and leave (102); the anchor may end the show (1001). The card
// tells the room screen the chosen number and closes.
//
// Least form: the anchor and the report; the buttons' texts and look come later.
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/LiveRoomAnchorModel.h"

namespace vyx {

class LiveRoomCloseView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kLeaveButton = 101;
    static constexpr int kFocusAndLeaveButton = 102;
    static constexpr int kFinishLiveButton = 1001;

    static std::shared_ptr<LiveRoomCloseView> initWithTer(int terType);
    explicit LiveRoomCloseView(int terType);

    int terType() const { return terType_; }
    const std::shared_ptr<LiveRoomAnchorModel>& anchorModel() const { return anchorModel_; }
    void setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel) { anchorModel_ = std::move(anchorModel); }

    // Centred in the modal popup.
    void showCloseView();
    // A tap on the button with that number: reported, then the card closes.
    void closeButtonClicked(int buttonIdx);

private:
    int terType_;
    std::shared_ptr<LiveRoomAnchorModel> anchorModel_;
};

}  // namespace vyx
