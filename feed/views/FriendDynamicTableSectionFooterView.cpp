/*
 * Lays out three buttons that share one tap handler and are told apart by their tags. create()
 * builds them, setContentModel writes the post's time and counts into them, and a tap goes through
 * footerEventsClicked to the host with the section set by setIndex. The view does not change the
 * like state itself: it shows what the post holds when it is set.
 */
#include "feed/views/FriendDynamicTableSectionFooterView.h"

#include "foundation/helpers/HexString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {

// The buttons are made after make_shared because their handlers need a weak reference to an owned
// view. A view constructed directly has null buttons until initializeUserInterface runs, and
// setContentModel would dereference them.
std::shared_ptr<FriendDynamicTableSectionFooterView> FriendDynamicTableSectionFooterView::create(const ui::Rect& frame) {
    auto view = std::make_shared<FriendDynamicTableSectionFooterView>(frame);
    view->initializeUserInterface();
    return view;
}

void FriendDynamicTableSectionFooterView::initializeUserInterface() {
    const double width = frame().width();
    setBackgroundColor(ui::Color::whiteColor());
    auto make = [this](const ui::Rect& frame, int64_t tag, const char* image) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        button->setTag(static_cast<int>(tag));
        button->setTitleFont(ui::Font::systemFont(12));
        button->setTitleColor(HexString::colorWithHexString("999999"), ui::ControlState::Normal);
        if (image) button->setImage(ui::Image::named(image), ui::ControlState::Normal);
        button->addTarget(
            button, [weak = weakSelf<FriendDynamicTableSectionFooterView>()](ui::Control& sender) {
                // The view owns the button and the button owns this handler, so a strong capture
                // would keep all of them alive.
                auto self = weak.lock();
                if (auto tapped = dynamic_cast<ui::Button*>(&sender); self && tapped) self->footerEventsClicked(*tapped);
            },
            ui::ControlEvent::TouchUpInside);
        addSubview(button);
        return button;
    };
    contentOtherMessageBtn_ = make({63, 8, 120, 30}, kTimeButtonTag, nullptr);
    contentOtherMessageBtn_->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // The two counts are placed from the right edge: at a width of 375 the like button spans 225
    // to 295 and the comment button 297 to 367.
    focusNumBtn_ = make({width - 150, 8, 70, 30}, kLikeButtonTag, "dynamic_icon_like1");
    focusNumBtn_->setImage(ui::Image::named("dynamic_icon_like2"), ui::ControlState::Selected);
    focusNumBtn_->setTitleColor(HexString::colorWithHexString("FA71CD"), ui::ControlState::Selected);
    commentNumBtn_ = make({width - 78, 8, 70, 30}, kCommentButtonTag, "dynamic_icon_comment");
}

void FriendDynamicTableSectionFooterView::setContentModel(const std::shared_ptr<DynamicContentModel>& post) {
    FriendDynamicSectionView::setContentModel(post);
    // The base has already stored the null post; the buttons keep their previous texts.
    if (!post) return;
    contentOtherMessageBtn_->setTitle(post->addtime, ui::ControlState::Normal);
    const std::string likes = "  " + post->zancount;
    focusNumBtn_->setTitle(likes, ui::ControlState::Normal);
    // Both states get the same title, so the count reads the same when liking switches the icon
    // and colour.
    focusNumBtn_->setTitle(likes, ui::ControlState::Selected);
    focusNumBtn_->setSelected(post->is_zan);
    commentNumBtn_->setTitle("  " + post->commentcount, ui::ControlState::Normal);
}

void FriendDynamicTableSectionFooterView::footerEventsClicked(ui::Button& button) {
    if (auto host = delegate()) host->footerView(*this, index(), button.tag());
}

}  // namespace vyx
