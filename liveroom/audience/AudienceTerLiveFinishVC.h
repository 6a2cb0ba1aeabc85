#pragma once
// The show-ended page: where the viewer lands, over the audience screen of the show, when
// the anchor ends it. A header with that anchor (follow and close buttons) lies above a grid
// of other anchors, from which the viewer goes straight into another room; close leaves to
// the root, taking the ended room screen with it.
//
//   auto ended = AudienceTerLiveFinishVC::create();
//   ended->setAnchorInfoModel(room->anchorInfoModel());
//   room->navigationController()->pushViewController(ended, true);
//
// The grid loads once: the first page of the latest anchors, with no pull-down or more.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "home/records/HomePage_LiveModel.h"
#include "liveroom/audience/LiveFinishAnchorDetailView.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "platform/core/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

class AudienceTerLiveFinishVC : public BasisVC,
                                public ui::CollectionViewDataSource,
                                public ui::CollectionViewDelegateFlowLayout,
                                public ui::NavigationControllerDelegate,
                                public LiveFinishAnchorDetailViewDelegate {
public:
    static std::shared_ptr<AudienceTerLiveFinishVC> create() { return std::make_shared<AudienceTerLiveFinishVC>(); }

    // The anchor whose show ended; set by the maker before the page loads.
    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> model) { anchorInfoModel_ = std::move(model); }
    const std::vector<std::shared_ptr<HomePage_LiveModel>>& liveContents() const { return liveContents_; }
    const std::shared_ptr<ui::CollectionView>& finishCollectionView() const { return finishCollectionView_; }
    // Null until the grid has asked for it.
    const std::shared_ptr<LiveFinishAnchorDetailView>& headerView() const { return headerView_; }
    const std::shared_ptr<ui::ImageView>& bgImageV() const { return bgImageV_; }

    // A tap on a live anchor of the grid (the entry's "userid"): enters that room from here.
    void selectLiveAnchorWithUserId(const core::Json& userid);

    // --- The header ---
    // Back to the root, taking the ended room screen with it.
    void liveFinishViewWithDismissClicked(LiveFinishAnchorDetailView& view, ui::Button& sender) override;
    // Follows the anchor; nothing more while the follow is on its way. On success the button
    // turns to followed.
    void liveFinishViewWithFocusClicked(LiveFinishAnchorDetailView& view, ui::Button& sender) override;

    // --- The grid ---
    int numberOfItemsInSection(ui::CollectionView&, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    ui::CollectionReusableViewPtr viewForSupplementaryElementOfKind(ui::CollectionView& collectionView,
                                                                    const std::string& kind,
                                                                    const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

    // The bar hides over pages of this class and shows for any other.
    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;

protected:
    void initializeUserSource() override;
    void initializeUserInterface() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void takeAnchors(const std::optional<std::vector<std::shared_ptr<HomePage_LiveModel>>>& page);

    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
    std::vector<std::shared_ptr<HomePage_LiveModel>> liveContents_;
    std::shared_ptr<ui::CollectionView> finishCollectionView_;
    std::shared_ptr<LiveFinishAnchorDetailView> headerView_;
    bool focusOnItsWay_ = false;
    std::shared_ptr<ui::ImageView> bgImageV_;
    // The grid's page came back absent or empty: the header's heading picture hides.
    bool nullData_ = false;
};

}  // namespace vyx
