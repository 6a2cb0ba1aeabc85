/*
 * Drives the hot tab as a user would: a counted tab in a navigation controller, its requests
 * answered by a local test server, its header, grid and footer read back after layout. The fixture
 * keeps a running total of the replies the tab should have had; opening, pulling and loading more
 * set or raise it, and settle() runs the main loop until the tab has counted as many. Dropped
 * replies count too, so a test that holds requests waits for a total short by the number held. The
 * gate holds chosen replies inside the server's handlers, which fixes the order of arrival.
 */
#include "home/tabs/HomePage_HotVC.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "devserver/Pictures.h"
#include "foundation/assets/AppAssets.h"
#include "foundation/web/BasisWebVC.h"
#include "home/cells/OnlineAnchorItem.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Input.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenPicture.h"
#include "testing/AppServerTest.h"
#include "testing/CountedHotVC.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"

namespace vyx::home_page_hot_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using kits::RefreshState;

constexpr const char* kHotService = "App.Live.Index";
constexpr const char* kBannerService = "App.Live.Banner";
constexpr const char* kTopService = "App.Live.Recommend";

using CountedHotVC = vyx::testing::CountedHotVC;

// User ids run on from firstUserId, so an anchor's place in the list can be read from its id:
// anchors(5) gives 40000 to 40004, and the fourth anchor is 40003.
core::Json anchors(int count, int firstUserId = 40000) {
    core::Json list = core::Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"userid", std::to_string(firstUserId + i)}, {"nickname", "主播" + std::to_string(i + 1)},
                        {"viewernum", "12"}, {"is_start", "1"}});
    }
    return list;
}

// The devserver's own reply for a service.
AppServerReply fixture(const std::string& service) {
    // The whole file becomes the body byte for byte; the empty braces stand for the end iterator.
    // A file that can't be opened gives an empty body, not an error here.
    std::ifstream in(std::filesystem::path(VYX_DEVSERVER_FIXTURES) / (service + ".json"), std::ios::binary);
    AppServerReply reply;
    reply.body.assign(std::istreambuf_iterator<char>(in), {});
    return reply;
}

AppServerReply bannerFixture() { return fixture("App.Live.Banner"); }

// The helpers use `tab`, so it has to exist before they are called. A handler meant for the first
// load must be set before open(), which already sends the three requests.
class HotTabTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        // The layout numbers and touch points in the tests belong to this 375 x 667 pt screen.
        useScreen(375, 667, 2);
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        // Room entry is one shared object, so state left by an earlier test would otherwise carry
        // over.
        JoinLiveRoomManager::sharedJionLiveRoom().resetForTesting();
    }
    void TearDown() override {
        // A test that fails early can leave a handler waiting at the gate; it has to be let go
        // before the server is taken down.
        gate.open();
        AppServerTest::TearDown();
    }

    void open() {
        tab = std::make_shared<CountedHotVC>();
        navigation = ui::NavigationController::create(tab);
        mainWindow()->setRootViewController(navigation);
        core::RunLoop::main().drain();
        // A new tab counts its replies from zero, hence a fixed 3 and not an increment. That also
        // lets one test call open() several times, as the anchor-count test does.
        expected = 3;
        settle();
    }
    // The ASSERT leaves only this function: if the replies don't come, the test body still goes
    // on. Layout comes last because the tests read sizes, the header and cells from the laid-out
    // grid.
    void settle() {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies >= expected; }));
        tab->view()->layoutIfNeeded();
    }
    void pullDown() {
        // One reply each for the hot page, the banners and the top anchors.
        expected += 3;
        kits::RefreshHeader::of(*tab->hotCollectionView())->simulatePull();
    }
    void loadMore() {
        // Counts on the footer really sending a request. With load-more off, or a hot page still
        // loading, no reply would come and settle() would fail.
        ++expected;
        kits::RefreshFooter::of(*tab->hotCollectionView())->simulateScrollToEnd();
    }
    RefreshState footerState() const { return kits::RefreshFooter::of(*tab->hotCollectionView())->state(); }
    int gridItems() const { return tab->hotCollectionView()->numberOfItemsInSection(0); }
    // Null while the grid has no header laid out. Tests ask again after a new reply, as a reload
    // may hand out another view.
    std::shared_ptr<HomePageHotBannerReusableView> shownHeader() {
        return std::dynamic_pointer_cast<HomePageHotBannerReusableView>(
            tab->hotCollectionView()->supplementaryViewForElementKind(ui::kCollectionElementKindSectionHeader, {0, 0}));
    }
    // The first grid cell, scrolled into view under the header.
    ui::CollectionViewCellPtr firstGridCell() {
        // The layout has to follow the scroll, so that the cell for the new position exists when
        // it is asked for.
        const auto& grid = tab->hotCollectionView();
        grid->scrollToItem({0, 0}, ui::CollectionViewScrollPosition::Top, false);
        grid->layoutIfNeeded();
        return grid->cellForItemAtIndexPath({0, 0});
    }
    // The services asked since the server started, in order.
    std::vector<std::string> asked() const {
        // Other services, such as the room check, are left out. A hot request carries its page, so
        // the second page reads "App.Live.Index#2"; a request without a page shows "?".
        std::vector<std::string> services;
        for (const auto& request : server_->requests()) {
            if (request.service == kHotService || request.service == kBannerService || request.service == kTopService) {
                services.push_back(request.service + (request.service == kHotService
                                                          ? "#" + request.parameter("page").value_or("?")
                                                          : ""));
            }
        }
        return services;
    }
    void serveHot(std::function<AppServerReply(const RecordedRequest&)> handler) {
        server_->setHandler(kHotService, std::move(handler));
    }

    std::shared_ptr<CountedHotVC> tab;
    std::shared_ptr<ui::NavigationController> navigation;
    // The total the current tab should have counted since it was made, not since the last
    // settle().
    int expected = 0;
    vyx::testing::ReplyGate gate;
};

// The three requests leave together, so the server may see them in any order.
const std::vector<std::string> kAllThree = {"App.Live.Banner", "App.Live.Index#1", "App.Live.Recommend"};

std::vector<std::string> sorted(std::vector<std::string> services) {
    std::sort(services.begin(), services.end());
    return services;
}

// Page 1 brings 26 anchors, three of them featured, so the grid has 23. Two full pages make 52;
// the third adds 8, and a page shorter than 26 turns load-more off until the pull-down starts
// over.
TEST_F(HotTabTest, PagesOfTwentySixKeepLoadMoreAndAPullDownAsksAllThreeAgain) {
    open();
    EXPECT_EQ(sorted(asked()), kAllThree);
    EXPECT_EQ(tab->anchorContents().size(), 26u);
    EXPECT_EQ(gridItems(), 23);
    EXPECT_EQ(footerState(), RefreshState::Idle);
    loadMore();
    settle();
    EXPECT_EQ(asked().size(), 4u);
    EXPECT_EQ(asked().back(), "App.Live.Index#2");
    EXPECT_EQ(footerState(), RefreshState::Idle);
    loadMore();
    settle();
    EXPECT_EQ(tab->anchorContents().size(), 60u);
    EXPECT_EQ(footerState(), RefreshState::NoMoreData);
    pullDown();
    settle();
    const auto services = asked();
    // The list holds all eight requests by now (3 + 1 + 1 + 3); only the last three belong to the
    // pull-down.
    EXPECT_EQ(sorted(std::vector<std::string>(services.end() - 3, services.end())), kAllThree);
    EXPECT_EQ(tab->anchorContents().size(), 26u);
    EXPECT_EQ(footerState(), RefreshState::Idle);
}

TEST_F(HotTabTest, ALoadMoreReplyArrivingAfterAPullDownChangesNothing) {
    serveHot([this](const RecordedRequest& request) {
        // Only page 2 is held, so the pull-down's page 1 can overtake it.
        if (request.parameter("page") == "2") gate.wait();
        return devserver::PagedLists::liveIndex(request, VYX_DEVSERVER_FIXTURES);
    });
    open();
    loadMore();
    // The fourth request is page 2. Waiting for it at the server makes sure the pull-down meets a
    // load-more that is truly under way.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return asked().size() == 4; }));
    pullDown();
    // The pull-down ends the load-more's footer at once.
    EXPECT_NE(footerState(), RefreshState::Refreshing);
    // Opening gives 3 replies, the load-more 1 and the pull-down 3, so 7 are expected; with page 2
    // held, 6 can arrive.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies >= expected - 1; }));
    gate.open();
    settle();
    // Had the late page 2 been merged, the list would be longer and end with one of its anchors.
    EXPECT_EQ(tab->anchorContents().size(), 26u);
    EXPECT_EQ(tab->anchorContents().back()->userid, "20025");
    EXPECT_EQ(tab->page(), 1);
}

TEST_F(HotTabTest, AFloodedReplyShowsOnePageAndALoadMoreOneMore) {
    constexpr std::size_t kFlood = 20000;
    // Each reply carries 20000 anchors whatever the page size; the tab is to keep the first 26 of
    // each.
    serveHot([](const RecordedRequest& request) { return devserver::PagedLists::floodedLiveIndex(request, kFlood); });
    open();
    ASSERT_EQ(tab->anchorContents().size(), 26u);
    EXPECT_EQ(gridItems(), 23);
    EXPECT_EQ(tab->anchorContents().back()->userid, std::to_string(devserver::PagedLists::kFloodedFirstUserId + 25));
    EXPECT_EQ(footerState(), RefreshState::Idle);
    loadMore();
    settle();
    ASSERT_EQ(tab->anchorContents().size(), 52u);
    // Entry 26 is the first of page 2's reply, whose ids start 20000 after page 1's. The anchors
    // cut from page 1 don't come back.
    EXPECT_EQ(tab->anchorContents()[26]->userid, std::to_string(devserver::PagedLists::kFloodedFirstUserId + kFlood));
    EXPECT_EQ(gridItems(), 49);
    EXPECT_EQ(footerState(), RefreshState::Idle);
}

TEST_F(HotTabTest, TheFirstThreeAnchorsAreFeaturedAndTheGridStartsAtTheFourth) {
    struct Case {
        int count;
        int featured;
        int grid;
    };
    // With 5 anchors three are featured and 5 - 3 = 2 reach the grid; with three or fewer the grid
    // count stops at 0 and doesn't go negative. Every count is below a full page of 26, so
    // load-more is off in each case.
    const std::vector<Case> cases = {{0, 0, 0}, {1, 1, 0}, {3, 3, 0}, {5, 3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        serveHot([c](const RecordedRequest&) { return AppServerReply::envelope(200, "", {{"list", anchors(c.count)}}); });
        open();
        auto header = shownHeader();
        ASSERT_TRUE(header);
        EXPECT_EQ(header->recommendCollectionView()->numberOfItemsInSection(0), c.featured);
        EXPECT_EQ(gridItems(), c.grid);
        EXPECT_EQ(footerState(), RefreshState::NoMoreData);
        if (c.grid == 0) continue;
        ui::input::tap(firstGridCell());
        ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
        // Earlier requests stay recorded, so back() is the check of the tap just made. Grid item 0
        // is list entry 3, which is user 40003.
        const auto checks = requestsFor("App.Seeding.Intobefor");
        ASSERT_FALSE(checks.empty());
        EXPECT_EQ(checks.back().parameter("touserid"), "40003");
    }
}

TEST_F(HotTabTest, TheHeaderSlotFollowsABannerReplyThatCameLast) {
    server_->setHandler(kBannerService, [this](const RecordedRequest&) {
        gate.wait();
        return bannerFixture();
    });
    // The steps of open() are written out because it waits for three replies, and here the banner
    // reply is held, leaving two.
    tab = std::make_shared<CountedHotVC>();
    navigation = ui::NavigationController::create(tab);
    mainWindow()->setRootViewController(navigation);
    expected = 2;
    settle();
    // 437 pt is the header without banners and ticker. The carousel's 130.43 and the ticker's 32
    // bring it to 599.43, with the ticker in the last 32.
    EXPECT_DOUBLE_EQ(shownHeader()->frame().size.height, 437);
    gate.open();
    expected = 3;
    settle();
    auto header = shownHeader();
    EXPECT_NEAR(header->frame().size.height, 599.43, 0.01);
    EXPECT_NEAR(header->broadcastView()->frame().origin.y, 599.43 - 32, 0.01);
    // The grid must move down with the header: a layout kept from the 437 pt header would leave
    // the first row underneath the taller one.
    auto firstCell = firstGridCell();
    ASSERT_TRUE(firstCell);
    EXPECT_GE(firstCell->frame().origin.y, header->frame().size.height);
}

TEST_F(HotTabTest, BannersAndTickerCollapseWhenEmptyAndComeBackOnALaterPull) {
    bool empty = true;
    server_->setHandler(kBannerService, [&empty](const RecordedRequest&) {
        // An empty banner list and a null ticker list must both collapse their part of the header.
        if (empty) return AppServerReply::envelope(200, "", {{"list", core::Json::array()}, {"gglist", nullptr}});
        return bannerFixture();
    });
    open();
    auto header = shownHeader();
    EXPECT_EQ(header->pageFlowView()->frame().size.height, 0);
    EXPECT_EQ(header->broadcastView()->frame().size.height, 0);
    EXPECT_DOUBLE_EQ(header->frame().size.height, 437);
    empty = false;
    pullDown();
    settle();
    header = shownHeader();
    EXPECT_NEAR(header->pageFlowView()->frame().size.height, 130.43, 0.01);
    EXPECT_EQ(header->broadcastView()->frame().size.height, 32);
    EXPECT_EQ(header->pageFlowView()->numberOfPages(), 3);
    EXPECT_EQ(header->broadcastView()->titleGroup().front(), "恭喜小鹿1登上人气榜第一");
}

TEST_F(HotTabTest, OnlyWebAddressesOfBannersAndTickerLinesOpenTheWebScreen) {
    struct Case {
        const char* what;
        bool banner;
        const char* app_open;
        const char* address;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"webview banner with an https address", true, "webview", "https://m.vyxlive.example/act/1", true},
        {"banner of another kind", true, "none", "https://m.vyxlive.example/act/2", false},
        {"webview banner without an address", true, "webview", "", false},
        {"webview banner with a script address", true, "webview", "javascript:alert(1)", false},
        {"ticker line with an address", false, "", "http://m.vyxlive.example/notice/11", true},
        {"ticker line without one", false, "", "", false},
        {"ticker line with an app's scheme", false, "", "vyxlive://pay", false},
    };
    open();
    auto header = shownHeader();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops a web screen opened by the case before; otherwise back() would still find it in a
        // case that opens nothing.
        navigation->setViewControllers({tab}, false);
        auto record = std::make_shared<HomePage_Hot_BannerModel>();
        // A banner has its address in url, a ticker line in short_add; the last argument of the
        // call below says which of the two was tapped.
        record->app_open = c.app_open;
        (c.banner ? record->url : record->short_add) = c.address;
        tab->hotLiveBannerView(*header, 0, record, c.banner);
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->viewControllers().back());
        EXPECT_EQ(web != nullptr, c.opens);
    }
}

TEST_F(HotTabTest, ATopTileTapEntersItsAnchorsRoom) {
    open();
    auto header = shownHeader();
    ASSERT_EQ(header->topAnchorContents().size(), 3u);
    // The right-hand tile stands for top anchor 2, the last of the three.
    header->rightMaxView()->pushAnchorDetailClicked();
    ASSERT_TRUE(core::RunLoop::main().runUntil([] { return !JoinLiveRoomManager::sharedJionLiveRoom().isPushing(); }));
    EXPECT_EQ(requestsFor("App.Seeding.Intobefor").back().parameter("touserid"), header->topAnchorContents()[2]->userid);
}

TEST_F(HotTabTest, BannerAndTopAnchorRepliesOfAnEarlierPullThatArriveLastChangeNothing) {
    open();
    // The first pull's banner and top-anchor requests are held, then refused.
    int bannerCalls = 0, topCalls = 0;
    // The first call of a service waits at the gate and is then refused; later calls get the
    // normal reply at once. A refusal that was taken would clear the contents, so the three
    // entries checked at the end show that the late replies were dropped.
    auto heldOnce = [this](int& calls, std::string service) {
        return [this, &calls, service](const RecordedRequest&) {
            if (calls++ > 0) return fixture(service);
            gate.wait();
            return AppServerReply::envelope(500, "旧的回复");
        };
    };
    server_->setHandler(kBannerService, heldOnce(bannerCalls, kBannerService));
    server_->setHandler(kTopService, heldOnce(topCalls, kTopService));
    pullDown();
    // Two of this pull's three replies are held: 6 are expected, 4 can arrive. After the second
    // pull it is 9 and 7.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies >= expected - 2; }));
    pullDown();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return tab->replies >= expected - 2; }));
    gate.open();
    settle();
    ASSERT_TRUE(tab->bannerContents());
    EXPECT_EQ(tab->bannerContents()->size(), 3u);
    ASSERT_TRUE(tab->recommendContents());
    EXPECT_EQ(tab->recommendContents()->size(), 3u);
    EXPECT_EQ(shownHeader()->topAnchorContents().size(), 3u);
}

TEST_F(HotTabTest, ARefusedFirstPageEmptiesTheFeaturedRowAndTheGridWithLoadMoreOff) {
    open();
    ASSERT_EQ(gridItems(), 23);
    // A refused page 1 counts as an empty one: the 26 anchors already shown go, and the footer
    // offers nothing more.
    serveHot([](const RecordedRequest&) { return AppServerReply::envelope(500, "热门维护中"); });
    pullDown();
    settle();
    EXPECT_TRUE(tab->anchorContents().empty());
    EXPECT_EQ(shownHeader()->recommendCollectionView()->numberOfItemsInSection(0), 0);
    EXPECT_EQ(gridItems(), 0);
    EXPECT_EQ(footerState(), RefreshState::NoMoreData);
}

TEST_F(HotTabTest, AnOfflineFirstOpenLeavesLoadMoreOff) {
    // Offline, the three loads still end with a reply each, so open() settles, yet no request
    // reaches the server.
    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
    open();
    EXPECT_EQ(footerState(), RefreshState::NoMoreData);
    // An upward drag would reach the end of the empty list at once; with load-more off it must
    // neither send a request nor move the page on.
    ui::input::drag(tab->hotCollectionView(), {187, 400}, {187, 100}, 10);
    core::RunLoop::main().drain();
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(tab->page(), 1);
}

// The colour of a picture's pixel at a point of the screen (points).
devserver::Pictures::Rgb pixelAt(const ui::Image& picture, ui::Point point) {
    // At scale 2 the point (10, 20) is pixel (20, 40); in a picture 750 pixels wide its bytes
    // start at (40 * 750 + 20) * 4 = 120080. The point has to lie inside the picture.
    const int x = int(point.x * picture.scale()), y = int(point.y * picture.scale());
    const auto* pixel = &picture.pixels()[(std::size_t(y) * std::size_t(picture.pixelWidth()) + std::size_t(x)) * 4];
    return {pixel[0], pixel[1], pixel[2]};
}

devserver::Pictures::Rgb servedColour(const std::string& url) {
    // The server picks a picture's colour from the path after "pictures/", so the address must
    // contain that part; the test checks it before each use.
    return devserver::Pictures::colorFor(url.substr(url.find("pictures/") + std::string("pictures/").size()));
}

TEST_F(HotTabTest, APictureOfTheTabShowsTheServedPicturesAndTheIconsAsStandIns) {
    AppAssets::registerNamedImages();
    server_->setServePictures(true);
    // Takes out the silent loader from SetUp before the tab opens, because this test needs the
    // served pictures to load.
    ui::RemoteImageLoader::setShared(nullptr);
    open();
    auto window = mainWindow();
    auto header = shownHeader();
    ASSERT_TRUE(header);
    // The colour the picture shows at a point of a view, once it has come.
    auto shows = [&](const std::shared_ptr<ui::View>& view, ui::Point point, devserver::Pictures::Rgb expected) {
        // Pictures can arrive after the replies settle() waits for, so the screen is laid out,
        // drawn and compared again until the colour fits to within 2 per channel.
        return core::RunLoop::main().runUntil([&] {
            window->layoutIfNeeded();
            auto seen = pixelAt(*ui::drawScreen(), view->convertPointTo(point, window.get()));
            return std::abs(seen.red - expected.red) <= 2 && std::abs(seen.green - expected.green) <= 2 &&
                   std::abs(seen.blue - expected.blue) <= 2;
        });
    };

    const auto& banners = header->pageFlowView();
    const std::string bannerURL = tab->bannerContents()->front()->picSrc;
    ASSERT_NE(bannerURL.find("/pictures/banner/"), std::string::npos) << bannerURL;
    EXPECT_TRUE(shows(banners, {banners->bounds().midX(), banners->bounds().height() * 0.3}, servedColour(bannerURL)));

    const auto& icon = header->broadcastView()->broadcastImageV();
    EXPECT_EQ(icon->image()->size(), (ui::Size{16, 16}));
    // 0.25 pt is half a pixel at scale 2, close enough to the left edge to meet the outline. Equal
    // red and green below tell grey from a tint.
    auto edge = pixelAt(*ui::drawScreen(), icon->convertPointTo({0.25, icon->bounds().midY()}, window.get()));
    EXPECT_NEAR(edge.red, 153, 30) << "the stand-in's grey outline";
    EXPECT_EQ(edge.red, edge.green);

    auto cell = std::dynamic_pointer_cast<OnlineAnchorItem>(firstGridCell());
    ASSERT_TRUE(cell);
    const auto& cover = cell->liveRoomCoverImageV();
    // The first grid cell shows list entry 3, the one after the featured three.
    const std::string coverURL = tab->anchorContents()[3]->showcover;
    ASSERT_NE(coverURL.find("/pictures/cover/"), std::string::npos) << coverURL;
    EXPECT_TRUE(shows(cover, {cover->bounds().width() * 0.3, cover->bounds().height() * 0.3}, servedColour(coverURL)));
}

}  // namespace vyx::home_page_hot_vc_test
