#pragma once
// The card shown when the close tool of a live room is tapped. On the audience side it asks
// the viewer to follow the anchor before leaving: leave at once (101) or follow and leave
// (102); a viewer who already follows sees "点错了" (103), which only closes the card. On
// the anchor side it asks whether to end the show (1001) or go on (1002). The card tells the
// room screen the chosen number and closes; a tap outside closes it and tells nothing.
//
//   closeView_ = LiveRoomCloseView::initWithTer(isLiveTer());
//   closeView_->setDelegate(weakSelf<BasisLiveVC>());
//   closeView_->setAnchorModel(anchor);     // audience: follow state and avatar
//   closeView_->showCloseView();            // centred in the modal popup
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisView.h"
#include "liveroom/overlays/LiveRoomDelegating.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomCloseView : public BasisView, public LiveRoomDelegating {
public:
    static constexpr int kLeaveButton = 101;
    static constexpr int kFocusAndLeaveButton = 102;
    static constexpr int kMistakeButton = 103;
    static constexpr int kFinishLiveButton = 1001;
    static constexpr int kContinueLiveButton = 1002;
    static constexpr double kCardHeight = 175;

    static std::shared_ptr<LiveRoomCloseView> initWithTer(int terType);
    explicit LiveRoomCloseView(int terType);
    ~LiveRoomCloseView() override;

    int terType() const { return terType_; }
    const std::shared_ptr<LiveRoomAnchorModel>& anchorModel() const { return anchorModel_; }
    void setAnchorModel(std::shared_ptr<LiveRoomAnchorModel> anchorModel);

    const std::shared_ptr<ui::ImageView>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::Label>& tipicLabel() const { return tipicLabel_; }
    const std::shared_ptr<ui::Button>& leftBtn() const { return leftBtn_; }
    const std::shared_ptr<ui::Button>& rightBtn() const { return rightBtn_; }

    // Centred in the modal popup.
    void showCloseView();
    // The viewer has just followed the anchor (the follow notification).
    void focuseAnchor();
    void leftBtnClicked();
    void rightBtnClicked();
    // The button with that number: reported, then the card closes.
    void closeButtonClicked(int buttonIdx);

private:
    void initializeUserInterface();
    bool isAudience() const;
    // Audience side: the right button turns to "点错了" and the question to staying.
    void showFollowed(bool followed);

    int terType_;
    std::shared_ptr<LiveRoomAnchorModel> anchorModel_;
    std::shared_ptr<ui::ImageView> coverImageV_;
    std::shared_ptr<ui::Label> tipicLabel_;
    std::shared_ptr<ui::Button> leftBtn_;
    std::shared_ptr<ui::Button> rightBtn_;
};

}  // namespace vyx
