/*
 * Drives the screen against scripted server replies and reads back its labels, sections, rows,
 * headers and placeholder. The fixture opens the screen and spins the main run loop until the
 * replies have arrived, since they come asynchronously. The tests cover the standard replies, odd
 * values, oversized lists, empty lists and failed reloads; those that need other replies set them
 * with answerWith before the request goes out.
 */
#include "usercenter/mylive/UserActionMyLiveVC.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kits/RefreshHeader.h"
#include "testing/UserListsTest.h"
#include "usercenter/mylive/UserActionMyLiveCell.h"
#include "usercenter/mylive/UserActionMyLiveTableSectionView.h"

namespace vyx::user_action_my_live_vc_test {

using devserver::AppServerReply;

constexpr const char* kTimes = "App.WebUser.LiveTime";
constexpr const char* kRecords = "App.WebUser.LiveRecord";

// Builds the inner data of a records reply, with the status 200 that the screen demands beside the
// months. The outer envelope has a status of its own, added by AppServerReply::envelope.
core::Json records(core::Json months) { return {{"status", 200}, {"data", std::move(months)}}; }

class MyLiveTest : public vyx::testing::UserListsTest {
protected:
    void open() {
        screen = openList(UserActionMyLiveVC::create());
        settle(1);
    }
    // Waits for `count` answers to the records (the pull-down ends with each) and the times.
    void settle(std::size_t count) {
        // An ASSERT in a helper leaves only the helper, so after a timeout the test is marked
        // failed but its body still runs on. The text check matters because the times have no
        // refresh indicator to wait for: a filled label shows that their reply was applied.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] {
            return requestsFor(kRecords).size() >= count && requestsFor(kTimes).size() >= count &&
                   !kits::RefreshHeader::of(*screen->myLiveTable())->isRefreshing() && shownHUDs() == 0 &&
                   !screen->todayTimeLabel()->text().empty();
        }));
    }
    void pullDown(std::size_t count) {
        kits::RefreshHeader::of(*screen->myLiveTable())->simulatePull();
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] {
            // The count is a minimum over the requests made so far, and only the records are
            // awaited. The times asked for by the same pull may still be on their way when this
            // returns.
            return requestsFor(kRecords).size() >= count && !kits::RefreshHeader::of(*screen->myLiveTable())->isRefreshing();
        }));
    }
    std::shared_ptr<UserActionMyLiveVC> screen;
};

TEST_F(MyLiveTest, TheTotalsAndTheMonthsShowAsSent) {
    open();
    EXPECT_EQ(screen->navigationItem()->title(), "我的直播");
    EXPECT_EQ(screen->todayTimeLabel()->text(), "1时25分36秒");
    EXPECT_EQ(screen->historyTimeLabel()->text(), "12天7时05分9秒");
    EXPECT_EQ(sent(kRecords, "start"), (std::vector<std::string>{"1"}));
    auto& table = *screen->myLiveTable();
    ASSERT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRowsInSection(0), 3);
    // The month without content keeps its section, so its header can still be checked below.
    EXPECT_EQ(table.numberOfRowsInSection(2), 0) << "a month without content";
    auto header = std::dynamic_pointer_cast<UserActionMyLiveTableSectionView>(screen->viewForHeaderInSection(table, 2));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame().size, (ui::Size{375, 41}));
    EXPECT_EQ(header->monthLabel()->text(), "2026年10月");
    EXPECT_EQ(header->timeLabel()->text(), "0天0时0分0秒");
    // Row 1 of section 0 is the second day of the first month, as both indexes count from zero.
    auto day = std::dynamic_pointer_cast<UserActionMyLiveCell>(screen->cellForRowAtIndexPath(table, ui::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->monthLabel()->text(), "12月15日");
    EXPECT_EQ(day->timeLabel()->text(), "2时40分03秒");
    EXPECT_FALSE(screen->emptyDataSet()->isShowing());
    screen->view()->layoutIfNeeded();
    std::vector<std::string> shownMonths;
    for (const auto& view : table.subviews()) {
        if (auto month = std::dynamic_pointer_cast<UserActionMyLiveTableSectionView>(view)) {
            // Shows that the headers the table really displays had their labels attached, which
            // create() does and the constructor alone does not.
            EXPECT_EQ(month->monthLabel()->superview(), month);
            shownMonths.push_back(month->monthLabel()->text());
        }
    }
    EXPECT_EQ(shownMonths, (std::vector<std::string>{"2026年12月", "2026年11月", "2026年10月"}));
}

TEST_F(MyLiveTest, OddValuesPrintAsSentAndOddEntriesAreLeftOut) {
    // The three kinds of value in one duration: the number 3 prints as "3", null as nothing and
    // the text "9" unchanged, which gives "3时分9秒".
    answerWith(kTimes, AppServerReply::envelope(200, "", {{"status", 200},
                                                         {"data", {{"todayDuration", {{"hour", 3}, {"min", nullptr}, {"sec", "9"}}},
                                                                   {"totalDuration", {{"day", "0"}, {"hour", "3"}, {"min", "05"}, {"sec", "9"}}}}}}));
    // Three entries give two sections. The string is dropped, so the second entry becomes section
    // 0, with no rows because its content is a text. The third becomes section 1 and keeps one of
    // its two days, as 7 is no object. Its date is a list and so prints as JSON.
    answerWith(kRecords, AppServerReply::envelope(200, "", records({
                                                               "not a month",
                                                               {{"month", {{"date", "2026年9月"}, {"day", 1}}}, {"content", "none"}},
                                                               {{"month", {{"date", {1, 2}}}}, {"content", {{{"today", "9月1日"}}, 7}}},
                                                           })));
    open();
    EXPECT_EQ(screen->todayTimeLabel()->text(), "3时分9秒");
    EXPECT_EQ(screen->historyTimeLabel()->text(), "0天3时05分9秒");
    auto& table = *screen->myLiveTable();
    ASSERT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 0) << "content that is no list";
    EXPECT_EQ(table.numberOfRowsInSection(1), 1) << "days that are no objects are left out";
    auto header = std::dynamic_pointer_cast<UserActionMyLiveTableSectionView>(screen->viewForHeaderInSection(table, 1));
    EXPECT_EQ(header->monthLabel()->text(), "[1,2]");
}

TEST_F(MyLiveTest, ARecordsReplyOfFarMoreMonthsAndDaysShowsAYearOfMonthsOfAtMost31Days) {
    core::Json days = core::Json::array();
    for (int at = 1; at <= 200; ++at) days.push_back({{"today", "第" + std::to_string(at) + "天"}, {"hour", "1"}});
    core::Json months = core::Json::array();
    // 200 months of 200 days each, numbered from 1 in their captions, so the texts tell which
    // entries were kept and not just how many.
    for (int at = 1; at <= 200; ++at) {
        months.push_back({{"month", {{"date", "第" + std::to_string(at) + "月"}}}, {"content", days}});
    }
    answerWith(kRecords, AppServerReply::envelope(200, "", records(months)));
    open();
    for (std::size_t reply = 1; reply <= 2; ++reply) {
        SCOPED_TRACE(reply);
        auto& table = *screen->myLiveTable();
        ASSERT_EQ(table.numberOfSections(), 12);
        // Section 11 is the twelfth month and row 30 the thirty-first day: the last ones inside
        // both limits.
        EXPECT_EQ(table.numberOfRowsInSection(11), 31);
        auto header = std::dynamic_pointer_cast<UserActionMyLiveTableSectionView>(screen->viewForHeaderInSection(table, 11));
        EXPECT_EQ(header->monthLabel()->text(), "第12月");
        auto day =
            std::dynamic_pointer_cast<UserActionMyLiveCell>(screen->cellForRowAtIndexPath(table, ui::IndexPath::forRow(30, 11)));
        EXPECT_EQ(day->monthLabel()->text(), "第31天");
        // On the second round two requests have already been made, so there the end of the refresh
        // is what ends the wait.
        pullDown(2);  // a pull-down replaces the months with the same first year
    }
}

TEST_F(MyLiveTest, NoMonthsShowThePlaceholderUnderTheCards) {
    struct Case {
        const char* what;
        core::Json data;
        double height, offset;
    };
    // All three carry status 200, so each counts as a valid reply that lists no months. None may
    // be treated as a failure.
    const std::vector<Case> cases = {
        {"an empty list", core::Json::array(), 667, -115},
        {"null", nullptr, 812, -144},
        {"no list", "x", 667, -115},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before open(), because the cards take their width from the screen while the
        // view is being built.
        useScreen(375, c.height, 3);
        answerWith(kRecords, AppServerReply::envelope(200, "", records(c.data)));
        // Each round makes a new screen whose time label starts empty, so settle(1) waits for this
        // screen's times even though earlier rounds have already raised the request count.
        open();
        EXPECT_EQ(screen->myLiveTable()->numberOfSections(), 0);
        const auto& placeholder = screen->emptyDataSet();
        ASSERT_TRUE(placeholder->isShowing());
        EXPECT_EQ(placeholder->titleLabel()->text(), "暂无数据");
        EXPECT_EQ(screen->verticalOffsetForEmptyDataSet(*screen->myLiveTable()), c.offset);
    }
}

TEST_F(MyLiveTest, AFailedOrUnsettledReplyKeepsWhatIsShown) {
    open();
    struct Case {
        const char* what;
        AppServerReply reply;
        std::string tip;
    };
    // The second case sends a valid empty list under status 500. If the inner status were ignored,
    // the three sections would vanish, so the case proves that the status is checked. It expects
    // no tip, since the request itself succeeded.
    const std::vector<Case> cases = {
        {"refused", AppServerReply::envelope(500, "加载失败"), "加载失败"},
        {"data status 500", AppServerReply::envelope(200, "", {{"status", 500}, {"data", core::Json::array()}}), ""},
    };
    // open() has asked once already, so the two pulls wait for at least 2 and 3 requests.
    std::size_t asked = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this wait the tip of the refused case could still be showing when the next case
        // expects none.
        core::RunLoop::main().advance(2);  // the last tip goes
        answerWith(kRecords, c.reply);
        answerWith(kTimes, c.reply);
        // Both answers must have been handled, not only asked for, before what shows is read.
        const int handledBefore = handledReplies;
        pullDown(++asked);
        // Two replies, one for the times and one for the records. pullDown alone waits only for
        // the records, and the unchanged labels would look right even if the times had not been
        // answered yet.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return handledReplies >= handledBefore + 2; }));
        EXPECT_EQ(screen->myLiveTable()->numberOfSections(), 3) << "the rows stay";
        EXPECT_EQ(screen->todayTimeLabel()->text(), "1时25分36秒");
        EXPECT_EQ(tipText(), c.tip);
    }
}

}  // namespace vyx::user_action_my_live_vc_test
