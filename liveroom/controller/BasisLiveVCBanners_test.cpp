/*
 * Runs an audience room against a test server and checks what its banner replies do to the
 * carousel on screen. The fixture opens room 10086 and waits for that room's own two banners, so a
 * test starts from a settled carousel. A test then swaps the server's answer through reloadWith or
 * reload, asks the room again and reads the frame, timer, dots or opened page. The wait between
 * asking and checking matters, because the reply arrives later than the call. A reloaded list is
 * recognised by the id of its first banner, so that id has to differ from the one shown before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/helpers/HexString.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"

namespace vyx::basis_live_vc_banners_test_cpp {

using devserver::AppServerReply;

constexpr const char* kAnchor = "10086";
// The expected tops build on this value: a banner with y 0 starts at 0 + 83, right under the
// strip.
constexpr double kPointStripBottom = 83;  // 20 + 35 + 28 on a 375 × 667 phone

// Numbers are passed as text because bannerFrame reads them as text, which also lets a case send
// "left" or "1e999". The defaults make a banner that opens a page, so placement cases need not
// mention it.
core::Json banner(const std::string& id, const std::string& x, const std::string& y, const std::string& scale,
                  const std::string& ratio, const std::string& appOpen = "webview",
                  const std::string& url = "https://m.vyxlive.example/activity") {
    return {{"id", id}, {"app_open", appOpen}, {"url", url}, {"picSrcThum", "https://img.vyxlive.example/" + id + ".png"},
            {"x", x}, {"y", y}, {"img_w_scale", scale}, {"uimgh", ratio}};
}

// Code 200 makes the room take the list; the refused reply further down uses code 0 and leaves the
// room with no list at all.
AppServerReply bannersReply(const core::Json& list) {
    return AppServerReply::envelope(200, "", {{"list", list}});
}

class BannerTest : public testing::LiveRoomTest {
protected:
    void SetUp() override {
        LiveRoomTest::SetUp();
        room = AudienceTerVC::create();
        room->setUserId(kAnchor);
        // The anchor's id is set before the push, so the screen knows its room by the time it
        // opens. Waiting for the default banners keeps their reply from landing in the middle of a
        // test's own reload.
        push(room);
        // The default room's own two banners.
        ASSERT_TRUE(waitFor([&] { return room->bannerContents() && room->bannerContents()->size() == 2; }));
    }

    void TearDown() override {
        // The room is closed and released before the base fixture goes, since it still uses what
        // that fixture set up. It is null when setup stopped before making it.
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // Asks again with the server answering `reply`, and waits until `taken` holds.
    void reload(const AppServerReply& reply, const std::function<bool()>& taken) {
        // The answer is installed before the question is asked, or the room would get the default
        // banners again. A failed wait ends just this helper; the calling test still runs its
        // remaining expectations.
        answerWith("App.Seeding.Showbanner", reply);
        room->queryLiveRoomBanner();
        ASSERT_TRUE(waitFor(taken));
    }

    // Reloads with these banners and waits for the first of them.
    void reloadWith(const core::Json& banners) {
        const std::string first = banners.empty() ? "" : banners[0].value("id", "");
        // An empty list is waited for as a list that is present and empty, which is different from
        // the missing list a refusal leaves. The room stores the list and updates the carousel in
        // one callback, so the carousel is settled once the list is seen.
        reload(bannersReply(banners), [this, first] {
            const auto& shown = room->bannerContents();
            if (!shown) return false;
            return first.empty() ? shown->empty() : !shown->empty() && shown->front()->ids == first;
        });
    }

    const std::shared_ptr<kits::CyclingCarousel>& carousel() { return room->bannerScrollView(); }

    std::shared_ptr<AudienceTerVC> room;
};

TEST_F(BannerTest, TheFirstBannerPlacesTheCarouselOnTheScreen) {
    struct Case {
        std::string what;
        core::Json banner;
        ui::Rect frame;
    };
    // On a 375 wide screen scale 0.4 gives 150 and x 0.7 gives 262.5. An x of 1.2 gives 450, past
    // the edge, so it becomes 375 - 150 = 225, while 0.9 starts inside at 337.5 and may run over.
    // A y of 1 gives about 666.7 + 83, beyond 667, so the top becomes 667 - 75 = 592.
    const std::vector<Case> cases = {
        {"x 0.7", banner("first", "0.7", "0", "0.4", "1"), {262.5, kPointStripBottom, 150, 150}},
        {"x 0.9 reaches past the edge", banner("2", "0.9", "0", "0.4", "1"), {337.5, kPointStripBottom, 150, 150}},
        {"x 1.2 is pulled back", banner("3", "1.2", "0", "0.4", "1"), {225, kPointStripBottom, 150, 150}},
        {"no width share is a fifth", banner("4", "0", "0", "0", "2"), {0, kPointStripBottom, 75, 37.5}},
        {"no ratio is square", banner("5", "-1", "0.1", "0.4", "0"), {0, 375 * 16.0 / 9 * 0.1 + kPointStripBottom, 150, 150}},
        {"below the screen is pulled up", banner("6", "0.5", "1", "0.4", "2"), {187.5, 667 - 75, 150, 75}},
        {"not a number reads 0", banner("7", "left", "top", "0.4", "1"), {0, kPointStripBottom, 150, 150}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reloadWith(core::Json::array({c.banner}));
        EXPECT_EQ(carousel()->frame(), c.frame);
    }
}

TEST_F(BannerTest, ABannerWithNoFinitePlaceHidesTheCarousel) {
    struct Case {
        std::string what;
        core::Json banner;
    };
    // The ratio case has a finite width of 150, but 150 / 1e-307 is about 1.5e309, more than a
    // double holds, so the height alone rules the frame out.
    const std::vector<Case> cases = {
        {"an endless width share", banner("w", "0.7", "0", "1e999", "1")},
        {"an endless negative width share", banner("n", "0.7", "0", "-1e999", "1")},
        {"a ratio that overflows the height", banner("r", "0.7", "0", "0.4", "1e-307")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A good banner is shown first in each round, so the hidden state must come from the bad
        // reply and not from the round before. The good banner in second place shows that the room
        // does not fall back to it.
        reloadWith(core::Json::array({banner("shown", "0.7", "0", "0.4", "1")}));
        ASSERT_FALSE(carousel()->isHidden());
        reloadWith(core::Json::array({c.banner, banner("second", "0.7", "0", "0.4", "1")}));
        EXPECT_TRUE(carousel()->isHidden());
        // The old frame survives because showBanners returns before it sets a new one.
        const ui::Rect frame = carousel()->frame();
        EXPECT_TRUE(std::isfinite(frame.minX()) && std::isfinite(frame.minY()) && std::isfinite(frame.width()) &&
                    std::isfinite(frame.height()));
    }
}

TEST_F(BannerTest, OneBannerStandsStillWhileTwoTurnEveryFourSecondsWithCentredDots) {
    const auto& twoBanners = carousel();
    EXPECT_TRUE(twoBanners->autoScroll());
    EXPECT_EQ(twoBanners->autoScrollInterval(), 4);
    EXPECT_TRUE(twoBanners->isTimerRunning());
    EXPECT_FALSE(twoBanners->pageControl()->isHidden());
    EXPECT_EQ(twoBanners->pageControlAliment(), kits::CyclingCarousel::PageControlAliment::Center);
    EXPECT_EQ(twoBanners->placeholderImage(), nullptr);
    EXPECT_EQ(twoBanners->superview(), room->superView());
    EXPECT_EQ(twoBanners->imageURLStringsGroup(),
              (std::vector<std::string>{"https://img.vyxlive.example/banner/room1_thum.png",
                                        "https://img.vyxlive.example/banner/room2_thum.png"}));
    const auto& dots = twoBanners->pageControl();
    EXPECT_EQ(dots->currentPageIndicatorTintColor(), HexString::colorWithHexString("cccccc"));
    EXPECT_EQ(dots->pageIndicatorTintColor(), ui::Color::whiteColor());
    EXPECT_EQ(dots->currentPage(), 0);
    // 3.9 s stays short of the 4 s turn and another 0.2 s makes 4.1 s, just past it.
    core::RunLoop::main().advance(3.9);
    EXPECT_EQ(dots->currentPage(), 0);
    core::RunLoop::main().advance(0.2);
    EXPECT_EQ(dots->currentPage(), 1) << "the second banner after 4 s";

    reloadWith(core::Json::array({banner("solo", "0.7", "0", "0.4", "1")}));
    EXPECT_FALSE(carousel()->autoScroll());
    EXPECT_FALSE(carousel()->isTimerRunning());
    EXPECT_TRUE(carousel()->pageControl()->isHidden());
}

TEST_F(BannerTest, EachReplyWithBannersBringsTheCarouselToTheFront) {
    room->addGiftEffectView();
    // The effect view is put in front first, so the carousel has to move for the test to pass,
    // although it is already on the room's view.
    room->superView()->bringSubviewToFront(room->giftEffectView());
    reloadWith(core::Json::array({banner("front", "0.7", "0", "0.4", "1")}));
    EXPECT_EQ(room->superView()->subviews().back(), carousel());
}

TEST_F(BannerTest, OnlyAWebviewBannerWithAWebAddressOpensAPage) {
    reloadWith(core::Json::array({
        banner("web", "0.7", "0", "0.4", "1", "webview", "https://m.vyxlive.example/activity/1"),
        banner("2", "0.7", "0", "0.4", "1", "app_open", "https://m.vyxlive.example/activity/2"),
        banner("3", "0.7", "0", "0.4", "1", "webview", "javascript:alert(1)"),
    }));
    // Index 1 has the wrong app_open, index 2 is a script address and 7 lies beyond the three
    // banners. The second of waiting gives a wrongly opened page time to appear before the top
    // screen is checked.
    for (int index : {1, 2, 7}) room->didSelectItemAtIndex(*carousel(), index);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->topViewController(), room);
    ui::input::tap(carousel());
    core::RunLoop::main().advance(1);
    auto page = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->webURLString(), "https://m.vyxlive.example/activity/1");
}

TEST_F(BannerTest, AnEmptyOrRefusedReplyHidesTheBannersUntilAReplyBringsSomeAgain) {
    reloadWith(core::Json::array());
    EXPECT_TRUE(carousel()->isHidden());
    reloadWith(core::Json::array({banner("again", "0.7", "0", "0.4", "1")}));
    EXPECT_FALSE(carousel()->isHidden());
    // A refusal leaves no list, so this waits for the list to vanish rather than for a first id.
    // The server's message must also reach the viewer as a tip.
    reload(AppServerReply::envelope(0, "没有横幅"), [this] { return !room->bannerContents(); });
    EXPECT_TRUE(carousel()->isHidden());
    EXPECT_EQ(tipText(), "没有横幅");
}

TEST_F(BannerTest, ARoomWithoutANumberAsksForNoBanners) {
    auto bare = BasisLiveVC::create();
    // An anchor record is present, so queryLiveRoomBanner passes its own guard and the refusal has
    // to come from the query it calls. Draining the loop lets a request that was merely queued
    // show up in the count.
    bare->setAnchorInfoModel(LiveRoomAnchorModel::create());
    const size_t asked = requestsFor("App.Seeding.Showbanner").size();
    bare->queryLiveRoomBanner();
    core::RunLoop::main().drain();
    EXPECT_EQ(requestsFor("App.Seeding.Showbanner").size(), asked);
}

}  // namespace vyx::basis_live_vc_banners_test_cpp
