/*
 * Drives the page a viewer lands on when an anchor ends the show, using the real room screen, a
 * scripted server and simulated taps. Most tests start from endShow, which enters a room, opens
 * its gift panel, has the server announce the show's end and returns the page once its list has
 * answered. The stack is then root, left room, ended page, and the tests check how following,
 * tapping an anchor or closing changes it while the left room stays asleep. Replies are scripted
 * per service name, and a ReplyGate holds one back where the moment before the answer matters. The
 * last test needs only the header view.
 */
#include "liveroom/audience/AudienceTerLiveFinishVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "devserver/RoomServices.h"
#include "foundation/popups/PopupHelper.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"
#include "testing/ReplyGate.h"

namespace vyx::audience_ter_live_finish_vc_test {

class ShowEndedPageTest : public vyx::testing::LiveRoomTest {
protected:
    // A test may end with a freshly entered room in front, so that one is closed first and the
    // left room after it. When both are the same screen it is closed twice, which the room screen
    // allows. The base teardown runs last, while no room is still live.
    void TearDown() override {
        if (auto top = std::dynamic_pointer_cast<AudienceTerVC>(navigation->topViewController())) top->closeTheLiveRoom();
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // The viewer watches room 8801 until its anchor ends the show.
    std::shared_ptr<AudienceTerLiveFinishVC> endShow() {
        room = AudienceTerVC::create();
        room->setUserId("10086");
        // Counted before the push because a test may call endShow several times against one
        // server: the wait looks for one frame more than before, not for a fixed total.
        const auto before = sentTypes().size();
        push(room);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only compile in functions
        // returning void. Callers assert on the returned pointer instead.
        EXPECT_TRUE(waitFor([&] { return sentTypes().size() == before + 1 && room->playerCell(); }));
        // An open panel gives the show's end something to close; the first test checks that it is
        // gone.
        room->showGiftView();
        host.sendToRoom("8801", devserver::RoomFrames::roomOut());
        // Three screens are the root, the room and the ended page pushed over it.
        EXPECT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 3; }));
        core::RunLoop::main().advance(1);  // the panel's dismissal runs out
        auto ended = std::dynamic_pointer_cast<AudienceTerLiveFinishVC>(navigation->topViewController());
        EXPECT_TRUE(ended);
        if (ended) {
            // The grid's page has come (its loading indicator held the taps meanwhile).
            EXPECT_TRUE(waitFor([&] {
                // Either tiles have come or the header was told there are none. Waiting for tiles
                // alone would time out in the empty-list test.
                return ended->headerView() && (!ended->liveContents().empty() || ended->headerView()->isNullData());
            }));
            core::RunLoop::main().advance(1);
        }
        return ended;
    }

    // Kept here so that a test can look at the left room while the page covers it. A further
    // endShow replaces it with a new room.
    std::shared_ptr<AudienceTerVC> room;
};

TEST_F(ShowEndedPageTest, TheShowsEndClosesThePanelAndShowsThePageOverTheLeftRoom) {
    auto ended = endShow();
    ASSERT_TRUE(ended);
    EXPECT_EQ(navigation->viewControllers()[1], room);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr) << "the gift panel closed";
    EXPECT_TRUE(room->wsTool()->isClosed());
    EXPECT_FALSE(room->playerCell()->txPlayer()->isPlaying());
    EXPECT_EQ(room->renderer()->state(), kits::BarrageRenderer::State::Stopped) << "the barrage stopped";
    // Compares pointers: the page must hold the room's own anchor record, not an equal copy.
    EXPECT_EQ(ended->anchorInfoModel(), room->anchorInfoModel());
    EXPECT_EQ(ended->headerView()->anchorNameLabel()->text(), "小鹿");
    EXPECT_EQ(ended->headerView()->anchorNameLabel()->superview(), ended->headerView());

    ASSERT_TRUE(waitFor([&] { return !ended->liveContents().empty(); }));
    const auto asked = requestsFor("App.Live.Index");
    // Exactly one request, for page 1: showing the page must not load the grid twice.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].parameter("page"), "1");
    EXPECT_FALSE(ended->headerView()->tipicImageV()->isHidden());
}

TEST_F(ShowEndedPageTest, AnEmptyListHidesTheHeadingPicture) {
    // Scripted before endShow, because the page's first list is already asked for and answered
    // inside it.
    answerWith("App.Live.Index", devserver::AppServerReply::envelope(200, "", {{"list", core::Json::array()}}));
    auto ended = endShow();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(waitFor([&] { return ended->headerView()->tipicImageV()->isHidden(); }));
    EXPECT_TRUE(ended->liveContents().empty());
}

TEST_F(ShowEndedPageTest, FollowingTurnsTheButtonWhiteOnlyAfterTheServersYes) {
    struct Case {
        const char* what;
        devserver::AppServerReply reply;
        bool followed;
    };
    // The refusal comes first on the same button, so the accepted case also proves that a refused
    // follow leaves the button usable.
    const std::vector<Case> cases = {
        {"refused", devserver::AppServerReply::envelope(500, "关注失败"), false},
        {"accepted", devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}}), true},
    };
    auto ended = endShow();
    ASSERT_TRUE(ended);
    const auto& button = ended->headerView()->focusAnchorBtn();
    EXPECT_FALSE(button->isSelected());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith("App.Live.Addfollow", c.reply);
        const auto before = requestsFor("App.Live.Addfollow").size();
        ui::input::tap(button);
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Live.Addfollow").size() == before + 1; }));
        // The predicate is never true, so the loop runs its full 0.3 seconds. Waiting for a
        // selected button would not work here, as the refused case expects no change at all.
        core::RunLoop::main().runUntil([] { return false; }, 0.3);
        EXPECT_EQ(requestsFor("App.Live.Addfollow").back().parameter("touserid"), "10086");
        EXPECT_EQ(button->isSelected(), c.followed);
        // Selection and colour must agree with the case: refused means neither selected nor white,
        // accepted means both.
        EXPECT_EQ(button->backgroundColor() == ui::Color::whiteColor(), c.followed);
        if (!c.followed) {
            EXPECT_EQ(tipText(), "关注失败");
        }
    }
}

TEST_F(ShowEndedPageTest, TheFollowButtonSendsOneFollowForTwoTapsAndNoneOnceFollowed) {
    auto ended = endShow();
    ASSERT_TRUE(ended);
    // Holds the server's answer so that the second tap falls while the first follow is still
    // pending.
    testing::ReplyGate follow;
    server_->setHandler("App.Live.Addfollow", [&follow](const devserver::RecordedRequest&) {
        follow.wait();
        return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    const auto& button = ended->headerView()->focusAnchorBtn();
    ui::input::tap(button);
    ui::input::tap(button);
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Live.Addfollow").size() == 1; }));
    follow.open();
    ASSERT_TRUE(waitFor([&] { return button->isSelected(); }));
    ui::input::tap(button);  // "已关注"
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    // The earlier wait ends as soon as one request has arrived and could miss a later second one.
    // This count, taken after the extra 0.3 seconds, rules out a request from both the second and
    // the third tap.
    EXPECT_EQ(requestsFor("App.Live.Addfollow").size(), 1u);
}

TEST_F(ShowEndedPageTest, ALiveAnchorOfTheGridReplacesTheEndedRoom) {
    auto ended = endShow();
    ASSERT_TRUE(ended);
    ASSERT_TRUE(waitFor([&] { return !ended->liveContents().empty(); }));
    // Cells exist only after layout; without this the lookup of item 1 could return null.
    ended->finishCollectionView()->layoutIfNeeded();
    const auto tile = ended->finishCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0));
    ASSERT_TRUE(tile);
    ui::input::tap(tile);
    ASSERT_TRUE(waitFor([&] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
    core::RunLoop::main().drain();

    // Two screens, not four: the new room takes the place of both the left room and the page over
    // it.
    ASSERT_EQ(navigation->viewControllers().size(), 2u);
    auto entered = std::dynamic_pointer_cast<AudienceTerVC>(navigation->topViewController());
    ASSERT_TRUE(entered);
    EXPECT_NE(entered, room);
    EXPECT_EQ(entered->userId(), "10021");
}

// The entry check is held: until it answers, the page stays in front and the left room
// beneath stays asleep (no effect player, the phone may sleep); an anchor on air, the same
// one again too, then gets a fresh screen in the left room's place.
TEST_F(ShowEndedPageTest, AnAnchorTappedOnThePageNeverWakesTheLeftRoom) {
    struct Case {
        const char* what;
        const char* anchor;
        bool checkFails;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases = {
        {"the same anchor, on air again", "10086", false, {"ViewController", "AudienceTerVC"}},
        {"another anchor on air", "10230", false, {"ViewController", "AudienceTerVC"}},
        {"an anchor off air", "10300", false,
         {"ViewController", "AudienceTerVC", "AudienceTerLiveFinishVC", "SeeUserVC"}},
        {"a failed check", "10230", true, {"ViewController", "AudienceTerVC", "AudienceTerLiveFinishVC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto ended = endShow();
        ASSERT_TRUE(ended);
        testing::ReplyGate check;
        server_->setHandler("App.Seeding.Intobefor", [&check, &c](const devserver::RecordedRequest& request) {
            // The handler blocks before it chooses its answer, so the failing case is held back
            // just like the successful ones.
            check.wait();
            if (c.checkFails) return devserver::AppServerReply::envelope(500, "服务繁忙");
            return devserver::RoomServices::intobefor(request, VYX_DEVSERVER_FIXTURES);
        });
        const auto checksBefore = requestsFor("App.Seeding.Intobefor").size();

        ended->selectLiveAnchorWithUserId(c.anchor);
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Intobefor").size() == checksBefore + 1; }));
        core::RunLoop::main().advance(1);  // any pop has run out
        EXPECT_EQ(navigation->topViewController(), ended);
        EXPECT_EQ(room->giftEffectView(), nullptr);
        EXPECT_FALSE(ui::Application::sharedApplication().isIdleTimerDisabled());

        check.open();
        ASSERT_TRUE(waitFor([&] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
        core::RunLoop::main().advance(1);
        // Compares the whole stack by class name, so a leftover screen beneath the top one fails
        // the case too.
        std::vector<std::string> stack;
        for (const auto& screen : navigation->viewControllers()) stack.push_back(screen->className());
        EXPECT_EQ(stack, c.stack);
        auto entered = std::dynamic_pointer_cast<AudienceTerVC>(navigation->topViewController());
        // An expected stack of two marks the cases that enter a room. In the other two the left
        // room is still in the stack and must still have no effect player.
        if (c.stack.size() == 2) {
            ASSERT_TRUE(entered);
            EXPECT_NE(entered, room);
            EXPECT_EQ(entered->userId(), c.anchor);
            EXPECT_NE(entered->giftEffectView(), nullptr);
        } else {
            EXPECT_EQ(room->giftEffectView(), nullptr);
        }
        if (c.checkFails) EXPECT_EQ(tipText(), "服务繁忙");

        if (entered) entered->closeTheLiveRoom();
        // endShow waits for exactly three screens, so the next case has to start from the root
        // alone.
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
    }
}

TEST_F(ShowEndedPageTest, TheLeftRoomShownAgainStaysAsleepAndChangesNoRoom) {
    auto ended = endShow();
    ASSERT_TRUE(ended);
    // Without animation the left room is in front as soon as the call returns, so the checks below
    // see it as shown again.
    navigation->popViewControllerAnimated(false);
    ASSERT_EQ(navigation->topViewController(), room);
    EXPECT_EQ(room->giftEffectView(), nullptr);
    EXPECT_FALSE(ui::Application::sharedApplication().isIdleTimerDisabled());

    const auto checksBefore = requestsFor("App.Seeding.Intobefor").size();
    // Swiping is refused because the room has quit, before any change is marked or any neighbour
    // checked.
    room->slideChangeNextRoomWithSlideDirection(kRoomSwipeDown);
    // Gives a stray check time to reach the server, so that an unchanged count means none was
    // sent.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_FALSE(room->isChangingRoom());
    EXPECT_EQ(requestsFor("App.Seeding.Intobefor").size(), checksBefore);
}

TEST_F(ShowEndedPageTest, CloseGoesBackToTheRootTakingTheEndedRoomWithIt) {
    auto ended = endShow();
    ASSERT_TRUE(ended);
    ui::input::tap(ended->headerView()->closeBtn());
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(ShowEndedPageTest, TheHeaderMakesRoomForTheNotchButNotOnTablets) {
    struct Case {
        const char* what;
        double width, height, scale;
        const char* idiom;
        double avatarTop, closeTop;
    };
    // The notched phone moves both margins down by 24: 85 to 109 and 20 to 44. The tablet row
    // repeats its size and scale, so only the idiom can make the difference.
    const std::vector<Case> cases = {
        {"a 1125 x 2436 phone", 375, 812, 3, "phone", 109, 44},
        {"a 750 x 1334 phone", 375, 667, 2, "phone", 85, 20},
        {"a tablet of the notched size", 375, 812, 3, "pad", 85, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The screen is set before the header is built, so the margins belong to this case whether
        // they are worked out at construction or on request.
        useScreen(c.width, c.height, c.scale, c.idiom);
        LiveFinishAnchorDetailView header;
        EXPECT_EQ(header.avatarTopMargin(), c.avatarTop);
        EXPECT_EQ(header.closeTopMargin(), c.closeTop);
    }
}

}  // namespace vyx::audience_ter_live_finish_vc_test
