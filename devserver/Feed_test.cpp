// The devserver's feed over loopback: pages and find ids, likes counted once per caller,
// deletions of one's own posts only, and a reset between runs.

#include "devserver/Feed.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/HttpSession.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::feed_test {

constexpr const char* kToken = "e3b0c44298fc1c149afbf4c8996fb924";  // user 10086 in the login fixture

// Gives each test its own server and feed, so likes, comments and posts made in one test do not
// reach the next. Tests change the feed through call(), as a client would, and look at the outcome
// in the reply or through postsFor().
class FeedTest : public vyx::testing::AppTest {
protected:
    void SetUp() override {
        // The base set-up runs before home() is used for the served folder.
        AppTest::SetUp();
        AppServer::Options options;
        options.files = home() / "served";
        options.checkRequests = false;
        server = std::make_unique<AppServer>(options);
        // A failed assertion here leaves SetUp and the test body is not run, so no test talks to a
        // server that did not start.
        ASSERT_TRUE(server->start());
        feed = Feed::install(*server, options.files);
        // A second caller beside 10086, needed to tell likes and deletions of different users
        // apart.
        feed->addUser("other-token", "10230");
    }
    // The reply's data to a form POST of the service with the fields.
    core::Json call(const std::string& service, net::HttpFields fields) {
        // The service name goes into the form as well as into the query below.
        fields.emplace_back("service", service);
        std::optional<net::HttpResult> result;
        session.send(net::HttpRequest::formPost(server->baseURL() + "?service=" + service, fields),
                     [&](net::HttpResult answer) { result = std::move(answer); });
        // The answer arrives through the main run loop, which has to be pumped here for the
        // callback to fill `result`. Without an answer the expectation fails and the caller gets
        // an empty Json.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }));
        return result ? core::json::parse(result->body)["data"] : core::Json();
    }
    // Keeps the order of the reply, so element 0 is the first post listed.
    std::vector<std::string> ids(const core::Json& data) {
        std::vector<std::string> found;
        for (const auto& post : data["list"]) found.push_back(post["photoid"]);
        return found;
    }

    // Members are destroyed in reverse order: the session first, then this handle on the feed, and
    // the server last.
    std::unique_ptr<AppServer> server;
    std::shared_ptr<Feed> feed;
    net::HttpSession session;
};

// Runs one table of requests against the untouched feed. `count` is the exact length of the page;
// `publishers` holds the user ids that may appear in it, and an empty set leaves the publishers
// unchecked.
TEST_F(FeedTest, PagesAndFindIdsChooseThePosts) {
    struct Case {
        const char* what;
        const char* service;
        net::HttpFields fields;
        std::size_t count;
        std::set<std::string> publishers;
    };
    // With 45 posts and pages of 20, page 3 holds the remaining 5. The request for one user's
    // posts carries no token, since the user id alone selects them, while Mydynamic without a
    // token has no caller and lists nothing.
    const std::vector<Case> cases = {
        {"everybody's first page", "App.Live.Dynamic", {{"page", "1"}, {"pagesize", "20"}, {"token", kToken}}, 20, {}},
        {"everybody's short last page", "App.Live.Dynamic", {{"page", "3"}, {"pagesize", "20"}, {"token", kToken}}, 5, {}},
        {"the followed", "App.Live.Dynamic", {{"page", "1"}, {"pagesize", "20"}, {"findid", "love"}, {"token", kToken}}, 15,
         {"10230", "10412"}},
        {"one user's", "App.Live.Dynamic", {{"page", "1"}, {"pagesize", "20"}, {"findid", "10301"}}, 8, {"10301"}},
        {"one's own", "App.Live.Mydynamic", {{"page", "1"}, {"pagesize", "20"}, {"token", kToken}}, 8, {"10086"}},
        {"one's own without a login", "App.Live.Mydynamic", {{"page", "1"}, {"pagesize", "20"}}, 0, {}},
    };
    for (const auto& c : cases) {
        // Names the failing row in the output, as all rows share the same expectations.
        SCOPED_TRACE(c.what);
        const auto data = call(c.service, c.fields);
        EXPECT_EQ(data["list"].size(), c.count);
        if (c.publishers.empty()) continue;
        for (const auto& post : data["list"]) EXPECT_TRUE(c.publishers.count(post["userid"])) << post["userid"];
    }
}

TEST_F(FeedTest, ALikeCountsOncePerCallerAndADeletionOnlyForThePublisher) {
    // The caller's own first post, so that the same id serves for the likes and for the deletion
    // further down.
    const std::string photoid = ids(call("App.Live.Mydynamic", {{"page", "1"}, {"pagesize", "20"}, {"token", kToken}}))[0];
    EXPECT_EQ(call("App.Live.Giveup", {{"photoid", photoid}, {"token", kToken}})["status"], 1);
    EXPECT_EQ(call("App.Live.Giveup", {{"photoid", photoid}, {"token", kToken}})["status"], 0);
    EXPECT_EQ(call("App.Live.Giveup", {{"photoid", photoid}, {"token", "other-token"}})["status"], 1);
    // Two likes by 10086 and one by the other user make "2", because the repeated one was turned
    // down. The count is a string in the reply, while "is_zan" is a number.
    const auto mine = call("App.Live.Mydynamic", {{"page", "1"}, {"pagesize", "20"}, {"token", kToken}})["list"][0];
    EXPECT_EQ(mine["zancount"], "2");
    EXPECT_EQ(mine["is_zan"], 1);

    // The order matters: the refused deletion must leave the post in place for its publisher to
    // delete, and the third call shows that a deleted post is unknown afterwards.
    EXPECT_EQ(call("App.Live.Deletedynamic", {{"photoid", photoid}, {"token", "other-token"}})["status"], 0);
    EXPECT_EQ(call("App.Live.Deletedynamic", {{"photoid", photoid}, {"token", kToken}})["status"], 1);
    EXPECT_EQ(call("App.Live.Deletedynamic", {{"photoid", photoid}, {"token", kToken}})["status"], 0);
    // The cast gives both sides the same unsigned type; 45 less the deleted post is 44.
    EXPECT_EQ(feed->postsFor("10086").size(), std::size_t(Feed::kPostCount - 1));

    feed->reset();
    EXPECT_EQ(feed->postsFor("10086").size(), std::size_t(Feed::kPostCount));
    EXPECT_EQ(feed->postsFor("10086")[0]["is_zan"], 0);
}

// Post 5045 has 40 comments, which pages of 25 split into 25 and 15. Post 5030 starts with none,
// so the comment added to it is the only one that can come back.
TEST_F(FeedTest, CommentsComePagedAndANewOneComesFirst) {
    const auto first = call("App.Live.Dynamicsay", {{"photoid", "5045"}, {"pagesize", "25"}, {"page", "1"}});
    EXPECT_EQ(first["list"].size(), 25u);
    EXPECT_EQ(call("App.Live.Dynamicsay", {{"photoid", "5045"}, {"pagesize", "25"}, {"page", "2"}})["list"].size(), 15u);
    EXPECT_TRUE(call("App.Live.Dynamicsay", {{"photoid", "5030"}, {"pagesize", "25"}, {"page", "1"}})["list"].empty());

    const auto added = call("App.Live.Adddynamicsay",
                            {{"photoid", "5030"}, {"photouserid", "10230"}, {"cont", "50%25"}, {"touser", "10412"},
                             {"token", kToken}});
    EXPECT_EQ(added["status"], 1);
    const auto after = call("App.Live.Dynamicsay", {{"photoid", "5030"}, {"pagesize", "25"}, {"page", "1"}});
    ASSERT_EQ(after["list"].size(), 1u);
    // The text is stored and returned as sent; one decoding too many would turn it into "50%".
    EXPECT_EQ(after["list"][0]["cont"], "50%25");
    EXPECT_EQ(after["list"][0]["userid"], "10086");
    EXPECT_EQ(after["list"][0]["touserid"], "10412");
    // Ids fall by one from 5045 at index 0, so 5030 stands at index 15.
    EXPECT_EQ(feed->postsFor("10086")[15]["commentcount"], "1");

    // An empty text on a post that exists, then a text on an id that does not. The vector type is
    // spelled out because nested braces alone give the loop no type to deduce.
    for (const auto& refused : std::vector<net::HttpFields>{{{"photoid", "5030"}, {"cont", ""}},
                                                            {{"photoid", "1"}, {"cont", "x"}}}) {
        EXPECT_EQ(call("App.Live.Adddynamicsay", refused)["status"], 0);
    }
}

// The steps build on each other: each publication is checked at index 0, so it must be looked at
// before the next one takes that place.
TEST_F(FeedTest, APublishedPostHeadsTheFeedWithItsPhotosOrItsStoredVideo) {
    std::vector<net::HttpFilePart> photos;
    for (int k = 1; k <= 9; ++k) {
        // The field names count from 1 to 9, the most photos a post takes. The content is just the
        // text "png", so publishing must not depend on a decodable picture.
        photos.push_back({"photolist" + std::to_string(k), "photolist" + std::to_string(k) + ".png", "image/png", "png"});
    }
    std::optional<net::HttpResult> result;
    // Sent by hand because call() makes plain form posts, which carry no file parts.
    session.send(net::HttpRequest::multipartPost(server->baseURL() + "?service=App.Live.Addlivephoto",
                                                 {{"service", "App.Live.Addlivephoto"}, {"cont", "九张"}, {"token", kToken}},
                                                 photos),
                 [&](net::HttpResult answer) { result = std::move(answer); });
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }));
    auto first = feed->postsFor("10086")[0];
    EXPECT_EQ(first["title"], "九张");
    EXPECT_EQ(first["userid"], "10086");
    EXPECT_EQ(first["imgs"].size(), 9u);

    // Stands in for the object storage and knows a single name, so one publication below finds its
    // video and the other does not.
    feed->setStoredVideos([](const std::string& name) -> std::optional<std::string> {
        if (name != "10086_1.mp4") return std::nullopt;
        return "http://storage/" + name;
    });
    call("App.Live.Addlivephoto", {{"cont", "v"}, {"videoadress", "other.mp4"}, {"token", kToken}});
    // The unknown video added nothing: the photo post is still at the head.
    EXPECT_EQ(feed->postsFor("10086")[0]["title"], "九张");
    call("App.Live.Addlivephoto", {{"cont", "视频"}, {"videoadress", "10086_1.mp4"}, {"token", kToken}});
    first = feed->postsFor("10086")[0];
    EXPECT_EQ(first["title"], "视频");
    EXPECT_EQ(first["isvideo"], 1);
    EXPECT_EQ(first["video_address"], "http://storage/10086_1.mp4");
    EXPECT_EQ(first["imgs"].size(), 1u);  // its cover
    // The photo post and the stored video were added to the 45; the refused one does not count.
    EXPECT_EQ(feed->postsFor("10086").size(), std::size_t(Feed::kPostCount + 2));

    // A demo account (fixtures/accounts.json) publishes under its own name and avatar.
    call("App.Live.Addlivephoto", {{"cont", "主播的动态"}, {"token", "anchor-token-20001"}});
    first = feed->postsFor("10086")[0];
    EXPECT_EQ(first["title"], "主播的动态");
    EXPECT_EQ(first["userid"], "20001");
    EXPECT_EQ(first["nickname"], "主播小夏");
    const std::string avatar = first["avatar"];
    // The part after the last slash of the address is the file name, looked up in the folder the
    // server was given, so the avatar must exist there and not just be named.
    EXPECT_TRUE(std::filesystem::exists(home() / "served" / avatar.substr(avatar.rfind('/') + 1))) << avatar;
}

}  // namespace vyx::devserver::feed_test
