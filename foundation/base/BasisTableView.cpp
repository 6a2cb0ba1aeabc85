/*
 * Gives a table its placeholder for an empty list and supplies the picture and title shown in it.
 * Setup runs at creation and is tried again on a move to a superview, on layout and on access, so
 * a table made without `create` gets it too.
 */
#include "foundation/base/BasisTableView.h"

#include "foundation/base/EmptyListPicture.h"

namespace vyx {

std::shared_ptr<BasisTableView> BasisTableView::create(const ui::Rect& frame, ui::TableViewStyle style) {
    auto table = std::make_shared<BasisTableView>(frame, style);
    // Has to follow construction, as the object has no shared owner inside its constructor.
    table->setupEmptyDataShow();
    return table;
}

void BasisTableView::setupEmptyDataShow() {
    // Makes repeated calls harmless, and waits while no shared owner exists, which `self` needs.
    if (emptyDataSet_ || weak_from_this().expired()) return;
    emptyDataSet_ = kits::EmptyDataSetView::install(self<BasisTableView>());
    emptyDataSet_->setSource(weakSelf<BasisTableView>());
}

const std::shared_ptr<kits::EmptyDataSetView>& BasisTableView::emptyDataSet() {
    setupEmptyDataShow();
    return emptyDataSet_;
}

void BasisTableView::didMoveToSuperview() {
    ui::TableView::didMoveToSuperview();
    setupEmptyDataShow();
}

std::shared_ptr<ui::View> BasisTableView::hitTest(ui::Point point) {
    auto hit = ui::TableView::hitTest(point);
    // A touch on the table's own background counts as a miss, so views behind it can receive it;
    // rows and other subviews still respond.
    return hit.get() == this ? nullptr : hit;
}

ui::ImagePtr BasisTableView::imageForEmptyDataSet(ui::ScrollView&) {
    return EmptyListPicture::image();
}

std::optional<ui::AttributedString> BasisTableView::titleForEmptyDataSet(ui::ScrollView&) {
    return EmptyListPicture::title();
}

double BasisTableView::verticalOffsetForEmptyDataSet(ui::ScrollView&) {
    layoutIfNeeded();
    return 0;
}

void BasisTableView::layoutSubviews() {
    ui::TableView::layoutSubviews();
    setupEmptyDataShow();
    // Still empty if the table has no shared owner.
    if (emptyDataSet_) emptyDataSet_->listDidLayout();
}

}  // namespace vyx
