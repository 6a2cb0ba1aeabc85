#include "home/cells/HomePageHotHeaderReusableView.h"

#include "platform/ui/Font.h"

namespace vyx {

HomePageHotHeaderReusableView::HomePageHotHeaderReusableView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame), sectionNameLabel_(ui::Label::create()) {
    sectionNameLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    addSubview(sectionNameLabel_);
}

void HomePageHotHeaderReusableView::layoutSubviews() {
    BasisCollectionReusableView::layoutSubviews();
    sectionNameLabel_->setFrame(bounds().insetBy(10, 0));
}

void HomePageHotHeaderReusableView::setSectionName(const std::string& sectionName) {
    sectionName_ = sectionName;
    sectionNameLabel_->setText(sectionName_);
}

}  // namespace vyx
