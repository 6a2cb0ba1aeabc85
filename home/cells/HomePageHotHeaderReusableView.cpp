/*
 * Shows a section's name in a grid header; the text can be set before the first layout, since the
 * label exists from construction and layout merely attaches and places it.
 */
#include "home/cells/HomePageHotHeaderReusableView.h"

#include "platform/ui/Font.h"

namespace vyx {

HomePageHotHeaderReusableView::HomePageHotHeaderReusableView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame), sectionNameLabel_(ui::Label::create()) {
    sectionNameLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
}

void HomePageHotHeaderReusableView::layoutSubviews() {
    BasisCollectionReusableView::layoutSubviews();
    // The label joins its parent once the parent is shared, after construction.
    if (!sectionNameLabel_->superview()) addSubview(sectionNameLabel_);
    // Set on each pass so the label follows the header's size, inset at the sides only.
    sectionNameLabel_->setFrame(bounds().insetBy(10, 0));
}

void HomePageHotHeaderReusableView::setSectionName(const std::string& sectionName) {
    sectionName_ = sectionName;
    sectionNameLabel_->setText(sectionName_);
}

}  // namespace vyx
