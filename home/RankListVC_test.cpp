/*
 * Runs the single ranking screen and the all-rankings screen against the test server and checks
 * what they request, which reply ends up on screen and how the bars behave. open sets a screen up,
 * pushes it and waits for its first loads; settle waits until a given number of replies has come
 * in. The Counted subclass supplies that number by wrapping each query's callback, so a test can
 * also wait for a reply that the screen then discards.
 */
#include "home/RankListVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/ALLRankVC.h"
#include "home/rank/RankTableCell.h"
#include "platform/core/Registry.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"

namespace vyx::rank_list_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// Counts the replies its loads got, dropped ones included.
template <class Screen>
class Counted : public Screen {
public:
    // Runs over the screen's whole life, opening loads included, so tests wait for a growing total
    // and not for a number of new replies.
    int replies = 0;

protected:
    void queryRankList(RankListModel::Complate complate) override {
        // The reply is counted and passed on in the same callback, so once settle sees the count
        // the screen has already shown or dropped the list. The weak pointer keeps a pending query
        // from holding the screen alive. The template keyword is needed because weakSelf comes
        // from a base that depends on Screen.
        Screen::queryRankList([weak = this->template weakSelf<Counted>(), complate = std::move(complate)](auto list) {
            if (auto self = weak.lock()) ++self->replies;
            complate(std::move(list));
        });
    }
};

// list("u", 2) yields u1 and u2, each used as both id and nickname, so a label's text tells which
// entry it shows.
core::Json list(const std::string& prefix, int count) {
    auto entries = core::Json::array();
    for (int index = 1; index <= count; ++index) {
        entries.push_back({{"userid", prefix + std::to_string(index)}, {"nickname", prefix + std::to_string(index)}});
    }
    return entries;
}

class RankScreensTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        navigation = ui::NavigationController::create(ui::ViewController::create());
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
    }
    void TearDown() override {
        // Releases a handler that may still be waiting, for instance after a failed assertion,
        // before the base class tears down.
        gate.open();
        AppServerTest::TearDown();
    }

    // Sets the screen up and pushes it; its loads of opening are answered.
    template <class Screen>
    std::shared_ptr<Counted<Screen>> open(bool isLookAnchor, int loads) {
        auto screen = std::make_shared<Counted<Screen>>();
        // The first load starts here, before the push; the view's own load follows once the screen
        // is pushed. That makes 2 for RankListVC, while ALLRankVC is opened with 5.
        screen->setIsLookAnchor(isLookAnchor);
        navigation->pushViewController(screen, false);
        core::RunLoop::main().drain();
        settle(*screen, loads);
        return screen;
    }
    template <class Screen>
    void settle(const Counted<Screen>& screen, int replies) {
        // A failed ASSERT leaves this function alone; the calling test carries on with its next
        // line.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return screen.replies >= replies; }));
    }
    // Keeps the recorded order, so back() is the latest ranking request of either service.
    std::vector<RecordedRequest> rankRequests() const {
        std::vector<RecordedRequest> found;
        for (auto& request : server_->requests()) {
            if (request.service == kAnchorRankService || request.service == kSpenderRankService) found.push_back(request);
        }
        return found;
    }
    std::vector<std::string> podiumNames(RankListVC& screen) {
        std::vector<std::string> names;
        // Places count from 1, and a place without an entry gives an empty string.
        for (int place = 1; place <= 3; ++place) names.push_back(screen.tableHeaderView()->rankEntryViews(place).nameLabel->text());
        return names;
    }

    std::shared_ptr<ui::NavigationController> navigation;
    vyx::testing::ReplyGate gate;
};

// The steps build on each other on one screen, so their order matters. The screen is opened with
// false, for the spenders, yet must come up on the anchors' day list.
TEST_F(RankScreensTest, TheAllRankingsScreenLoadsWhatEachTapSelects) {
    auto screen = open<ALLRankVC>(false, 5);
    const auto& kinds = screen->screenView()->slideView()->items();
    const auto& periods = screen->screenView()->periodButtons();
    struct Step {
        const char* what;
        std::shared_ptr<ui::Button> tapped;  // none: the opening
        // New requests caused by the step: 2 for changing the kind, 0 for tapping the selected
        // kind, and 1 for tapping a period, even the selected one. Going back to 人气榜 also returns
        // the period to 日榜.
        std::size_t sent;
        const char* service;
        // The same value differs by service: "2" is the anchors' day list but the spenders' week
        // list.
        const char* type;
        int rows;
        bool isAnchor;
        const char* selectedPeriod;
    };
    const std::vector<Step> steps = {
        {"opened", nullptr, 5, kAnchorRankService, "2", 27, true, "日榜"},
        {"土豪榜", kinds[1], 2, kSpenderRankService, "1", 2, false, "日榜"},
        {"土豪榜 again", kinds[1], 0, kSpenderRankService, "1", 2, false, "日榜"},
        {"周榜", periods[1], 1, kSpenderRankService, "2", 27, false, "周榜"},
        {"周榜 again", periods[1], 1, kSpenderRankService, "2", 27, false, "周榜"},
        {"人气榜", kinds[0], 2, kAnchorRankService, "2", 27, true, "日榜"},
        {"月榜", periods[2], 1, kAnchorRankService, "4", 0, true, "月榜"},
    };
    std::size_t sent = 0;
    int replies = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.tapped) ui::input::tap(step.tapped);
        replies += static_cast<int>(step.sent);
        // A step that sends nothing adds nothing to the total, so this returns at once and the
        // request count below has to be unchanged.
        settle(*screen, replies);
        const auto requests = rankRequests();
        ASSERT_EQ(requests.size(), sent + step.sent);
        sent = requests.size();
        const auto& last = requests.back();
        EXPECT_EQ(last.service, step.service);
        EXPECT_EQ(last.parameter("type"), step.type);
        EXPECT_EQ(last.parameter("pagesize"), "30");
        EXPECT_EQ(last.parameter("page"), std::nullopt);
        EXPECT_EQ(screen->rankListTable()->numberOfRowsInSection(0), step.rows);
        EXPECT_EQ(screen->tableHeaderView()->isAnchor(), step.isAnchor);
        EXPECT_EQ(screen->tableHeaderView()->rankImageV(1)->image()->name(), step.isAnchor ? "rank_icon_red1" : "rank_icon_blue1");
        EXPECT_EQ(screen->screenView()->befromBtn()->titleForState(ui::ControlState::Normal), step.selectedPeriod);
        EXPECT_TRUE(screen->screenView()->befromBtn()->isSelected());
    }
}

TEST_F(RankScreensTest, ADayListAnsweringAfterTheWeekListDoesNotReplaceIt) {
    auto screen = open<ALLRankVC>(true, 5);
    // Set after open, so the opening loads are not held up. From here a day request waits at the
    // gate while a week request is answered straight away.
    server_->setHandler(kAnchorRankService, [this](const RecordedRequest& request) {
        const bool day = request.parameter("type") == "2";
        if (day) gate.wait();
        return AppServerReply::envelope(200, "", {{"list", list(day ? "d" : "w", 4)}});
    });
    const auto& periods = screen->screenView()->periodButtons();
    ui::input::tap(periods[0]);
    // Five opening requests and the one from this tap make 6. Waiting for it puts the day request
    // at the server before the week is chosen.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kAnchorRankService).size() == 6; }));
    ui::input::tap(periods[1]);
    // The sixth reply is the week list, as the day list is still held. Opening the gate lets the
    // day list in as the seventh, and the podium must go on showing w1 to w3.
    settle(*screen, 6);
    EXPECT_EQ(podiumNames(*screen), (std::vector<std::string>{"w1", "w2", "w3"}));
    gate.open();
    settle(*screen, 7);
    EXPECT_EQ(podiumNames(*screen), (std::vector<std::string>{"w1", "w2", "w3"}));
    EXPECT_EQ(screen->rankContent().back()->userid, "w4");
    EXPECT_TRUE(periods[1]->isSelected());
}

TEST_F(RankScreensTest, ThePodiumTakesTheFirstThreeAndRowsNumberTheRestFromFour) {
    auto screen = open<RankListVC>(false, 2);
    struct Case {
        const char* what;
        AppServerReply reply;
        std::vector<std::string> podium;
        std::vector<std::string> rows;  // the entries shown by the rows, in order
    };
    // All cases reload the same screen in turn. The list of two follows the list of five on
    // purpose: u3 has to vanish from place 3, and the failure at the end has to clear the whole
    // podium.
    const std::vector<Case> cases = {
        {"five", AppServerReply::envelope(200, "", {{"list", list("u", 5)}}), {"u1", "u2", "u3"}, {"u4", "u5"}},
        {"two after five leave place 3 empty", AppServerReply::envelope(200, "", {{"list", list("u", 2)}}),
         {"u1", "u2", ""}, {}},
        {"three", AppServerReply::envelope(200, "", {{"list", list("u", 3)}}), {"u1", "u2", "u3"}, {}},
        {"four", AppServerReply::envelope(200, "", {{"list", list("u", 4)}}), {"u1", "u2", "u3"}, {"u4"}},
        {"a failure", AppServerReply::envelope(500, "繁忙"), {"", "", ""}, {}},
    };
    int replies = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The answer must be in place first, because setting the ranking loads at once.
        answerWith(kSpenderRankService, c.reply);
        screen->setIsLookAnchor(false);
        // Checked before the run loop turns again, so the reply can't have been handled yet.
        EXPECT_TRUE(screen->tableHeaderView()->setView()->isHidden()) << "hidden while the list loads";
        settle(*screen, ++replies);
        EXPECT_FALSE(screen->tableHeaderView()->setView()->isHidden());
        EXPECT_EQ(podiumNames(*screen), c.podium);
        const auto& table = screen->rankListTable();
        ASSERT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.rows.size()));
        for (std::size_t row = 0; row < c.rows.size(); ++row) {
            auto cell = std::dynamic_pointer_cast<RankTableCell>(table->cellForRowAtIndexPath({0, static_cast<int>(row)}));
            ASSERT_TRUE(cell);
            // Row 0 follows the three podium places and reads 4.
            EXPECT_EQ(cell->rankNoLabel()->text(), std::to_string(row + 4));
            EXPECT_EQ(cell->rw(), 0);
            EXPECT_TRUE(cell->rankTipicImageV()->isHidden());
            EXPECT_EQ(cell->nameLabel()->text(), c.rows[row]);
            EXPECT_EQ(cell->tipicLabel()->text(), "0 贡献值");
        }
    }
}

TEST_F(RankScreensTest, TheSingleScreenShowsTheRankingItWasSetUpForAndNeverLoadsWithout) {
    struct Case {
        bool isLookAnchor;
        const char* service;
        const char* type;
        const char* tab;
        const char* block;
    };
    for (const auto& c : std::vector<Case>{{false, kSpenderRankService, "1", "富豪榜", "rank_icon_blue1"},
                                           {true, kAnchorRankService, "2", "人气榜", "rank_icon_red1"}}) {
        // The server's record keeps growing across both rounds, so each round counts from its own
        // start.
        const auto before = rankRequests().size();
        auto screen = open<RankListVC>(c.isLookAnchor, 2);
        const auto requests = rankRequests();
        ASSERT_EQ(requests.size(), before + 2) << "set up, then the view's load";
        EXPECT_EQ(requests.back().service, c.service);
        EXPECT_EQ(requests.back().parameter("type"), c.type);
        EXPECT_EQ(screen->screenView()->slideView()->items().front()->titleForState(ui::ControlState::Normal), c.tab);
        EXPECT_EQ(screen->tableHeaderView()->rankImageV(1)->image()->name(), c.block);
        EXPECT_EQ(screen->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    }

    const auto before = rankRequests().size();
    // Never given a ranking, this screen has an empty service and type, and the load started by
    // its view returns before sending anything.
    auto unset = RankListVC::create();
    navigation->pushViewController(unset, false);
    core::RunLoop::main().drain();
    EXPECT_EQ(rankRequests().size(), before);
    EXPECT_EQ(unset->rankListTable()->numberOfRowsInSection(0), 0);
}

TEST_F(RankScreensTest, TheBarHidesOverRankingScreensAndComesBackElsewhere) {
    auto screen = open<RankListVC>(true, 2);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->delegate(), screen);

    // The plain controller is not of the ranking screen's class, so the delegate brings the bar
    // back; popping to the ranking hides it again.
    navigation->pushViewController(ui::ViewController::create(), false);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->popViewControllerAnimated(false);
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    ui::input::tap(screen->screenView()->goBackBtn());
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

TEST_F(RankScreensTest, ADragReleasedAwayFromTheTopPaintsTheBar) {
    auto screen = open<ALLRankVC>(true, 5);
    const auto& table = screen->rankListTable();
    ui::Point target{0, 120};
    // Called through the table's delegate, as a real drag would be. A resting offset of 120 paints
    // the bar with a pattern, and 0 makes it clear again.
    table->delegate()->scrollViewWillEndDragging(*table, {0, 1}, target);
    EXPECT_TRUE(screen->screenView()->backgroundColor().patternImage);
    target = {0, 0};
    table->delegate()->scrollViewWillEndDragging(*table, {0, -1}, target);
    EXPECT_TRUE(screen->screenView()->backgroundColor().isClear());
}

TEST_F(RankScreensTest, OnANotchedPhoneOnlyTheSingleScreenEndsItsListAboveTheBottom) {
    useScreen(375, 812, 3);
    auto single = open<RankListVC>(true, 2);
    // The table's frame comes from constraints and is not final until layout has run. On this 812
    // point screen the single list ends at 778, while the all-rankings list keeps 812 and gets 34
    // as content inset.
    single->view()->layoutIfNeeded();
    EXPECT_EQ(single->rankListTable()->frame().size.height, single->view()->bounds().size.height - 34);
    EXPECT_EQ(single->rankListTable()->contentInset().bottom, 0);
    EXPECT_EQ(single->screenView()->frame().size.height, 88);

    auto all = open<ALLRankVC>(true, 5);
    all->view()->layoutIfNeeded();
    EXPECT_EQ(all->rankListTable()->frame().size.height, all->view()->bounds().size.height);
    EXPECT_EQ(all->rankListTable()->contentInset().bottom, 34);
    EXPECT_EQ(all->screenView()->frame().size.height, 132);
    EXPECT_EQ(all->tableHeaderView()->frame().size.height, 440);
}

TEST_F(RankScreensTest, MadeByNameItTakesTheAnchorRankingThroughANamedAction) {
    auto& registry = core::Registry::shared();
    auto ranking = registry.createAs<RankListVC>("RankListVC");
    ASSERT_TRUE(ranking);
    EXPECT_TRUE(registry.perform(*ranking, "setIsLookAnchor", true));
    EXPECT_TRUE(ranking->isLookAnchor());
    EXPECT_EQ(ranking->rankRequestURL(), kAnchorRankService);
    // The argument becomes a JSON string, not a boolean, so the action ignores it and the earlier
    // true stays.
    registry.perform(*ranking, "setIsLookAnchor", "0");
    EXPECT_TRUE(ranking->isLookAnchor());
}

}  // namespace vyx::rank_list_vc_test
