/*
 * Shows one fixed title in a grid header: the constructor styles the label, and the layout pass
 * attaches it and fits it to the view.
 */
#include "usercenter/pay/UserActionAccountHeaderView.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"

namespace vyx {

UserActionAccountHeaderView::UserActionAccountHeaderView(const ui::Rect& frame)
    : BasisCollectionReusableView(frame), titleLabel_(ui::Label::create()) {
    titleLabel_->setText("选择充值金额");
    titleLabel_->setFont(ui::Font::systemFont(14, ui::FontWeight::Medium));
    titleLabel_->setTextColor(HexString::colorWithHexString("333333"));
}

void UserActionAccountHeaderView::layoutSubviews() {
    BasisCollectionReusableView::layoutSubviews();
    // A view under construction cannot take subviews yet.
    if (!titleLabel_->superview()) addSubview(titleLabel_);
    // 15 points stay free on each side, so a width of 375 leaves 345.
    titleLabel_->setFrame({15, 0, bounds().width() - 30, bounds().height()});
}

}  // namespace vyx
