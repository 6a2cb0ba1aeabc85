#pragma once
// The sheet with which an anchor in a connect-mic session proposes a PK to the connected
// anchor: it shows him, lets the anchor pick a length of 2 to 10 minutes and sends the
// invitation; while the invitation waits for its answer it shows him with a cancel button.
// Three panes take turns: main, length list, wait. The sheet sends nothing itself: it tells
// its delegate, which closes it (dismiss) once the invitation is answered.
//
//   pkTimeView_ = AnchorSelectPKTimeView::create();
//   pkTimeView_->setDelegate(weakSelf<AnchorTerVC>());
//   pkTimeView_->showSelectPKTimeView(connectedAnchor);     // slides up through PopupHelper
//
// A second show keeps the length chosen before and the pane left visible.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "anchor/pk/AnchorPKModel.h"
#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "foundation/base/BasisView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

namespace vyx {

class AnchorSelectPKTimeView : public BasisView, public ui::TableViewDataSource, public ui::TextFieldDelegate {
public:
    static constexpr double kSheetHeight = 175;
    static constexpr double kPaneDuration = 0.5;

    static std::shared_ptr<AnchorSelectPKTimeView> create();
    using BasisView::BasisView;

    // Fills the sheet with the connected anchor and presents it from the bottom.
    void showSelectPKTimeView(const std::shared_ptr<AnchorPKModel>& pkModel);
    void showWaitView();
    // Back to the main pane at once, and closes the sheet when it is the presented panel.
    void dismiss();

    const std::shared_ptr<ui::View>& mainView() const { return mainView_; }
    const std::shared_ptr<ui::ImageView>& pkObjectAvatarImageV() const { return pkObjectAvatarImageV_; }
    const std::shared_ptr<ui::Label>& pkObjectNickNameLabel() const { return pkObjectNickNameLabel_; }
    const std::shared_ptr<ui::TextField>& pkTimeTF() const { return pkTimeTF_; }
    const std::shared_ptr<ui::Button>& submitPKBtn() const { return submitPKBtn_; }
    const std::shared_ptr<ui::View>& selectTimeView() const { return selectTimeView_; }
    const std::shared_ptr<ui::TableView>& timeTable() const { return timeTable_; }
    const std::vector<std::string>& timeDataSource() const { return timeDataSource_; }
    const std::shared_ptr<ui::View>& waitView() const { return waitView_; }
    const std::shared_ptr<ui::ImageView>& waitPKObjectAvatarImageV() const { return waitPKObjectAvatarImageV_; }
    const std::shared_ptr<ui::Button>& waitPKObjectNickNameBtn() const { return waitPKObjectNickNameBtn_; }
    const std::shared_ptr<ui::Button>& waitCancelBtn() const { return waitCancelBtn_; }
    const std::shared_ptr<AnchorPKModel>& pkModel() const { return pkModel_; }
    const std::string& selectPKTime() const { return selectPKTime_; }
    // Back from the length list to the main pane.
    const std::shared_ptr<ui::Button>& backBtn() const { return backBtn_; }

    std::shared_ptr<LiveRoomAnchorProtocol> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<LiveRoomAnchorProtocol> delegate) { delegate_ = std::move(delegate); }

    void initializeUserInterface() override;

    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // A tap on the length field opens the list instead of a keyboard.
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;

private:
    void buildMainView(double width);
    void buildSelectTimeView(double width);
    void buildWaitView(double width);
    // Hides every pane but `shown` over 0.5 s, then shows it unless the panes changed since.
    void switchToPane(const std::shared_ptr<ui::View>& shown);
    void selectPKTimeClicked();
    void cancelPKTimeClicked(ui::Button& sender);
    void selectPKtimeNum(ui::Button& sender);
    void submitPKClicked(ui::Button& sender);
    void cancelWaitClicked(ui::Button& sender);

    std::shared_ptr<ui::View> mainView_;
    std::shared_ptr<ui::ImageView> pkObjectAvatarImageV_;
    std::shared_ptr<ui::Label> pkObjectNickNameLabel_;
    std::shared_ptr<ui::TextField> pkTimeTF_;
    std::shared_ptr<ui::Button> submitPKBtn_;
    std::shared_ptr<ui::View> selectTimeView_;
    std::shared_ptr<ui::TableView> timeTable_;
    std::vector<std::string> timeDataSource_ = {"2", "3", "4", "5", "6", "7", "8", "9", "10"};
    std::shared_ptr<ui::View> waitView_;
    std::shared_ptr<ui::ImageView> waitPKObjectAvatarImageV_;
    std::shared_ptr<ui::Button> waitPKObjectNickNameBtn_, waitCancelBtn_;
    std::shared_ptr<AnchorPKModel> pkModel_;
    std::string selectPKTime_;
    std::weak_ptr<LiveRoomAnchorProtocol> delegate_;
    std::shared_ptr<ui::Button> backBtn_;
    // Counts pane switches and resets: a switch's end shows its pane only while it is the
    // latest, so a sheet closed or switched again meanwhile keeps a single pane.
    unsigned paneChanges_ = 0;
};

}  // namespace vyx
