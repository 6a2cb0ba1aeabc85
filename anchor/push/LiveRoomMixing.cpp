// The push component during a connection: the other anchor's players, the pusher's
// connected quality, and the mix requests with their layouts and retries.

#include <algorithm>
#include <climits>

#include "anchor/push/LiveRoom.h"
#include "anchor/push/RoomServiceReply.h"
#include "platform/core/Clock.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/kits/TXLivePlayer.h"
#include "platform/net/HttpSession.h"

namespace vyx {
namespace live_room_mixing_cpp {

// Starts and stops the other anchor's player and asks the room service to mix the streams. Each
// start or stop posts two jobs: one on the main queue retunes the pusher and fills or empties the
// player tables, the other builds a numbered mix request. The request is sent from a background
// worker, its reply comes back on the component's queue, and a failed attempt waits on the main
// queue before it is sent again. An outcome ends in reportMixOutcome, which tells the delegate
// only about the newest request, and only when that has the PK layout.
inline constexpr double kRetryDelaySeconds = 2;
// Both attempt counts include the first send, so 2 allows one retry and 5 allows four.
inline constexpr int kStartAttempts = 2;
inline constexpr int kStopAttempts = 5;
// A start and a stop both pass this mode; requestMergeStream tells them apart by whether play
// addresses come with it.
inline constexpr int64_t kPKMode = 2;

core::Json input(const std::string& streamID, core::Json layout) {
    return {{"input_stream_id", streamID}, {"layout_params", std::move(layout)}};
}

int32_t appID(const std::string& sdkAppID) {
    const auto value = core::text::integerValue(sdkAppID);
    // Clamping before the cast pins a number outside 32 bits to the nearest limit instead of
    // letting it wrap into a different id: 1400088888 passes unchanged, while 3000000000 becomes
    // 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// The anchor's own stream id serves as both session and output id, so a later request for the same
// push address names the same mix and the same output.
core::Json mergeParams(const std::string& sdkAppID, const std::string& ownStreamID, core::Json inputs) {
    // Both stamps read the clock, as the service expects two readings.
    const auto timestamp = static_cast<int64_t>(core::Clock::wallTime());
    const auto eventId = static_cast<int64_t>(core::Clock::wallTime());
    return {{"timestamp", timestamp},
            {"eventId", eventId},
            {"interface",
             {{"interfaceName", "Mix_StreamV2"},
              {"para",
               {{"app_id", appID(sdkAppID)},
                {"interface", "mix_streamv2.start_mix_stream_advanced"},
                {"mix_stream_session_id", ownStreamID},
                {"output_stream_id", ownStreamID},
                {"input_stream_list", std::move(inputs)}}}}}};
}

// Only the nested "result" decides; the reply's outer "code" is not read. A result without its
// "timestamp" counts as a failure even when its code is 0.
bool succeeded(const std::optional<core::Json>& reply) {
    if (!reply) return false;
    auto it = reply->find("result");
    if (it == reply->end() || !it->is_object()) return false;
    const auto& result = *it;
    // The key checks come first, so the lookup in this const object is reached only when "code" is
    // there.
    return result.contains("code") && result.contains("message") && result.contains("timestamp") &&
           core::text::integerFromJson(result["code"]) == 0;
}

}  // namespace live_room_mixing_cpp

int64_t LiveRoom::internalType() const {
    std::lock_guard lock(mutex_);
    return internalType_;
}

std::string LiveRoom::pushUrl() const {
    std::lock_guard lock(mutex_);
    return pushUrl_;
}

// True once there is a login record and a push address: the first supplies the app id and user id,
// the second the anchor's own stream id.
bool LiveRoom::canMix() const {
    std::lock_guard lock(mutex_);
    return signModel_ && !pushUrl_.empty();
}

std::optional<std::string> LiveRoom::getStreamIDByStreamUrl(const std::string& url) {
    if (url.empty()) return std::nullopt;
    std::string id = url.substr(0, url.find('?'));
    if (auto slash = id.rfind('/'); slash != std::string::npos) id = id.substr(slash + 1);
    id = id.substr(0, id.find('.'));
    if (id.empty()) return std::nullopt;
    return id;
}

// Main queue only. The quality is recorded even when there is no pusher. The config is read after
// the preset is set, so `adjust` works on top of what the preset left, and it edits a copy that
// takes effect only through setConfig.
void LiveRoom::retunePusher(int quality, bool adjustBitrate, const ui::EdgeInsets& logMargin,
                            const std::function<void(kits::TXLivePushConfig&)>& adjust) {
    videoQuality_ = quality;
    if (!livePusher_) return;
    livePusher_->showVideoDebugLog(false);
    livePusher_->setVideoQuality(quality, adjustBitrate, false);
    auto config = livePusher_->config();
    adjust(config);
    livePusher_->setConfig(config);
    livePusher_->setLogViewMargin(logMargin);
}

void LiveRoom::startPlayPKStream(const std::string& playUrl, const std::shared_ptr<ui::View>& view,
                                 RoomLivePlayListenerWrapper::PlayBeginBlock playBegin,
                                 RoomLivePlayListenerWrapper::PlayErrorBlock playError) {
    // A start refused here is silent: neither block is called and no mix is requested.
    if (playUrl.empty() || !canMix()) return;
    core::mainQueue().async([weak = weakSelf<LiveRoom>(), playUrl, view, playBegin = std::move(playBegin),
                             playError = std::move(playError)] {
        auto self = weak.lock();
        if (!self) return;
        self->retunePusher(5, true, {66, 5, 5, 5}, [](kits::TXLivePushConfig& config) {
            config.videoResolution = 0;
            config.enableAutoBitrate = false;
            config.videoBitratePIN = 800;
        });
        auto player = kits::TXLivePlayer::create();
        auto adapter = RoomLivePlayListenerWrapper::create();
        adapter->setPlayBeginBlock(playBegin);
        adapter->setPlayErrorBlock(playError);
        // The adapter is attached before startPlay so that the first events already reach it, and
        // the tables keep player and adapter until the stop.
        player->setDelegate(adapter);
        self->livePlayerDic_[playUrl] = player;
        self->playerEventDic_[playUrl] = adapter;
        player->setupVideoWidget({}, view, 0);
        player->setLogViewMargin({66, 5, 5, 5});
        player->startPlay(playUrl, kits::PLAY_TYPE_LIVE_RTMP_ACC);
    });
    // Nothing orders this job against the one above, so the mix may be requested before the player
    // has started.
    asyncRun([weak = weakSelf<LiveRoom>(), playUrl] {
        if (auto self = weak.lock()) {
            self->requestMergeStream(live_room_mixing_cpp::kStartAttempts, {playUrl}, live_room_mixing_cpp::kPKMode);
        }
    });
}

// Stops all the players, whatever address they were started with, and asks for a mix of the
// anchor's own stream alone, which replaces the two-picture layout.
void LiveRoom::stopPlayPKStream() {
    if (!canMix()) return;
    core::mainQueue().async([weak = weakSelf<LiveRoom>()] {
        auto self = weak.lock();
        if (!self) return;
        self->retunePusher(2, false, {120, 10, 60, 10},
                           [](kits::TXLivePushConfig& config) { config.videoEncodeGop = 5; });
        for (auto& [address, player] : self->livePlayerDic_) {
            player->stopPlay();
            // Clearing the adapter silences a player that someone else still holds: its late
            // events no longer reach the screen's blocks.
            if (auto it = self->playerEventDic_.find(address); it != self->playerEventDic_.end()) it->second->clear();
        }
        self->livePlayerDic_.clear();
        self->playerEventDic_.clear();
    });
    asyncRun([weak = weakSelf<LiveRoom>()] {
        if (auto self = weak.lock()) {
            self->requestMergeStream(live_room_mixing_cpp::kStopAttempts, {}, live_room_mixing_cpp::kPKMode);
        }
    });
}

// Both values are read under one lock so that they belong to the same moment; without a login the
// app id is empty.
LiveRoom::OwnStream LiveRoom::ownStream() const {
    std::lock_guard lock(mutex_);
    return {signModel_ ? signModel_->sdkAppID : std::string(), getStreamIDByStreamUrl(pushUrl_)};
}

// Only the first play address is used. The own stream appears twice, once 720 wide in layer 1 and
// once 360 wide in layer 2; the other anchor's picture starts at x = 360, so the two halves fill
// 360 + 360 = 720.
core::Json LiveRoom::createPKMergeParams(const std::vector<std::string>& playUrls) const {
    const auto [sdkAppID, own] = ownStream();
    auto other = playUrls.empty() ? std::nullopt : getStreamIDByStreamUrl(playUrls.front());
    if (!own || !other) return nullptr;
    core::Json inputs = core::Json::array();
    inputs.push_back(live_room_mixing_cpp::input(
        *own, {{"image_layer", 1}, {"input_type", 3}, {"image_width", 720}, {"image_height", 640}}));
    inputs.push_back(live_room_mixing_cpp::input(
        *own, {{"image_layer", 2}, {"image_width", 360}, {"image_height", 640}, {"location_x", 0}, {"location_y", 0}}));
    inputs.push_back(live_room_mixing_cpp::input(
        *other,
        {{"image_layer", 3}, {"image_width", 360}, {"image_height", 640}, {"location_x", 360}, {"location_y", 0}}));
    return live_room_mixing_cpp::mergeParams(sdkAppID, *own, std::move(inputs));
}

// The own stream carries no size or position. The others stack upwards in 240-high steps: the
// first three sit at y = 630, 390 and 150, in layers 2, 3 and 4.
core::Json LiveRoom::createLinkMicMergeParams(const std::vector<std::string>& playUrls) const {
    const auto [sdkAppID, own] = ownStream();
    if (!own) return nullptr;
    core::Json inputs = core::Json::array();
    inputs.push_back(live_room_mixing_cpp::input(*own, {{"image_layer", 1}}));
    int index = 0;
    for (const auto& url : playUrls) {
        auto id = getStreamIDByStreamUrl(url);
        if (!id) continue;
        inputs.push_back(live_room_mixing_cpp::input(*id, {{"image_layer", index + 2},
                                                           {"image_width", 160},
                                                           {"image_height", 240},
                                                           {"location_x", 380},
                                                           {"location_y", 630 - 240 * index}}));
        // Advanced only for an address that gave an id, so a skipped one leaves no gap in the
        // stack or the layers.
        ++index;
    }
    return live_room_mixing_cpp::mergeParams(sdkAppID, *own, std::move(inputs));
}

// Takes the PK layout only when there is an address to play; a stop passes an empty list and so
// gets the link-mic layout, whose outcome the delegate does not hear.
void LiveRoom::requestMergeStream(int attempts, const std::vector<std::string>& playUrls, int64_t mode) {
    const bool pk = mode == live_room_mixing_cpp::kPKMode && !playUrls.empty();
    MixRequest request;
    request.attemptsLeft = attempts;
    request.layout = pk ? kPKLayout : kLinkMicLayout;
    std::string userid, roomID;
    {
        // The lock must be released before the parameters are built: ownStream and
        // reportMixOutcome take the same mutex, which is not recursive.
        std::lock_guard lock(mutex_);
        internalType_ = request.layout;
        request.serial = ++lastMixSerial_;
        if (signModel_) userid = signModel_->userid;
        roomID = roomID_;
    }
    auto params = pk ? createPKMergeParams(playUrls) : createLinkMicMergeParams(playUrls);
    if (params.is_null()) {
        // Nothing to mix without the stream ids; a PK request still ends, in failure.
        reportMixOutcome(request, false);
        return;
    }
    request.body = {{"userID", userid}, {"roomID", roomID}, {"mergeParams", std::move(params)}};
    core::globalQueue().async([weak = weakSelf<LiveRoom>(), request = std::move(request)]() mutable {
        if (auto self = weak.lock()) self->internalSendRequest(std::move(request));
    });
}

// Sends one attempt. The reply is handled on `queue_`, which is therefore where the delegate is
// told.
void LiveRoom::internalSendRequest(MixRequest request) {
    auto httpRequest = net::HttpRequest::jsonPost(commandAddress("merge_stream"), core::json::dump(request.body));
    auto session = httpSession_;
    session->send(
        RoomServiceReply::limited(std::move(httpRequest)),
        [weak = weakSelf<LiveRoom>(), request = std::move(request), session](net::HttpResult result) mutable {
            // A reply that finds the component gone ends the request, with no retry and no
            // outcome.
            auto self = weak.lock();
            if (!self) return;
            if (live_room_mixing_cpp::succeeded(RoomServiceReply::replyObject(result))) {
                self->reportMixOutcome(request, true);
            } else {
                self->mixAttemptFailed(std::move(request));
            }
        },
        {.queue = queue_});
}

// Called with the count that includes the attempt just failed. A start goes 2, then 1, and fails
// for good on the second call; a stop runs from 5 down to 1.
void LiveRoom::mixAttemptFailed(MixRequest request) {
    if (request.attemptsLeft < 2) {
        reportMixOutcome(request, false);
        return;
    }
    --request.attemptsLeft;
    core::mainQueue().after(live_room_mixing_cpp::kRetryDelaySeconds,
                            [weak = weakSelf<LiveRoom>(), request = std::move(request)]() mutable {
                                auto self = weak.lock();
                                if (!self) return;
                                --self->pendingMixRetries_;
                                // The main queue only times the wait; the sending itself goes back
                                // to a background worker.
                                core::globalQueue().async([weak, request = std::move(request)]() mutable {
                                    if (auto self = weak.lock()) self->internalSendRequest(std::move(request));
                                });
                            });
    // Counted once scheduled, so a test that sees it can move the clock past it.
    ++pendingMixRetries_;
}

void LiveRoom::reportMixOutcome(const MixRequest& request, bool success) {
    std::shared_ptr<LiveRoomDelegate> listener;
    {
        std::lock_guard lock(mutex_);
        // Only the newest request speaks for the connection: an older one's late outcome
        // would pass for the newer one's.
        if (request.layout == kPKLayout && request.serial == lastMixSerial_) listener = delegate_.lock();
    }
    // Called with the lock released, so an answer may use the component's locked getters without
    // deadlock. The local shared pointer keeps the delegate alive during the call.
    if (listener) {
        auto& answer = success ? listener->internalSendRequestSuccess : listener->internalSendRequestFail;
        if (answer) answer();
    }
    // Counted once the delegate has heard, so whoever sees the count sees the answer too.
    ++finishedMixRequests_;
}

}  // namespace vyx
