/*
 * Builds a cell around a content view of the cell's size, and passes both to one attach helper
 * whenever the view is asked for, the cell is laid out or its superview changes.
 */
#include "platform/ui/CollectionViewCell.h"

#include "platform/ui/CellContentView.h"

namespace vyx::ui {

std::shared_ptr<CollectionViewCell> CollectionViewCell::create(const Rect& frame) {
    return std::make_shared<CollectionViewCell>(frame);
}

// The content view starts at the cell's own origin, whatever the frame's.
CollectionViewCell::CollectionViewCell(const Rect& frame)
    : CollectionReusableView(frame), contentView_(View::create({Point{}, frame.size})) {}

const std::shared_ptr<View>& CollectionViewCell::contentView() {
    detail::attachContentView(*this, contentView_);
    return contentView_;
}

void CollectionViewCell::layoutSubviews() {
    detail::attachContentView(*this, contentView_);
}

void CollectionViewCell::didMoveToSuperview() {
    CollectionReusableView::didMoveToSuperview();
    detail::attachContentView(*this, contentView_);
}

}  // namespace vyx::ui
