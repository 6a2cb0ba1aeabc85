/*
 * Drives a chat list through its public calls and compares records, table rows and cells. Time
 * moves only when a test advances the main run loop, which also feeds the times the list stamps,
 * so the folding window can be met to the millisecond. Records are built from dictionaries like
 * server data, and the user id serves as the name of a row in most checks. The table's row count
 * and error list are read beside the records to show that both stay in step. The last test plays a
 * whole scripted room through the same path.
 */
#include "liveroom/overlays/LiveRoomChatMessageView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/overlays/LiveRoomChatTableCell.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "testing/TestEnvironment.h"

namespace vyx::live_room_chat_message_view_test {

using Line = std::shared_ptr<LiveRoomChatMessageDetailModel>;

// Stands in for the room screen and keeps the tapped lines in order, so tests can check both which
// record arrived and how often.
class TappedLines : public LiveRoomProtocol {
public:
    bool chatMessageViewWithClickedCellEntity(LiveRoomChatMessageView&, const Line& line) override {
        tapped.push_back(line);
        return true;
    }
    std::vector<Line> tapped;
};

class ChatListTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        chat = LiveRoomChatMessageView::initWithFrame({0, 0, 275, 200}, kAudienceTer);
        chat->setDelegate(delegate);
    }

    // The defaults describe a plain chat line: without a gift id it never folds, so every such
    // call yields a row of its own.
    static Line line(const std::string& userid, const std::string& giftid = "", int64_t type = 0,
                     const std::string& giftnum = "1") {
        return LiveRoomChatMessageDetailModel::modelWithDictionary({{"userid", userid},
                                                                    {"giftid", giftid},
                                                                    {"type", type},
                                                                    {"giftnum", giftnum},
                                                                    {"nickname", "N" + userid},
                                                                    {"giftname", "G"},
                                                                    {"sendmsg", "hello " + userid}});
    }
    // User, gift and kind are fixed, so two of these fold whenever they come close enough
    // together.
    static Line gift(const std::string& giftnum = "1") { return line("7", "301", 1, giftnum); }

    // The clock moves before the insertion, so the given seconds are the gap between the previous
    // record's time and this one's.
    void insertAfter(double seconds, Line record) {
        core::RunLoop::main().advance(seconds);
        chat->insertMessageWithModel(std::move(record));
    }

    // An error line made without a user shows up here as an empty string.
    std::vector<std::string> users() const {
        std::vector<std::string> out;
        for (const auto& row : chat->messages()) out.push_back(row->userid);
        return out;
    }

    std::shared_ptr<LiveRoomChatTableCell> cellAt(int row) {
        // Cells are filled during layout, so pending row changes are laid out before one is looked
        // up.
        chat->layoutIfNeeded();
        return std::dynamic_pointer_cast<LiveRoomChatTableCell>(
            chat->chatRoomTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    std::shared_ptr<TappedLines> delegate = std::make_shared<TappedLines>();
    std::shared_ptr<LiveRoomChatMessageView> chat;
};

TEST_F(ChatListTest, GiftLinesOfOneSenderLessThanThreeSecondsApartFoldIntoOneRowThatAddsUp) {
    struct Case {
        const char* what;
        std::vector<double> gaps;  // seconds before each gift line after the first
        std::size_t rows;
        std::string topCount;
    };
    // The last case spans 7.5 s from first to fourth line, yet stays one row, because each fold
    // renews the row's time. At exactly 3000 ms a second row appears and the top one keeps its
    // count of "1".
    const std::vector<Case> cases = {
        {"three lines 1 s apart", {1, 1}, 1, "3"},
        {"2999 ms apart", {2.999}, 1, "2"},
        {"3000 ms apart", {3.0}, 2, "1"},
        {"each within 3 s of the row's newest time", {2.5, 2.5, 2.5}, 1, "4"},
    };
    for (const auto& c : cases) {
        // Clearing also resets the record counter, so the cases do not influence each other.
        chat->clearMessage();
        chat->insertMessageWithModel(gift());
        for (double gap : c.gaps) insertAfter(gap, gift());
        EXPECT_EQ(chat->messages().size(), c.rows) << c.what;
        EXPECT_EQ(chat->messages().front()->giftnum, c.topCount) << c.what;
        // Folded lines count as taken records, hence one more than the number of gaps whatever the
        // number of rows.
        EXPECT_EQ(chat->messageCount(), static_cast<int64_t>(c.gaps.size() + 1)) << c.what;
        EXPECT_EQ(chat->chatRoomTable()->numberOfRowsInSection(0), static_cast<int>(c.rows)) << c.what;
    }
    // The table stays free of errors only if each batch of row changes fitted the record count.
    EXPECT_TRUE(chat->chatRoomTable()->errors().empty());
}

// No time passes between the lines, so a missing fold can only come from a difference in user,
// gift or kind.
TEST_F(ChatListTest, OnlyTheSameUserGiftAndKindFoldAndLinesWithoutAGiftNever) {
    chat->insertMessageWithModel(line("7"));
    chat->insertMessageWithModel(line("7"));
    chat->insertMessageWithModel(line("7", "301", 1));
    chat->insertMessageWithModel(line("8", "301", 1));
    chat->insertMessageWithModel(line("7", "302", 1));
    // Shares user and gift with the third line and differs in the kind alone.
    chat->insertMessageWithModel(line("7", "301", 0));
    EXPECT_EQ(chat->messages().size(), 6u);
}

TEST_F(ChatListTest, TheFoldedCountSaturatesAndTheMergedRowTakesTheNewTime) {
    // Twice this number exceeds the int64 maximum of 9223372036854775807, so the sum has to stop
    // there instead of wrapping to a negative count.
    chat->insertMessageWithModel(gift("9223372036854775000"));
    const double first = chat->messages()[0]->time;
    insertAfter(1, gift("9223372036854775000"));
    EXPECT_EQ(chat->messages()[0]->giftnum, "9223372036854775807");
    // Times are in milliseconds, so the one second advanced shows as 1000.
    EXPECT_DOUBLE_EQ(chat->messages()[0]->time, first + 1000);
    // A count that is no number adds nothing, and the row keeps its total.
    insertAfter(1, gift("abc"));
    EXPECT_EQ(chat->messages()[0]->giftnum, "9223372036854775807");
}

TEST_F(ChatListTest, OnceMoreThanFourteenRecordsWereTakenEachNewRowPushesTheTopOneOut) {
    // The fifteenth record is the first to lift the counter above 14, so user 1 leaves and users 2
    // to 15 remain.
    for (int i = 1; i <= 15; ++i) chat->insertMessageWithModel(line(std::to_string(i)));
    EXPECT_EQ(chat->messages().size(), 14u);
    EXPECT_EQ(chat->messages().front()->userid, "2");
    chat->insertMessageWithModel(line("16"));
    EXPECT_EQ(chat->messages().size(), 14u);
    EXPECT_EQ(chat->messages().front()->userid, "3");
    EXPECT_EQ(chat->chatRoomTable()->numberOfRowsInSection(0), 14);
    EXPECT_TRUE(chat->chatRoomTable()->errors().empty());
}

TEST_F(ChatListTest, FoldedRecordsCountSoTheListStopsGrowingEarlier) {
    // Ten records of which four fold: six rows.
    for (int i = 1; i <= 5; ++i) chat->insertMessageWithModel(line(std::to_string(i)));
    // The first gift opens a row and the other four fold into it, giving a counter of 10 beside
    // six rows.
    for (int i = 0; i < 5; ++i) chat->insertMessageWithModel(gift());
    ASSERT_EQ(chat->messages().size(), 6u);
    // These four lift the counter to 14, which is not yet above the limit, so the rows grow from
    // six to ten.
    for (int i = 11; i <= 14; ++i) chat->insertMessageWithModel(line(std::to_string(i)));
    EXPECT_EQ(chat->messages().size(), 10u);
    // From the fifteenth record on, each new row costs the top one, so the list stays at ten rows
    // although 14 were never reached.
    for (int i = 15; i <= 20; ++i) {
        chat->insertMessageWithModel(line(std::to_string(i)));
        EXPECT_EQ(chat->messages().size(), 10u);
        EXPECT_EQ(chat->messages().back()->userid, std::to_string(i));
    }
}

TEST_F(ChatListTest, AnErrorLineHoldsTheListUntilItIsTappedOrCleared) {
    chat->insertMessageWithModel(line("1"));
    auto error = line("", "", LiveRoomChatMessageDetailModel::kErrorLine);
    chat->insertMessageWithModel(error);
    // Comes while the error line holds the list, so it is dropped for good and does not appear
    // after the tap either.
    chat->insertMessageWithModel(line("2"));
    EXPECT_EQ(users(), (std::vector<std::string>{"1", ""}));
    EXPECT_TRUE(chat->wsContentError());
    EXPECT_EQ(chat->messageCount(), 2) << "dropped records are not counted";

    ASSERT_TRUE(cellAt(1));
    ui::input::tap(cellAt(1)->clickedBtn());
    // Exactly one call with the very record that was inserted, although the row is gone by now.
    EXPECT_EQ(delegate->tapped, std::vector<Line>{error}) << "the room screen hears the tap first";
    EXPECT_EQ(users(), std::vector<std::string>{"1"});
    EXPECT_FALSE(chat->wsContentError());
    // Removing the error row does not give its place in the counter back.
    EXPECT_EQ(chat->messageCount(), 2);
    chat->insertMessageWithModel(line("3"));
    EXPECT_EQ(users(), (std::vector<std::string>{"1", "3"}));

    // A second error line checks the other way out: clearing, without any tap.
    chat->insertMessageWithModel(line("", "", LiveRoomChatMessageDetailModel::kErrorLine));
    chat->clearMessage();
    EXPECT_TRUE(chat->messages().empty());
    EXPECT_FALSE(chat->wsContentError());
    EXPECT_EQ(chat->messageCount(), 0);
    EXPECT_EQ(chat->chatRoomTable()->numberOfRowsInSection(0), 0);
    // Would be dropped if clearing had left the hold in place.
    chat->insertMessageWithModel(line("4"));
    EXPECT_EQ(users(), std::vector<std::string>{"4"});
    EXPECT_TRUE(chat->chatRoomTable()->errors().empty());
}

TEST_F(ChatListTest, ATapOnABubbleHandsTheRoomItsLineAndATapBesideItNothing) {
    chat->insertMessageWithModel(line("1"));
    chat->insertMessageWithModel(line("2"));
    auto cell = cellAt(1);
    ASSERT_TRUE(cell);
    ui::input::tap(cell->clickedBtn());
    ASSERT_EQ(delegate->tapped.size(), 1u);
    // Compares pointers, so the delegate has to receive the listed record itself and not an equal
    // copy.
    EXPECT_EQ(delegate->tapped[0], chat->messages()[1]);
    EXPECT_EQ(chat->messages().size(), 2u) << "only an error line leaves on a tap";

    // The point lies 5 to the right of the bubble but still at the height of its row, and is
    // converted from cell to list coordinates for the tap.
    const auto beside = cell->convertPointTo({cell->bView()->frame().maxX() + 5, 10}, chat.get());
    ui::input::tapAt(chat, beside);
    EXPECT_EQ(delegate->tapped.size(), 1u);
}

TEST_F(ChatListTest, TheFontIndexReachesOnlyLinesTakenAfterItAndAnIndexOutsideTheSizesReadsAsZero) {
    chat->insertMessageWithModel(line("1"));
    chat->setSelectFontIdx(3);
    chat->insertMessageWithModel(line("2"));
    // Index 0 gives 14 points and index 3 gives 17; the first row keeps its 14 although the index
    // changed afterwards.
    EXPECT_EQ(chat->messages()[0]->userSelectMessageFont, ui::Font::systemFont(14, ui::FontWeight::Medium));
    EXPECT_EQ(chat->messages()[1]->userSelectMessageFont, ui::Font::systemFont(17, ui::FontWeight::Medium));
    // One index above and one below the range of 0 to 3. Since the index was 3 before, reading 0
    // after 7 shows a reset and not an ignored call.
    for (int index : {7, -1}) {
        chat->setSelectFontIdx(index);
        EXPECT_EQ(chat->selectFontIdx(), 0) << index;
        EXPECT_EQ(chat->messageFont(), ui::Font::systemFont(14, ui::FontWeight::Medium)) << index;
    }
}

TEST_F(ChatListTest, RowsAreTheRecordsHeightsAndCellsDrawTheirBubbles) {
    chat->insertMessageWithModel(line("1"));
    auto tip = line("", "", LiveRoomChatMessageDetailModel::kSystemLine);
    chat->insertMessageWithModel(tip);
    auto admin = line("3");
    // Set before the insertion, so that the cell is filled from a record already marked as an
    // administrator's.
    admin->is_admin = "1";
    chat->insertMessageWithModel(admin);
    for (int row = 0; row < 3; ++row) {
        const auto& record = chat->messages()[row];
        EXPECT_EQ(chat->chatRoomTable()->rectForRowAtIndexPath(ui::IndexPath::forRow(row, 0)).height(),
                  record->cellHeight());
        auto cell = cellAt(row);
        ASSERT_TRUE(cell);
        const auto size = record->messageLabelSize();
        // A text of 100 by 20 gives a bubble of 120 by 29, which leaves the label margins of 10 at
        // the sides and 4.5 above and below.
        EXPECT_EQ(cell->bView()->frame(), ui::Rect(10, 2, size.width + 20, size.height + 9));
        EXPECT_EQ(cell->messageLabel()->frame(), ui::Rect(10, 4.5, size.width, size.height));
        EXPECT_EQ(cell->rightImageV()->frame(), ui::Rect(size.width + 10, -5, 16, 16));
        EXPECT_EQ(cell->messageLabel()->attributedText(), record->chatMessageContent());
        EXPECT_EQ(cell->bView()->layer()->cornerRadius(), 8);
    }
    // The system line is clipped and has no border, while the administrator's bubble is left
    // unclipped and takes border and background colours from its record.
    EXPECT_TRUE(cellAt(1)->bView()->clipsToBounds());
    EXPECT_EQ(cellAt(1)->bView()->layer()->borderWidth(), 0);
    EXPECT_FALSE(cellAt(2)->bView()->clipsToBounds());
    EXPECT_EQ(cellAt(2)->bView()->layer()->borderColor(), admin->borderColor());
    EXPECT_EQ(cellAt(2)->bView()->backgroundColor(), admin->chatViewBackgroundColor());

    chat->setFrame({0, 100, 300, 120});
    // The table gets its new size in the layout pass, so the frame is read only after one has run.
    chat->layoutIfNeeded();
    EXPECT_EQ(chat->chatRoomTable()->frame(), ui::Rect(0, 0, 300, 120));
}

TEST_F(ChatListTest, TheDefaultRoomsScriptedLinesShowTheirBadgesFoldAndEndInTheLock) {
    std::ifstream file(std::string(VYX_DEVSERVER_FIXTURES) + "/rooms/script-8801.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto script = core::json::parse(text.str());
    // Stops here with a clear failure if the script could not be read or holds no steps.
    ASSERT_TRUE(script.contains("steps"));
    double now = 0;
    for (const auto& step : script["steps"]) {
        // Only frames of type "b" carry chat records; the rest of the script is skipped without
        // losing its timing, since times are absolute.
        if (core::json::textOrEmpty(step["frame"], "type") != "b") continue;
        const double at = step["at"].get<double>();
        // The script gives times from its start, so the step forward is the difference to the last
        // inserted line: lines at 2 and 5 would be 3 seconds apart.
        insertAfter(at - now, LiveRoomChatMessageDetailModel::modelWithDictionary(step["frame"]["data"]));
        now = at;
    }
    std::vector<std::string> shown;
    for (const auto& row : chat->messages()) shown.push_back(row->chatMessageContent().string());
    // A badge shows in the plain text as this marker and a space, so the welcome line with three
    // of them carries three badges.
    const std::string badge = "\xEF\xBF\xBC ";
    EXPECT_EQ(shown, (std::vector<std::string>{badge + "主播晚上好", badge + badge + badge + "欢迎小鹿回来",
                                               badge + "阿木送给主播10个玫瑰", "余额不足,充值后可继续送礼",
                                               badge + "第一次来,关注了", "消息发送失败,点击这里继续"}));
    const auto& welcome = chat->messages()[1]->messageText();
    EXPECT_EQ(welcome.runs().size(), 2u) << "two colour ranges ending the text";
    // The script's last chat line is an error line, so the list ends up refusing further records.
    EXPECT_TRUE(chat->wsContentError());
}

}  // namespace vyx::live_room_chat_message_view_test
