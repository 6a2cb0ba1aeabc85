#pragma once
// A grid cell holding a horizontal row of recommended anchors (RecommendAnchorItem cells,
// each with a follow button); its entity is the list of HomePage_HotModel records. A tap on
// an anchor goes to the delegate. No list makes it yet.
//
// Threading: main thread only.

#include <memory>
#include <vector>

#include "foundation/base/BasisCollectionItem.h"
#include "home/records/HomePage_HotModel.h"
#include "platform/ui/CollectionView.h"

namespace vyx {

class HomePageHotRecommendItem;

// The item's entity: the anchors of its row, as one object a cell can hold.
class HotAnchorList : public core::Object {
public:
    std::vector<std::shared_ptr<HomePage_HotModel>> anchors;
};

class HomePageHotRecommendItemDelegate {
public:
    virtual ~HomePageHotRecommendItemDelegate() = default;
    virtual void recommendItem(HomePageHotRecommendItem& /*item*/,
                               const std::shared_ptr<HomePage_HotModel>& /*userSelectModel*/) {}
};

class HomePageHotRecommendItem : public BasisCollectionItem,
                                 public ui::CollectionViewDataSource,
                                 public ui::CollectionViewDelegate {
public:
    using BasisCollectionItem::BasisCollectionItem;

    const std::shared_ptr<ui::CollectionView>& recommendCollectionView();
    void setDelegate(std::weak_ptr<HomePageHotRecommendItemDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::vector<std::shared_ptr<HomePage_HotModel>>& anchors() const { return anchors_; }

    // A HotAnchorList; anything else empties the row.
    void parseEntity(const core::ObjectPtr& entity) override;

    int numberOfItemsInSection(ui::CollectionView& collectionView, int section) override;
    ui::CollectionViewCellPtr cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                     const ui::IndexPath& indexPath) override;
    void didSelectItemAtIndexPath(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) override;

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::CollectionView> recommendCollectionView_;
    std::weak_ptr<HomePageHotRecommendItemDelegate> delegate_;
    std::vector<std::shared_ptr<HomePage_HotModel>> anchors_;
};

}  // namespace vyx
