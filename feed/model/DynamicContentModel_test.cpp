// The post record: its page query, its heights at two screen widths, and the video durations
// read from the devserver's movies.

#include "feed/model/DynamicContentModel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "devserver/Feed.h"
#include "feed/views/FeedViewSupport.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "testing/AppServerTest.h"

namespace vyx::dynamic_content_model_test {

using devserver::AppServerReply;

// Builds post records from dictionaries, or lets a page query build them from canned replies, and
// compares the heights, counts and durations they give with worked-out numbers. A record keeps a
// height from its first read, so a new record is made whenever another width or kind has to be
// measured. Answers of queries, likes and duration reads arrive on the main queue; those tests
// therefore turn the main run loop until the callback has set a local variable, and only then
// compare.
class DynamicContentModelTest : public vyx::testing::AppServerTest {
protected:
    // Changes the width alone: the other settings are taken from the current ones and put back as
    // they were. A post measured before the call keeps its heights.
    void setScreenWidth(double width) {
        auto settings = store::Settings::current();
        settings.screenWidth = width;
        store::Settings::setCurrent(settings);
    }
    // A post of the kind, text "一" (one line at any width).
    static DynamicContentModel::Ptr post(int photos, bool video, const std::string& address) {
        // The same array serves as pictures and as thumbnails, so the number of photos is the same
        // whichever of the two a height is counted from.
        core::Json imgs = core::Json::array();
        for (int i = 0; i < photos; ++i) imgs.push_back("p" + std::to_string(i) + ".png");
        return DynamicContentModel::modelWithDictionary(
            {{"title", "一"}, {"isvideo", video ? "1" : "0"}, {"video_address", address}, {"imgs", imgs}, {"imgs_thumb", imgs}});
    }
};

TEST_F(DynamicContentModelTest, MediaHeightsFollowTheKindAndTheScreenWidthOfTheFirstRead) {
    struct Case {
        const char* what;
        int photos;
        bool video;
        const char* address;
        double at375, at414;
    };
    // Grid squares are (W - 87) / 3: 96 at 375, 109 at 414.
    const std::vector<Case> cases = {
        {"text only", 0, false, "", 5, 5},
        {"one photo", 1, false, "", 209, 209},
        {"two photos", 2, false, "", 109, 122},
        {"three photos", 3, false, "", 109, 122},
        {"four photos", 4, false, "", 213, 239},
        {"six photos", 6, false, "", 213, 239},
        {"seven photos", 7, false, "", 317, 356},
        {"nine photos", 9, false, "", 317, 356},
        {"a video with its address", 1, true, "http://v/1.mp4", 209, 209},
        {"a video without its address", 1, true, "", 109, 122},
    };
    // Apart from 209, which is the same at both widths, the heights are rows x (square + 8) + 5,
    // with up to three photos in a row. Seven photos take three rows: 3 x (96 + 8) + 5 = 317 at
    // 375 and 3 x (109 + 8) + 5 = 356 at 414. Without photos only the 5 is left. The video without
    // its address is laid out as one grid row, 96 + 8 + 5 = 109, not as a single large photo.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setScreenWidth(375);
        auto at375 = post(c.photos, c.video, c.address);
        EXPECT_DOUBLE_EQ(at375->contentHeight(), c.at375);
        setScreenWidth(414);
        EXPECT_DOUBLE_EQ(at375->contentHeight(), c.at375);  // kept from the first read
        EXPECT_DOUBLE_EQ(post(c.photos, c.video, c.address)->contentHeight(), c.at414);
    }
}

TEST_F(DynamicContentModelTest, TheHeaderIsTheMeasuredTextAndFortyFour) {
    setScreenWidth(375);
    auto shortText = post(0, false, "");
    const double line = DynamicContentModel::calculateTextHeight("一");
    EXPECT_GT(line, 0);
    // The header is asked before the text height here and after it below, so the sum has to hold
    // in either order.
    EXPECT_DOUBLE_EQ(shortText->headerViewHeight(), line + 44);
    EXPECT_DOUBLE_EQ(shortText->textHeight(), line);
    // Neither run of 300 letters fits on one line of 304 points (375 - 71), so this text must
    // measure taller than the single character.
    auto longText = DynamicContentModel::modelWithDictionary({{"title", std::string(300, 'a') + " " + std::string(300, 'b')}});
    EXPECT_GT(longText->textHeight(), line);
    EXPECT_DOUBLE_EQ(longText->headerViewHeight(), longText->textHeight() + 44);
}

TEST_F(DynamicContentModelTest, TheFindIdIsSentOnlyWhenItIsAText) {
    // The picture list mixes a text and a number, to show that the 7 comes out as the text "7".
    answerWith("App.Live.Dynamic", AppServerReply::envelope(200, "", {{"list", {{{"photoid", "9"}, {"imgs", {"a", 7}}}}}}));
    struct Case {
        const char* what;
        core::Json findId;
        std::optional<std::string> sent;
    };
    const std::vector<Case> cases = {
        {"none", core::Json(), std::nullopt},
        {"empty", "", std::nullopt},
        {"love", "love", "love"},
        {"a user id", "10230", "10230"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empty again for each case: an answer left from the case before would end the wait at
        // once, before this case's reply is in.
        std::optional<DynamicContentModel::Posts> answer;
        DynamicContentModel::queryDynamicContentWithURL("App.Live.Dynamic", 3, c.findId, [&](auto posts) { answer = posts; });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        // The requests of the earlier cases come first in the list, so the last one belongs to
        // this case.
        const auto request = requestsFor("App.Live.Dynamic").back();
        EXPECT_EQ(request.parameter("findid"), c.sent);
        EXPECT_EQ(request.parameter("page"), "3");
        EXPECT_EQ(request.parameter("pagesize"), "20");
        ASSERT_EQ(answer->size(), 1u);
        EXPECT_EQ((*answer)[0]->imgs, (std::vector<std::string>{"a", "7"}));
    }
}

TEST_F(DynamicContentModelTest, ARefusedPageShowsItsMessageAndAnswersNothing) {
    answerWith("App.Live.Mydynamic", AppServerReply::envelope(700, "请先登录"));
    bool called = false;
    // Starts as an empty page rather than as nothing, so the check below passes only if the
    // callback itself handed over nothing. The wait needs `called` because an absent answer could
    // not end it.
    std::optional<DynamicContentModel::Posts> answer = DynamicContentModel::Posts{};
    DynamicContentModel::queryDynamicContentWithURL("App.Live.Mydynamic", 1, nullptr, [&](auto posts) {
        called = true;
        answer = posts;
    });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return called; }));
    EXPECT_FALSE(answer.has_value());
    EXPECT_EQ(tipText(), "请先登录");
}

TEST_F(DynamicContentModelTest, DurationsOfTheDevserverVideosAreWholeSecondsReadOffTheMainThread) {
    devserver::Feed::install(*server_, filesFolder());
    struct Case {
        int video;
        uint64_t seconds;
        const char* shown;
    };
    // Minutes are not folded into hours: 3725 s is 62 x 60 + 5 and shows as 62:05. 599 and 600 lie
    // on either side of the step to a two-digit minute.
    const std::vector<Case> cases = {{0, 125, "02:05"}, {1, 7, "00:07"}, {2, 600, "10:00"}, {3, 3725, "62:05"}, {4, 599, "09:59"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        auto video = post(1, true, fileURL("feed-video-" + std::to_string(c.video) + ".mp4"));
        int answers = 0;
        uint64_t answered = 0;
        // Unknown at first: the read runs in the background, and a second ask joins it.
        EXPECT_EQ(video->video_timeCount([&](uint64_t s) { ++answers, answered = s; }), 0u);
        EXPECT_EQ(video->video_timeCount([&](uint64_t) { ++answers; }), 0u);
        // Both callbacks must have run before this scope ends, as they refer to its local
        // variables.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers == 2; }));
        EXPECT_EQ(answered, c.seconds);
        EXPECT_EQ(video->video_timeCount(), c.seconds);
        EXPECT_EQ(FeedViewSupport::durationText(video->video_timeCount()), c.shown);
    }
}

TEST_F(DynamicContentModelTest, AnUnreadableVideoIsAskedAgainAtTheNextRead) {
    auto video = post(1, true, fileURL("feed-missing.mp4"));
    int answers = 0;
    video->video_timeCount([&](uint64_t) { ++answers; });
    // The first read has to be over before the second ask, which would otherwise join it and make
    // no request of its own.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers == 1; }));
    EXPECT_EQ(video->video_timeCount([&](uint64_t) { ++answers; }), 0u);
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers == 2; }));
    // One request for each read: the 0 of the first was not kept as an answer.
    EXPECT_EQ(requestsFor("").size(), 2u);
}

TEST_F(DynamicContentModelTest, ALikeAndACommentCountOneMoreAndTheLargestCountStays) {
    answerWith("App.Live.Giveup", AppServerReply::envelope(200, "点赞成功", {{"status", 1}}));
    struct Case {
        const char* before;
        const char* after;
    };
    // An empty count is taken as 0. 9223372036854775807 is the largest signed 64-bit number: the
    // count one below it still goes up to it, the number itself stays, and a text beyond it comes
    // out as that largest number.
    const std::vector<Case> cases = {{"41", "42"},
                                     {"", "1"},
                                     {"9223372036854775806", "9223372036854775807"},
                                     {"9223372036854775807", "9223372036854775807"},
                                     {"99999999999999999999", "9223372036854775807"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        auto post = DynamicContentModel::modelWithDictionary({{"photoid", "9"}, {"zancount", c.before}, {"commentcount", c.before}});
        bool liked = false;
        // `liked` runs only when the server accepted the like, so this wait ends on success alone.
        post->likeWithComplate([&] { liked = true; });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return liked; }));
        EXPECT_EQ(post->zancount, c.after);
        // The comment count goes up at once, without a request, so there is nothing to wait for.
        post->countNewComment();
        EXPECT_EQ(post->commentcount, c.after);
    }
}

}  // namespace vyx::dynamic_content_model_test
