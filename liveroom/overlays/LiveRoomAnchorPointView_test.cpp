/*
 * Feeds month-rank records to a strip in the main window and moves the main run loop forward by
 * hand, so scrolling and settling are checked at exact moments. Most checks read the marquee
 * inside the strip, since that is where the strip's choice of texts and first-place flag becomes
 * visible. Where two records follow each other, the time between them is chosen so that a leftover
 * of the first would show.
 */
#include "liveroom/overlays/LiveRoomAnchorPointView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/helpers/HexString.h"
#include "platform/core/RunLoop.h"
#include "testing/MainWindowTest.h"

namespace vyx::live_room_anchor_point_view_test_cpp {

// The values are passed as texts because the strip parses show, status and rank itself; show
// defaults to "1" so that the marquee chip stays visible.
std::shared_ptr<LiveRoomAnchorMonthRankModel> rank(const std::string& status, const std::string& place,
                                                   const std::string& shortmsg, const std::string& msg,
                                                   const std::string& show = "1") {
    return LiveRoomAnchorMonthRankModel::modelWithDictionary(
        {{"status", status}, {"rank", place}, {"shortmsg", shortmsg}, {"msg", msg}, {"show", show}});
}

class PointStripTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        strip = LiveRoomAnchorPointView::initWithFrame({0, 55, 375, 28});
        mainWindow()->addSubview(strip);
    }

    const std::shared_ptr<LiveRoomPointScrollLabelView>& marquee() const { return strip->scrollLabelView(); }
    // Compares the whole colour including its 0.6 alpha, so a similar red does not pass.
    bool onRedBand() const { return marquee()->backgroundColor() == HexString::colorWithHexString("#FF7675", 0.6); }

    std::shared_ptr<LiveRoomAnchorPointView> strip;
};

TEST_F(PointStripTest, TheFirstPlaceSettlesOnItsMessageWithTheFlameWithoutScrolling) {
    strip->setMonthRankModel(rank("1", "1", "第1名", "月榜第1"));
    // Only the settle time is advanced and no scroll time, so a first place that scrolled would
    // not be settled yet.
    core::RunLoop::main().advance(LiveRoomPointScrollLabelView::kSettleSeconds);
    EXPECT_TRUE(marquee()->isSettled());
    EXPECT_TRUE(marquee()->backgroundColor().patternImage);
    EXPECT_EQ(marquee()->scrollLabel()->text(), "月榜第1");
    EXPECT_EQ(marquee()->scrollLabel()->frame().minX(), 28);
}

TEST_F(PointStripTest, AWideRankedTextScrollsForFiveSecondsThenSettles) {
    strip->setMonthRankModel(rank("1", "3", "本月排名第3名距离上一名还差一些", "月榜第3"));
    EXPECT_EQ(marquee()->scrollLabel()->text(), "本月排名第3名距离上一名还差一些魅力值");
    // No time has been advanced since the record was set, so the frame already tells where the
    // scroll is heading.
    EXPECT_LT(marquee()->scrollLabel()->frame().minX(), 0);
    EXPECT_TRUE(onRedBand());
    core::RunLoop::main().advance(4.9);
    EXPECT_FALSE(marquee()->isSettled());
    // The 0.1 completes the five seconds of scrolling begun with 4.9; the settle time comes on
    // top.
    core::RunLoop::main().advance(0.1 + LiveRoomPointScrollLabelView::kSettleSeconds);
    EXPECT_TRUE(marquee()->isSettled());
    EXPECT_EQ(marquee()->scrollLabel()->text(), "月榜第3");
}

TEST_F(PointStripTest, AnUnrankedAnchorAfterAFirstPlaceShowsTheRedBandWithoutTheOldPlace) {
    strip->setMonthRankModel(rank("1", "1", "第1名", "月榜第1"));
    core::RunLoop::main().advance(1);
    strip->setMonthRankModel(rank("0", "0", "", ""));
    // Waits longer than a full scroll, so a settle left over from the first place would have
    // happened by now.
    core::RunLoop::main().advance(LiveRoomPointScrollLabelView::kScrollSeconds + 1);
    EXPECT_FALSE(marquee()->isSettled());
    EXPECT_TRUE(onRedBand());
    EXPECT_EQ(marquee()->scrollLabel()->text(), "月度榜单,未上榜");
    EXPECT_FALSE(marquee()->isFirstRanking());
    EXPECT_EQ(marquee()->showText(), "");
}

TEST_F(PointStripTest, ALaterRecordRestartsTheScrollAndTheOldScrollsEndDoesNotSettleIt) {
    strip->setMonthRankModel(rank("1", "3", "本月排名第3名距离上一名还差一些", "月榜第3"));
    core::RunLoop::main().advance(3);
    strip->setMonthRankModel(rank("1", "2", "本月排名第2名距离上一名还差一些", "月榜第2"));
    // The clock stands at 5.5 s: the first scroll would have ended at 5 s, while the second, begun
    // at 3 s, runs until 8 s.
    core::RunLoop::main().advance(2.5);
    EXPECT_FALSE(marquee()->isSettled());
    // Now at 8.2 s, past the second scroll's end and its settling.
    core::RunLoop::main().advance(2.7);
    EXPECT_TRUE(marquee()->isSettled());
    EXPECT_EQ(marquee()->scrollLabel()->text(), "月榜第2");
}

TEST_F(PointStripTest, AnUnrankedTextThatFitsStandsCentred) {
    strip->setMonthRankModel(rank("0", "0", "", ""));
    EXPECT_EQ(marquee()->scrollLabel()->text(), "月度榜单,未上榜");
    // A text that fits gets the marquee's full bounds as its frame, and so has no distance to
    // scroll.
    EXPECT_EQ(marquee()->scrollLabel()->frame(), marquee()->bounds());
    core::RunLoop::main().advance(LiveRoomPointScrollLabelView::kScrollSeconds + 1);
    EXPECT_FALSE(marquee()->isSettled());
}

TEST_F(PointStripTest, ShowZeroHidesOnlyTheRankingChipAndThePointsReadWithTheEarningsWord) {
    strip->setTodayPoint("12");
    strip->setAnchorVyxNum("8801");
    // The record is a ranked one, which shows that show "0" outweighs the status.
    strip->setMonthRankModel(rank("1", "3", "第3名", "月榜第3", "0"));
    EXPECT_TRUE(strip->scrollSuperView()->isHidden());
    EXPECT_EQ(strip->pointLabel()->text(), "魅力值:12");
    EXPECT_EQ(strip->numLabel()->text(), "靓号:8801");
    strip->setTodayPoint("");
    EXPECT_EQ(strip->pointLabel()->text(), "魅力值:0");
    // The same record with show "1" has to undo the hiding.
    strip->setMonthRankModel(rank("1", "3", "第3名", "月榜第3", "1"));
    EXPECT_FALSE(strip->scrollSuperView()->isHidden());
}

}  // namespace vyx::live_room_anchor_point_view_test_cpp
