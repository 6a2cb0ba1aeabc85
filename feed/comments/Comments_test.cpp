// A post's comments on the devserver's feed: the record's two calls, the row and the bar.

#include <gtest/gtest.h>

#include "feed/FeedServerTest.h"
#include "feed/comments/FriendDynamicDetailCommentsTableCell.h"
#include "feed/comments/FriendDynamicDetailEditCommentsView.h"
#include "feed/comments/FriendDynamicDetailTableSectionHeaderView.h"
#include "feed/model/DynamicCommentListModel.h"
#include "foundation/helpers/StringHelpers.h"
#include "platform/ui/Input.h"

namespace vyx::comments_test {

// Posts in the feed's fixtures, chosen by their comments: two pages of 25 + 15, three with a
// broken one in the middle, and none until a test adds some.
constexpr const char* kFortyComments = "5045";
constexpr const char* kOneUndecodable = "5044";
constexpr const char* kNoComments = "5030";

// A host that records what the bar sends and answers with `answer`.
struct Host : FriendDynamicProtocol {
    void sendCommentsWithMessage(const std::string& message, const std::string& publishUId,
                                 std::function<void(bool)> complate) override {
        sent.emplace_back(message, publishUId);
        // Answers before returning, so the bar has already handled the result when `pressReturn`
        // comes back.
        complate(answer);
    }
    bool answer = true;
    std::vector<std::pair<std::string, std::string>> sent;
};

class CommentsTest : public vyx::testing::FeedServerTest {
protected:
    // The newest tip's text, whether a plain tip or a fail tip (whose text is its label).
    std::string anyTip() const {
        const auto shown = huds();
        if (shown.empty()) return "";
        const auto& details = shown.back()->detailsLabel()->text();
        return details.empty() ? shown.back()->label()->text() : details;
    }
    // Asks for one page and runs the main loop until the reply arrives. A refused page comes back
    // as an empty list here, so a test that must tell the two apart calls the query itself.
    DynamicCommentListModel::Comments page(const std::string& photoid, int64_t number) {
        std::optional<DynamicCommentListModel::Comments> found;
        // Kept apart from `found`, which stays empty on a refusal and so cannot show that the
        // callback ran.
        bool answered = false;
        DynamicCommentListModel::queryDynamicCommentListWithId(photoid, number, [&](auto comments) {
            found = std::move(comments);
            answered = true;
        });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }));
        return found.value_or(DynamicCommentListModel::Comments{});
    }

    // Sends a comment the way the app does, percent-encoded before the call, and waits for the
    // status and message. The post's owner is fixed at 10230; an empty `replyTo` addresses the
    // post rather than a commenter.
    std::pair<bool, std::string> add(const std::string& photoid, const std::string& typed, const std::string& replyTo) {
        std::optional<std::pair<bool, std::string>> answer;
        DynamicCommentListModel::addDynamicCommentWithDynamicId(
            photoid, "10230", replyTo, StringHelpers::encryptUTF_8(typed),
            [&](bool ok, const std::string& message) { answer.emplace(ok, message); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        return answer.value_or(std::pair<bool, std::string>{});
    }

    // Builds a row without a table and fills it at once, so its labels can be read straight away.
    std::shared_ptr<FriendDynamicDetailCommentsTableCell> row(const DynamicCommentListModel::Ptr& comment) {
        auto cell = BasisTableCell::nibCellWithTableView<FriendDynamicDetailCommentsTableCell>(nullptr);
        cell->parseEntity(comment);
        return cell;
    }
};

TEST_F(CommentsTest, PagesOfTwentyFiveAreAskedByPostAndPage) {
    EXPECT_EQ(page(kFortyComments, 1).size(), 25u);
    EXPECT_EQ(page(kFortyComments, 2).size(), 15u);
    EXPECT_TRUE(page(kNoComments, 1).empty());
    // The newest request is the one for the post without comments, so its id and page 1 are
    // expected.
    const auto asked = requestsFor("App.Live.Dynamicsay").back();
    EXPECT_EQ(asked.parameter("photoid"), kNoComments);
    EXPECT_EQ(asked.parameter("pagesize"), "25");
    EXPECT_EQ(asked.parameter("page"), "1");
}

TEST_F(CommentsTest, ARefusedPageShowsItsMessageAndGivesNothing) {
    answerWith("App.Live.Dynamicsay", devserver::AppServerReply::envelope(500, "评论加载失败"));
    // Starts out holding an empty list, so the check below passes only if the callback really
    // handed over nothing.
    std::optional<DynamicCommentListModel::Comments> found = DynamicCommentListModel::Comments{};
    bool answered = false;
    DynamicCommentListModel::queryDynamicCommentListWithId(kFortyComments, 1, [&](auto comments) {
        found = std::move(comments);
        answered = true;
    });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }));
    EXPECT_FALSE(found.has_value());
    EXPECT_EQ(tipText(), "评论加载失败");
}

TEST_F(CommentsTest, ACommentTravelsEncodedAndShowsAsTyped) {
    const auto answer = add(kNoComments, "50% 好", "");
    EXPECT_TRUE(answer.first);
    EXPECT_EQ(answer.second, "评论成功");
    const auto sent = requestsFor("App.Live.Adddynamicsay").back();
    // The percent sign becomes %25, the space %20 and 好 its three UTF-8 bytes. The server receives
    // the text still encoded, and the row decodes it for display.
    EXPECT_EQ(sent.parameter("cont"), "50%25%20%E5%A5%BD");
    // No reply target travels as "0", not as an empty value.
    EXPECT_EQ(sent.parameter("touser"), "0");
    EXPECT_EQ(sent.parameter("photouserid"), "10230");
    EXPECT_EQ(tipText(), "");  // a 200 answer shows nothing here

    add(kNoComments, "again", "10412");
    EXPECT_EQ(requestsFor("App.Live.Adddynamicsay").back().parameter("touser"), "10412");

    auto comments = page(kNoComments, 1);
    ASSERT_EQ(comments.size(), 2u);
    // The later comment "again" comes first in the list, so the first one sent is at index 1.
    EXPECT_EQ(row(comments[1])->contentLabel()->text(), "50% 好");
}

// The refusal's text reaches only the caller, which has to show it if the user is to see it. A
// refused page of comments, by contrast, shows its own tip.
TEST_F(CommentsTest, AnEmptyCommentIsRefusedWithStatusFalseAndNoTip) {
    const auto answer = add(kNoComments, "", "");
    EXPECT_FALSE(answer.first);
    EXPECT_EQ(answer.second, "评论内容不能为空");
    EXPECT_EQ(tipText(), "");
}

TEST_F(CommentsTest, AnUndecodableCommentShowsAnEmptyLineAndTheRestAsUsual) {
    auto comments = page(kOneUndecodable, 1);
    ASSERT_EQ(comments.size(), 3u);
    auto cell = row(comments[1]);
    // "zz" is not a pair of hex digits, so the text cannot be decoded. The row shows an empty line
    // instead of the raw text and still fills in the name and time.
    EXPECT_EQ(cell->contentLabel()->text(), "");
    EXPECT_EQ(cell->nameLabel()->text(), comments[1]->nickname);
    EXPECT_FALSE(cell->timeLabel()->text().empty());
    EXPECT_EQ(comments[1]->cont, "100%zz");  // the record itself unchanged
    EXPECT_EQ(cell->selectionStyle(), ui::TableViewCellSelectionStyle::None);
}

TEST_F(CommentsTest, RowHeightIsMeasuredOnceAndKept) {
    auto comment = page(kFortyComments, 1).front();
    const double measured = comment->cellHeight();
    // 79 is the row without its text, and 15 is a lower bound for one line of it.
    EXPECT_GE(measured, 79 + 15);
    comment->cont = std::string(400, 'a');
    // The height is kept on the record, so new text alone does not change it. Setting it to 0
    // makes the next call measure again, and 400 letters wrap onto more lines.
    EXPECT_EQ(comment->cellHeight(), measured);
    comment->setCellHeight(0);
    EXPECT_GT(comment->cellHeight(), measured);
}

TEST_F(CommentsTest, TheHeaderCountsWhatItIsGiven) {
    auto header = FriendDynamicDetailTableSectionHeaderView::create();
    header->setNums("25");
    EXPECT_EQ(header->commentNumLabel()->text(), "最新评论 (25)");
    EXPECT_EQ(header->frame(), (ui::Rect{0, 0, 375, 44}));
}

TEST_F(CommentsTest, TheBarSendsOnlyTypedTextWithTheSendKey) {
    struct Case {
        const char* name;
        std::string typed;
        ui::ReturnKeyType key;
        bool answer;
        std::size_t sends;
        std::string tip;
        std::string fieldAfter;
    };
    // Only an empty field counts as nothing typed; two spaces are sent. The text is cleared only
    // when the host accepts it, and a return key other than Send neither sends nor shows a tip.
    const std::vector<Case> cases = {
        {"typed text", "你好", ui::ReturnKeyType::Send, true, 1, "", ""},
        {"blanks count as text", "  ", ui::ReturnKeyType::Send, true, 1, "", ""},
        {"refused: the text stays", "你好", ui::ReturnKeyType::Send, false, 1, "", "你好"},
        {"nothing typed", "", ui::ReturnKeyType::Send, true, 0, "请填写内容!", ""},
        {"another return key", "你好", ui::ReturnKeyType::Done, true, 0, "", "你好"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = std::make_shared<Host>();
        host->answer = c.answer;
        auto bar = FriendDynamicDetailEditCommentsView::create();
        mainWindow()->addSubview(bar);
        // The bar holds its delegate weakly, so the local `host` must outlive the key press.
        bar->setDelegate(host);
        bar->commentsTF()->setReturnKeyType(c.key);
        if (!c.typed.empty()) ui::input::typeText(bar->commentsTF(), c.typed);
        // Focus is given explicitly because the empty case types nothing. Without it, the later
        // check that the field lost focus would prove nothing for that case.
        bar->commentsTF()->becomeFirstResponder();
        ui::input::pressReturn(bar->commentsTF());

        EXPECT_EQ(host->sent.size(), c.sends);
        EXPECT_EQ(anyTip(), c.tip);
        EXPECT_EQ(bar->commentsTF()->text(), c.fieldAfter);
        EXPECT_FALSE(bar->commentsTF()->isFirstResponder());
        bar->removeFromSuperview();
        // Without this the next case's `anyTip` could still read this case's tip.
        core::RunLoop::main().advance(2);  // the tip goes
    }
}

TEST_F(CommentsTest, TheBarAnswersTheLastTappedCommentUntilAnother) {
    auto host = std::make_shared<Host>();
    auto bar = FriendDynamicDetailEditCommentsView::create();
    mainWindow()->addSubview(bar);
    bar->setDelegate(host);
    const std::string placeholder = bar->commentsTF()->placeholder();

    // With either half missing the call does nothing at all: no placeholder, no target, no
    // keyboard.
    for (const auto& [text, id] : std::vector<std::pair<std::string, std::string>>{{"", "10230"}, {"回复 星星 : ", ""}}) {
        bar->setupCommentsMessagePlaceholder(text, id);
        EXPECT_EQ(bar->commentsTF()->placeholder(), placeholder);
        EXPECT_EQ(bar->commentPublishUserId(), "");
        EXPECT_FALSE(bar->commentsTF()->isFirstResponder());
    }
    bar->setupCommentsMessagePlaceholder("回复 星星 : ", "10230");
    EXPECT_EQ(bar->commentsTF()->placeholder(), "回复 星星 : ");
    EXPECT_TRUE(bar->commentsTF()->isFirstResponder());
    // Sends twice because the target must survive the first send. The host accepts it, which
    // empties the field but leaves the target and the placeholder in place.
    for (int i = 0; i < 2; ++i) {
        ui::input::typeText(bar->commentsTF(), "好");
        ui::input::pressReturn(bar->commentsTF());
    }
    ASSERT_EQ(host->sent.size(), 2u);
    EXPECT_EQ(host->sent[1].second, "10230");
    EXPECT_EQ(bar->commentsTF()->placeholder(), "回复 星星 : ");
}

}  // namespace vyx::comments_test
