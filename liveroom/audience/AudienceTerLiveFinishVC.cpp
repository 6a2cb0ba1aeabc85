/*
 * Fills the page from two sides that may arrive in either order: the loaded anchors and the header
 * the grid asks for. takeAnchors stores the result in liveContents_ and nullData_ and passes the
 * latter to headerView_ if there is one; a header served later picks the same state up from the
 * fields. Taps on the grid go to the room-joining manager, and a follow request writes its success
 * into anchorInfoModel_ and hands that to the header again. The appearing and navigation calls are
 * passed on to ShowEndedPageBar.
 */
#include "liveroom/audience/AudienceTerLiveFinishVC.h"

#include "foundation/base/BasisCollectionItem.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/HttpList.h"
#include "home/cells/OnlineAnchorItem.h"
#include "liveroom/audience/ShowEndedPageBar.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace audience_ter_live_finish_vc_cpp {

constexpr double kSpacing = 7;
constexpr double kItemCornerRadius = 4;

}  // namespace audience_ter_live_finish_vc_cpp

// --- Set-up ---

void AudienceTerLiveFinishVC::initializeUserSource() {
    // The answer can come after the viewer has closed the page; the weak pointer lets the page go
    // and the answer is then dropped.
    HomePage_LiveModel::queryLiveAnchorDataSourceWithPage(page(), [weak = weakSelf<AudienceTerLiveFinishVC>()](auto page) {
        if (auto self = weak.lock()) self->takeAnchors(page);
    });
}

// An absent page and an empty one both set nullData_, and neither removes anchors already held.
// The grid is used here without a check, so the interface must be built before an answer comes.
void AudienceTerLiveFinishVC::takeAnchors(const std::optional<std::vector<std::shared_ptr<HomePage_LiveModel>>>& page) {
    if (page) liveContents_.insert(liveContents_.end(), page->begin(), page->end());
    nullData_ = !page || page->empty();
    finishCollectionView_->reloadData();
    if (headerView_) headerView_->setIsNullData(nullData_);
}

void AudienceTerLiveFinishVC::initializeUserInterface() {
    namespace here = audience_ter_live_finish_vc_cpp;
    const auto bounds = view()->bounds();
    bgImageV_ = ui::ImageView::create(bounds);
    bgImageV_->setImage(ui::Image::named("liveRoom_bg"));
    bgImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    bgImageV_->setClipsToBounds(true);
    bgImageV_->setBackgroundColor(ui::Color::clear());
    view()->addSubview(bgImageV_);

    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    // The 27 is the two side insets of 10 plus one gap of 7, which gives two square columns: a
    // screen 375 wide has sides of 174, and 174 * 2 + 27 is 375 again. A change to kSpacing or the
    // insets has to be made here too.
    const double side = (screenWidth - 27) / 2;
    auto layout = ui::FlowLayout::create();
    layout->setMinimumLineSpacing(here::kSpacing);
    layout->setMinimumInteritemSpacing(here::kSpacing);
    layout->setSectionInset({10, 10, 7, 10});
    layout->setItemSize({side, side});
    // The header is served only because it has a size here; a flow layout with a zero header size
    // does not ask for one.
    layout->setHeaderReferenceSize({screenWidth, LiveFinishAnchorDetailView::kHeaderHeight});
    finishCollectionView_ = ui::CollectionView::create(bounds, layout);
    finishCollectionView_->setBackgroundColor(ui::Color::clear());
    finishCollectionView_->setShowsVerticalScrollIndicator(false);
    finishCollectionView_->setShowsHorizontalScrollIndicator(false);
    // Keeps the system from adding its own insets, so the header starts at the very top of the
    // screen.
    finishCollectionView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    finishCollectionView_->setDataSource(weakSelf<AudienceTerLiveFinishVC>());
    finishCollectionView_->setDelegate(weakSelf<AudienceTerLiveFinishVC>());
    view()->addSubview(finishCollectionView_);
}

// --- Appearing ---

void AudienceTerLiveFinishVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    ShowEndedPageBar::willAppear(*this, animated);
}

void AudienceTerLiveFinishVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    ShowEndedPageBar::willDisappear(self<AudienceTerLiveFinishVC>(), animated);
}

void AudienceTerLiveFinishVC::willShowViewController(ui::NavigationController& navigationController,
                                                   const ui::ViewControllerPtr& viewController, bool animated) {
    ShowEndedPageBar::willShow(*this, navigationController, viewController, animated);
}

// --- The grid ---

int AudienceTerLiveFinishVC::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(liveContents_.size());
}

ui::CollectionViewCellPtr AudienceTerLiveFinishVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                         const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<OnlineAnchorItem>(&collectionView, indexPath);
    const auto item = static_cast<std::size_t>(indexPath.item());
    // An index past the list leaves the cell unfilled but still returned, since the grid expects a
    // cell for what it asks. The corners are cut on every serving, as cells are reused.
    if (cell && item < liveContents_.size()) cell->parseEntity(liveContents_[item]);
    if (cell) Corners::cutCornerWithRadius(cell, audience_ter_live_finish_vc_cpp::kItemCornerRadius, ui::RectCornerAllCorners);
    return cell;
}

ui::CollectionReusableViewPtr AudienceTerLiveFinishVC::viewForSupplementaryElementOfKind(
    ui::CollectionView& collectionView, const std::string& kind, const ui::IndexPath& indexPath) {
    // Only the section header is built. For another kind, or when no header can be made, the last
    // one served is returned, which is null before the first.
    if (kind != ui::kCollectionElementKindSectionHeader) return headerView_;
    auto header = BasisCollectionReusableView::nibViewWithCollectionView<LiveFinishAnchorDetailView>(
        &collectionView, kind, indexPath);
    if (!header) return headerView_;
    // A served header may be a reused view, so it is given its whole state again. Keeping it in
    // headerView_ is what lets takeAnchors and the follow answer reach it later.
    header->setDelegate(weakSelf<AudienceTerLiveFinishVC>());
    header->setAnchorInfoModel(anchorInfoModel_);
    header->setIsNullData(nullData_);
    headerView_ = header;
    return header;
}

void AudienceTerLiveFinishVC::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (item < liveContents_.size()) selectLiveAnchorWithUserId(liveContents_[item]->userid);
}

void AudienceTerLiveFinishVC::selectLiveAnchorWithUserId(const core::Json& userid) {
    // The page passes itself along as the screen from which the room is entered.
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(userid, self<ui::ViewController>());
}

// --- The header ---

void AudienceTerLiveFinishVC::liveFinishViewWithDismissClicked(LiveFinishAnchorDetailView&, ui::Button&) {
    // Outside a navigation stack there is nothing to pop and the tap has no effect.
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

void AudienceTerLiveFinishVC::liveFinishViewWithFocusClicked(LiveFinishAnchorDetailView&, ui::Button&) {
    if (!anchorInfoModel_ || focusOnItsWay_) return;
    // Raised before the request goes out, so a second tap returns at the check above. The answer
    // lowers it on success and failure alike, which lets the viewer try again after an error.
    focusOnItsWay_ = true;
    HttpList::focusUserWithUId(anchorInfoModel_->userid,
                               [weak = weakSelf<AudienceTerLiveFinishVC>()](bool success, const std::string& message) {
                                   auto self = weak.lock();
                                   if (!self) return;
                                   self->focusOnItsWay_ = false;
                                   if (!success) {
                                       HUDShow::showHudTipStr(message);
                                       return;
                                   }
                                   // The record is shared with whoever set it, such as the room
                                   // screen, so the mark shows there too. The header may not have
                                   // been served yet, hence the check before it is given the
                                   // record again.
                                   self->anchorInfoModel_->islove = true;
                                   if (self->headerView_) self->headerView_->setAnchorInfoModel(self->anchorInfoModel_);
                               });
}

}  // namespace vyx
