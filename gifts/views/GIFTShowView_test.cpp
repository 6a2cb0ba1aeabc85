/*
 * Drives the gift list through its public calls and reads the results back from the table's
 * visible cells. Inserted gifts wait on the main queue, so a test has to drain the run loop before
 * it can see them, and it moves the loop's clock forward instead of sleeping. The fixture owns one
 * list per test; the table-driven test reuses it for every case and empties it in between.
 */
#include "gifts/views/GIFTShowView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gifts/views/GIFTShowTableCell.h"
#include "platform/core/RunLoop.h"
#include "testing/MainWindowTest.h"
#include "testing/SilentImageLoader.h"

namespace vyx::gift_show_view_test {

// Only the fields that decide merging and counting, all as text, so that cases can hold empty keys
// and counts that are no numbers.
struct Sent {
    std::string userid, giftid, giftnum;
};

// Makes a new record on each call. Two gifts with the same ids are thus separate objects, and a
// merge in these tests comes from equal keys, not from a shared pointer.
std::shared_ptr<ReceiveGiftModel> received(const Sent& sent) {
    auto gift = ReceiveGiftModel::create();
    gift->userid = sent.userid;
    gift->nickname = "用户" + sent.userid;
    gift->giftnum = sent.giftnum;
    gift->giftinfo = ReceiveGiftInfoModel::create();
    gift->giftinfo->giftid = sent.giftid;
    return gift;
}

class GIFTShowViewTest : public vyx::testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Set before any gift is inserted, because filling a row asks for its avatar and icon. The
        // silent loader stands in for the shared one.
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        mainWindow()->addSubview(list);
    }

    // What the rows show, top to bottom: "userid giftid x N".
    std::vector<std::string> rows() {
        // The ids come from the cell's record but the count from its label. A sum that reached the
        // record without a reload of the row would therefore show up as a stale count.
        std::vector<std::string> shown;
        for (const auto& cell : list->giftTable()->visibleCells()) {
            auto row = std::dynamic_pointer_cast<GIFTShowTableCell>(cell);
            auto gift = std::dynamic_pointer_cast<ReceiveGiftModel>(row->entity());
            shown.push_back(gift->userid + " " + gift->giftinfo->giftid + " " + row->giveGiftNumLabel()->text());
        }
        return shown;
    }

    std::shared_ptr<GIFTShowView> list = GIFTShowView::create({10, 300, 300, 80});
};

// Each case gives the gifts in order and the rows expected at the end. The cases with queuedAtOnce
// cover reloads that run after a later gift has already moved or removed the merged row.
TEST_F(GIFTShowViewTest, GiftsMergeBySenderAndGiftAndANewOnePushesTheOlderOfTwoRowsOut) {
    struct Case {
        const char* name;
        std::vector<Sent> gifts;
        bool queuedAtOnce;
        std::vector<std::string> rowsAfter;
    };
    // Sums to trace: 1 and 9 give 10, "many" adds 0 to 3, and the largest int64 added to itself
    // stays at 9223372036854775807. In A, B, A, C the row of A grows to 3 and is still the first
    // one out, since a merge doesn't move it.
    const std::vector<Case> cases = {
        {"one sender and gift, 1 then 9", {{"1", "G", "1"}, {"1", "G", "9"}}, false, {"1 G x 10"}},
        {"three senders", {{"1", "G", "1"}, {"2", "G", "1"}, {"3", "G", "1"}}, false, {"2 G x 1", "3 G x 1"}},
        {"A, B, A, C one by one",
         {{"1", "G", "1"}, {"2", "G", "1"}, {"1", "G", "2"}, {"3", "G", "1"}},
         false,
         {"2 G x 1", "3 G x 1"}},
        {"A, B, A, C queued at once",
         {{"1", "G", "1"}, {"2", "G", "1"}, {"1", "G", "2"}, {"3", "G", "1"}},
         true,
         {"2 G x 1", "3 G x 1"}},
        {"A, B, B, C queued at once: the sum shows in B's row, wherever it is then",
         {{"1", "G", "1"}, {"2", "G", "1"}, {"2", "G", "1"}, {"3", "G", "1"}},
         true,
         {"2 G x 2", "3 G x 1"}},
        {"a merge keeps its row", {{"1", "G", "1"}, {"2", "G", "1"}, {"1", "G", "4"}}, false, {"1 G x 5", "2 G x 1"}},
        {"one gift, two senders", {{"1", "G", "1"}, {"2", "G", "1"}}, false, {"1 G x 1", "2 G x 1"}},
        {"one sender, two gifts", {{"1", "G", "1"}, {"1", "H", "1"}}, false, {"1 G x 1", "1 H x 1"}},
        {"empty user ids never merge", {{"", "G", "1"}, {"", "G", "1"}}, false, {" G x 1", " G x 1"}},
        {"empty gift ids never merge", {{"1", "", "1"}, {"1", "", "1"}}, false, {"1  x 1", "1  x 1"}},
        {"a count that is no number adds 0", {{"1", "G", "3"}, {"1", "G", "many"}}, false, {"1 G x 3"}},
        {"huge counts stay at the limit",
         {{"1", "G", "9223372036854775807"}, {"1", "G", "9223372036854775807"}},
         false,
         {"1 G x 9223372036854775807"}},
        {"huge negative counts stay at the limit",
         {{"1", "G", "-9223372036854775808"}, {"1", "G", "-1"}},
         false,
         {"1 G x -9223372036854775808"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->deleteShowGiftEvents();
        for (const auto& sent : c.gifts) {
            list->insertNewGiftWithModel(received(sent));
            // Draining here runs each insert and its reload before the next gift arrives. Without
            // it all the inserts run first and the reloads after them.
            if (!c.queuedAtOnce) core::RunLoop::main().drain();
        }
        core::RunLoop::main().drain();
        EXPECT_EQ(rows(), c.rowsAfter);
        // The table records its update errors, so a batch whose inserts and deletes don't match
        // the data source fails here even if the rows look right. The call to front() is evaluated
        // only on failure, when the list isn't empty.
        EXPECT_TRUE(list->giftTable()->errors().empty()) << list->giftTable()->errors().front();
    }
}

TEST_F(GIFTShowViewTest, AMergedRowPulsesItsCountEachTime) {
    list->insertNewGiftWithModel(received({"1", "G", "1"}));
    core::RunLoop::main().drain();
    // Fetches the cell again on each call, because a reload may put another cell in the row.
    auto row = [&] { return std::dynamic_pointer_cast<GIFTShowTableCell>(list->giftTable()->visibleCells().at(0)); };
    // A first gift has haveExist unset and must not pulse; the second one merges, sets the flag
    // and reloads the row.
    EXPECT_FALSE(row()->giveGiftNumLabel()->layer()->animationForKey(GIFTShowTableCell::kPulseKey));

    list->insertNewGiftWithModel(received({"1", "G", "9"}));
    core::RunLoop::main().drain();
    const auto* pulse = row()->giveGiftNumLabel()->layer()->animationForKey(GIFTShowTableCell::kPulseKey);
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->keyPath, "transform.scale");
    EXPECT_EQ(pulse->fromValue, ui::AnimationValue(1.4));
    EXPECT_TRUE(list->giftShowContents().at(0)->haveExist);
}

// Runs on the loop's clock. The second gift comes at 4 s and restarts the timer, so at 8 s the row
// still shows 2 + 3 = 5, and at 9 s, five seconds after that gift, it is cleared.
TEST_F(GIFTShowViewTest, FiveSecondsAfterTheLastGiftTheListEmptiesAndSumsStartAfresh) {
    auto& loop = core::RunLoop::main();
    list->insertNewGiftWithModel(received({"1", "G", "2"}));
    loop.drain();
    loop.advance(4);
    list->insertNewGiftWithModel(received({"1", "G", "3"}));
    loop.drain();
    loop.advance(4);
    EXPECT_EQ(rows(), std::vector<std::string>{"1 G x 5"}) << "each gift restarts the 5 s";
    loop.advance(1);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(list->giftCount(), 0);
    EXPECT_FALSE(list->deleteTimer());

    // The same sender and gift again: a count of 1 instead of 6 shows that the old record is gone.
    list->insertNewGiftWithModel(received({"1", "G", "1"}));
    loop.drain();
    EXPECT_EQ(rows(), std::vector<std::string>{"1 G x 1"});
}

// The second gift is queued under the old room count and runs under the new one. It must neither
// add a row nor start the timer, which is why the timer is checked too.
TEST_F(GIFTShowViewTest, RemovingAllGiftsAlsoDropsGiftsStillOnTheirWay) {
    auto& loop = core::RunLoop::main();
    list->insertNewGiftWithModel(received({"1", "G", "2"}));
    loop.drain();
    list->insertNewGiftWithModel(received({"2", "G", "1"}));  // not shown yet
    list->removeAllGifts();
    loop.drain();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(list->deleteTimer());

    // Handed in after the removal, so it carries the new count and is shown.
    list->insertNewGiftWithModel(received({"1", "G", "1"}));
    loop.drain();
    EXPECT_EQ(rows(), std::vector<std::string>{"1 G x 1"});
}

TEST_F(GIFTShowViewTest, AGiftFromABackgroundThreadShowsOnceTheMainQueueRuns) {
    std::thread sender([this] { list->insertNewGiftWithModel(received({"1", "G", "1"})); });
    // Joining first makes sure the gift has been queued, so the empty list below shows that queued
    // work waits for the main queue and not that the thread was late.
    sender.join();
    EXPECT_TRUE(rows().empty());
    core::RunLoop::main().drain();
    EXPECT_EQ(rows(), std::vector<std::string>{"1 G x 1"});
}

}  // namespace vyx::gift_show_view_test
