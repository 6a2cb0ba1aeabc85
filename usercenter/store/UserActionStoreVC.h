#pragma once
// The store ("商城"): cars ("座驾") and pretty user numbers ("靓号") for coins, in two tabs of
// paged grids (26 a page, pull-down and load-more), with the user's avatar and balance in a
// bar at the bottom that links to the props and the recharge page. Each card buys the goods
// for the user or gives them to another user named by number, in a confirm alert with a
// field. After a purchase the server accepts, the stored balance is read back from the server
// ("App.User.balance"), never worked out from the listed price, which may not be what the
// server charged; until it answers, the old balance shows. While the purchase or gift of an
// item is out, its 购买 and 赠送 send nothing more. Goods whose listed price is no price at
// all cannot be bought.
//
// What a purchase sends follows the card's own goods, not the tab: a car goes to
// "App.Goods.Paycars" with its giftid, a pretty number to "App.Goods.Paynumber" with its id,
// also while the old tab's cards still show after a switch. Goods that are both or neither
// send nothing. Only the newest list load counts: a tab switch or a pull-down drops the reply
// of a load still running; a load-more while one runs starts nothing.
//
// Made by class name: core::Registry knows "UserActionStoreVC" (the me screen's header and
// the props page open it).
//
// Threading: main thread only; replies arrive on the main queue.

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "foundation/base/BasisVC.h"
#include "foundation/base/NewestLoad.h"
#include "foundation/slide/SlideView.h"
#include "platform/ui/CollectionView.h"
#include "usercenter/store/UserActionStoreItem.h"
#include "usercenter/store/UserActionStoreUserMessageView.h"
#include "usercenter/store/UserStoreModel.h"

namespace vyx {

inline constexpr const char* kStoreGiveMessage = "赠送确认";

class UserActionStoreVC : public BasisVC,
                          public SlideViewDelegate,
                          public ui::CollectionViewDataSource,
                          public ui::CollectionViewDelegateFlowLayout,
                          public UserActionStoreItemDelegate,
                          public UserActionStoreUserMessageViewDelegate {
public:
    static std::shared_ptr<UserActionStoreVC> create() { return std::make_shared<UserActionStoreVC>(); }

    // The purchase service and goods id of the goods, by their own kind; nothing when they
    // are both a car and a number, or neither.
    struct Purchase {
        std::string service, goodsId;
    };
    static std::optional<Purchase> getStoreShopGoodsId(const UserStoreModel& goods);

    const std::string& storeTypeURLString() const { return storeTypeURLString_; }
    const UserStoreModel::Goods& storeContents() const { return storeContents_; }
    const std::shared_ptr<UserStoreModel>& selectStoreModel() const { return selectStoreModel_; }

    // Made on first use.
    const std::shared_ptr<SlideView>& slideView();
    const std::shared_ptr<ui::CollectionView>& propCollectionView();
    const std::shared_ptr<UserActionStoreUserMessageView>& userMessageView();

    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override { setNavTitle("商城"); }

    void slideView(SlideView& slideView, ui::Button& clickedItem) override;
    void item(UserActionStoreItem& item, const std::shared_ptr<UserStoreModel>& goods, int actionTag) override;
    void pushOtherVC(const std::string& className) override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;

protected:
    bool hidesNavigationBarLine() const override { return true; }

private:
    void refreshFirstPage();
    void loadNextPage();
    void pageArrived(unsigned load, int page, const std::optional<UserStoreModel::Goods>& goods);
    void stopRefresh();
    void presentGiveAlert();
    void giveTo(const std::string& userNumber);
    // Sends the purchase of the goods unless one of theirs is out; a success reads the
    // balance back from the server.
    void shop(const std::shared_ptr<UserStoreModel>& goods, int shopType, const std::string& userNumber);
    bool isPurchasing(const UserStoreModel& goods) const;
    static void changeUserBalance();

    std::string storeTypeURLString_;
    UserStoreModel::Goods storeContents_;
    std::shared_ptr<UserStoreModel> selectStoreModel_;
    std::shared_ptr<SlideView> slideView_;
    std::shared_ptr<ui::CollectionView> propCollectionView_;
    std::shared_ptr<UserActionStoreUserMessageView> userMessageView_;
    NewestLoad newestLoad_;
    std::set<std::string> purchasing_;  // goods whose purchase or gift is out, by service and goods id
};

}  // namespace vyx
