#pragma once
// The anchor's show-ended page: the anchor's avatar and nickname, how long the show ran,
// how many viewers watched, and, from the server, the new fans and the points the show
// brought. From it the anchor goes back to the root screen or straight into a new show.
//
//   auto finish = AnchorTerLiveFinishVC::create();
//   finish->setOpenDateTime(now - startOfShow);
//   finish->setAnchorInfoModel(room->anchorInfoModel());
//   navigation->pushViewController(finish, true);        // above the anchor screen
//
// While shown it is its navigation controller's delegate (held weakly there): the bar hides
// over show-ended pages and shows over any other screen.
//
// Threading: main thread only.

#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

class AnchorTerLiveFinishVC : public BasisVC, public ui::NavigationControllerDelegate {
public:
    // What the fans and points labels show until the server has answered.
    static constexpr const char* kLayoutNumberText = "--";

    static std::shared_ptr<AnchorTerLiveFinishVC> create() { return std::make_shared<AnchorTerLiveFinishVC>(); }

    double openDateTime() const { return openDateTime_; }
    void setOpenDateTime(double seconds) { openDateTime_ = seconds; }
    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> model) { anchorInfoModel_ = std::move(model); }

    // " HH:MM:SS" of the whole seconds, hours unwrapped.
    static std::string formatPlayTimer(double seconds);

    // Back to the root screen, the anchor screen below included.
    void submitQuitClicked(ui::Control& sender);
    // A new anchor screen above this page.
    void againOpenLiveClicked(ui::Control& sender);

    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;

    const std::shared_ptr<ui::ImageView>& anchorAvatarImageV() const { return anchorAvatarImageV_; }
    const std::shared_ptr<ui::Label>& anchorNameLabel() const { return anchorNameLabel_; }
    const std::shared_ptr<ui::Label>& openLiveDateTimeLabel() const { return openLiveDateTimeLabel_; }
    const std::shared_ptr<ui::Label>& addFansLabel() const { return addFansLabel_; }
    const std::shared_ptr<ui::Label>& addPointLabel() const { return addPointLabel_; }
    const std::shared_ptr<ui::Label>& watchNumLabel() const { return watchNumLabel_; }
    const std::shared_ptr<ui::Button>& submitQuitBtn() const { return submitQuitBtn_; }
    const std::shared_ptr<ui::Button>& againOpenLiveBtn() const { return againOpenLiveBtn_; }
    const std::shared_ptr<ui::Label>& tipicLabel() const { return tipicLabel_; }
    // The number labels: viewers, fans, points.
    const std::vector<std::shared_ptr<ui::Label>>& labels() const { return labels_; }

protected:
    // The page's layout: every view, its fixed texts and fonts.
    void loadView() override;
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    // A number with its caption below it; the caption goes to `captionOut` when given.
    std::shared_ptr<ui::Label> addNumberColumn(const ui::Rect& frame, const std::string& caption,
                                               std::shared_ptr<ui::Label>* captionOut = nullptr);
    void queryEndShow();

    std::shared_ptr<ui::ImageView> anchorAvatarImageV_;
    std::shared_ptr<ui::Label> anchorNameLabel_;
    std::shared_ptr<ui::Label> openLiveDateTimeLabel_;
    std::shared_ptr<ui::Label> addFansLabel_;
    std::shared_ptr<ui::Label> addPointLabel_;
    std::shared_ptr<ui::Label> watchNumLabel_;
    std::shared_ptr<ui::Button> submitQuitBtn_;
    std::shared_ptr<ui::Button> againOpenLiveBtn_;
    std::shared_ptr<ui::Label> tipicLabel_;
    std::vector<std::shared_ptr<ui::Label>> labels_;
    double openDateTime_ = 0;
    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
};

}  // namespace vyx
