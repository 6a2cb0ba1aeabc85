/*
 * Checks the score bar by stepping the run loop second by second and comparing its title, bars,
 * labels and pictures with what the delegate heard. The fixture's listener writes each callback
 * down as a short text, so a test can tell the end of the PK time from the end of the punishment,
 * and also that nothing was reported. Most tests start with a show for anchor 42, since the left
 * side and the countdown both depend on it. A length of n seconds is expected to report after n +
 * 1 ticks.
 */
#include "anchor/pk/AnchorPKScheduleView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::anchor_pk_schedule_view_test {

// The anchor screen's side of the bar: what it heard, in order.
class ScheduleListener : public LiveRoomAnchorProtocol {
public:
    ScheduleListener() {
        pkDownTimeEndWithScheduleView = [this](AnchorPKScheduleView&) { heard.push_back("pk time over"); };
        pkEndWithScheduleView = [this](AnchorPKScheduleView&) { heard.push_back("punishment over"); };
        disconnectPKWithScheduleView = [this](AnchorPKScheduleView&) { heard.push_back("end PK"); };
    }
    std::vector<std::string> heard;
};

constexpr double kWidth = 375;
constexpr double kHeight = 400;
// The width the two bars share, with 10 free at each end: 375 - 20 = 355.
constexpr double kSpan = kWidth - 20;
constexpr const char* kAnchor = "42";
constexpr const char* kOpponent = "88";

class ScheduleViewTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ui::RemoteImageLoader::setShared(loader);
        bar->setDelegate(listener);
    }
    // One test switches the main run loop to its dragging state; it is switched back here so that
    // later tests do not inherit it.
    void TearDown() override {
        core::RunLoop::main().setTracking(false);
        AppTest::TearDown();
    }
    static void advance(double seconds) { core::RunLoop::main().advance(seconds); }
    std::string title() const { return bar->downTimeBtn()->titleForState(ui::ControlState::Normal).value_or(""); }
    // Leaves `fromuserid` out, because the bar compares only `mainuserid` with the room's anchor.
    void points(const std::string& main, const std::string& from, const std::string& mainUser) {
        bar->changeAnchorPKValue(AnchorPKScheduleModel::modelWithDictionary(
            {{"mainponit", main}, {"fromponit", from}, {"mainuserid", mainUser}}));
    }

    std::shared_ptr<vyx::testing::SilentImageLoader> loader = std::make_shared<vyx::testing::SilentImageLoader>();
    std::shared_ptr<AnchorPKScheduleView> bar = AnchorPKScheduleView::create({0, 100, kWidth, kHeight});
    // The bar keeps its delegate weakly, so the fixture has to own the listener for callbacks to
    // arrive.
    std::shared_ptr<ScheduleListener> listener = std::make_shared<ScheduleListener>();
};

TEST_F(ScheduleViewTest, ThePKCountdownShowsWhatIsLeftAndReportsTheEndOneTickAfterZero) {
    EXPECT_TRUE(bar->isHidden());
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "300");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(title(), "00:00") << "the title waits for the first tick";
    advance(1);
    EXPECT_EQ(title(), " 04:59");
    // Together with the first second this makes 300 ticks: the title has reached zero, but the end
    // is due on tick 301.
    advance(299);
    EXPECT_EQ(title(), " 00:00");
    EXPECT_TRUE(listener->heard.empty());
    advance(1);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"pk time over"});
    EXPECT_FALSE(bar->downTimer());
    // Ten more seconds show that the end is reported once and that the timer does not go on
    // ticking.
    advance(10);
    EXPECT_EQ(listener->heard.size(), 1u);
}

TEST_F(ScheduleViewTest, OddLengthsEndAtTheFirstTickAndHoursAreDropped) {
    struct Case {
        std::string length;
        std::string titleAtOneSecond;
        bool endsAtOneSecond;
    };
    // Zero, text without a number and a negative length all count as 0 and end on the first tick.
    // 3661 becomes 3660 after one tick, which is 61 minutes and reads " 01:00" without its hour; "
    // +90s" is read as 90 and shows 89 as " 01:29".
    const std::vector<Case> cases = {
        {"0", "", true}, {"abc", "", true}, {"-5", "", true}, {"3661", " 01:00", false}, {" +90s", " 01:29", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        listener->heard.clear();
        bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, c.length);
        // A start leaves the old title in place, and a count of zero ends without writing one, so
        // those cases must still show the title they began with.
        const auto before = title();
        advance(0.5);
        EXPECT_TRUE(listener->heard.empty());
        advance(0.5);
        EXPECT_EQ(listener->heard.size(), c.endsAtOneSecond ? 1u : 0u);
        EXPECT_EQ(title(), c.endsAtOneSecond ? before : c.titleAtOneSecond);
    }
}

// The second start comes at 10 s with a length of 5, so the one report is due 6 s later. Waiting
// 400 s more passes the moment at which the first countdown would have ended.
TEST_F(ScheduleViewTest, ASecondStartReplacesTheRunningCountdown) {
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "300");
    advance(10);
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "5");
    advance(5);
    EXPECT_EQ(title(), " 00:00");
    advance(1);
    EXPECT_EQ(listener->heard.size(), 1u);
    advance(400);
    EXPECT_EQ(listener->heard.size(), 1u) << "the first countdown would have ended at 301 s";
}

// The bar hides when the PK or the link is over: neither countdown may report afterwards.
TEST_F(ScheduleViewTest, HidingResetsTheScoresAndEndsEitherCountdownUnheard) {
    struct Case {
        const char* phase;
        bool withResult;
    };
    for (const Case& c : {Case{"PK time", false}, Case{"punishment", true}}) {
        SCOPED_TRACE(c.phase);
        bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "3");
        // Moves the bars off their halves and the labels off "0", so the checks after hiding can
        // tell a reset from an untouched bar.
        points("30", "70", kAnchor);
        if (c.withResult) {
            bar->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary({{"winner", kAnchor}, {"punishment", "3"}}));
        }
        // Hides the bar with 2 of the 3 seconds left, while the timer is running; the 10 s further
        // down go well past the tick that would have reported.
        advance(1);
        bar->hidePKPlanView();
        EXPECT_TRUE(bar->isHidden());
        EXPECT_EQ(bar->leftPlanLabel()->text(), "0");
        EXPECT_EQ(bar->rightPlanLabel()->text(), "0");
        EXPECT_EQ(bar->leftPlanImageV()->frame(), (ui::Rect{10, kHeight - 48, kSpan / 2, 15}));
        EXPECT_EQ(bar->rightPlanImageV()->frame(), (ui::Rect{10 + kSpan / 2, kHeight - 48, kSpan / 2, 15}));
        EXPECT_FALSE(bar->downTimer());
        advance(10);
        EXPECT_TRUE(listener->heard.empty());
    }
}

TEST_F(ScheduleViewTest, TheCountdownGoesOnWhileAListIsDraggedAndOutlivesItsOwner) {
    core::RunLoop::main().setTracking(true);
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "2");
    // Drops the fixture's only reference. From here the running timer alone keeps the bar alive,
    // and the end after 2 + 1 ticks still reaches the listener.
    bar.reset();
    advance(3);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"pk time over"});
}

TEST_F(ScheduleViewTest, PointsPutTheRoomsAnchorOnTheLeftWithinFiveToNinetyFivePercent) {
    struct Case {
        std::string what, main, from, mainUser;
        std::string left, right;
        double leftShare;
    };
    // The order matters: the last case expects the labels "13" and "0" left by the one before it,
    // since a score of 0 to 0 resets only the bars. In the third case 12.6 against 0 is a share of
    // 1, held at 0.95.
    const std::vector<Case> cases = {
        {"1 and 99", "1", "99", kAnchor, "1", "99", 0.05},
        {"the opponent named as main", "70", "30", kOpponent, "30", "70", 0.3},
        {"a fraction rounds", "12.6", "0", kAnchor, "13", "0", 0.95},
        {"0 and 0 halves the bars and keeps the labels", "0", "0", kAnchor, "13", "0", 0.5},
    };
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "300");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        points(c.main, c.from, c.mainUser);
        // The length of the score animation, so the frames are compared once it is over.
        advance(0.2);
        EXPECT_EQ(bar->leftPlanLabel()->text(), c.left);
        EXPECT_EQ(bar->rightPlanLabel()->text(), c.right);
        EXPECT_DOUBLE_EQ(bar->leftPlanImageV()->frame().width(), kSpan * c.leftShare);
        EXPECT_DOUBLE_EQ(bar->rightPlanImageV()->frame().minX(), 10 + kSpan * c.leftShare);
        EXPECT_DOUBLE_EQ(bar->rightPlanImageV()->frame().width(), kSpan * (1 - c.leftShare));
    }
    EXPECT_EQ(bar->leftPlanLabel()->frame().minX(), 20) << "the labels do not follow the bars";
}

TEST_F(ScheduleViewTest, TheResultShowsTheRoomsAnchorOnTheLeftThenThePunishmentRuns) {
    struct Case {
        std::string winner;
        std::string left, leftImage, right, rightImage;
    };
    // The left side belongs to anchor 42, so it gets the winner's values only in the first case.
    // An empty winner does not match 42 and is laid out like a win of the opponent.
    const std::vector<Case> cases = {
        {kAnchor, "5200", "w.png", "3100", "f.png"},
        {kOpponent, "3100", "f.png", "5200", "w.png"},
        {"", "3100", "f.png", "5200", "w.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winner);
        listener->heard.clear();
        // Starts the PK phase afresh for each case, which clears the result flag set by the one
        // before and leaves a 300 s countdown for the result to replace.
        bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "300");
        bar->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary({{"winner", c.winner},
                                                                          {"winnerponit", "5200"},
                                                                          {"failpoint", "3100"},
                                                                          {"winnerimg", "w.png"},
                                                                          {"failimg", "f.png"},
                                                                          {"punishment", "2"}}));
        EXPECT_TRUE(bar->isJoinResult());
        EXPECT_EQ(bar->leftPlanLabel()->text(), c.left);
        EXPECT_EQ(bar->leftResultImageV()->imageURL(), c.leftImage);
        EXPECT_EQ(bar->rightPlanLabel()->text(), c.right);
        EXPECT_EQ(bar->rightResultImageV()->imageURL(), c.rightImage);
        EXPECT_EQ(bar->downTimeBtn()->imageForState(ui::ControlState::Normal)->name(),
                  "liveRoom_icon_pk_fail_downtime");
        // The punishment of 2 s follows the same rule as the PK time: zero after two ticks, the
        // report on the third.
        advance(2);
        EXPECT_EQ(title(), " 00:00");
        EXPECT_TRUE(listener->heard.empty());
        advance(1);
        EXPECT_EQ(listener->heard, std::vector<std::string>{"punishment over"}) << "and not the PK's end";
    }
}

TEST_F(ScheduleViewTest, OnlyTheRoomsOwnAnchorGetsTheEndPKButtonAndKeepsItInThePunishment) {
    // The login comes after the fixture's bar was created, which works because the bar reads the
    // user's id when it is shown and not when it is built.
    UserInfo::insertLoginInfo({{"userid", kAnchor}}, 1);
    auto viewerBar = AnchorPKScheduleView::create({0, 100, kWidth, kHeight});
    viewerBar->showPKPlanViewWithCurrentAnchorUserId(kOpponent, "300");
    EXPECT_TRUE(viewerBar->disconnectPKBtn()->isHidden());

    EXPECT_TRUE(bar->disconnectPKBtn()->isHidden());
    bar->showPKPlanViewWithCurrentAnchorUserId(kAnchor, "300");
    // The result must not take the button away: the anchor can still end the PK during the
    // punishment.
    bar->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary({{"winner", kAnchor}, {"punishment", "60"}}));
    ASSERT_FALSE(bar->disconnectPKBtn()->isHidden());
    ui::input::tap(bar->disconnectPKBtn());
    EXPECT_EQ(listener->heard, std::vector<std::string>{"end PK"});
}

// 7199 s is one second short of two hours; the full hour is dropped and " 59:59" remains.
TEST_F(ScheduleViewTest, TimeTextKeepsMinutesAndSecondsOnly) {
    EXPECT_EQ(AnchorPKScheduleView::formatPlayTimer(299), " 04:59");
    EXPECT_EQ(AnchorPKScheduleView::formatPlayTimer(0), " 00:00");
    EXPECT_EQ(AnchorPKScheduleView::formatPlayTimer(7199), " 59:59");
}

}  // namespace vyx::anchor_pk_schedule_view_test
