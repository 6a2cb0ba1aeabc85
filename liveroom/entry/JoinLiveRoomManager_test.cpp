/*
 * Drives the room entry manager against an in-process app server and reads the outcome from the
 * navigation stack, the tip on screen, the recorded entry checks and a count of quit
 * notifications. The fixture builds a navigation stack with a plain list at its root, and
 * table-driven tests rebuild it for each row, so a row starts from the same state. A typical test
 * pushes the screens it needs, starts an entry, runs the main loop until the manager's pending
 * flag drops, then compares the stack with the expected one. The manager is a shared instance, so
 * a test has to let its reply arrive before it ends; a flag left raised would make the next entry
 * send nothing.
 */
#include "liveroom/entry/JoinLiveRoomManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/RoomServices.h"
#include "foundation/base/BasisVC.h"
#include "liveroom/audience/AudienceTerLiveFinishVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::join_live_room_manager_test {

using devserver::AppServerReply;

// Has to match the service name the manager sends: the replies are installed and the requests
// counted under this key, so a mismatch would leave the counts at zero.
constexpr const char* kEntryCheck = "App.Seeding.Intobefor";
// devserver/fixtures/rooms/anchors.json
constexpr const char* kOpenRoom = "10086";
// On air with a password: the swipe check answers (true, true) for it.
constexpr const char* kPasswordRoom = "10021";
constexpr const char* kOtherOpenRoom = "10230";
// Known to the server but not on air, so its check succeeds and leads to the user page instead of
// a tip.
constexpr const char* kOffAir = "10300";

// The anchor's side of the room, as the walk sees it (the room entry never names the anchor
// screen's class).
class AnchorSideScreen : public BasisLiveVC {
public:
    // With `ended` true the screen reports that it has left for good, so the walk passes over it.
    // As it is on the anchor's side, it is not remembered as a quit audience screen to replace
    // either.
    explicit AnchorSideScreen(bool ended = false) : ended_(ended) {}
    int isLiveTer() const override { return kAnchorTer; }
    bool hasLeftForGood() const override { return ended_; }

private:
    bool ended_;
};

// Shared setup, stack builders and readers. Helpers that count or look up requests work on the
// server's full record, which is why the baseline taken in startRow matters.
class RoomEntryTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // Registered once per test, not per row; startRow only sets the count back to zero.
        core::NotificationCenter::defaultCenter().addObserver(quitObserver, UserQuitTheLiveRoomNTSName,
                                                              [this](const core::Notification&) { ++quits; });
        // The empty braces make an empty optional, meaning the devserver's rooms answer. Tests
        // without a table can therefore begin straight away.
        startRow({});
    }

    // A fresh list at the root of a fresh stack, no tips, nothing counted yet, and the checks
    // answered with `reply` (else by the devserver's rooms).
    void startRow(std::optional<AppServerReply> reply) {
        // A tip left by an earlier row would otherwise be read as this row's tip.
        for (const auto& hud : huds()) hud->removeFromSuperview();
        list = BasisVC::create();
        navigation = ui::NavigationController::create(list);
        mainWindow()->setRootViewController(navigation);
        // Work queued by the change of root runs before the counters are set, so it can't be
        // counted against the row.
        core::RunLoop::main().drain();
        quits = 0;
        // Recorded requests add up over the rows of one test, so a row's own checks are the
        // difference from this figure: with 3 recorded here and 4 later, checksSent gives 1.
        checksBefore = requestsFor(kEntryCheck).size();
        if (reply) return answerWith(kEntryCheck, *reply);
        // Set again on each row without a fixed reply, since the previous row may have installed
        // one for the same service.
        server_->setHandler(kEntryCheck, [](const devserver::RecordedRequest& request) {
            return devserver::RoomServices::intobefor(request, VYX_DEVSERVER_FIXTURES);
        });
    }

    static JoinLiveRoomManager& manager() { return JoinLiveRoomManager::sharedJionLiveRoom(); }

    // Taps an anchor on `caller` and lets its check come back.
    void enter(const core::Json& anchorId, const ui::ViewControllerPtr& caller) {
        manager().joinLiveRoomWithAnchorUserId(anchorId, caller);
        // The reply callback lowers the flag and then opens the screen within the same call, so
        // once the loop sees it lowered the stack has already changed. For an id that ends the
        // call the flag was never raised and the wait is over at once.
        ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !manager().isPushing(); }));
    }

    // Pushes without animation, so the screen is on top when this returns, and hands it back with
    // its own type for later identity checks.
    template <class Screen>
    std::shared_ptr<Screen> pushed(std::shared_ptr<Screen> screen) {
        navigation->pushViewController(screen, false);
        return screen;
    }

    static std::shared_ptr<AudienceTerVC> audienceOf(const std::string& anchorId) {
        auto audience = AudienceTerVC::create();
        // The id is set before the screen is pushed because the walk's result compares it with the
        // new anchor's id to decide whether the room is kept or replaced.
        audience->setUserId(anchorId);
        return audience;
    }

    static std::shared_ptr<SeeUserVC> userPageOf(const std::string& userId) {
        auto page = SeeUserVC::create();
        page->setUId(userId);
        return page;
    }

    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        // Bottom to top. Names can't tell two screens of one class apart, so tests that care which
        // one remains also compare pointers.
        for (const auto& screen : navigation->viewControllers()) names.push_back(screen->className());
        return names;
    }

    // The id the top screen shows: an audience screen's anchor or a user page's owner.
    std::string topId() const {
        auto top = navigation->topViewController();
        if (auto audience = std::dynamic_pointer_cast<AudienceTerVC>(top)) return audience->userId();
        if (auto page = std::dynamic_pointer_cast<SeeUserVC>(top)) return page->uId();
        return "";
    }

    // Null when no fade was added. The navigation controller is new on every row, so a fade from
    // an earlier row can't show up here.
    const ui::LayerAnimation* fade() const { return navigation->view()->layer()->animationForKey("transition"); }
    std::size_t checksSent() const { return requestsFor(kEntryCheck).size() - checksBefore; }
    std::optional<std::string> lastCheckedAnchor() const {
        auto checks = requestsFor(kEntryCheck);
        // Looks at the whole record, not just the current row, so the answer says something about
        // a row only when that row sent a check.
        return checks.empty() ? std::nullopt : checks.back().parameter("touserid");
    }

    std::shared_ptr<BasisVC> list;
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<core::Object> quitObserver = std::make_shared<core::Object>();
    int quits = 0;
    std::size_t checksBefore = 0;
};

// The defaults describe the common row: tapped from a list, answered by the devserver, one check
// sent, no password, fade or tip. A row names only what differs.
struct EntryCase {
    const char* what;
    // Kept as JSON so that rows can pass null, a list or a number, as a server entry could.
    core::Json anchorId;
    bool fromUserPage = false;  // the caller is the off-air anchor's own page, else a list
    std::optional<AppServerReply> reply = std::nullopt;  // else the devserver's rooms
    std::size_t checks = 1;
    std::vector<std::string> stack{};
    std::string topId{};
    bool password = false;
    bool fades = false;
    std::string tip{};
};

// Covers entries with no room screen beneath, so the walk finds nothing and the result lands on
// the caller's own navigation controller.
TEST_F(RoomEntryTest, EntryOpensTheRoomTheUserPageOrATipByTheAnswer) {
    const std::vector<EntryCase> cases = {
        {.what = "empty id", .anchorId = "", .checks = 0, .stack = {"BasisVC"}},
        {.what = "null id", .anchorId = nullptr, .checks = 0, .stack = {"BasisVC"}},
        {.what = "a list id", .anchorId = core::Json::array({kOpenRoom}), .checks = 0, .stack = {"BasisVC"}},
        {.what = "on air, open", .anchorId = kOpenRoom, .stack = {"BasisVC", "AudienceTerVC"}, .topId = kOpenRoom},
        {.what = "on air, id as a number", .anchorId = 10086, .stack = {"BasisVC", "AudienceTerVC"},
         .topId = kOpenRoom},
        {.what = "on air, password", .anchorId = kPasswordRoom, .stack = {"BasisVC", "AudienceTerVC"},
         .topId = kPasswordRoom, .password = true},
        {.what = "off air from a list", .anchorId = kOffAir, .stack = {"BasisVC", "SeeUserVC"}, .topId = kOffAir,
         .fades = true},
        {.what = "off air from a user page", .anchorId = kOffAir, .fromUserPage = true,
         .stack = {"BasisVC", "SeeUserVC"}, .topId = kOffAir},
        {.what = "200 without data reads as off air", .anchorId = kOpenRoom,
         .reply = AppServerReply::envelope(200, ""), .stack = {"BasisVC", "SeeUserVC"}, .topId = kOpenRoom,
         .fades = true},
        {.what = "failed check", .anchorId = kOpenRoom, .reply = AppServerReply::envelope(700, "主播不存在"),
         .stack = {"BasisVC"}, .tip = "主播不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRow(c.reply);
        ui::ViewControllerPtr caller = c.fromUserPage ? pushed(userPageOf(kOffAir)) : list;

        enter(c.anchorId, caller);

        EXPECT_EQ(checksSent(), c.checks);
        // Skipped when nothing was sent, as the last record would belong to an earlier row. The
        // numeric id 10086 is compared as the text "10086", the form that goes out.
        if (c.checks) { EXPECT_EQ(lastCheckedAnchor(), core::text::textFromJson(c.anchorId)); }
        EXPECT_EQ(stackNames(), c.stack);
        // The page on top has to be the very one that made the call, not a second page for the
        // same user.
        if (c.fromUserPage) { EXPECT_EQ(navigation->topViewController(), caller); }
        EXPECT_EQ(topId(), c.topId);
        if (auto audience = std::dynamic_pointer_cast<AudienceTerVC>(navigation->topViewController())) {
            EXPECT_EQ(audience->isPasswordRoom(), c.password);
        }
        auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
        // The caller's own page is left out: it was made directly by the helper and never went
        // through the manager, which is what sets this flag.
        if (page && !c.fromUserPage) { EXPECT_TRUE(page->useAnimationDismiss()); }
        // The audience screen slides in; the user page only fades, so it shows at once.
        auto top = navigation->topViewController();
        // Compares two conditions, so it also fails if a list or user page is still appearing. It
        // must run before the loop moves on, while the audience screen's slide is under way.
        EXPECT_EQ(top->appearanceState() == ui::AppearanceState::Appearing, top->className() == "AudienceTerVC");
        // Asserted rather than expected because the lines below dereference the animation.
        ASSERT_EQ(fade() != nullptr, c.fades);
        if (c.fades) {
            EXPECT_EQ(fade()->transitionType, "fade");
            EXPECT_EQ(fade()->transitionSubtype, "fromRight");
            EXPECT_EQ(fade()->timingFunction, "easeInEaseOut");
            EXPECT_DOUBLE_EQ(fade()->duration, 0.8);
        }
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_FALSE(manager().isPushing());
    }
}

TEST_F(RoomEntryTest, ATapWhileACheckIsOutSendsNothingAndOnlyTheFirstAnchorOpens) {
    manager().joinLiveRoomWithAnchorUserId(kOpenRoom, list);
    EXPECT_TRUE(manager().isPushing());
    // This second call stops at the raised flag; the wait inside the helper is then for the first
    // anchor's reply.
    enter(kOtherOpenRoom, list);

    ASSERT_EQ(checksSent(), 1u);
    EXPECT_EQ(lastCheckedAnchor(), kOpenRoom);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"BasisVC", "AudienceTerVC"}));
    EXPECT_EQ(topId(), kOpenRoom);
}

TEST_F(RoomEntryTest, AFailedCheckLetsTheNextTapSendANewOne) {
    answerWith(kEntryCheck, AppServerReply::envelope(500, "服务器繁忙"));
    enter(kOpenRoom, list);
    EXPECT_EQ(tipText(), "服务器繁忙");
    // Sends a second check only because the failed reply lowered the flag before its status was
    // looked at. The 500 reply is still installed, so this one fails too and the stack stays as it
    // was.
    enter(kOpenRoom, list);

    EXPECT_EQ(checksSent(), 2u);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"BasisVC"}));
}

TEST_F(RoomEntryTest, ACallerThatLeftItsStackBeforeTheReplyOpensNothing) {
    auto page = pushed(userPageOf("8000"));
    manager().joinLiveRoomWithAnchorUserId(kOpenRoom, page);
    // The local pointer keeps the page alive, so the reply still finds its caller. What it lacks
    // is a navigation controller, and that is what stops the room from opening.
    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !manager().isPushing(); }));

    EXPECT_EQ(checksSent(), 1u);
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"BasisVC"}));
}

// The stack below the calling screen holds a room screen: the check's result lands there.
struct AboveRoomCase {
    const char* what;
    bool anchorSide;      // the room screen beneath is the anchor's own live screen
    bool fromEndedPage;   // the caller is the show-ended page, else a user page
    const char* anchorId;
    std::vector<std::string> stack;
    std::string topId;
    bool sameRoomScreen;  // the room screen beneath is still the one that was there
    int quits;            // quit notifications: a leaving audience screen posts two
};

// The room beneath belongs to kOpenRoom, 10086. Entering 10230 makes that screen quit and give up
// its place, entering 10086 again keeps it, and the off-air 10300 goes on top of it.
TEST_F(RoomEntryTest, FromAboveARoomScreenTheResultLandsOnThatRoomsStack) {
    const std::vector<AboveRoomCase> cases = {
        {"another on-air anchor replaces the ended room", false, true, kOtherOpenRoom,
         {"BasisVC", "AudienceTerVC"}, kOtherOpenRoom, false, 2},
        {"the same anchor leaves its room screen in place", false, true, kOpenRoom, {"BasisVC", "AudienceTerVC"},
         kOpenRoom, true, 0},
        {"an off-air anchor's page fades in over the room", false, true, kOffAir,
         {"BasisVC", "AudienceTerVC", "SeeUserVC"}, kOffAir, true, 0},
        {"a user page above the audience screen", false, false, kOtherOpenRoom, {"BasisVC", "AudienceTerVC"},
         kOtherOpenRoom, false, 2},
        {"the anchor's live screen is never replaced", true, false, kOpenRoom,
         {"BasisVC", "AnchorSideScreen"}, "", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRow({});
        std::shared_ptr<BasisLiveVC> room;
        if (c.anchorSide) room = pushed(std::make_shared<AnchorSideScreen>());
        else room = pushed(audienceOf(kOpenRoom));
        ui::ViewControllerPtr caller;
        if (c.fromEndedPage) caller = pushed(AudienceTerLiveFinishVC::create());
        else caller = pushed(userPageOf("8000"));

        // The show-ended page is driven through its own selection method, so the rows also cover
        // the way it hands the anchor on to the manager.
        if (auto ended = std::dynamic_pointer_cast<AudienceTerLiveFinishVC>(caller)) {
            ended->selectLiveAnchorWithUserId(c.anchorId);
        } else {
            manager().joinLiveRoomWithAnchorUserId(c.anchorId, caller);
        }
        // The walk pops back to the room screen before the check is answered.
        EXPECT_EQ(navigation->topViewController(), room);
        ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !manager().isPushing(); }));

        EXPECT_EQ(stackNames(), c.stack);
        EXPECT_EQ(topId(), c.topId);
        // Index 1 is the place just above the list. A replaced audience screen has the same class
        // name as its successor, so only the pointer shows whether it changed.
        EXPECT_EQ(navigation->viewControllers()[1] == room, c.sameRoomScreen);
        EXPECT_EQ(quits, c.quits);
    }
}

// With a live show above the ended one, the walk pops to it and nothing replaces an anchor's
// screen. Without it the walk comes back empty and the audience screen is pushed over the caller.
TEST_F(RoomEntryTest, TheWalkPassesOverAnEndedShowsScreen) {
    struct Case {
        const char* what;
        bool liveShowAbove;  // a live anchor screen lies between the ended one and the caller
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases = {
        {"back to the live show above it", true, {"BasisVC", "AnchorSideScreen", "AnchorSideScreen"}},
        {"the room opens over the caller", false, {"BasisVC", "AnchorSideScreen", "SeeUserVC", "AudienceTerVC"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRow({});
        auto ended = pushed(std::make_shared<AnchorSideScreen>(true));
        std::shared_ptr<AnchorSideScreen> live;
        if (c.liveShowAbove) live = pushed(std::make_shared<AnchorSideScreen>());
        auto page = pushed(userPageOf("8000"));

        enter(kOpenRoom, page);
        // Lets the transitions started by the entry move on before appearance states are read.
        core::RunLoop::main().advance(1);

        EXPECT_EQ(stackNames(), c.stack);
        if (live) { EXPECT_EQ(navigation->topViewController(), live); }
        EXPECT_EQ(ended->appearanceState(), ui::AppearanceState::Disappeared) << "never shown again";
        EXPECT_EQ(quits, 0);
    }
}

// The walk comes before the pending check is tested, so the second call still pops the stack
// although it sends nothing. The first check began with only the list on the stack, so its own
// walk had found no room screen.
TEST_F(RoomEntryTest, AWalkThatFindsARoomScreenPopsEvenWhileACheckIsOut) {
    manager().joinLiveRoomWithAnchorUserId(kOpenRoom, list);
    auto room = pushed(audienceOf(kOpenRoom));
    auto ended = pushed(AudienceTerLiveFinishVC::create());
    ended->selectLiveAnchorWithUserId(kOtherOpenRoom);

    EXPECT_EQ(navigation->topViewController(), room);
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !manager().isPushing(); }));
    EXPECT_EQ(checksSent(), 1u);
}

struct SlideCase {
    const char* what;
    // Ids that end the call pair with an empty `answer`. An empty `reply` leaves the devserver's
    // rooms to respond.
    core::Json anchorId;
    std::optional<AppServerReply> reply;
    std::optional<std::pair<bool, bool>> answer;  // none: the completion never runs
    std::string tip;
};

// Off air and failure give the same (false, false); only the tip tells them apart.
TEST_F(RoomEntryTest, TheSwipeCheckAnswersOnAirAndPasswordAndOpensNothing) {
    const std::vector<SlideCase> cases = {
        {"empty id", "", std::nullopt, std::nullopt, ""},
        {"null id", nullptr, std::nullopt, std::nullopt, ""},
        {"password room", kPasswordRoom, std::nullopt, std::pair{true, true}, ""},
        {"off air", kOffAir, std::nullopt, std::pair{false, false}, ""},
        {"failure", kOpenRoom, AppServerReply::envelope(700, "主播不存在"), std::pair{false, false}, "主播不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startRow(c.reply);
        std::optional<std::pair<bool, bool>> answer;
        // A starting value that no expected result uses, so an empty text later proves the
        // completion ran and found no tip yet.
        std::string tipWhenAnswered = "none yet";
        // The completion writes to locals by reference, so rows that expect an answer have to wait
        // for it before the loop body ends.
        manager().slideChangeRoomWitAnchorUserId(c.anchorId, [&](bool istart, bool ispass) {
            answer = std::pair{istart, ispass};
            tipWhenAnswered = tipText();
        });
        EXPECT_FALSE(manager().isPushing());
        // Rows with a rejected id skip the wait, since their completion never runs and the
        // condition could not come true.
        if (c.answer) { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); })); }
        // Gives a completion that should not run the chance to show itself, and lets remaining
        // queued work finish before the final checks.
        core::RunLoop::main().drain();

        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(checksSent(), c.answer ? 1u : 0u);
        // The tip follows the answer, so the room screen has decided before it shows.
        if (c.answer) { EXPECT_EQ(tipWhenAnswered, ""); }
        EXPECT_EQ(tipText(), c.tip);
        EXPECT_EQ(stackNames(), (std::vector<std::string>{"BasisVC"}));
    }
}

// The swipe check neither reads nor raises the pending flag, so both requests go out. The wait
// covers both replies because their order doesn't matter here.
TEST_F(RoomEntryTest, ASwipeCheckIsSentWhileAnEntryCheckIsOut) {
    manager().joinLiveRoomWithAnchorUserId(kOpenRoom, list);
    bool answered = false;
    manager().slideChangeRoomWitAnchorUserId(kOtherOpenRoom, [&](bool, bool) { answered = true; });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answered && !manager().isPushing(); }));
    EXPECT_EQ(checksSent(), 2u);
}

}  // namespace vyx::join_live_room_manager_test
