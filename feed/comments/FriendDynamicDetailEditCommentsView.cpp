/*
 * Builds the comment bar and turns its return key into a send. A tap on a comment stores the
 * author's id as the target, and the return key passes the text and that id to the delegate. The
 * delegate's answer arrives through a callback, which empties the field on success. The target is
 * left alone by sending, so later comments go to the same author.
 */
#include "feed/comments/FriendDynamicDetailEditCommentsView.h"

#include "foundation/base/NotchedPhone.h"
#include "foundation/helpers/Corners.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace vyx {

std::shared_ptr<FriendDynamicDetailEditCommentsView> FriendDynamicDetailEditCommentsView::create() {
    const double height = NotchedPhone::isNotchedPhone() ? 83 : 49;
    auto view = std::make_shared<FriendDynamicDetailEditCommentsView>(
        ui::Rect{0, 0, ui::Screen::mainScreen().bounds().width(), height});
    // Must follow `make_shared`: the setup calls `shared_from_this`, which needs an owner already
    // in place and so cannot run in the constructor.
    view->initializeUserInterface();
    return view;
}

void FriendDynamicDetailEditCommentsView::initializeUserInterface() {
    const double width = frame().width();
    setBackgroundColor(ui::Color::whiteColor());
    // Stays 49 high on a notched phone too, leaving the lower 83 - 49 = 34 empty.
    bView_ = ui::View::create({0, 0, width, 49});
    tfSuperView_ = ui::View::create({15, 5.5, width - 30, 39});
    tfSuperView_->setBackgroundColor(HexString::colorWithHexString("f2f2f2"));
    // Placed inside the rounded box, with 15 free at each end: (width - 30) - 30.
    commentsTF_ = ui::TextField::create({15, 0, width - 60, 39});
    commentsTF_->setFont(ui::Font::systemFont(14));
    commentsTF_->setTextColor(HexString::colorWithHexString("333333"));
    commentsTF_->setPlaceholder("说点什么吧~");
    commentsTF_->setReturnKeyType(ui::ReturnKeyType::Send);
    addSubview(bView_);
    bView_->addSubview(tfSuperView_);
    tfSuperView_->addSubview(commentsTF_);
    commentsTF_->setDelegate(std::dynamic_pointer_cast<ui::TextFieldDelegate>(shared_from_this()));
    Corners::cutCornerWithRadius(tfSuperView_, 19.5, HexString::colorWithHexString("fafafa"));
}

void FriendDynamicDetailEditCommentsView::setupCommentsMessagePlaceholder(const std::string& placeholder,
                                                                          const std::string& commentPublishUId) {
    if (placeholder.empty() || commentPublishUId.empty()) return;
    commentsTF_->setPlaceholder(placeholder);
    commentPublishUserId_ = commentPublishUId;
    commentsTF_->becomeFirstResponder();
}

bool FriendDynamicDetailEditCommentsView::textFieldShouldReturn(ui::TextField& field) {
    const std::string text = field.text();
    // Comes before the checks, so the keyboard closes whatever the key or the text.
    field.resignFirstResponder();
    if (field.returnKeyType() != ui::ReturnKeyType::Send) return true;
    if (text.empty()) {
        HUDShow::showFailTipStr("请填写内容!");
        return true;
    }
    if (auto host = delegate()) {
        // An empty id means no comment was tapped, so the text goes to the post.
        host->sendCommentsWithMessage(text, commentPublishUserId_,
                                      [weak = weakSelf<FriendDynamicDetailEditCommentsView>()](bool success) {
                                          // The answer may come after the bar is gone; the weak
                                          // pointer then makes it a no-op. On a refusal the text
                                          // stays for another try.
                                          auto bar = weak.lock();
                                          if (success && bar) bar->commentsTF_->setText("");
                                      });
    }
    return true;
}

}  // namespace vyx
