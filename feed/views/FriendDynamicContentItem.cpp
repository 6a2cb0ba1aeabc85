/*
 * Builds one grid picture with the video badge stacked over it, both inside a frame whose corners
 * are rounded. The constructor leaves the badge hidden, and the code that fills the item decides
 * whether to reveal it. showPicture also connects the play button on its first call, so it has to
 * run before a tap can reach the handler given to setHandlePlayerVideo.
 */
#include "feed/views/FriendDynamicContentItem.h"

#include "foundation/helpers/Corners.h"
#include "foundation/helpers/CutHelp.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace vyx {

FriendDynamicContentItem::FriendDynamicContentItem(const ui::Rect& frame)
    : BasisCollectionItem(frame),
      bView_(ui::View::create()),
      contentCoverImageV_(ui::ImageView::create()),
      videoAboutView_(ui::View::create()),
      videoTimeCountLabel_(ui::Label::create()),
      actionBtn_(ui::Button::create(ui::ButtonType::Custom)) {
    contentCoverImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    contentCoverImageV_->setClipsToBounds(true);
    bView_->addSubview(contentCoverImageV_);
    videoTimeCountLabel_->setFont(ui::Font::named("DIN-Bold", 12));
    videoTimeCountLabel_->setTextColor(ui::Color::whiteColor());
    actionBtn_->setImage(ui::Image::named("dynamic_video_icon_play"), ui::ControlState::Normal);
    videoAboutView_->addSubview(actionBtn_);
    videoAboutView_->addSubview(videoTimeCountLabel_);
    videoAboutView_->setHidden(true);
    bView_->addSubview(videoAboutView_);
    contentView()->addSubview(bView_);
}

void FriendDynamicContentItem::layoutSubviews() {
    BasisCollectionItem::layoutSubviews();
    const auto bounds = contentView()->bounds();
    bView_->setFrame(bounds);
    contentCoverImageV_->setFrame(bounds);
    videoAboutView_->setFrame(bounds);
    // A 44-point button centred in the item: at a side of 196 its origin is 98 - 22 = 76 both
    // ways, and the duration below starts at y 174.
    actionBtn_->setFrame({bounds.midX() - 22, bounds.midY() - 22, 44, 44});
    videoTimeCountLabel_->setFrame({8, bounds.height() - 22, bounds.width() - 16, 16});
    // Layout runs many times, but the corners are cut once, and not before the item has a width.
    if (!cornersCut_ && bounds.width() > 0) {
        cornersCut_ = true;
        Corners::cutCornerWithRadius(bView_, 4, ui::Color::whiteColor());
    }
}

void FriendDynamicContentItem::showPicture(const std::string& url) {
    // An item can be filled again with another post; the flag keeps a second target from being
    // added, which would report each tap twice.
    if (!playWired_) {
        playWired_ = true;
        actionBtn_->addTarget(
            actionBtn_, [weak = weakSelf<FriendDynamicContentItem>()](ui::Control& sender) {
                auto self = weak.lock();
                if (auto button = dynamic_cast<ui::Button*>(&sender); self && button) self->playContentVideoClicked(*button);
            },
            ui::ControlEvent::TouchUpInside);
    }
    if (url.empty()) {
        contentCoverImageV_->setImage(CutHelp::getRandomColorPlaceholderImage());
        return;
    }
    contentCoverImageV_->setImageWithURL(url, CutHelp::getRandomColorPlaceholderImage());
}

void FriendDynamicContentItem::playContentVideoClicked(ui::Button& button) {
    if (handlePlayerVideo_) handlePlayerVideo_(button);
}

}  // namespace vyx
