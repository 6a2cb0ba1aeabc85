#pragma once
// One user in the room's top-bar row: the avatar and a small contribution label, coloured
// gold, silver and bronze for the first three places.
//
//   auto item = BasisCollectionItem::nibCellWithCollectionView<LiveRoomOnlineUserItem>(&row, indexPath);
//   item->setIndexRow(indexPath.item());
//   item->parseEntity(user);  // a JoinUserModel
//
// Threading: main thread only.

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/base/BasisCollectionItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace vyx {

class LiveRoomOnlineUserItem : public BasisCollectionItem {
public:
    explicit LiveRoomOnlineUserItem(const ui::Rect& frame = {});

    // The contribution as the label shows it: hidden (empty) for 0, the text itself up to
    // 10000, then in units of 万 with fewer decimals as it grows.
    static std::string contributionText(const std::string& cost);

    size_t indexRow() const { return indexRow_; }
    // The place in the row, which picks the label's colour.
    void setIndexRow(size_t indexRow);
    // A JoinUserModel; anything else leaves the cell as it was.
    void parseEntity(const core::ObjectPtr& entity) override;

    const std::shared_ptr<ui::ImageView>& coverImageV() const { return coverImageV_; }
    const std::shared_ptr<ui::Label>& gxLabel() const { return gxLabel_; }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::ImageView> coverImageV_;
    std::shared_ptr<ui::Label> gxLabel_;
    size_t indexRow_ = 0;
};

}  // namespace vyx
