/*
 * Nests a sideways-scrolling collection view inside a grid cell and acts as its data source and
 * delegate. parseEntity stores the anchors and reloads the inner view, which then asks this cell
 * for counts and cells; taps travel on to the cell's own delegate.
 */
#include "home/cells/HomePageHotRecommendItem.h"

#include "home/cells/RecommendAnchorItem.h"

namespace vyx {

// Made on first use rather than in the constructor, because weakSelf() needs a shared_ptr that
// already owns this cell. Layout and parseEntity both come through here, so either may be first.
const std::shared_ptr<ui::CollectionView>& HomePageHotRecommendItem::recommendCollectionView() {
    if (recommendCollectionView_) return recommendCollectionView_;
    auto layout = ui::FlowLayout::create();
    layout->setScrollDirection(ui::CollectionViewScrollDirection::Horizontal);
    layout->setSectionInset({0, 10, 0, 10});
    layout->setMinimumLineSpacing(7);
    layout->setItemSize({120, 150});
    recommendCollectionView_ = ui::CollectionView::create({}, layout);
    recommendCollectionView_->setShowsVerticalScrollIndicator(false);
    recommendCollectionView_->setShowsHorizontalScrollIndicator(false);
    // Weak pointers, since the cell owns the inner view and strong ones back would keep both
    // alive.
    recommendCollectionView_->setDataSource(weakSelf<HomePageHotRecommendItem>());
    recommendCollectionView_->setDelegate(weakSelf<HomePageHotRecommendItem>());
    contentView()->addSubview(recommendCollectionView_);
    return recommendCollectionView_;
}

void HomePageHotRecommendItem::layoutSubviews() {
    BasisCollectionItem::layoutSubviews();
    recommendCollectionView()->setFrame(contentView()->bounds());
}

void HomePageHotRecommendItem::parseEntity(const core::ObjectPtr& entity) {
    BasisCollectionItem::parseEntity(entity);
    auto list = std::dynamic_pointer_cast<HotAnchorList>(entity);
    // A null or foreign entity gives an empty list, so a reused cell drops its old anchors. The
    // list is replaced before reloadData(), whose queries read it.
    anchors_ = list ? list->anchors : std::vector<std::shared_ptr<HomePage_HotModel>>{};
    recommendCollectionView()->reloadData();
}

int HomePageHotRecommendItem::numberOfItemsInSection(ui::CollectionView&, int) {
    return static_cast<int>(anchors_.size());
}

ui::CollectionViewCellPtr HomePageHotRecommendItem::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                          const ui::IndexPath& indexPath) {
    auto cell = BasisCollectionItem::nibCellWithCollectionView<RecommendAnchorItem>(&collectionView, indexPath);
    // An index past the end still yields a cell, just an unfilled one: with three anchors, items 0
    // to 2 are filled.
    if (cell && indexPath.item() < static_cast<int>(anchors_.size())) cell->parseEntity(anchors_[indexPath.item()]);
    return cell;
}

void HomePageHotRecommendItem::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath& indexPath) {
    if (indexPath.item() >= static_cast<int>(anchors_.size())) return;
    // The delegate is held weakly; once it is gone, or if none was set, a tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->recommendItem(*this, anchors_[indexPath.item()]);
}

}  // namespace vyx
