// The full-screen player of a video post, opened from a feed list on the devserver's feed.

#include "feed/player/FriendDynamicPlayerVideoVC.h"

#include <gtest/gtest.h>

#include "devserver/Feed.h"
#include "devserver/FeedVideos.h"
#include "feed/detail/FriendDynamicDetailVC.h"
#include "feed/list/FriendDynamic_SystemVC.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/base/BasisNavigationVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/ui/Application.h"
#include "platform/ui/RemoteImageLoader.h"
#include "feed/FeedServerTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::friend_dynamic_player_video_vc_test {

// The devserver's first page holds its first video post at section 7 (125 s).
constexpr int kVideoSection = 7;

// Opens the player through the click handler of the video post's header in the feed list and moves
// it along by advancing the run loop. SetUp leaves `list`, `navigation` and `player` ready, with
// the movie read; reopenWith replaces that player by one for another address, which it writes into
// the record that list and player share. A movie ends either through simulatePlayToEnd or because
// the run loop has advanced past its length. Passes of the loop show in the item's seeks and the
// player's plays, or in EndCounter, which hears the ends themselves.
class PlayerTest : public vyx::testing::FeedServerTest {
protected:
    void SetUp() override {
        FeedServerTest::SetUp();
        list = FriendDynamic_SystemVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(list);
        mainWindow()->setRootViewController(navigation);
        settle(1);
        auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(
            list->viewForHeaderInSection(*list->dynamicTable(), kVideoSection));
        // Had the click opened another page, the cast below would give null and the setup would
        // stop there.
        header->publishPeopleContentClicked();
        core::RunLoop::main().advance(1);  // the push
        player = std::dynamic_pointer_cast<FriendDynamicPlayerVideoVC>(navigation->topViewController());
        ASSERT_TRUE(player);
        // Being on the stack does not mean the movie is read, and the tests rely on an item that
        // is ready.
        ASSERT_TRUE(core::RunLoop::main().runUntil(
            [&] { return player->playerItem()->status() == kits::VideoPlayerItem::Status::ReadyToPlay; }));
    }

    // The player of the video post again, its address now `address`, once its movie is read.
    std::shared_ptr<FriendDynamicPlayerVideoVC> reopenWith(const std::string& address) {
        // The player takes the address when it builds its item, so the record must be changed
        // before the list opens the post again.
        list->dynamicContents()[kVideoSection]->video_address = address;
        navigation->popViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
        list->playTheVideoAtIndexPath({kVideoSection, 0});
        core::RunLoop::main().advance(1);
        auto reopened = std::dynamic_pointer_cast<FriendDynamicPlayerVideoVC>(navigation->topViewController());
        // An expectation, not an assertion: a fatal assertion can only leave a function that
        // returns void. The null is therefore returned by hand, and the caller asserts on it.
        EXPECT_TRUE(reopened && reopened != player);
        if (!reopened) return nullptr;
        // Any outcome ends the wait, because some addresses are meant to fail; checking the status
        // is left to the caller.
        EXPECT_TRUE(core::RunLoop::main().runUntil(
            [&] { return reopened->playerItem()->status() != kits::VideoPlayerItem::Status::Unknown; }));
        return reopened;
    }

    std::shared_ptr<FriendDynamic_SystemVC> list;
    std::shared_ptr<BasisNavigationVC> navigation;
    std::shared_ptr<FriendDynamicPlayerVideoVC> player;
};

TEST_F(PlayerTest, TheVideoStartsFromZeroUnderTheCountsAtFullVolume) {
    auto post = list->dynamicContents()[kVideoSection];
    EXPECT_EQ(player->dynamicModel(), post);
    EXPECT_EQ(player->playerItem()->url(), post->video_address);
    // The one seek is the seek to 0 made before the first play.
    EXPECT_EQ(player->playerItem()->seeks(), 1);
    EXPECT_EQ(player->playerItem()->currentTime(), 0);
    // The first subview is the lowest, so this also shows that the movie lies beneath the buttons
    // and counts.
    auto layer = std::dynamic_pointer_cast<kits::VideoPlayerLayerView>(player->superView()->subviews().front());
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->player(), player->player());
    EXPECT_EQ(layer->frame(), (ui::Rect{0, 0, 375, 667}));
    EXPECT_EQ(layer->videoGravity(), kits::VideoPlayerLayerView::Gravity::ResizeAspect);
    EXPECT_EQ(player->player()->volume(), 1);
    EXPECT_TRUE(player->player()->isPlaying());
    EXPECT_EQ(player->likeCountLabel()->text(), post->zancount);
    EXPECT_EQ(player->commentCountLabel()->text(), post->commentcount);
}

TEST_F(PlayerTest, AtItsEndTheVideoSeeksToZeroAndPlaysOnceTheSeekIsDoneButAnotherItemsEndIsNotItsOwn) {
    // It has the same address as the player's own item, so only comparing the items themselves
    // tells the two ends apart.
    auto stranger = kits::VideoPlayerItem::create(player->playerItem()->url());
    stranger->simulatePlayToEnd();
    // Gives a start-over asked for by mistake the time to finish, so that it would show in the two
    // counts below.
    core::RunLoop::main().drain();
    EXPECT_EQ(player->playerItem()->seeks(), 1);
    EXPECT_EQ(player->player()->plays(), 1);

    // The end, raised at once: the seek is asked, the play waits for it to finish.
    player->playerItem()->simulatePlayToEnd();
    EXPECT_EQ(player->playerItem()->seeks(), 2);
    EXPECT_FALSE(player->player()->isPlaying());
    core::RunLoop::main().drain();
    EXPECT_EQ(player->player()->plays(), 2);
    EXPECT_TRUE(player->player()->isPlaying());
    // Runs through the whole 125 s of the movie: this end comes from playing, not from the
    // simulated call.
    core::RunLoop::main().advance(125);
    EXPECT_EQ(player->player()->plays(), 3);
}

TEST_F(PlayerTest, WhileShownTheBarIsHiddenTheDisplayStaysOnAndTheBackSwipeIsOff) {
    auto& application = ui::Application::sharedApplication();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_TRUE(application.isIdleTimerDisabled());
    EXPECT_TRUE(kits::FullscreenPopGesture::isInteractivePopDisabled(*player));
    EXPECT_EQ(navigation->delegate(), player);

    player->pushCommentVC();
    core::RunLoop::main().advance(1);
    auto presented = std::dynamic_pointer_cast<BasisNavigationVC>(player->presentedViewController());
    ASSERT_TRUE(presented);
    EXPECT_EQ(presented->modalTransitionStyle(), ui::ModalTransitionStyle::FlipHorizontal);
    auto detail = std::dynamic_pointer_cast<FriendDynamicDetailVC>(presented->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->dynamicModel(), player->dynamicModel());
    EXPECT_EQ(detail->contentSection(), kVideoSection);
    EXPECT_EQ(detail->delegate(), player);
    // The presented page makes the player disappear, which gives the display timer and the back
    // swipe back. The movie goes on, as only closing pauses it.
    EXPECT_FALSE(application.isIdleTimerDisabled());
    EXPECT_FALSE(kits::FullscreenPopGesture::isInteractivePopDisabled(*player));
    EXPECT_TRUE(player->player()->isPlaying());

    // Dismissing the page makes the player appear again, and that has to set the timer and the bar
    // anew.
    player->dismissViewController(false);
    core::RunLoop::main().advance(1);
    EXPECT_TRUE(application.isIdleTimerDisabled());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST_F(PlayerTest, ALikeShowsInTheListBehindAndCloseStopsAndGoesBack) {
    auto post = player->dynamicModel();
    // The count comes from the devserver's feed, so the like is checked as one more than whatever
    // it was.
    const int before = std::stoi(post->zancount);
    player->likeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    settle(2);
    EXPECT_EQ(player->likeCountLabel()->text(), std::to_string(before + 1));
    EXPECT_EQ(player->likeImageV()->image()->name(), "dynamic_video_icon_like2");
    // The update must hit the section the player was opened from, which it passes back through its
    // delegate.
    ASSERT_FALSE(list->dynamicTable()->lastSectionUpdates().empty());
    EXPECT_EQ(list->dynamicTable()->lastSectionUpdates().back().section, kVideoSection);

    player->closeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // Checked before the run loop moves on: the pause does not wait for the animation back to the
    // list.
    EXPECT_FALSE(player->player()->isPlaying());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(ui::Application::sharedApplication().isIdleTimerDisabled());
}

// Counts the ends of the movie at one address while it lives. Were the movie to loop on every
// turn of the run loop, its `cap`th end fails the item, which ends the loop, so a test ends
// either way.
class EndCounter : public core::Object {
public:
    static std::shared_ptr<EndCounter> counting(const std::string& address, int cap) {
        auto counter = std::make_shared<EndCounter>();
        // The block holds a bare pointer to the counter, so the destructor has to end this
        // registration.
        core::NotificationCenter::defaultCenter().addObserver(
            counter, kits::kVideoPlayerItemDidPlayToEndTime,
            [raw = counter.get(), address, cap](const core::Notification& notification) {
                auto item = std::dynamic_pointer_cast<kits::VideoPlayerItem>(notification.object);
                // Ends of other items arrive here too and are left out by their address.
                if (!item || item->url() != address) return;
                if (++raw->ends >= cap) item->simulateFailed();
            });
        return counter;
    }
    ~EndCounter() override { core::NotificationCenter::defaultCenter().removeObserver(this); }
    int ends = 0;
};

TEST_F(PlayerTest, AVideoOfNoLengthEndsOnceAndLetsTheRunLoopRest) {
    writeFile(filesFolder() / "zero.mp4", devserver::FeedVideos::movie(0, 1));
    const std::string address = fileURL("zero.mp4");
    // Counting starts before the player opens, since a movie without length may reach its end
    // while reopenWith is still waiting.
    auto counter = EndCounter::counting(address, 50);
    auto zero = reopenWith(address);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->playerItem()->duration(), 0.0);
    // Two seconds would hold eight passes of 0.25 s, yet the single end and the first play are all
    // that may happen.
    core::RunLoop::main().advance(2);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(zero->player()->plays(), 1);
    EXPECT_FALSE(zero->player()->isPlaying());
}

TEST_F(PlayerTest, AVideoOfANanosecondStartsOverOnlyOnceTheLeastLoopPeriodHasPassed) {
    // A length of one unit at 1,000,000,000 units a second is one nanosecond.
    writeFile(filesFolder() / "blink.mp4", devserver::FeedVideos::movie(1, 1'000'000'000));
    const std::string address = fileURL("blink.mp4");
    // The cap lies far above the ten ends expected, so it is not the counter that holds this loop
    // back.
    auto counter = EndCounter::counting(address, 1000);
    auto blink = reopenWith(address);
    ASSERT_TRUE(blink);
    ASSERT_EQ(blink->playerItem()->status(), kits::VideoPlayerItem::Status::ReadyToPlay);
    core::RunLoop::main().advance(0.001);
    ASSERT_EQ(counter->ends, 1);
    EXPECT_FALSE(blink->player()->isPlaying());

    // Each pass ends a period after the one before: the first at once.
    const double period = FriendDynamicPlayerVideoVC::kMinimumLoopSeconds;
    // About 0.001 + 0.24 = 0.241 s have passed, just short of the 0.25 s at which the second pass
    // may start.
    core::RunLoop::main().advance(period - 0.01);
    EXPECT_EQ(counter->ends, 1);
    EXPECT_EQ(blink->player()->plays(), 1) << "started over before the least loop period";
    // At about 0.261 s the wait is over; the second pass has started and, being so short, ended as
    // well.
    core::RunLoop::main().advance(0.02);
    EXPECT_EQ(counter->ends, 2);
    EXPECT_EQ(blink->player()->plays(), 2);
    // About 0.261 + 2 = 2.261 s have passed now. The ends fall near 0, 0.25, 0.5 and so on up to
    // 2.25 s, which makes ten.
    core::RunLoop::main().advance(period * 8);
    EXPECT_EQ(counter->ends, 10);

    blink->closeButton()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // The player was closed while the next start-over was due at about 2.5 s. Four periods give it
    // the time to run, so the unchanged count shows that closing stopped it.
    core::RunLoop::main().advance(period * 4);
    EXPECT_EQ(counter->ends, 10) << "a closed player starts over no more";
    EXPECT_FALSE(blink->player()->isPlaying());
}

TEST_F(PlayerTest, AVideoAddressThatIsNotAWebAddressShowsTheFailureAndTheRestWorks) {
    // The movie exists and is complete, so the failure has to come from the kind of address and
    // not from a missing file. It is tried as a plain path and as a file address.
    writeFile(home() / "movie.mp4", devserver::FeedVideos::movie(125, 1));
    for (const std::string& address : {(home() / "movie.mp4").string(), "file://" + (home() / "movie.mp4").string()}) {
        SCOPED_TRACE(address);
        auto local = reopenWith(address);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->playerItem()->status(), kits::VideoPlayerItem::Status::Failed);
        // The player was told to play when it opened, but with a failed item it does not count as
        // playing.
        EXPECT_FALSE(local->player()->isPlaying());
        EXPECT_EQ(local->likeCountLabel()->text(), list->dynamicContents()[kVideoSection]->zancount);
        // reopenWith compares the new player with `player`, so the next round has to know the one
        // opened in this round.
        player = local;
    }
}

}  // namespace vyx::friend_dynamic_player_video_vc_test
