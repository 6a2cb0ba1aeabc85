#pragma once
// One card of the store's grid: a car (its picture, name and " %@" price) or a pretty number
// ("靓 %@", its number over the number picture, " %@/月"), with buy ("购买") and give ("赠送")
// buttons that report to the delegate with the card's goods. Goods whose listed price is no
// price at all (not a finite number of at least 0) cannot be bought: 购买 is disabled.
//
//   auto card = BasisCollectionItem::nibCellWithCollectionView<UserActionStoreItem>(&grid, indexPath);
//   card->setDelegate(weakSelf<UserActionStoreVC>());
//   card->parseEntity(goods);              // a UserStoreModel
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "usercenter/store/UserStoreModel.h"

namespace vyx {

class UserActionStoreItem;

inline constexpr int kStoreGiveActionTag = 101;
inline constexpr int kStoreBuyActionTag = 102;

class UserActionStoreItemDelegate {
public:
    virtual ~UserActionStoreItemDelegate() = default;
    // `actionTag`: kStoreGiveActionTag or kStoreBuyActionTag.
    virtual void item(UserActionStoreItem& /*item*/, const std::shared_ptr<UserStoreModel>& /*goods*/,
                      int /*actionTag*/) {}
};

class UserActionStoreItem : public BasisCollectionItem {
public:
    explicit UserActionStoreItem(const ui::Rect& frame = {});

    // Also makes the buttons answer taps (the card must be held by a shared_ptr by then).
    void setDelegate(std::weak_ptr<UserActionStoreItemDelegate> delegate);

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::ImageView>& storeCoverImageV() const { return storeCoverImageV_; }
    const std::shared_ptr<ui::Button>& playerBtn() const { return playerBtn_; }
    const std::shared_ptr<ui::Label>& goodsNameLabel() const { return goodsNameLabel_; }
    const std::shared_ptr<ui::Button>& priceBtn() const { return priceBtn_; }
    const std::shared_ptr<ui::Label>& numLabel() const { return numLabel_; }
    const std::shared_ptr<ui::Button>& shopBtn() const { return shopBtn_; }
    const std::shared_ptr<ui::Button>& giveBtn() const { return giveBtn_; }

    void parseEntity(const core::ObjectPtr& entity) override;

    // The buttons' actions.
    void buyGoodsVideoClicked() { report(kStoreBuyActionTag); }
    void giveGoodsClicked() { report(kStoreGiveActionTag); }

protected:
    void layoutSubviews() override;

private:
    void report(int actionTag);

    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::ImageView> storeCoverImageV_;
    std::shared_ptr<ui::Button> playerBtn_;
    std::shared_ptr<ui::Label> goodsNameLabel_;
    std::shared_ptr<ui::Button> priceBtn_;
    std::shared_ptr<ui::Label> numLabel_;
    std::shared_ptr<ui::Button> shopBtn_;
    std::shared_ptr<ui::Button> giveBtn_;
    std::weak_ptr<UserActionStoreItemDelegate> delegate_;
    bool tapsWired_ = false;
    ui::Size roundedSize_;
};

}  // namespace vyx
