/*
 * Drives the search page with taps, typing and drags against a test server, then compares the
 * fields the server received and what the page shows. A subclass of the page counts replies, and
 * the fixture's search() runs the main loop until that count grows, so checks come after the page
 * has handled its answer. The tests of the search page start with open(), which logs a user in and
 * builds the page and the navigation stack that the helpers use. The web results test builds its
 * own stack instead.
 */
#include "home/search/SearchVC.h"
#include "home/search/SearchWebVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/session/UserInfo.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::search_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using Fields = std::map<std::string, std::string>;

constexpr const char* kSearchService = "App.PublicClass.Searchall";

// Counts the replies its searches got, dropped ones included.
class CountedSearchVC : public SearchVC {
public:
    // Goes up just before the page's own callback, within the same call, so a wait that sees the
    // new count also sees the page's updated state.
    int replies = 0;

protected:
    void querySearch(const SearchModel& filters, std::function<void(std::optional<UserList>)> reply) override {
        // Holds the page weakly, so a pending request doesn't keep it alive. The page's own
        // callback runs either way and has to cope with a page that is gone.
        SearchVC::querySearch(filters, [weak = weakSelf<CountedSearchVC>(), reply = std::move(reply)](auto users) {
            if (auto self = weak.lock()) ++self->replies;
            reply(std::move(users));
        });
    }
};

// The request's own fields, without what the server client adds to every request.
Fields searchFields(const RecordedRequest& request) {
    // Matched by exact name. "service" is not among them, so it stays in the result and the
    // expected maps have to name it.
    static const std::set<std::string> added = {"request_number", "device", "version", "x", "token", "timestamp", "signature"};
    Fields fields;
    for (const auto& [name, value] : request.parameters) {
        if (!added.count(name)) fields[name] = value;
    }
    return fields;
}

// Public, so the table of cases can act through it.
class SearchTest : public vyx::testing::AppServerTest {
public:
    void SetUp() override {
        AppServerTest::SetUp();
        // Set before a page exists, so whatever the tests open finds the silent loader.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    void TearDown() override {
        // A test that stops early can leave a server handler blocked in gate.wait(). Opening the
        // gate first lets that handler return before the base class tears down.
        gate.open();
        AppServerTest::TearDown();
    }

    // The search page pushed over a first screen, for a user with that noble mark.
    void open(const std::string& guizhu) {
        // The login is stored before the page is made. Tests pass "2" for a user who may use the
        // noble filters and "0" for one who may not. Calling open() again replaces page and stack,
        // so the reply count restarts at 0.
        UserInfo::insertLoginInfo({{"userid", "1001"}, {"nickname", "小白"}, {"guizhu", guizhu}}, 1);
        page = std::make_shared<CountedSearchVC>();
        navigation = ui::NavigationController::create(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(page, false);
        core::RunLoop::main().drain();
    }
    void search() {
        // Read before the tap, so a reply that comes at once still counts as new. Comparing with
        // the earlier count lets a test search more than once.
        const int before = page->replies;
        ui::input::tap(page->preciseSearchBtn());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return page->replies > before; }));
    }
    Fields lastSearch() const {
        // With no search sent the result is empty, which can't equal an expected map, since those
        // hold at least service, page and pagesize.
        const auto sent = requestsFor(kSearchService);
        return sent.empty() ? Fields() : searchFields(sent.back());
    }
    // Drags a slider handle from its centre to the one of `value`.
    void dragHandle(const ui::Rect& handle, double value) {
        const auto& slider = page->yearSlider();
        // A handle's centre starts half a handle in and travels the slider's width less one
        // handle. With a 300 wide slider and a 20 wide handle, value 35 lands at 10 + 280 * 35 /
        // 100 = 108.
        const double travel = slider->bounds().width() - handle.width();
        const double to = handle.width() / 2 + travel * value / 100;
        ui::input::drag(slider, {handle.midX(), handle.midY()}, {to, handle.midY()}, 2);
    }
    ui::ViewControllerPtr top() const { return navigation->topViewController(); }
    std::shared_ptr<ui::Button> buttonTagged(const SearchFilterButtons::Group& group, int tag) const {
        for (const auto& button : group) {
            if (button->tag() == tag) return button;
        }
        return nullptr;
    }
    void chooseConstellationFromItsPage(int index) {
        ui::input::tap(page->moreXZBtn());
        // Time has to pass for the push to finish; before that top() may still be the search page.
        // The second advance does the same for the way back, which the tap starts by itself.
        core::RunLoop::main().advance(1);
        auto constellations = std::dynamic_pointer_cast<SearchMoreXZVC>(top());
        ASSERT_TRUE(constellations);
        ui::input::tap(constellations->allXZBtns().at(index));
        core::RunLoop::main().advance(1);
    }

    std::shared_ptr<CountedSearchVC> page;
    std::shared_ptr<ui::NavigationController> navigation;
    vyx::testing::ReplyGate gate;
};

TEST_F(SearchTest, ASearchSendsOnlyTheFiltersThatWereSet) {
    struct Case {
        const char* what;
        std::function<void(SearchTest&)> act;
        Fields expected;
    };
    const Fields base = {{"service", kSearchService}, {"page", "1"}, {"pagesize", "30"}};
    // insert() keeps keys that are already there, so a case's own value would win over a base
    // field of the same name.
    const auto with = [&](Fields more) {
        more.insert(base.begin(), base.end());
        return more;
    };
    const std::vector<Case> cases = {
        {"nothing touched", [](SearchTest&) {}, base},
        {"text typed then cleared",
         [](SearchTest& t) {
             // Two characters, so two deletions empty the field. The request then carries an empty
             // word, while an untouched field sends no word.
             ui::input::typeText(t.page->searchBar()->searchTF(), "小鹿");
             ui::input::deleteBackward(t.page->searchBar()->searchTF(), 2);
         },
         with({{"word", ""}})},
        {"sex and time tags",
         [](SearchTest& t) {
             ui::input::tap(t.buttonTagged(t.page->sexBtns(), 103));
             ui::input::tap(t.buttonTagged(t.page->playerTimeBtns(), 10003));
         },
         with({{"sex", "1"}, {"time_type", "3600"}})},
        {"unmapped sex and time tags",
         [](SearchTest& t) {
             // Tapping 102 and then 101 in one group has to end with sex 2, and time tag 10001 has
             // to send time_type 0 as a field instead of leaving it out.
             ui::input::tap(t.buttonTagged(t.page->sexBtns(), 102));
             ui::input::tap(t.buttonTagged(t.page->sexBtns(), 101));
             ui::input::tap(t.buttonTagged(t.page->playerTimeBtns(), 10001));
         },
         with({{"sex", "2"}, {"time_type", "0"}})},
        {"slider ends 18 and 35",
         [](SearchTest& t) {
             // The handle's rectangle is read right before its drag, so the drag starts where the
             // handle is now. The label is checked here because the request doesn't show it.
             t.dragHandle(t.page->yearSlider()->minimumHandleRect(), 18);
             t.dragHandle(t.page->yearSlider()->maximumHandleRect(), 35);
             EXPECT_EQ(t.page->yearIntervalLabel()->text(), "18-35");
         },
         with({{"age_type", "18-35"}})},
        {"constellation of its page", [](SearchTest& t) { t.chooseConstellationFromItsPage(5); },
         with({{"xingzuo", "5"}})},
        {"constellation of the panel", [](SearchTest& t) { ui::input::tap(t.buttonTagged(t.page->xzBtns(), 100002)); },
         with({{"xingzuo", "1"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh page for each case keeps one case's filters out of the next.
        open("2");
        c.act(*this);
        search();
        // Compares the whole map, so a filter sent without being set fails as much as a missing
        // one.
        EXPECT_EQ(lastSearch(), c.expected);
    }
}

TEST_F(SearchTest, AConstellationFromItsPageTitlesAndTagsTheFirstButtonAndComesBack) {
    open("2");
    chooseConstellationFromItsPage(5);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(page->firstXZBtn()->titleForState(ui::ControlState::Normal), "处女座");
    // Index 5 pairs with tag 100001 + 5 = 100006 and filter "5". The panel case above follows the
    // same rule: tag 100002 sends "1".
    EXPECT_EQ(page->firstXZBtn()->tag(), 100006);
    EXPECT_TRUE(SearchFilterButtons::isChosen(*page->firstXZBtn()));
    EXPECT_EQ(page->preciseSearKey().xingzuo, "5");
}

TEST_F(SearchTest, AUserWhoIsNoNobleGetsTheTipAndSetsNoNobleFilter) {
    open("0");
    ui::input::tap(page->firstXZBtn());
    EXPECT_EQ(tipText(), "您还不是贵族");
    EXPECT_FALSE(SearchFilterButtons::isChosen(*page->firstXZBtn()));
    ui::input::tap(page->moreXZBtn());
    core::RunLoop::main().drain();
    EXPECT_EQ(top(), page);
    // One tip for the first button and one for the more button; a higher count is accepted too.
    EXPECT_GE(shownHUDs(), 2);
    dragHandle(page->yearSlider()->minimumHandleRect(), 18);
    // The drag is taken back: both the slider's value and the label stay at the full range.
    EXPECT_EQ(page->yearSlider()->selectedMinimum(), 0);
    EXPECT_EQ(page->yearIntervalLabel()->text(), "0-100");
    // The refusals don't block searching itself; the request just goes out without the two noble
    // fields.
    search();
    EXPECT_EQ(lastSearch().count("xingzuo"), 0u);
    EXPECT_EQ(lastSearch().count("age_type"), 0u);
}

TEST_F(SearchTest, ResultsReplaceTheFiltersAndCancelGoesBackStepByStep) {
    open("2");
    ui::input::tap(buttonTagged(page->sexBtns(), 103));
    ui::input::typeText(page->searchBar()->searchTF(), "小");
    ui::input::pressReturn(page->searchBar()->searchTF());
    core::RunLoop::main().drain();
    // The return key starts no search. The loop was drained first, so work queued by the key press
    // has already run.
    EXPECT_TRUE(requestsFor(kSearchService).empty());

    search();
    EXPECT_FALSE(page->searchContentTable()->isHidden());
    EXPECT_EQ(page->searchContentTable()->numberOfRowsInSection(0), 12);
    EXPECT_FALSE(page->emptyDataSet()->isShowing());

    // The first cancel hides the results and keeps the chosen filters; the second, with no results
    // showing, leaves the page.
    ui::input::tap(page->searchBar()->cancelButton());
    EXPECT_TRUE(page->searchContentTable()->isHidden());
    EXPECT_TRUE(SearchFilterButtons::isChosen(*buttonTagged(page->sexBtns(), 103)));
    EXPECT_EQ(top(), page);
    ui::input::tap(page->searchBar()->cancelButton());
    core::RunLoop::main().advance(1);
    EXPECT_NE(top(), page);
}

TEST_F(SearchTest, ARowTapOpensThatUsersPage) {
    open("2");
    ui::input::typeText(page->searchBar()->searchTF(), "880003");
    search();
    // Layout creates the cells; before it, the row may have no cell to tap.
    page->view()->layoutIfNeeded();
    ui::input::tap(page->searchContentTable()->cellForRowAtIndexPath({0, 0}));
    core::RunLoop::main().drain();
    auto userPage = std::dynamic_pointer_cast<SeeUserVC>(top());
    ASSERT_TRUE(userPage);
    // The word typed was 880003, so the id 30003 must come from the found record and not from the
    // search field.
    EXPECT_EQ(userPage->uId(), "30003");
}

TEST_F(SearchTest, AFailedSearchShowsTheTipAndThePlaceholder) {
    open("2");
    search();
    // A filled list first, so that the empty one below proves the failed search cleared it.
    ASSERT_GT(page->searchContents().size(), 0u);
    answerWith(kSearchService, AppServerReply::envelope(500, "搜索失败"));
    // Goes back to the filters, where the search button can be tapped again.
    ui::input::tap(page->searchBar()->cancelButton());
    search();
    EXPECT_EQ(tipText(), "搜索失败");
    EXPECT_TRUE(page->searchContents().empty());
    EXPECT_FALSE(page->searchContentTable()->isHidden());
    ASSERT_TRUE(page->emptyDataSet()->isShowing());
    EXPECT_EQ(page->emptyDataSet()->titleLabel()->text(), "暂无数据");
    EXPECT_EQ(page->emptyDataSet()->imageView()->image()->name(), "empty1");
}

TEST_F(SearchTest, AReplyToASearchThatANewerOneReplacedIsDropped) {
    server_->setHandler(kSearchService, [this](const RecordedRequest& request) {
        // Blocks the first search alone. Each reply returns its own word as the userid, so the
        // list tells which reply the page took.
        if (request.parameter("word") == "first") gate.wait();
        return AppServerReply::envelope(200, "", {{"list", core::Json::array({{{"userid", *request.parameter("word")}}})}});
    });
    open("2");
    ui::input::typeText(page->searchBar()->searchTF(), "first");
    ui::input::tap(page->preciseSearchBtn());
    // Waits until the server has the first request, which fixes the order of the two searches.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kSearchService).size() == 1; }));
    // Emptied so that the second word doesn't join what is left of the first.
    page->searchBar()->searchTF()->setText("");
    ui::input::typeText(page->searchBar()->searchTF(), "second");
    // The loading indicator of the first search keeps fingers off the button meanwhile.
    page->preciseSearchBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return page->replies == 1; }));
    ASSERT_EQ(page->searchContents().size(), 1u);
    EXPECT_EQ(page->searchContents()[0]->userid, "second");
    gate.open();
    // The second count proves that the late reply did arrive; the list still shows "second"
    // because the page dropped it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return page->replies == 2; }));
    EXPECT_EQ(page->searchContents()[0]->userid, "second");
}

TEST_F(SearchTest, TheBackSwipeIsOffAndTheLeftItemGoneOnEveryAppearance) {
    open("2");
    EXPECT_TRUE(page->cancelPanGestureBackAction());
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItems().empty());
    EXPECT_EQ(page->navigationItem()->titleView(), page->searchBar());
    EXPECT_EQ(page->searchBar()->frame().size, (ui::Size{375 - 18, 44}));
    // Visiting another page and coming back makes the search page appear a second time.
    chooseConstellationFromItsPage(0);
    EXPECT_EQ(top(), page);
    EXPECT_TRUE(page->navigationItem()->leftBarButtonItems().empty());
}

TEST_F(SearchTest, AUserRowOfTheWebResultsOpensThatUsersPageAndAnEmptyOneNothing) {
    auto web = SearchWebVC::create();
    navigation = ui::NavigationController::create(web);
    mainWindow()->setRootViewController(navigation);
    // An empty object, a null and a plain string each have to leave the stack as it is.
    for (const auto& nothing : {core::Json::object(), core::Json(), core::Json("30001")}) {
        web->userCellClicked(nothing);
        EXPECT_EQ(top(), web);
    }
    web->userCellClicked({{"userid", "30001"}});
    core::RunLoop::main().advance(1);
    auto userPage = std::dynamic_pointer_cast<SeeUserVC>(top());
    ASSERT_TRUE(userPage);
    EXPECT_EQ(userPage->uId(), "30001");
}

}  // namespace vyx::search_vc_test
