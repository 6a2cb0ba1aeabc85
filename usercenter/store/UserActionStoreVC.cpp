/*
 * Runs the store page: it loads lists page by page, shows them as cards and sends purchases and
 * gifts. A tab choice sets the list service and page, initializeUserSource() asks for that page,
 * and pageArrived() takes the reply only if newestLoad_ still counts it as the newest. A card's
 * tap arrives at item(), which goes straight to shop() for a purchase or through
 * presentGiveAlert() and giveTo() for a gift. shop() holds the item's key in purchasing_ from
 * sending to reply, and item() checks it through isPurchasing().
 */
#include "usercenter/store/UserActionStoreVC.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/Refresh.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/core/Registry.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "usercenter/UserCentreTabBar.h"
#include "usercenter/store/GoodsGrid.h"
#include "usercenter/pay/UserBalance.h"

namespace vyx {

VYX_REGISTER_CLASS(UserActionStoreVC)

namespace user_action_store_vc_cpp {

std::string askForNumberText() { return "请输入对方的" + StringHelpers::replaceUserNum(); }

// A car and a pretty number may share an id; their services tell them apart.
std::string purchaseKey(const UserActionStoreVC::Purchase& purchase) {
    // A car with giftid 101 gives "App.Goods.Paycars/101".
    return purchase.service + "/" + purchase.goodsId;
}

void pin(const std::shared_ptr<ui::View>& item, ui::LayoutAttribute attribute, const std::shared_ptr<ui::View>& to,
         ui::LayoutAttribute toAttribute, double constant = 0) {
    // The constraint has no effect until it is made active.
    ui::LayoutConstraint::create(item, attribute, to, toAttribute, 1, constant)->setActive(true);
}

}  // namespace user_action_store_vc_cpp

// Decides by the goods' own fields and never by storeTypeURLString_, which already names the new
// tab while the old cards still show.
std::optional<UserActionStoreVC::Purchase> UserActionStoreVC::getStoreShopGoodsId(const UserStoreModel& goods) {
    const bool car = !goods.giftid.empty();
    const bool number = goods.isPrettyNumber();
    if (car && !number) return Purchase{kStoreBuyCarService, goods.giftid};
    // A car is bought by its giftid, a number by its ids; the two must not be swapped.
    if (number && !car) return Purchase{kStoreBuyNumberService, goods.ids};
    return std::nullopt;
}

const std::shared_ptr<SlideView>& UserActionStoreVC::slideView() {
    if (slideView_) return slideView_;
    slideView_ = makeUserCentreTabBar({"座驾", "靓号"});
    slideView_->setDelegate(weakSelf<UserActionStoreVC>());
    slideView_->autoAdjust();
    return slideView_;
}

const std::shared_ptr<ui::CollectionView>& UserActionStoreVC::propCollectionView() {
    if (propCollectionView_) return propCollectionView_;
    propCollectionView_ = makeGoodsGrid();
    propCollectionView_->setDataSource(weakSelf<UserActionStoreVC>());
    propCollectionView_->setDelegate(weakSelf<UserActionStoreVC>());
    propCollectionView_->setKeyboardDismissMode(ui::ScrollViewKeyboardDismissMode::OnDrag);
    // The grid belongs to this page and keeps these handlers, so a strong capture would be a cycle
    // that never frees either.
    Refresh::addObjectDown_pullRefresh(propCollectionView_, [weak = weakSelf<UserActionStoreVC>()] {
        if (auto self = weak.lock()) self->refreshFirstPage();
    });
    Refresh::addObjectUp_pullRefresh(propCollectionView_, [weak = weakSelf<UserActionStoreVC>()] {
        if (auto self = weak.lock()) self->loadNextPage();
    });
    return propCollectionView_;
}

const std::shared_ptr<UserActionStoreUserMessageView>& UserActionStoreVC::userMessageView() {
    if (userMessageView_) return userMessageView_;
    userMessageView_ = UserActionStoreUserMessageView::create();
    userMessageView_->setDelegate(weakSelf<UserActionStoreVC>());
    return userMessageView_;
}

void UserActionStoreVC::initializeUserSource() {
    // Until a tab has been chosen there is no list to ask for; any pull that led here still has to
    // end its indicators.
    if (storeTypeURLString_.empty()) {
        stopRefresh();
        return;
    }
    // Starting a load makes it the newest, so the reply of an earlier one is refused in
    // pageArrived().
    const unsigned load = newestLoad_.start();
    // The page is kept with the request, because page() may have moved on by the time the reply
    // comes.
    const int asked = page();
    UserStoreModel::queryStoreTypeURL(
        storeTypeURLString_, asked,
        [weak = weakSelf<UserActionStoreVC>(), load, asked](const std::optional<UserStoreModel::Goods>& goods) {
            if (auto self = weak.lock()) self->pageArrived(load, asked, goods);
        });
}

void UserActionStoreVC::initializeUserInterface() {
    using ui::LayoutAttribute;
    using user_action_store_vc_cpp::pin;
    const auto& root = view();
    root->addSubview(slideView());
    // The bar goes in before the grid because the grid's bottom edge is pinned to the bar's top.
    const auto& bar = userMessageView();
    root->addSubview(bar);
    pin(bar, LayoutAttribute::Left, root, LayoutAttribute::Left);
    pin(bar, LayoutAttribute::Right, root, LayoutAttribute::Right);
    pin(bar, LayoutAttribute::Bottom, root, LayoutAttribute::Bottom);
    ui::LayoutConstraint::create(bar, LayoutAttribute::Height, UserActionStoreUserMessageView::barHeight())->setActive(true);
    const auto& grid = propCollectionView();
    root->addSubview(grid);
    pin(grid, LayoutAttribute::Top, root, LayoutAttribute::Top, kUserCentreTabBarHeight);
    pin(grid, LayoutAttribute::Left, root, LayoutAttribute::Left);
    pin(grid, LayoutAttribute::Right, root, LayoutAttribute::Right);
    pin(grid, LayoutAttribute::Bottom, bar, LayoutAttribute::Top);
}

// The tab bar's callback, an overload of the getter of the same name. The page goes back to 1 and
// the service is chosen before loading; the old cards stay until the reply arrives.
void UserActionStoreVC::slideView(SlideView&, ui::Button& clickedItem) {
    setPage(1);
    if (clickedItem.tag() == kSlideViewItemBaseTag) storeTypeURLString_ = kStoreCarListService;
    if (clickedItem.tag() == kSlideViewItemBaseTag + 1) storeTypeURLString_ = kStoreNumberListService;
    initializeUserSource();
}

void UserActionStoreVC::refreshFirstPage() {
    // A load-more still running is replaced: its footer stops now, its reply is dropped.
    Refresh::stopUp_pullRefresh(*propCollectionView());
    setPage(1);
    initializeUserSource();
}

void UserActionStoreVC::loadNextPage() {
    // Must come before the page is advanced: with page 1 still loading, going on would ask for
    // page 2 and drop page 1's reply, leaving a gap in the list.
    if (newestLoad_.running()) {
        Refresh::stopUp_pullRefresh(*propCollectionView());
        return;
    }
    setPage(page() + 1);
    initializeUserSource();
}

void UserActionStoreVC::stopRefresh() {
    Refresh::stopDown_pullRefresh(*propCollectionView());
    Refresh::stopUp_pullRefresh(*propCollectionView());
}

// Takes over one reply; no goods at all counts as an empty page.
void UserActionStoreVC::pageArrived(unsigned load, int page, const std::optional<UserStoreModel::Goods>& goods) {
    // A replaced load stops here, before it can touch the indicators or the cards of the newer
    // one.
    if (!newestLoad_.finish(load)) return;
    stopRefresh();
    const std::size_t count = goods ? goods->size() : 0;
    // A page that is not full is the last: of 29 cars at 26 a page, the second brings 3 and
    // load-more goes away.
    if (count < static_cast<std::size_t>(UserStoreModel::pageSize())) {
        Refresh::hideUp_pullRefresh(*propCollectionView());
    } else {
        Refresh::showUp_pullRefresh(*propCollectionView());
    }
    // The first page replaces the list and later ones are appended, so a failed first page leaves
    // the grid empty.
    if (page == 1) storeContents_.clear();
    if (goods) storeContents_.insert(storeContents_.end(), goods->begin(), goods->end());
    propCollectionView()->reloadData();
}

int UserActionStoreVC::numberOfItemsInSection(ui::CollectionView&, int) { return static_cast<int>(storeContents_.size()); }

ui::CollectionViewCellPtr UserActionStoreVC::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                   const ui::IndexPath& indexPath) {
    auto card = BasisCollectionItem::nibCellWithCollectionView<UserActionStoreItem>(&collectionView, indexPath);
    card->setDelegate(weakSelf<UserActionStoreVC>());
    // An index past the end of the current list gives an unfilled card instead of a read out of
    // range.
    if (indexPath.item() < static_cast<int>(storeContents_.size())) card->parseEntity(storeContents_[indexPath.item()]);
    return card;
}

void UserActionStoreVC::item(UserActionStoreItem&, const std::shared_ptr<UserStoreModel>& goods, int actionTag) {
    // Stops a gift here as well, before its alert opens, while something is out for the same item.
    if (!goods || isPurchasing(*goods)) return;
    const bool give = actionTag == kStoreGiveActionTag;
    // The disabled 购买 button is not relied on; a report that comes past it is refused here. Gifts
    // are not held to the listed price.
    if (!give && !goods->hasValidPrice()) return;
    // Kept for giveTo(), which runs only when the alert is confirmed.
    selectStoreModel_ = goods;
    if (give) {
        presentGiveAlert();
    } else {
        shop(goods, UserStoreModel::kBuy, "");
    }
}

void UserActionStoreVC::presentGiveAlert() {
    auto alert = ui::AlertController::create("", kStoreGiveMessage, ui::AlertControllerStyle::Alert);
    alert->addTextFieldWithConfigurationHandler([](ui::TextField& field) {
        field.setPlaceholder(user_action_store_vc_cpp::askForNumberText());
        field.setKeyboardType(ui::KeyboardType::Default);
    });
    alert->addAction(ui::AlertAction::create("取消", ui::AlertActionStyle::Cancel, nullptr));
    alert->addAction(ui::AlertAction::create(
        "确定", ui::AlertActionStyle::Default,
        [weak = weakSelf<UserActionStoreVC>(), weakAlert = std::weak_ptr<ui::AlertController>(alert)](ui::AlertAction&) {
            auto self = weak.lock();
            auto shown = weakAlert.lock();
            if (self && shown) self->giveTo(shown->textFields().at(0)->text());
        }));
    presentViewController(alert, true);
}

void UserActionStoreVC::giveTo(const std::string& userNumber) {
    // Only an empty text is refused; anything else, spaces included, is sent as typed.
    if (userNumber.empty()) {
        HUDShow::showFailTipStr(user_action_store_vc_cpp::askForNumberText());
        return;
    }
    if (selectStoreModel_) shop(selectStoreModel_, UserStoreModel::kGive, userNumber);
}

bool UserActionStoreVC::isPurchasing(const UserStoreModel& goods) const {
    const auto purchase = getStoreShopGoodsId(goods);
    // Goods without a purchase never count as out, and shop() then sends nothing for them.
    return purchase && purchasing_.count(user_action_store_vc_cpp::purchaseKey(*purchase));
}

void UserActionStoreVC::shop(const std::shared_ptr<UserStoreModel>& goods, int shopType, const std::string& userNumber) {
    const auto purchase = getStoreShopGoodsId(*goods);
    if (!purchase) return;
    const std::string key = user_action_store_vc_cpp::purchaseKey(*purchase);
    // insert() tells whether the key was new, so checking and marking are one step and a second
    // call before the reply ends here.
    if (!purchasing_.insert(key).second) return;
    UserStoreModel::shopServiceURLString(purchase->service, purchase->goodsId, shopType, userNumber,
                                         [weak = weakSelf<UserActionStoreVC>(), key](bool ok, const std::string& message) {
                                             // The tip and the balance do not depend on the page,
                                             // so they follow even when the user has left it
                                             // before the reply.
                                             HUDShow::showHudTipStr(message);
                                             if (ok) changeUserBalance();
                                             // Freed on failure too, or the item could not be
                                             // tried again while this page lives.
                                             if (auto self = weak.lock()) self->purchasing_.erase(key);
                                         });
}

// What the server took is its own business (the listed price may be stale or wrong), so the
// balance it now holds is asked for rather than worked out here.
void UserActionStoreVC::changeUserBalance() { UserBalance::reloadFromServer(); }

void UserActionStoreVC::pushOtherVC(const std::string& className) {
    auto screen = core::Registry::shared().createAs<ui::ViewController>(className);
    // Pushes only if the name gave a view controller and this page sits in a navigation
    // controller.
    if (auto navigation = navigationController(); screen && navigation) navigation->pushViewController(screen, true);
}

}  // namespace vyx
