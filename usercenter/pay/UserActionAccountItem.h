#pragma once
// One recharge package in the recharge page's grid: its coins (" 60" for 6 yuan at 10 coins a
// yuan) over its price ("¥6"). The selected package is framed in "#C471F5" with its texts in
// that colour and its mark shown; the grid selects one item at a time and clears the old one.
//
//   auto item = BasisCollectionItem::nibCellWithCollectionView<UserActionAccountItem>(&grid, indexPath);
//   item->setScale(10);                 // before filling
//   item->parseEntity(package);         // a UserAccountListModel
//
// Threading: main thread only.

#include <memory>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

namespace vyx {

class UserActionAccountItem : public BasisCollectionItem {
public:
    explicit UserActionAccountItem(const ui::Rect& frame = {});

    // Coins per yuan.
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }

    const std::shared_ptr<ui::View>& bView() const { return bView_; }
    const std::shared_ptr<ui::Button>& appPriceBtn() const { return appPriceBtn_; }
    const std::shared_ptr<ui::Label>& priceLabel() const { return priceLabel_; }
    const std::shared_ptr<ui::Button>& isSelectBtn() const { return isSelectBtn_; }

    void parseEntity(const core::ObjectPtr& entity) override;
    void setSelected(bool selected) override;

protected:
    void layoutSubviews() override;

private:
    void showSelection();

    double scale_ = 0;
    std::shared_ptr<ui::View> bView_;
    std::shared_ptr<ui::Button> appPriceBtn_;
    std::shared_ptr<ui::Label> priceLabel_;
    std::shared_ptr<ui::Button> isSelectBtn_;
    ui::Size framedSize_;
};

}  // namespace vyx
