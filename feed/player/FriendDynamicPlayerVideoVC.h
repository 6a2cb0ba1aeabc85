#pragma once
// A video post played full screen in a loop, with its like and comment counts over it. The
// user likes the post, opens its page for the comments (presented over the player, flipping
// in) and closes the player. Changes reach the list behind through the delegate, with the
// post's section there.
//
// While the player shows, the navigation bar is hidden, the display stays on and the back
// swipe is off; leaving it (to the post's page or back to the list) restores all three.
//
// Threading: main thread only.

#include <cstdint>
#include <memory>

#include "feed/model/DynamicContentModel.h"
#include "feed/views/FriendDynamicOpenedPost.h"
#include "feed/views/FriendDynamicProtocol.h"
#include "foundation/base/BasisVC.h"
#include "platform/kits/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

class FriendDynamicPlayerVideoVC : public BasisVC,
                                   public FriendDynamicProtocol,
                                   public FriendDynamicOpenedPost,
                                   public ui::NavigationControllerDelegate {
public:
    static std::shared_ptr<FriendDynamicPlayerVideoVC> create() { return std::make_shared<FriendDynamicPlayerVideoVC>(); }

    // A pass of the loop lasts at least this long: one whose movie played for less (a movie
    // of a few nanoseconds) waits out the rest before it starts over, so the loop never runs
    // on every turn of the run loop.
    static constexpr double kMinimumLoopSeconds = 0.25;
    ~FriendDynamicPlayerVideoVC() override;

    const std::shared_ptr<ui::View>& superView() const { return superView_; }
    const std::shared_ptr<ui::Label>& commentCountLabel() const { return commentCountLabel_; }
    const std::shared_ptr<ui::Label>& likeCountLabel() const { return likeCountLabel_; }
    const std::shared_ptr<ui::ImageView>& likeImageV() const { return likeImageV_; }
    const std::shared_ptr<ui::Button>& likeButton() const { return likeButton_; }
    const std::shared_ptr<ui::Button>& commentButton() const { return commentButton_; }
    const std::shared_ptr<ui::Button>& closeButton() const { return closeButton_; }
    const std::shared_ptr<kits::VideoPlayer>& player() const { return player_; }
    const std::shared_ptr<kits::VideoPlayerItem>& playerItem() const { return playerItem_; }

    void initializeUserSource() override;
    void initializeUserInterface() override;
    void initializeNavigationBar() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void likeClicked();
    void pushCommentVC();
    void dimissClicked();
    void videoPlayEndListener(const std::shared_ptr<kits::VideoPlayerItem>& item);

    void reloadDynamicListWithSection(int64_t section, const std::shared_ptr<DynamicContentModel>& post) override;
    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;

private:
    void buildOverlay();
    // Seeks to the start and plays again once there, unless the player was closed meanwhile.
    void startOver();

    std::shared_ptr<ui::View> superView_;
    std::shared_ptr<ui::Label> commentCountLabel_;
    std::shared_ptr<ui::Label> likeCountLabel_;
    std::shared_ptr<ui::ImageView> likeImageV_;
    std::shared_ptr<ui::Button> likeButton_;
    std::shared_ptr<ui::Button> commentButton_;
    std::shared_ptr<ui::Button> closeButton_;
    std::shared_ptr<kits::VideoPlayer> player_;
    std::shared_ptr<kits::VideoPlayerItem> playerItem_;
    bool closed_ = false;
};

}  // namespace vyx
