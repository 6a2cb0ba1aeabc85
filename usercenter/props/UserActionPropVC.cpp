/*
 * Runs a two-tab page as a loop: choosing a tab sets the list service, its reply fills
 * `propContents_`, and the grid builds its cards from that vector. A card's tap comes back through
 * item(), which turns it into a request and, once confirmed, loads the current tab again. Both
 * replies hold the page weakly, so one that arrives after the page is gone changes nothing in it.
 */
#include "usercenter/props/UserActionPropVC.h"

#include "foundation/base/ListPlaceholder.h"
#include "foundation/helpers/HUDShow.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "usercenter/UserCentreTabBar.h"
#include "usercenter/store/GoodsGrid.h"
#include "usercenter/store/UserActionStoreVC.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionPropVC)

std::optional<UserActionPropVC::StateChange> UserActionPropVC::stateChangeFor(const UserPropModel& prop, bool inUse) {
    // The number is tested before the car id, as on the card: a prop with `carid` "103" and
    // `number` "520520" asked to start gives kUseNumberService with "520520", whatever its
    // `active` says.
    if (prop.isPrettyNumber()) {
        if (!inUse) return std::nullopt;
        return StateChange{kUseNumberService, prop.number};
    }
    if (prop.carid.empty()) return std::nullopt;
    return StateChange{inUse ? kUseCarService : kStopCarService, prop.carid};
}

const std::shared_ptr<SlideView>& UserActionPropVC::slideView() {
    if (slideView_) return slideView_;
    // Keep this order: the tab callback takes the first item's tag for the cars and the next one
    // for the numbers.
    slideView_ = makeUserCentreTabBar({"座驾", "靓号"});
    slideView_->setDelegate(weakSelf<UserActionPropVC>());
    slideView_->autoAdjust();
    return slideView_;
}

const std::shared_ptr<ui::CollectionView>& UserActionPropVC::propCollectionView() {
    if (propCollectionView_) return propCollectionView_;
    propCollectionView_ = makeGoodsGrid();
    propCollectionView_->setDataSource(weakSelf<UserActionPropVC>());
    propCollectionView_->setDelegate(weakSelf<UserActionPropVC>());
    emptyDataSet_ = kits::EmptyDataSetView::install(propCollectionView_);
    emptyDataSet_->setSource(weakSelf<UserActionPropVC>());
    emptyDataSet_->setDelegate(weakSelf<UserActionPropVC>());
    return propCollectionView_;
}

void UserActionPropVC::initializeUserSource() {
    // Empty until a tab has been chosen, so there is no service to ask yet.
    if (propTypeURLString_.empty()) return;
    // Marks this load as the newest. If the numbers are chosen while the cars still load, finish()
    // refuses the cars' mark and their reply is dropped, even a failed one.
    const unsigned load = newestLoad_.start();
    UserPropModel::queryPropListWithURLString(
        propTypeURLString_, [weak = weakSelf<UserActionPropVC>(), load](std::optional<UserPropModel::Props> props) {
            auto self = weak.lock();
            if (!self || !self->newestLoad_.finish(load)) return;
            // A failed load empties the list too, so the previous tab's cards do not stay under
            // the new tab.
            self->propContents_ = props ? std::move(*props) : UserPropModel::Props();
            self->propCollectionView()->reloadData();
            self->emptyDataSet_->reloadEmptyDataSet();
        });
}

void UserActionPropVC::initializeUserInterface() {
    view()->addSubview(slideView());
    view()->addSubview(propCollectionView());
    ui::LayoutConstraint::pinEdges(propCollectionView(), view(),
                                   {kUserCentreTabBarHeight, 0, ListPlaceholder::bottomInset(), 0});
    // `emptyDataSet_` is null until propCollectionView() has run, as it has above.
    emptyDataSet_->reloadEmptyDataSet();
}

void UserActionPropVC::slideView(SlideView&, ui::Button& clickedItem) {
    // Any tag but these two keeps the current service and just loads it again.
    if (clickedItem.tag() == kSlideViewItemBaseTag) propTypeURLString_ = kMyCarsService;
    if (clickedItem.tag() == kSlideViewItemBaseTag + 1) propTypeURLString_ = kMyNumbersService;
    initializeUserSource();
}

void UserActionPropVC::item(UserActionPropItem&, const std::shared_ptr<UserPropModel>& prop, bool inUse) {
    if (!prop) return;
    // One switch per intent: until the server has answered, the cards still show the states
    // before it, so another tap would send it again (or, on another car, race it).
    if (stateChangeOut_) return;
    const auto change = stateChangeFor(*prop, inUse);
    if (!change) return;
    stateChangeOut_ = true;
    UserPropModel::setupPropStateWithURLString(
        change->service, change->propId, [weak = weakSelf<UserActionPropVC>()](bool ok, const std::string& message) {
            // Comes before the page check, so the tip shows even when the user has left the page.
            HUDShow::showHudTipStr(message);
            auto self = weak.lock();
            if (!self) return;
            // Cleared on failure as well; otherwise no card could send a switch again.
            self->stateChangeOut_ = false;
            if (ok) self->initializeUserSource();
        });
}

int UserActionPropVC::numberOfItemsInSection(ui::CollectionView&, int) { return static_cast<int>(propContents_.size()); }

ui::CollectionViewCellPtr UserActionPropVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                  const ui::IndexPath& indexPath) {
    auto card = BasisCollectionItem::nibCellWithCollectionView<UserActionPropItem>(&collectionView, indexPath);
    card->setDelegate(weakSelf<UserActionPropVC>());
    // An index past the end gives a card without a prop instead of a read outside the vector.
    if (indexPath.item() < static_cast<int>(propContents_.size())) card->parseEntity(propContents_[indexPath.item()]);
    return card;
}

ui::ImagePtr UserActionPropVC::imageForEmptyDataSet(ui::ScrollView&) { return ListPlaceholder::image(); }

std::optional<ui::AttributedString> UserActionPropVC::titleForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::title("暂无数据");
}

ui::ImagePtr UserActionPropVC::buttonImageForEmptyDataSet(ui::ScrollView&, ui::ControlState) {
    return ui::Image::named("user_icon_gotoStore");
}

double UserActionPropVC::verticalOffsetForEmptyDataSet(ui::ScrollView&) {
    return ListPlaceholder::verticalOffset(kUserCentreTabBarHeight);
}

void UserActionPropVC::emptyDataSetDidTapButton(ui::ScrollView&, ui::Button&) {
    if (auto navigation = navigationController()) navigation->pushViewController(UserActionStoreVC::create(), true);
}

}  // namespace vyx
