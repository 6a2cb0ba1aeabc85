/*
 * Runs the component against a local room-service server, from a start or stop of the connection
 * to the request body the server received and the outcome the delegate heard. The fixture logs in
 * and obtains a push address before each test, since mixing is refused without both. Main-queue
 * work runs only when a test drains or waits on the run loop, and retry delays pass only when it
 * advances the clock, so the helpers wait for a state before they move on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anchor/push/LiveRoomServiceTest.h"
#include "platform/kits/TXLivePlayer.h"
#include "testing/ReplyGate.h"

namespace vyx::live_room_mixing_test {

using devserver::RecordedRoomServiceRequest;
using devserver::RoomServiceServer;

// The query and the ".flv" must not show up in the ids: these give "111_own" and "222_other".
constexpr const char* kOwnPush = "rtmp://127.0.0.1/live/111_own?k=v";
constexpr const char* kOtherPlay = "rtmp://play.example/live/222_other.flv";

class LiveRoomMixingTest : public vyx::testing::LiveRoomServiceTest {
protected:
    // The order matters: createRoom needs the login, and its reply must be set before it asks. The
    // room number given here is the "roomID" that each expected body carries.
    void SetUp() override {
        LiveRoomServiceTest::SetUp();
        ASSERT_TRUE(login(fixtureSign()));
        server_->setReply("get_push_url", RoomServiceServer::Reply::json({{"code", 0}, {"pushURL", kOwnPush}}));
        auto answer = createRoom("886655");
        ASSERT_TRUE(answer && answer->success);
    }

    void TearDown() override {
        // Opened before the base teardown so that a handler still waiting at the gate, as after a
        // failed assertion, is let go first.
        gate_.open();
        LiveRoomServiceTest::TearDown();
    }

    // On return the main-queue half has run, so the player is in the table and the pusher is
    // retuned. The mix request travels separately and may not have reached the server yet.
    void startPlaying(const std::string& playUrl) {
        liveRoom_->startPlayPKStream(playUrl, container_, [this] { ++begins_; },
                                     [this](int code, const std::string& message) {
                                         ++errors_;
                                         lastError_ = {code, message};
                                     });
        core::RunLoop::main().drain();
    }

    // Waits for the mix request with this zero-based index, counted since the test began and
    // retries included. A timeout records a failure and yields a null value instead of reading
    // past the end.
    core::Json mixBody(size_t index) {
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return requestCount("merge_stream") > index; }, 20));
        auto mixes = server_->requestsFor("merge_stream");
        return mixes.size() > index ? mixes[index].json() : core::Json();
    }

    // Replies to every mix with a result that lacks its "timestamp": a failed attempt.
    void failEveryMix() {
        server_->setReply("merge_stream", RoomServiceServer::Reply::json(
                                              {{"code", 0}, {"result", {{"code", 0}, {"message", "ok"}}}}));
    }

    // Lets each failed attempt's 2 s pass as soon as it is due, until `attempts` went out.
    void retryUntil(size_t attempts) {
        while (requestCount("merge_stream") < attempts) {
            ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return liveRoom_->pendingMixRetries() == 1; }, 20));
            const auto sent = requestCount("merge_stream");
            // 1.9 s must leave the retry pending and the next 0.1 s must release it, which pins
            // the delay to 2 s from both sides.
            core::RunLoop::main().advance(1.9);
            EXPECT_EQ(liveRoom_->pendingMixRetries(), 1) << "retried before its 2 s";
            core::RunLoop::main().advance(0.1);
            ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestCount("merge_stream") == sent + 1; }, 20));
        }
    }

    // The count rises after the delegate was told, so its tallies can be read as soon as this
    // returns.
    void waitForFinishedMixes(int count) {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return liveRoom_->finishedMixRequests() == count; }, 20));
    }

    static core::Json input(const std::string& id, core::Json layout) {
        return {{"input_stream_id", id}, {"layout_params", std::move(layout)}};
    }

    // Only the stream list differs between the expected bodies. Both stamps hold the same value
    // here although the component reads the clock twice, and the app id must be a number although
    // the login record holds it as text.
    static core::Json expectedBody(core::Json inputs) {
        return {{"userID", "20001"},
                {"roomID", "886655"},
                {"mergeParams",
                 {{"timestamp", 1'800'000'000},
                  {"eventId", 1'800'000'000},
                  {"interface",
                   {{"interfaceName", "Mix_StreamV2"},
                    {"para",
                     {{"app_id", 1400088888},
                      {"interface", "mix_streamv2.start_mix_stream_advanced"},
                      {"mix_stream_session_id", "111_own"},
                      {"output_stream_id", "111_own"},
                      {"input_stream_list", std::move(inputs)}}}}}}}};
    }

    // Kept by the fixture so that a test can check that the player draws into this very view.
    std::shared_ptr<ui::View> container_ = ui::View::create({0, 0, 187, 333});
    std::atomic<int> begins_{0};
    std::atomic<int> errors_{0};
    std::pair<int, std::string> lastError_;
    vyx::testing::ReplyGate gate_;
};

TEST_F(LiveRoomMixingTest, APKStartMixesTheTwoPicturesSideBySideAndLowersThePusher) {
    startPlaying(kOtherPlay);
    const core::Json expected = expectedBody(
        {input("111_own", {{"image_layer", 1}, {"input_type", 3}, {"image_width", 720}, {"image_height", 640}}),
         input("111_own",
               {{"image_layer", 2}, {"image_width", 360}, {"image_height", 640}, {"location_x", 0}, {"location_y", 0}}),
         input("222_other", {{"image_layer", 3},
                             {"image_width", 360},
                             {"image_height", 640},
                             {"location_x", 360},
                             {"location_y", 0}})});
    // Compares the whole body, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(mixBody(0), expected);
    EXPECT_EQ(liveRoom_->internalType(), LiveRoom::kPKLayout);

    const auto& pusher = liveRoom_->livePusher();
    EXPECT_EQ(liveRoom_->videoQuality(), 5);
    EXPECT_EQ(pusher->videoQuality(), 5);
    EXPECT_TRUE(pusher->adjustBitrate());
    EXPECT_EQ(pusher->config().videoResolution, 0);
    EXPECT_FALSE(pusher->config().enableAutoBitrate);
    EXPECT_EQ(pusher->config().videoBitratePIN, 800);
    EXPECT_EQ(pusher->logViewMargin(), (ui::EdgeInsets{66, 5, 5, 5}));
    const auto& player = liveRoom_->livePlayerDic().at(kOtherPlay);
    EXPECT_EQ(player->playURL(), kOtherPlay);
    EXPECT_EQ(player->playType(), kits::PLAY_TYPE_LIVE_RTMP_ACC);
    EXPECT_EQ(player->videoContainer(), container_);
    EXPECT_EQ(player->logViewMargin(), (ui::EdgeInsets{66, 5, 5, 5}));
}

TEST_F(LiveRoomMixingTest, AStopAsksForTheOwnStreamAloneAndRestoresThePusherToPreset2AndGop5) {
    startPlaying(kOtherPlay);
    // Waits until the start's request has arrived. Requests leave from background workers, so
    // without this the stop's could come first and index 1 would not be the stop.
    mixBody(0);
    liveRoom_->stopPlayPKStream();
    core::RunLoop::main().drain();
    EXPECT_EQ(mixBody(1), expectedBody({input("111_own", {{"image_layer", 1}})}));
    EXPECT_EQ(liveRoom_->internalType(), LiveRoom::kLinkMicLayout);
    EXPECT_EQ(liveRoom_->videoQuality(), 2);
    EXPECT_EQ(liveRoom_->livePusher()->config().videoEncodeGop, 5);
    EXPECT_EQ(liveRoom_->livePusher()->logViewMargin(), (ui::EdgeInsets{120, 10, 60, 10}));
    EXPECT_TRUE(liveRoom_->livePlayerDic().empty());
}

TEST_F(LiveRoomMixingTest, LinkMicPicturesStackUpTheRightEdgeSkippingAddressesWithoutAnId) {
    // The middle address ends in a slash and has no id. "p2" must then take layer 3 and y = 630 -
    // 240 = 390, the place right after "p1", not the one a third picture would get.
    const auto params = liveRoom_->createLinkMicMergeParams({"rtmp://a/live/p1.flv", "rtmp://a/live/", "rtmp://a/p2"});
    const core::Json expected = {
        input("111_own", {{"image_layer", 1}}),
        input("p1", {{"image_layer", 2}, {"image_width", 160}, {"image_height", 240}, {"location_x", 380},
                     {"location_y", 630}}),
        input("p2", {{"image_layer", 3}, {"image_width", 160}, {"image_height", 240}, {"location_x", 380},
                     {"location_y", 390}})};
    EXPECT_EQ(params["interface"]["para"]["input_stream_list"], expected);
}

TEST(LiveRoomStreamIdTest, AStreamIdIsTheLastPathSegmentBeforeAnyDotOrQuery) {
    struct Case {
        std::string url;
        std::optional<std::string> id;
    };
    // The cases cover an address without a slash, one ending in a slash, and a query with its own
    // slash and dot, which would give "b" if the query were not cut first.
    const std::vector<Case> cases = {
        {"live/abc", "abc"},
        {"abc.flv", "abc"},
        {"rtmp://x/live/", std::nullopt},
        {"live/demo_1.flv?k=v", "demo_1"},
        {"rtmp://x/live/id?next=a/b.c", "id"},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(LiveRoom::getStreamIDByStreamUrl(c.url), c.id) << c.url;
}

TEST_F(LiveRoomMixingTest, APlayAddressWithoutAStreamIdSendsNothingAndThePKRequestFails) {
    startPlaying("rtmp://play.example/live/");
    // With no request to wait for, the finished count is the sign that the failure was reported.
    waitForFinishedMixes(1);
    EXPECT_EQ(delegate_->failures, 1);
    EXPECT_EQ(requestCount("merge_stream"), 0u);
}

TEST_F(LiveRoomMixingTest, APKStartThatIsNotConfirmedIsSentTwice2sApartThenFails) {
    failEveryMix();
    startPlaying(kOtherPlay);
    retryUntil(2);
    waitForFinishedMixes(1);
    EXPECT_EQ(delegate_->failures, 1);
    EXPECT_EQ(delegate_->successes, 0);
    // The body is built once, stamps included, so the second attempt must match the first exactly.
    EXPECT_EQ(mixBody(0), mixBody(1));
}

TEST_F(LiveRoomMixingTest, TransportFailuresAreRetriedLikeRefusals) {
    struct Case {
        const char* name;
        RoomServiceServer::Reply reply;
        std::string play;
    };
    // A valid confirmation: only the padding that takes it past the size limit makes it fail,
    // which shows that the limit decides and not the content.
    const core::Json confirmed = {{"code", 0}, {"result", {{"code", 0}, {"message", "ok"}, {"timestamp", 1}}}};
    const std::vector<Case> cases = {
        {"500", {500, "", "text/html"}, kOtherPlay},
        {"a confirmation past the size limit", RoomServiceServer::Reply::json(padded(confirmed)),
         "rtmp://play.example/live/333_next.flv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server_->setReply("merge_stream", c.reply);
        const auto sent = requestCount("merge_stream");
        const int finished = liveRoom_->finishedMixRequests();
        startPlaying(c.play);
        // Counts run on across the cases, so each one measures from the numbers it started with:
        // two more requests and one more failure.
        retryUntil(sent + 2);
        waitForFinishedMixes(finished + 1);
        EXPECT_EQ(delegate_->failures, finished + 1);
        EXPECT_EQ(delegate_->successes, 0);
    }
}

TEST_F(LiveRoomMixingTest, FiveFailedStopAttemptsTellNobody) {
    startPlaying(kOtherPlay);
    // Lets the start succeed before the replies turn into failures, so that those hit the stop
    // alone.
    waitForFinishedMixes(1);
    ASSERT_EQ(delegate_->successes, 1);
    failEveryMix();
    liveRoom_->stopPlayPKStream();
    core::RunLoop::main().drain();
    // One request from the start plus five stop attempts makes 6. Both tallies must stay as the
    // start left them, because a stop uses the link-mic layout.
    retryUntil(6);
    waitForFinishedMixes(2);
    EXPECT_EQ(requestCount("merge_stream"), 6u);
    EXPECT_EQ(delegate_->failures, 0);
    EXPECT_EQ(delegate_->successes, 1);
}

TEST_F(LiveRoomMixingTest, AnOlderPKRequestsLateFailureStaysUnreportedAfterANewerOne) {
    // Tells the requests apart by the stream id in the body: the newer one is confirmed at once,
    // while the older one is held at the gate and then refused.
    server_->setHandler("merge_stream", [this](const RecordedRoomServiceRequest& request) {
        if (request.body.find("222_other") == std::string::npos) {
            return RoomServiceServer::Reply::json(
                {{"code", 0}, {"result", {{"code", 0}, {"message", "ok"}, {"timestamp", 1}}}});
        }
        gate_.wait();
        return RoomServiceServer::Reply::json({{"code", 0}, {"result", {{"code", 1}}}});
    });
    startPlaying(kOtherPlay);
    // Makes sure the older request is at the server before the newer one is started.
    mixBody(0);
    startPlaying("rtmp://play.example/live/333_next.flv");
    waitForFinishedMixes(1);
    EXPECT_EQ(delegate_->successes, 1);

    gate_.open();
    // Two requests are already out, so the older one's single retry is the third; it is refused
    // too and ends that request. Its failure must stay untold, since the newer one has the higher
    // serial.
    retryUntil(3);
    waitForFinishedMixes(2);
    EXPECT_EQ(delegate_->failures, 0);
    EXPECT_EQ(delegate_->successes, 1);
}

TEST_F(LiveRoomMixingTest, ThePlayerReportsBeginAndErrorOnceAndNothingAfterAStop) {
    startPlaying(kOtherPlay);
    // A copy of the pointer, so the test can still raise events on a player after the tables drop
    // it.
    auto player = liveRoom_->livePlayerDic().at(kOtherPlay);
    player->simulatePlayEvent(2004, "begin");
    player->simulatePlayEvent(2004, "begin");
    EXPECT_EQ(begins_, 1);
    player->simulatePlayEvent(-2302, "no stream");
    player->simulatePlayEvent(-2301, "disconnected");
    EXPECT_EQ(errors_, 1);
    // The two error events lead to one report, which pairs the code -2301 with the text that came
    // with -2302.
    EXPECT_EQ(lastError_, std::make_pair(-2301, std::string("no stream")));

    startPlaying("rtmp://play.example/live/333_next.flv");
    auto next = liveRoom_->livePlayerDic().at("rtmp://play.example/live/333_next.flv");
    liveRoom_->stopPlayPKStream();
    core::RunLoop::main().drain();
    EXPECT_FALSE(next->isPlaying());
    // The player has left the tables but `next` keeps it alive; its cleared adapter must swallow
    // this event.
    next->simulatePlayEvent(-2301, "late");
    EXPECT_EQ(errors_, 1);
}

TEST_F(LiveRoomMixingTest, LogoutAfterAConnectionAsksForTheOwnStreamThenLogsOut) {
    liveRoom_->logout();
    core::RunLoop::main().drain();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestCount("logout") == 1; }, 20));
    // The body still names the user and the room, so the mix has to be built while the login
    // record is in place.
    EXPECT_EQ(mixBody(0), expectedBody({input("111_own", {{"image_layer", 1}})}));
}

}  // namespace vyx::live_room_mixing_test
