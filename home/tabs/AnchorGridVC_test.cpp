/*
 * Runs the lobby and latest tabs through shared checks of paging, placeholder, layout and room
 * entry against a test server. open() builds a tab and waits for page 1; steps such as pullDown()
 * and loadMore() raise `expected`, and settle() runs the main loop until the tab's reply count
 * reaches it. serve() installs the list's handler, and its two gates let a case hold page 1 and
 * the later pages separately to fix the order of replies. The handler has to be in place before
 * open(), which already sends a request.
 */
#include "home/tabs/AnchorGridVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "home/tabs/HomePage_LiveVC.h"
#include "home/tabs/HomePage_LobbyVC.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "testing/AppServerTest.h"
#include "testing/SilentImageLoader.h"
#include "testing/ReplyGate.h"

namespace vyx::anchor_grid_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using kits::RefreshState;

constexpr const char* kListService = "App.Live.Index";

// A tab that counts the replies its queries got, dropped ones included, so a test knows
// when the network has said everything it was asked.
template <class Tab>
class Counted : public Tab {
public:
    // Raised before the reply is passed on, in the same call, so a wait on it ends with the tab
    // already updated.
    int replies = 0;

protected:
    void queryPage(int page, std::function<void(AnchorGridVC::Page)> reply) override {
        // Tab is a template parameter, so weakSelf needs both `this->` and `template` for the
        // compiler to look it up in the base and read the angle brackets as arguments.
        Tab::queryPage(page, [weak = this->template weakSelf<Counted>(), reply = std::move(reply)](
                                 const AnchorGridVC::Page& answer) {
            if (auto self = weak.lock()) ++self->replies;
            reply(answer);
        });
    }
};

// Hides the tab's concrete type, so one test body can run over both tabs through AnchorGridVC.
struct TabKind {
    const char* name;
    std::function<std::shared_ptr<AnchorGridVC>()> make;
    std::function<int(AnchorGridVC&)> replies;
    std::size_t pageSize;
    std::size_t total;  // the devserver's list: one full page and a short one
    // The userid expected right after the first full page; left empty by tests that don't check
    // it.
    std::string firstOfPage2;
};

template <class Tab>
TabKind kind(const char* name, std::size_t pageSize, std::size_t total, std::string firstOfPage2) {
    return {name, [] { return std::make_shared<Counted<Tab>>(); },
            [](AnchorGridVC& tab) { return dynamic_cast<Counted<Tab>&>(tab).replies; }, pageSize, total,
            std::move(firstOfPage2)};
}

class AnchorGridTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
    }
    void TearDown() override {
        // Handlers may still be waiting on either gate when a case stops early, so both open
        // before the base class tears down.
        gate.open();
        refreshGate.open();
        AppServerTest::TearDown();
    }

public:  // the cases' steps drive the fixture

    // A fresh tab of the kind at the root of a navigation stack, its view loaded.
    void open(const TabKind& kind) {
        // Keeps a pointer, so the kind has to outlive the use of the tab. The tests' vectors and
        // locals do.
        tabKind = &kind;
        // The server's record spans the tabs of one test; this mark lets pagesAsked() skip what
        // earlier tabs sent.
        requestsBefore = requestsFor(kListService).size();
        tab = kind.make();
        navigation = ui::NavigationController::create(tab);
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
        // A new tab's count starts at 0 and loading its view asks once, so the first settle()
        // waits for one reply.
        expected = 1;
        settle();
    }

    // Waits for every reply the tab asked for so far.
    void settle() { ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tabKind->replies(*tab) >= expected; })); }

    void pullDown() {
        ++expected;
        kits::RefreshHeader::of(*tab->collectionView())->simulatePull();
    }
    void loadMore() {
        // Counts on a load being started. A step that starts none has to take this back, or
        // settle() waits for a reply that won't come.
        ++expected;
        kits::RefreshFooter::of(*tab->collectionView())->simulateScrollToEnd();
    }
    RefreshState footerState() const { return kits::RefreshFooter::of(*tab->collectionView())->state(); }

    // Pages after the first fail. With `holdLoads`, from now on page 1 waits for
    // `refreshGate` and later pages for `gate`.
    void serve(bool failLaterPages, bool holdLoads) {
        // The gates close before the new handler is installed, so no request can pass it unheld.
        if (holdLoads) {
            gate.close();
            refreshGate.close();
        }
        server_->setHandler(kListService, [this, failLaterPages, holdLoads](const RecordedRequest& request) {
            // A request without a page also counts as later, since an empty optional differs from
            // "1".
            const bool later = request.parameter("page") != "1";
            // Waits before answering, so the request is already recorded while its reply is held,
            // and pagesAsked() can show it.
            if (holdLoads) (later ? gate : refreshGate).wait();
            if (later && failLaterPages) return AppServerReply::envelope(500, "加载失败");
            return devserver::PagedLists::liveIndex(request, VYX_DEVSERVER_FIXTURES);
        });
    }

    // The pages asked since the tab opened.
    std::vector<std::string> pagesAsked() const {
        std::vector<std::string> pages;
        const auto requests = requestsFor(kListService);
        // "?" keeps a request that has no page visible in the comparison.
        for (auto at = requestsBefore; at < requests.size(); ++at) pages.push_back(requests[at].parameter("page").value_or("?"));
        return pages;
    }

    const TabKind* tabKind = nullptr;
    std::shared_ptr<AnchorGridVC> tab;
    std::shared_ptr<ui::NavigationController> navigation;
    int expected = 0;
    std::size_t requestsBefore = 0;
    vyx::testing::ReplyGate gate;
    vyx::testing::ReplyGate refreshGate;
};

struct PagingCase {
    const char* what;
    // Runs after open(), so page 1 is already loaded and counted.
    std::function<void(AnchorGridTest&)> act;
    // Sizes are in pages of the tab's kind: -1 stands for the whole list (full plus short page).
    int pages;
    RefreshState footer;
    std::vector<std::string> asked;
};

TEST_F(AnchorGridTest, PagesFollowPullDownAndLoadMoreAndOnlyTheNewestLoadCounts) {
    const std::vector<TabKind> kinds = {kind<HomePage_LobbyVC>("lobby", 36, 40, "22036"),
                                        kind<HomePage_LiveVC>("latest", 26, 30, "21026")};
    const std::vector<PagingCase> cases = {
        {"a full first page keeps load-more", [](AnchorGridTest&) {}, 1, RefreshState::Idle, {"1"}},
        {"the short last page appends and stops load-more",
         [](AnchorGridTest& t) {
             // The second page holds 4 entries in both tabs (40 - 36 and 30 - 26), fewer than a
             // page, so the footer ends in its no-more-data state.
             t.loadMore();
             t.settle();
         },
         -1, RefreshState::NoMoreData, {"1", "2"}},
        {"a pull-down replaces the list with page 1",
         [](AnchorGridTest& t) {
             t.loadMore();
             t.settle();
             t.pullDown();
             t.settle();
         },
         1, RefreshState::Idle, {"1", "2", "1"}},
        {"a failed load-more keeps the list and stops load-more",
         [](AnchorGridTest& t) {
             // Installed after open(), so page 1 has succeeded and the load-more is the request
             // that fails.
             t.serve(true, false);
             t.loadMore();
             t.settle();
         },
         1, RefreshState::NoMoreData, {"1", "2"}},
        {"a pull-down while page 2 is held ends with page 1 alone when page 2 answers last",
         [](AnchorGridTest& t) {
             t.serve(false, true);
             t.loadMore();
             // The pull-down waits until the server has page 2, which fixes the order of requests
             // checked at the end.
             ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return t.pagesAsked().size() == 2u; }));
             t.pullDown();
             EXPECT_EQ(t.footerState(), RefreshState::Idle) << "the pull-down ends the load-more at once";
             ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return t.pagesAsked().size() == 3u; }));
             t.loadMore();  // while page 1 loads: starts nothing
             // loadMore() counted a reply for a load that was not started. The count goes 1 for
             // opening, 2, 3, 4 and back to 3.
             --t.expected;
             t.refreshGate.open();
             // Waits for 2 replies, the opening one and the refreshed page 1, while page 2 is
             // still held. The gate then lets page 2 answer last, as the third.
             ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return t.tabKind->replies(*t.tab) == t.expected - 1; }));
             t.gate.open();
             t.settle();
         },
         1, RefreshState::Idle, {"1", "2", "1"}},
    };
    for (const auto& kind : kinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.what);
            // Puts back a plain handler, since the case before may have left one that fails or
            // holds pages.
            serve(false, false);
            open(kind);
            c.act(*this);
            // For the lobby, -1 gives the whole list of 40 and 1 gives 36.
            const std::size_t count = c.pages < 0 ? kind.total : kind.pageSize * c.pages;
            ASSERT_EQ(tab->contents().size(), count);
            EXPECT_EQ(tab->contents().front()->userid, "10086");
            if (count > kind.pageSize) {
                // The entry at index 36 of the lobby, or 26 of the latest tab, has to be page 2's
                // first, so the pages join without a gap or an overlap.
                EXPECT_EQ(tab->contents()[kind.pageSize]->userid, kind.firstOfPage2);
            }
            EXPECT_EQ(tab->collectionView()->numberOfItemsInSection(0), static_cast<int>(count));
            EXPECT_EQ(footerState(), c.footer);
            EXPECT_FALSE(kits::RefreshHeader::of(*tab->collectionView())->isRefreshing());
            EXPECT_FALSE(tab->emptyDataSet()->isShowing());
            EXPECT_EQ(pagesAsked(), c.asked);
        }
    }
}

TEST_F(AnchorGridTest, AFloodedReplyShowsOnePageAndALoadMoreOneMore) {
    // Far more entries than a page: the tab has to keep one page size of them and treat the page
    // as full, so load-more stays on.
    constexpr std::size_t kFlood = 20000;
    const std::vector<TabKind> kinds = {kind<HomePage_LobbyVC>("lobby", 36, 40, ""),
                                        kind<HomePage_LiveVC>("latest", 26, 30, "")};
    const auto userid = [](std::size_t at) { return std::to_string(devserver::PagedLists::kFloodedFirstUserId + at); };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        server_->setHandler(kListService, [](const RecordedRequest& request) {
            return devserver::PagedLists::floodedLiveIndex(request, kFlood);
        });
        open(kind);
        ASSERT_EQ(tab->contents().size(), kind.pageSize);
        EXPECT_EQ(tab->contents().back()->userid, userid(kind.pageSize - 1));
        EXPECT_EQ(footerState(), RefreshState::Idle);
        loadMore();
        settle();
        ASSERT_EQ(tab->contents().size(), 2 * kind.pageSize);
        // Ids on page 2 follow the whole first reply, not the part that was kept, so its first one
        // is the start id plus 20000.
        EXPECT_EQ(tab->contents()[kind.pageSize]->userid, userid(kFlood));
        EXPECT_EQ(tab->collectionView()->numberOfItemsInSection(0), static_cast<int>(2 * kind.pageSize));
        EXPECT_EQ(footerState(), RefreshState::Idle);
    }
}

TEST_F(AnchorGridTest, ARefusedFirstPageShowsThePlaceholderWhoseTapLoadsPageOneAgain) {
    const std::vector<TabKind> kinds = {kind<HomePage_LobbyVC>("lobby", 36, 40, ""),
                                        kind<HomePage_LiveVC>("latest", 26, 30, "")};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        answerWith(kListService, AppServerReply::envelope(500, "列表维护中"));
        open(kind);
        EXPECT_TRUE(tab->contents().empty());
        EXPECT_EQ(footerState(), RefreshState::NoMoreData);
        EXPECT_EQ(tipText(), "列表维护中");
        const auto& placeholder = tab->emptyDataSet();
        ASSERT_TRUE(placeholder->isShowing());
        EXPECT_EQ(placeholder->imageView()->image()->name(), "empty1");
        EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");

        serve(false, false);
        // The tap bypasses the helpers that count, so the reply it leads to is added by hand.
        ++expected;
        ui::input::tap(placeholder->imageView());
        settle();
        EXPECT_EQ(tab->contents().size(), kind.pageSize);
        // The refused load left page() at 1, so the tap asks for that page again.
        EXPECT_EQ(requestsFor(kListService).back().parameter("page"), "1");
        EXPECT_FALSE(placeholder->isShowing());
    }
}

TEST_F(AnchorGridTest, ThePlaceholderSitsAboveTheCentreByHalfTheBarAndTheSafeArea) {
    struct Case {
        double width, height, scale, offset;
    };
    for (const auto& c : std::vector<Case>{{375, 667, 2, -32}, {375, 812, 3, -61}}) {
        // The screen is set before the tab is made, because the offset depends on its size. The
        // offset is asked of the tab directly, with no view shown.
        useScreen(c.width, c.height, c.scale);
        auto lobby = HomePage_LobbyVC::create();
        EXPECT_EQ(lobby->verticalOffsetForEmptyDataSet(*lobby->collectionView()), c.offset);
    }
}

TEST_F(AnchorGridTest, GridsLayTheirTilesOutByTheScreenWidth) {
    useScreen(375, 667, 2);
    auto lobby = HomePage_LobbyVC::create();
    auto latest = HomePage_LiveVC::create();
    // Three lobby tiles, two gaps of 7 and two edges of 10 make 374.5 of the 375 points. Two
    // latest tiles, one gap and the edges make exactly 375.
    EXPECT_EQ(lobby->lobbyCollectionView()->collectionViewLayout()->itemSize(), (ui::Size{113.5, 153.5}));
    EXPECT_EQ(latest->hotCollectionView()->collectionViewLayout()->itemSize(), (ui::Size{174, 174}));
    EXPECT_EQ(lobby->lobbyCollectionView()->collectionViewLayout()->sectionInset(), (ui::EdgeInsets{10, 10, 7, 10}));
    useScreen(375, 812, 3);
    EXPECT_EQ(HomePage_LiveVC::create()->hotCollectionView()->contentInset(), (ui::EdgeInsets{0, 0, 34, 0}));
}

TEST_F(AnchorGridTest, ATappedTileEntersThatAnchorsRoomFromTheTab) {
    const std::vector<TabKind> kinds = {kind<HomePage_LobbyVC>("lobby", 36, 40, ""),
                                        kind<HomePage_LiveVC>("latest", 26, 30, "")};
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // The manager is shared by the whole process, so the entry made for the previous kind has
        // to be cleared.
        JoinLiveRoomManager::sharedJionLiveRoom().resetForTesting();
        serve(false, false);
        open(kind);
        tab->view()->layoutIfNeeded();
        auto tile = tab->collectionView()->cellForItemAtIndexPath({0, 0});
        ASSERT_TRUE(tile);
        ui::input::tap(tile);
        // Entering goes through the server, so the checks wait until the manager has finished
        // pushing.
        ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
        const auto checks = requestsFor("App.Seeding.Intobefor");
        ASSERT_FALSE(checks.empty());
        EXPECT_EQ(checks.back().parameter("touserid"), tab->contents()[0]->userid);
        EXPECT_EQ(navigation->viewControllers().back()->className(), "AudienceTerVC");
    }
}

// A finger on the lobby's grid, as a person drags it: no test-only shortcut of the kit.
TEST_F(AnchorGridTest, DragsOnTheLobbyRefreshAndPageAsAFingerWould) {
    const TabKind lobby = kind<HomePage_LobbyVC>("lobby", 36, 40, "22036");
    auto dragBy = [this](double dy) {
        const auto& grid = tab->collectionView();
        tab->view()->layoutIfNeeded();
        // Points are in content coordinates; adding the offset keeps the finger in the middle of
        // the visible part after scrolling. A positive dy pulls down, a negative one scrolls on.
        ui::Point centre{grid->bounds().width() / 2, grid->contentOffset().y + grid->bounds().height() / 2};
        ui::input::drag(grid, centre, {centre.x, centre.y + dy}, 10);
    };
    serve(false, false);
    open(lobby);

    dragBy(kits::RefreshHeader::kHeight / 2);
    dragBy(-100);
    core::RunLoop::main().drain();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1"})) << "drags short of the header and of the end";

    // The drag up left the grid scrolled, and the pull has to start at the top to reach the
    // header.
    tab->collectionView()->setContentOffset({0, 0});
    dragBy(kits::RefreshHeader::kHeight + 60);
    const auto header = kits::RefreshHeader::of(*tab->collectionView());
    EXPECT_TRUE(header->isRefreshing());
    ++expected;
    settle();
    EXPECT_FALSE(header->isRefreshing()) << "the reply ends the pull";
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1"}));

    // Well past the end: on a 375 wide screen, 36 lobby tiles make 12 rows, about 1920 points with
    // their gaps.
    dragBy(-3000);
    ++expected;
    settle();
    EXPECT_EQ(pagesAsked(), (std::vector<std::string>{"1", "1", "2"}));
    ASSERT_EQ(tab->contents().size(), 40u);
    EXPECT_EQ(tab->contents()[36]->userid, lobby.firstOfPage2);
    EXPECT_EQ(footerState(), RefreshState::NoMoreData);
}

TEST_F(AnchorGridTest, AnOfflineFirstOpenLeavesLoadMoreOff) {
    const std::vector<TabKind> kinds = {kind<HomePage_LobbyVC>("lobby", 36, 40, ""),
                                        kind<HomePage_LiveVC>("latest", 26, 30, "")};
    // Set before open(), which loads page 1. The query still answers when offline, so open()'s
    // wait for one reply ends.
    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        open(kind);
        EXPECT_TRUE(tab->contents().empty());
        EXPECT_EQ(footerState(), RefreshState::NoMoreData);
        tab->view()->layoutIfNeeded();
        ui::input::drag(tab->collectionView(), {187, 300}, {187, 100}, 10);
        core::RunLoop::main().drain();
        EXPECT_EQ(pagesAsked(), std::vector<std::string>{}) << "offline, nothing reaches the server";
        // A load-more would have raised the page to 2 before asking, so 1 shows that the drag
        // started none.
        EXPECT_EQ(tab->page(), 1);
    }
}

}  // namespace vyx::anchor_grid_vc_test
