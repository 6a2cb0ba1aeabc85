/*
 * Drives a real header through its setters, simulated taps and a run loop moved forward by hand,
 * then checks frames, labels and what the delegate was told. The fixture fixes the screen at 375
 * wide, on which the expected heights depend. Most tests call show first to put the header in a
 * window; those that look just at tiles rely on the accessors to build the views. Delegate calls
 * are recorded as short strings, so one comparison covers kind, index, record and order.
 */
#include "home/views/HomePageHotBannerReusableView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/cells/BroadcastItem.h"
#include "home/cells/HomePageRecommendAnchorItem.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Window.h"
#include "testing/SilentImageLoader.h"
#include "testing/TestEnvironment.h"

namespace vyx::home_page_hot_banner_reusable_view_test {

using Banners = HomePageHotBannerReusableView::Banners;
using Anchors = HomePageHotBannerReusableView::Anchors;

// The name also gives the user id, and onAir sets is_start, the flag the viewer count labels
// follow.
std::shared_ptr<HomePage_HotModel> anchor(const std::string& name, bool onAir, const std::string& viewers = "12") {
    auto record = std::make_shared<HomePage_HotModel>();
    record->userid = "u-" + name;
    record->nickname = name;
    record->viewernum = viewers;
    record->is_start = onAir;
    return record;
}

// Serves for banners and ticker lines alike, as both use one record type. For example, lines(2,
// "line") gives the titles "line0" and "line1".
Banners lines(int count, const std::string& stem) {
    Banners list;
    for (int i = 0; i < count; ++i) {
        auto line = std::make_shared<HomePage_Hot_BannerModel>();
        line->title = stem + std::to_string(i);
        list.push_back(line);
    }
    return list;
}

// What the header told its delegate.
struct Taps : HomePageHotBannerReusableViewDelegate {
    // In the order the taps arrived, so the tests can compare the whole sequence.
    std::vector<std::string> seen;
    void hotLiveBannerView(HomePageHotBannerReusableView&, int index,
                           const std::shared_ptr<HomePage_Hot_BannerModel>& object, bool banner) override {
        // Reads the title without a null check, so tests that tap a banner or line must use lists
        // without null records.
        seen.push_back(std::string(banner ? "banner " : "line ") + std::to_string(index) + " " + object->title);
    }
    void hotLiveBannerView(HomePageHotBannerReusableView&, const std::shared_ptr<HomePage_HotModel>& anchor) override {
        seen.push_back("anchor " + (anchor ? anchor->nickname : "(none)"));
    }
};

class HotHeaderTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // Set before a header exists, since its heights come from the screen's width and not from
        // its own.
        useScreen(375, 667, 2);
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        header = std::make_shared<HomePageHotBannerReusableView>();
        header->setDelegate(taps);
    }
    // The header in a window at its own height, as the grid would show it.
    void show(const Banners& banners, const Banners& broadcasts) {
        // The height comes from the same lists that are handed in below, so the frame and the
        // stacked views can be compared.
        header->setFrame({0, 0, 375, HomePageHotBannerReusableView::calcCellHeight(banners, broadcasts)});
        header->setBanners(banners);
        header->setBroadcasts(broadcasts);
        window = ui::Window::create({0, 0, 375, 667});
        window->addSubview(header);
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
    }
    // Gives the text of the line on show, or an empty string when there is no current cell or it
    // is not a BroadcastItem.
    std::string tickerLine() {
        auto cell = std::dynamic_pointer_cast<BroadcastItem>(header->broadcastView()->broadcastCycleView()->currentCell());
        return cell ? cell->label()->text() : "";
    }

    // Held by the fixture because the header keeps just a weak reference; without this owner no
    // tap would be recorded.
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
    std::shared_ptr<HomePageHotBannerReusableView> header;
    std::shared_ptr<ui::Window> window;
};

// One header goes through all the cases in turn, so parts that were open must also collapse and
// open again.
TEST_F(HotHeaderTest, HeightFollowsWhetherBannersAndTickerLinesArePresent) {
    struct Case {
        int banners;
        int lines;
        double height;
    };
    // At 375 wide the fixed parts come to 437: 12 around the carousel, 234 of tiles and gap, and
    // 191 of title and row. Banners add 375 * 120 / 345 = 130.4348 and ticker lines add 32, so 437
    // + 130.4348 + 32 = 599.4348.
    const std::vector<Case> cases = {{2, 2, 599.4348}, {0, 0, 437}, {1, 0, 567.4348}, {0, 1, 469}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.banners) + " banners, " + std::to_string(c.lines) + " lines");
        EXPECT_NEAR(HomePageHotBannerReusableView::calcCellHeight(lines(c.banners, "b"), lines(c.lines, "l")), c.height,
                    0.001);
        show(lines(c.banners, "b"), lines(c.lines, "l"));
        const auto& ticker = header->broadcastView()->frame();
        // The stacked views end exactly at the height the grid gives the header.
        EXPECT_NEAR(ticker.origin.y + ticker.size.height, c.height, 0.001);
        EXPECT_EQ(ticker.size.height, c.lines ? 32 : 0);
    }
}

// Fills the tiles once and then hands in lists of two and four. The stored list has to follow each
// call while the tiles still show a, b and c.
TEST_F(HotHeaderTest, TilesAreFilledOnlyFromExactlyThreeTopAnchors) {
    header->setTopAnchorContents({anchor("a", true), anchor("b", false), anchor("c", false)});
    const std::vector<int> ignored = {2, 4};
    for (int count : ignored) {
        Anchors other;
        for (int i = 0; i < count; ++i) other.push_back(anchor("x" + std::to_string(i), true));
        header->setTopAnchorContents(other);
        EXPECT_EQ(header->topAnchorContents().size(), static_cast<std::size_t>(count));
    }
    EXPECT_EQ(header->leftTopView()->nameLabel()->text(), "a");
    EXPECT_EQ(header->leftButtomView()->nameLabel()->text(), "b");
    EXPECT_EQ(header->rightMaxView()->nameLabel()->text(), "c");
}

TEST_F(HotHeaderTest, OnAirDecidesWhetherATileShowsItsViewerCount) {
    struct Case {
        const char* what;
        bool isMaxView;
        bool onAir;
        bool countShown;
    };
    const std::vector<Case> cases = {
        {"small tile on air", false, true, true},
        {"small tile off air", false, false, false},
        {"large tile on air", true, true, true},
        {"large tile off air", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tile = HomePageRecommendAnchorView::create();
        tile->setIsMaxView(c.isMaxView);
        EXPECT_EQ(tile->bView()->superview(), tile);
        // Before any anchor is set, the size alone decides: the large tile shows its count label
        // and the small one hides it.
        EXPECT_EQ(tile->watchNumLabel()->isHidden(), !c.isMaxView);
        tile->setHotModel(anchor("a", c.onAir, "1.2万"));
        EXPECT_EQ(tile->watchNumLabel()->isHidden(), !c.countShown);
        // The text is filled in even when the label is hidden, and it is shown as given, without
        // being parsed as a number.
        EXPECT_EQ(tile->watchNumLabel()->text(), "1.2万");
        EXPECT_EQ(tile->nameLabel()->font().size, c.isMaxView ? 14 : 12);
        // A null anchor clears the stored model but leaves the labels as they were, so the name is
        // still "a".
        tile->setHotModel(nullptr);
        EXPECT_EQ(tile->hotModel(), nullptr);
        EXPECT_EQ(tile->nameLabel()->text(), "a");
    }
}

TEST_F(HotHeaderTest, FeaturedRowShowsAtMostThreeAnchorsWithTheirRawViewerCount) {
    show({}, {});
    // Pairs of anchors given and cells expected. Going down to 0 on the same header shows that an
    // earlier list leaves no cells behind.
    const std::vector<std::pair<int, int>> counts = {{5, 3}, {2, 2}, {0, 0}};
    for (const auto& [given, shown] : counts) {
        Anchors list;
        for (int i = 0; i < given; ++i) list.push_back(anchor("f" + std::to_string(i), i != 1, "1,234"));
        header->setRecommends(list);
        EXPECT_EQ(header->recommendCollectionView()->numberOfItemsInSection(0), shown);
    }
    header->setRecommends({anchor("on", true, "1,234"), anchor("off", false)});
    // Lays the row out after the reload, so that the cells exist when they are looked up by index
    // path.
    header->recommendCollectionView()->layoutIfNeeded();
    auto onAir = std::dynamic_pointer_cast<HomePageRecommendAnchorItem>(
        header->recommendCollectionView()->cellForItemAtIndexPath({0, 0}));
    auto offAir = std::dynamic_pointer_cast<HomePageRecommendAnchorItem>(
        header->recommendCollectionView()->cellForItemAtIndexPath(ui::IndexPath::forItem(1, 0)));
    ASSERT_TRUE(onAir && offAir);
    // The cell adds its suffix to the count as it came, comma included.
    EXPECT_EQ(onAir->tipicLabel()->text(), "1,234人观看");
    EXPECT_FALSE(onAir->tipicLabel()->isHidden());
    EXPECT_TRUE(offAir->tipicLabel()->isHidden());
    ui::input::tap(offAir);
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"anchor off"}));
}

// The banner and the ticker line are both at index 0, so the test depends on the kind flag and the
// record to tell them apart.
TEST_F(HotHeaderTest, BannerAndTickerTapsReportTheirIndexRecordAndKind) {
    show(lines(3, "banner"), lines(2, "line"));
    // The pages have to be laid out before visiblePages can give one to tap.
    header->pageFlowView()->layoutIfNeeded();
    ui::input::tap(header->pageFlowView()->visiblePages().at(0));
    ui::input::tap(header->broadcastView()->broadcastCycleView());
    header->leftTopView()->pushAnchorDetailClicked();  // no anchor yet: reported as it is
    EXPECT_EQ(taps->seen, (std::vector<std::string>{"banner 0 banner0", "line 0 line0", "anchor (none)"}));
}

// With two lines the ticker goes line0, line1 after 3 s, and back to line0 after 6 s.
TEST_F(HotHeaderTest, TickerMovesEveryThreeSecondsAndTheCarouselWrapsUnderTheClock) {
    show(lines(2, "banner"), lines(2, "line"));
    EXPECT_EQ(tickerLine(), "line0");
    core::RunLoop::main().advance(3);
    EXPECT_EQ(tickerLine(), "line1");
    // An upward drag of 20 would move a vertical ticker on if dragging were allowed; the line must
    // stay the same.
    ui::input::drag(header->broadcastView()->broadcastCycleView(), {100, 20}, {100, 0});
    EXPECT_EQ(tickerLine(), "line1");
    core::RunLoop::main().advance(3);
    EXPECT_EQ(tickerLine(), "line0");
    const auto& carousel = header->pageFlowView();
    // Index 1 is the last of two pages, so one more interval has to wrap round to 0.
    carousel->scrollToIndex(1);
    core::RunLoop::main().advance(carousel->autoScrollInterval());
    EXPECT_EQ(carousel->currentIndex(), 0);
}

TEST_F(HotHeaderTest, AReleasedHeaderStopsItsCarousels) {
    show(lines(2, "banner"), lines(2, "line"));
    // Weak copies, because a shared_ptr held here would itself keep the carousel alive and the
    // check below would fail.
    std::weak_ptr<kits::PagedCarousel> banners = header->pageFlowView();
    std::weak_ptr<kits::CyclingCarousel> ticker = header->broadcastView()->broadcastCycleView();
    // The window and the fixture each own the header, so both have to let go before it can be
    // destroyed.
    header->removeFromSuperview();
    header.reset();
    // Expires only if the carousel's links back to the header form no ownership cycle.
    EXPECT_TRUE(banners.expired());
    EXPECT_TRUE(ticker.expired());
    // Ten ticker intervals pass, time enough for a timer that outlived its carousel to fire.
    core::RunLoop::main().advance(30);
    EXPECT_TRUE(taps->seen.empty());
}

}  // namespace vyx::home_page_hot_banner_reusable_view_test
