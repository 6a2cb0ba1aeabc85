/*
 * Draws a white strip holding a single label, whose text setNums rewrites. Instances come from
 * create(), because it also runs initializeUserInterface, which builds the label that setNums
 * writes to without a null check.
 */
#include "feed/comments/FriendDynamicDetailTableSectionHeaderView.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<FriendDynamicDetailTableSectionHeaderView> FriendDynamicDetailTableSectionHeaderView::create() {
    auto view = std::make_shared<FriendDynamicDetailTableSectionHeaderView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), 44});
    view->initializeUserInterface();
    return view;
}

void FriendDynamicDetailTableSectionHeaderView::initializeUserInterface() {
    setBackgroundColor(ui::Color::whiteColor());
    // Leaves 15 points on each side, and 12 + 20 + 12 centres the text in the 44 points of height.
    commentNumLabel_ = ui::Label::create({15, 12, frame().width() - 30, 20});
    commentNumLabel_->setFont(ui::Font::systemFont(15, ui::FontWeight::Medium));
    commentNumLabel_->setTextColor(HexString::colorWithHexString("333333"));
    addSubview(commentNumLabel_);
}

void FriendDynamicDetailTableSectionHeaderView::setNums(const std::string& nums) {
    nums_ = nums;
    commentNumLabel_->setText("最新评论 (" + nums + ")");
}

}  // namespace vyx
