#pragma once
// The "申请连麦" sheet of the anchor screen: the anchor types another anchor's user number
// and invites him to connect-mic, or asks the server for a random opponent; while an
// invitation waits for its answer the sheet shows the invited anchor and a cancel button.
// The sheet sends nothing itself: it tells its delegate, which later calls
// showWaitViewWithAssignPKModel or hideWaitView.
//
//   pkPopupView_ = AnchorPKPopupView::create();      // full screen, parked below it
//   pkPopupView_->setDelegate(weakSelf<AnchorTerVC>());
//   superView()->addSubview(pkPopupView_);
//   pkPopupView_->showPKView();
//
// The popup is a full-screen layer; the 175-high sheet `bView` sits at its bottom, raised
// above the keyboard while the number is typed and lowered as soon as the typing ends. A tap
// on the popup above the sheet is its dismiss control.
//
// Threading: main thread only.

#include <memory>
#include <string>

#include "anchor/pk/AnchorAssignPKModel.h"
#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"

namespace vyx {

class AnchorPKPopupView : public BasisView {
public:
    static constexpr double kSheetHeight = 175;
    static constexpr double kMoveDuration = 0.5;

    static std::shared_ptr<AnchorPKPopupView> create();
    using BasisView::BasisView;

    // Brings the popup up over 0.5 s, then dims the screen behind the sheet.
    void showPKView();
    // Parks the popup below the screen; while the number is typed it only ends the typing
    // and lowers the sheet, leaving the popup up.
    void hidePKView();
    // Raises the sheet above a keyboard of the height.
    void inputIngMoveViewY(double keyboardHeight);
    // The wait pane for the invited anchor.
    void showWaitViewWithAssignPKModel(const std::shared_ptr<AnchorAssignPKModel>& assignPKModel);
    // Back to the entry pane, then hidePKView.
    void hideWaitView();
    bool isInputPKNum() const { return inputAccountTF_->isEditing(); }
    // Names the popup's current showing: every show and every take-down (parked, back from
    // the wait pane) gives a new one, so the answer to an invitation sent from the entry pane
    // can tell whether the popup still shows the step that sent it.
    unsigned showing() const { return moves_; }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::View>& selectView() const { return selectView_; }
    const std::shared_ptr<SlideView>& slideV() const { return slideV_; }
    const std::shared_ptr<ui::TextField>& inputAccountTF() const { return inputAccountTF_; }
    const std::shared_ptr<ui::Button>& randomPKBtn() const { return randomPKBtn_; }
    // Places the sheet's bottom this far (as a negative constant) above the popup's bottom.
    const std::shared_ptr<ui::LayoutConstraint>& buttomMargin() const { return buttomMargin_; }
    const std::shared_ptr<ui::View>& waitView() const { return waitView_; }
    const std::shared_ptr<ui::ImageView>& toUserCoverImageV() const { return toUserCoverImageV_; }
    const std::shared_ptr<ui::Button>& toUserMessageBtn() const { return toUserMessageBtn_; }
    const std::shared_ptr<ui::Button>& cancelBtn() const { return cancelBtn_; }
    const std::shared_ptr<AnchorAssignPKModel>& assignPKModel() const { return assignPKModel_; }
    const std::shared_ptr<ui::Button>& sendPKBtn() const { return sendPKBtn_; }
    // The dismiss control: the popup's area above the sheet.
    const std::shared_ptr<ui::Button>& hideBtn() const { return hideBtn_; }

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;

private:
    void buildSelectView(double width);
    void buildWaitView(double width);
    void setButtomMarginAnimated(double margin);
    void sendPKClicked(ui::Button& sender);
    void randomPKClicked(ui::Button& sender);
    void hideClicked(ui::Button& sender);
    void cancelWaitClicked(ui::Button& sender);

    std::shared_ptr<ui::View> bView_, selectView_;
    std::shared_ptr<SlideView> slideV_;
    std::shared_ptr<ui::TextField> inputAccountTF_;
    std::shared_ptr<ui::Button> randomPKBtn_;
    std::shared_ptr<ui::LayoutConstraint> buttomMargin_;
    std::shared_ptr<ui::View> waitView_;
    std::shared_ptr<ui::ImageView> toUserCoverImageV_;
    std::shared_ptr<ui::Button> toUserMessageBtn_, cancelBtn_;
    std::shared_ptr<AnchorAssignPKModel> assignPKModel_;
    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
    std::shared_ptr<ui::Button> sendPKBtn_, hideBtn_;
    // Count the moves (show, hide) and the pane changes (wait, back): an animation's end acts
    // only while no later move or change came, so a popup taken down during its show stays
    // undimmed and one sent back to its entry pane shows no wait pane over it.
    unsigned moves_ = 0;
    unsigned paneChanges_ = 0;
};

}  // namespace vyx
