/*
 * Plays the post's video in a loop beneath its buttons and counts, and passes changes of the post
 * on to whoever opened the player. initializeUserSource builds the overlay on its first run and
 * refills the counts on later ones; it has to come before initializeUserInterface, which puts the
 * movie layer into that overlay and starts playing. The movie's end arrives as a notification and
 * leads through videoPlayEndListener and startOver back to play. closed_, set by the close button
 * and not set back, stops that circle wherever it stands. Late callbacks hold the controller
 * weakly and do nothing once it is gone.
 */
#include "feed/player/FriendDynamicPlayerVideoVC.h"

#include "feed/detail/FriendDynamicDetailVC.h"
#include "feed/views/FeedViewSupport.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/HttpList.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace vyx {

FriendDynamicPlayerVideoVC::~FriendDynamicPlayerVideoVC() {
    // Ends the registration made in initializeUserInterface.
    core::NotificationCenter::defaultCenter().removeObserver(this);
}

void FriendDynamicPlayerVideoVC::buildOverlay() {
    const auto bounds = ui::Screen::mainScreen().bounds();
    superView_ = ui::View::create(bounds);
    superView_->setBackgroundColor(ui::Color::black());
    view()->addSubview(superView_);
    auto make = [this](const ui::Rect& frame, const char* image, void (FriendDynamicPlayerVideoVC::*action)()) {
        auto button = ui::Button::create(ui::ButtonType::Custom, frame);
        // The like button passes no image: its icon is a separate view, whose picture
        // initializeUserSource swaps.
        if (image) button->setImage(ui::Image::named(image), ui::ControlState::Normal);
        FeedViewSupport::onTap(button, weakSelf<FriendDynamicPlayerVideoVC>(), action);
        superView_->addSubview(button);
        return button;
    };
    auto label = [this](const ui::Rect& frame) {
        auto made = ui::Label::create(frame);
        made->setFont(ui::Font::systemFont(13));
        made->setTextColor(ui::Color::whiteColor());
        made->setTextAlignment(ui::TextAlignment::Center);
        superView_->addSubview(made);
        return made;
    };
    closeButton_ = make({10, 24, 44, 44}, "dynamic_video_icon_close", &FriendDynamicPlayerVideoVC::dimissClicked);
    // The buttons are 50 wide, which leaves 10 points to the edge. On a 375 x 667 screen the
    // column starts at x 315, with the like button at y 447, its count at 497, the comment button
    // at 527 and its count at 577.
    const double right = bounds.width() - 60;
    likeButton_ = make({right, bounds.height() - 220, 50, 50}, nullptr, &FriendDynamicPlayerVideoVC::likeClicked);
    likeImageV_ = ui::ImageView::create({right + 10, bounds.height() - 215, 30, 30});
    // The icon lies over the like button and would otherwise keep taps from reaching it.
    likeImageV_->setUserInteractionEnabled(false);
    superView_->addSubview(likeImageV_);
    likeCountLabel_ = label({right, bounds.height() - 170, 50, 18});
    commentButton_ = make({right, bounds.height() - 140, 50, 50}, "dynamic_video_icon_comment",
                          &FriendDynamicPlayerVideoVC::pushCommentVC);
    commentCountLabel_ = label({right, bounds.height() - 90, 50, 18});
}

void FriendDynamicPlayerVideoVC::initializeUserSource() {
    // This method runs again after a like or a change made on the post's page; a second overlay
    // would cover the first and the movie in it.
    if (!superView_) buildOverlay();
    const auto& post = dynamicModel();
    if (!post) return;
    commentCountLabel_->setText(post->commentcount);
    likeCountLabel_->setText(post->zancount);
    likeImageV_->setImage(ui::Image::named(post->is_zan ? "dynamic_video_icon_like2" : "dynamic_video_icon_like1"));
}

void FriendDynamicPlayerVideoVC::initializeUserInterface() {
    // The item takes the address as it is now: a later change in the record does not reach a
    // player already open. Without a post the address is empty.
    playerItem_ = kits::VideoPlayerItem::create(dynamicModel() ? dynamicModel()->video_address : std::string());
    playerItem_->seekToTime(0, {});
    player_ = kits::VideoPlayer::create(playerItem_);
    const auto bounds = ui::Screen::mainScreen().bounds();
    auto layer = kits::VideoPlayerLayerView::create(player_, {0, 0, bounds.width(), bounds.height()});
    layer->setVideoGravity(kits::VideoPlayerLayerView::Gravity::ResizeAspect);
    layer->setUserInteractionEnabled(false);
    // Beneath the counts and buttons.
    superView_->insertSubview(layer, 0);
    player_->setVolume(1);
    player_->play();
    // Ends of other player items arrive here too; videoPlayEndListener tells them apart by
    // comparing the item with its own.
    core::NotificationCenter::defaultCenter().addObserver(
        self<FriendDynamicPlayerVideoVC>(), kits::kVideoPlayerItemDidPlayToEndTime,
        [weak = weakSelf<FriendDynamicPlayerVideoVC>()](const core::Notification& notification) {
            auto self = weak.lock();
            auto item = std::dynamic_pointer_cast<kits::VideoPlayerItem>(notification.object);
            if (self && item) self->videoPlayEndListener(item);
        });
}

void FriendDynamicPlayerVideoVC::initializeNavigationBar() {
    if (auto navigation = navigationController()) navigation->setDelegate(weakSelf<FriendDynamicPlayerVideoVC>());
}

void FriendDynamicPlayerVideoVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    ui::Application::sharedApplication().setIdleTimerDisabled(true);
    kits::FullscreenPopGesture::setInteractivePopDisabled(self<FriendDynamicPlayerVideoVC>(), true);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, false);
        // Taken again at each appearance, since another page on the stack may have made itself the
        // delegate in the meantime.
        navigation->setDelegate(weakSelf<FriendDynamicPlayerVideoVC>());
    }
}

// Runs as well when the post's page is presented over the player. The movie is not paused here and
// plays on beneath that page.
void FriendDynamicPlayerVideoVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    ui::Application::sharedApplication().setIdleTimerDisabled(false);
    kits::FullscreenPopGesture::setInteractivePopDisabled(self<FriendDynamicPlayerVideoVC>(), false);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, false);
}

void FriendDynamicPlayerVideoVC::videoPlayEndListener(const std::shared_ptr<kits::VideoPlayerItem>& item) {
    // Other players' ends are theirs to loop. A movie that ended without playing any time (no
    // length) would end again at once on every turn: it stays at its end.
    if (item != playerItem_ || item->secondsPlayedToEnd() <= 0 || closed_) return;
    // A 125 s movie gives 0.25 - 125, which is below 0, and starts over at once; one that played
    // for 0.1 s waits another 0.15 s.
    const double rest = kMinimumLoopSeconds - item->secondsPlayedToEnd();
    if (rest <= 0) return startOver();
    core::mainQueue().after(rest, [weak = weakSelf<FriendDynamicPlayerVideoVC>()] {
        if (auto self = weak.lock()) self->startOver();
    });
}

void FriendDynamicPlayerVideoVC::startOver() {
    // The player may have been closed during the wait in videoPlayEndListener.
    if (closed_) return;
    // Playing waits until the seek has finished. The close button can be pressed in between, so
    // closed_ is asked a second time in the callback.
    playerItem_->seekToTime(0, [weak = weakSelf<FriendDynamicPlayerVideoVC>()](bool) {
        auto self = weak.lock();
        if (self && !self->closed_) self->player_->play();
    });
}

void FriendDynamicPlayerVideoVC::likeClicked() {
    auto post = dynamicModel();
    if (!post) return;
    // The callback holds the post itself, so the list hears about the record that was liked even
    // if the player shows another by then.
    post->likeWithComplate([weak = weakSelf<FriendDynamicPlayerVideoVC>(), post] {
        auto self = weak.lock();
        if (!self) return;
        // The record already carries the new count and flag when this callback runs, so refilling
        // the labels is enough.
        self->initializeUserSource();
        if (auto opener = self->delegate()) opener->reloadDynamicListWithSection(self->contentSection(), post);
    });
}

void FriendDynamicPlayerVideoVC::pushCommentVC() {
    auto detail = FriendDynamicDetailVC::create();
    // The page reports to the player, not to the list: its changes reach
    // reloadDynamicListWithSection below, which refreshes the counts here and hands them on to the
    // list.
    detail->setDelegate(weakSelf<FriendDynamicPlayerVideoVC>());
    detail->setDynamicModel(dynamicModel());
    detail->setContentSection(contentSection());
    // The page is presented, not pushed, so it needs a navigation stack of its own.
    auto stack = BasisNavigationVC::sharedInstanceRoot(detail);
    stack->setModalTransitionStyle(ui::ModalTransitionStyle::FlipHorizontal);
    presentViewController(stack, true);
}

void FriendDynamicPlayerVideoVC::dimissClicked() {
    // A start-over still on its way would play again behind the list.
    closed_ = true;
    // There is no player until initializeUserInterface has run.
    if (player_) player_->pause();
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void FriendDynamicPlayerVideoVC::reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) {
    // A null post leaves the one on show in place.
    if (post) setDynamicModel(post);
    initializeUserSource();
    if (auto opener = delegate()) opener->reloadDynamicListWithSection(section, post);
}

void FriendDynamicPlayerVideoVC::willShowViewController(ui::NavigationController& navigationController,
                                                        const ui::ViewControllerPtr& viewController, bool) {
    // Hides the bar when a player is about to show and brings it back for any other page, such as
    // the list after closing.
    navigationController.setNavigationBarHidden(
        std::dynamic_pointer_cast<FriendDynamicPlayerVideoVC>(viewController) != nullptr, false);
}

}  // namespace vyx
