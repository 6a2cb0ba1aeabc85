/*
 * Builds a cell whose content view starts detached, since no shared_ptr owns the cell during
 * construction, and tries to attach it on access, on layout and on joining a superview.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/CellContentView.h"

namespace vyx::ui {

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    return std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : style_(style), reuseIdentifier_(std::move(reuseIdentifier)), contentView_(View::create()) {
    setBackgroundColor(Color::whiteColor());
}

const std::shared_ptr<View>& TableViewCell::contentView() {
    detail::attachContentView(*this, contentView_);
    return contentView_;
}

// The flag alone changes and the animation argument is ignored; an override must call this or
// isSelected keeps the old answer.
void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}

void TableViewCell::layoutSubviews() {
    detail::attachContentView(*this, contentView_);
}

void TableViewCell::didMoveToSuperview() {
    View::didMoveToSuperview();
    detail::attachContentView(*this, contentView_);
}

}  // namespace vyx::ui
