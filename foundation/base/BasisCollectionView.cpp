/*
 * Connects a grid to its empty-list placeholder and keeps the two in step. Creation, the accessor,
 * joining a superview and layout all call the same setup, which installs the placeholder once.
 * Each layout pass then notifies it, and it asks the grid for picture, title and offset.
 */
#include "foundation/base/BasisCollectionView.h"

#include "foundation/base/EmptyListPicture.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<BasisCollectionView> BasisCollectionView::create(const ui::Rect& frame,
                                                                 std::shared_ptr<ui::FlowLayout> layout) {
    auto grid = std::make_shared<BasisCollectionView>(frame, std::move(layout));
    grid->setupEmptyDataShow();
    return grid;
}

void BasisCollectionView::setupEmptyDataShow() {
    // While the constructor runs no shared_ptr owns the grid yet, so setup leaves quietly and a
    // later call tries again.
    if (emptyDataSet_ || weak_from_this().expired()) return;
    emptyDataSet_ = kits::EmptyDataSetView::install(self<BasisCollectionView>());
    // The grid owns the placeholder, so the way back is weak; a strong one would keep both alive
    // forever.
    emptyDataSet_->setSource(weakSelf<BasisCollectionView>());
}

const std::shared_ptr<kits::EmptyDataSetView>& BasisCollectionView::emptyDataSet() {
    setupEmptyDataShow();
    return emptyDataSet_;
}

void BasisCollectionView::didMoveToSuperview() {
    ui::CollectionView::didMoveToSuperview();
    setupEmptyDataShow();
}

std::shared_ptr<ui::View> BasisCollectionView::hitTest(ui::Point point) {
    auto hit = ui::CollectionView::hitTest(point);
    return hit.get() == this ? nullptr : hit;
}

ui::ImagePtr BasisCollectionView::imageForEmptyDataSet(ui::ScrollView&) {
    return EmptyListPicture::image();
}

std::optional<ui::AttributedString> BasisCollectionView::titleForEmptyDataSet(ui::ScrollView&) {
    return EmptyListPicture::title();
}

double BasisCollectionView::verticalOffsetForEmptyDataSet(ui::ScrollView&) {
    setNeedsLayout();
    return (ui::Screen::mainScreen().bounds().height() - bounds().height()) * 0.5;
}

void BasisCollectionView::layoutSubviews() {
    ui::CollectionView::layoutSubviews();
    setupEmptyDataShow();
    if (emptyDataSet_) emptyDataSet_->listDidLayout();
}

}  // namespace vyx
