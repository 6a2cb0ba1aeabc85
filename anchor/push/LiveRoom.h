#pragma once
// The anchor's push component: it publishes the camera through the beauty kit with the
// streaming vendor's pusher, saves the anchor's beauty values, talks to the vendor's room
// service (login, the push address of a connection, logout), plays the other anchor's
// stream during a connect-mic or PK connection and asks the cloud to mix the two pictures.
// The anchor screen makes one when it is made, is its delegate, and decides when each
// operation runs; the component holds no screen logic.
//
//   auto liveRoom = LiveRoom::create();
//   liveRoom->setDelegate(screen);
//   liveRoom->startLocalPreview(previewView);
//   liveRoom->startPushVideo(reply->videoadress);
//   liveRoom->login(reply->sign, [](int code, const std::string& message, auto&, auto&) { ... });
//
// Threading: the screen calls every operation on the main thread. The pusher, the players
// and their tables live on the main queue; room-service exchanges and their replies run on
// the serial queue "LiveRoomQueue", except that a push-address reply is handled on the main
// queue, where the requests are counted; mix requests are sent from background workers and
// retried 2 s after a failed reply (timed on the main queue); the per-frame hook runs on the
// pusher's video thread. The login record, the command table, the room id, the push address
// and the layout of the last mix request are shared between these threads under one lock.
// Replies hold the component weakly: one that arrives after it was released is dropped,
// except that a push-address request that failed in transport still answers NO.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "anchor/live/AnchorSignModel.h"
#include "anchor/push/LiveRoomDelegate.h"
#include "anchor/push/RoomLivePlayListenerWrapper.h"
#include "platform/core/Json.h"
#include "platform/core/Object.h"
#include "platform/kits/TXLivePlayListener.h"
#include "platform/kits/TXLivePush.h"
#include "platform/kits/TXLivePushListener.h"

namespace vyx::core {
class SerialQueue;
}
namespace vyx::net {
class HttpSession;
}
namespace vyx::kits {
class BeautyPanelView;
class TXLivePlayer;
}

namespace vyx {

class LiveRoom : public core::Object, public kits::TXLivePushListener, public kits::TXVideoCustomProcessDelegate {
public:
    using LoginComplate = std::function<void(int errCode, const std::string& errMsg, const std::string& userID,
                                             const std::string& token)>;
    using CreateRoomComplate = std::function<void(bool success)>;

    // The layouts of a mix request.
    static constexpr int64_t kPKLayout = 1001;
    static constexpr int64_t kLinkMicLayout = -1001;
    // startPushVideo's answer without an address.
    static constexpr int kNoPushAddress = -1000;

    // init: the pusher set up, empty player tables, the room-service client and its queue.
    static std::shared_ptr<LiveRoom> create();
    LiveRoom();
    ~LiveRoom() override;

    std::shared_ptr<LiveRoomDelegate> delegate() const;
    void setDelegate(std::weak_ptr<LiveRoomDelegate> delegate);

    // --- Pusher and camera ------------------------------------------------------------
    void startLocalPreview(const std::shared_ptr<ui::View>& view);
    // Restarts publishing on `address`, answering the pusher's start result; -1000 for
    // anything but a non-empty text, which leaves a running push as it is.
    int startPushVideo(const core::Json& address);
    void stopPush();
    void pausePush();
    void resumePush();
    bool isPushData() const;
    std::string currentRTMPURL() const;
    bool frontCamera() const;
    void switchCamera();
    void setVideMirror();
    void setToggleTorch();
    // Stops and drops the pusher; a later startLocalPreview makes a new one.
    void quitLiveRoom();

    // --- Beauty kit -------------------------------------------------------------------
    void loadFUProps();
    void destoryFUProps();
    void loadFUPropsItem(const std::string& item);
    void syncBeautyParams(const std::shared_ptr<kits::BeautyPanelView>& panel);
    void saveBeautyParams();
    // Runs `handler` at once, before returning.
    void defaultBeautyParams(const std::function<void()>& handler);

    // --- Room service -----------------------------------------------------------------
    void login(const std::shared_ptr<AnchorSignModel>& sign, LoginComplate complate);
    // The connection's push address, answered on the main queue: YES once the push runs
    // there; NO for a refusal, no address or a transport failure. Only the newest request
    // answers: an older one's reply moves nothing and answers nothing. Without a login it
    // never answers.
    void createRoom(const std::string& roomID, CreateRoomComplate complate);
    // The room service's logout, once logged in; it goes out even when the component is
    // released at once.
    void logout();
    void asyncRun(std::function<void()> block);

    // --- The other anchor's stream and the mix ----------------------------------------
    void startPlayPKStream(const std::string& playUrl, const std::shared_ptr<ui::View>& view,
                           RoomLivePlayListenerWrapper::PlayBeginBlock playBegin,
                           RoomLivePlayListenerWrapper::PlayErrorBlock playError);
    void stopPlayPKStream();
    // The "mergeParams" of each layout; null when a stream id it needs is missing.
    core::Json createPKMergeParams(const std::vector<std::string>& playUrls) const;
    core::Json createLinkMicMergeParams(const std::vector<std::string>& playUrls) const;
    static std::optional<std::string> getStreamIDByStreamUrl(const std::string& url);

    // --- Pusher callbacks -------------------------------------------------------------
    void onPushEvent(int eventId, const core::Json& param) override;
    void onNetStatus(const core::Json& param) override;
    uint32_t onPreProcessTexture(uint32_t texture, double width, double height) override;

    // Test reading: the pusher (none after quitLiveRoom), the quality preset, the flags and
    // the players by play address.
    const std::shared_ptr<kits::TXLivePush>& livePusher() const { return livePusher_; }
    int videoQuality() const { return videoQuality_; }
    bool videoMirror() const { return videoMirror_; }
    bool toggleTorch() const { return toggleTorch_; }
    const std::map<std::string, std::shared_ptr<kits::TXLivePlayer>>& livePlayerDic() const { return livePlayerDic_; }
    int64_t internalType() const;
    std::string pushUrl() const;
    // Mix retries waiting for their 2 s, and mix requests that reached their outcome
    // (told or not), so a test knows when to move the clock and when a request is over.
    int pendingMixRetries() const { return pendingMixRetries_.load(); }
    int finishedMixRequests() const { return finishedMixRequests_.load(); }
    // Push-address replies handled (answered, or dropped for a newer request), main thread.
    int finishedPushAddressRequests() const { return finishedPushAddressRequests_; }

private:
    // One mix request: its body, sent alike by every attempt, and the layout it was built
    // with; `serial` tells whether a newer request was built since.
    struct MixRequest {
        int attemptsLeft = 0;
        core::Json body;
        int64_t layout = 0;
        uint64_t serial = 0;
    };

    // The vendor's app id and the stream id of the push address, read together.
    struct OwnStream {
        std::string sdkAppID;
        std::optional<std::string> streamID;
    };
    OwnStream ownStream() const;
    void initLivePusher();
    // The pusher's quality preset and settings for a connection, or for after one.
    void retunePusher(int quality, bool adjustBitrate, const ui::EdgeInsets& logMargin,
                      const std::function<void(kits::TXLivePushConfig&)>& adjust);
    void requestMergeStream(int attempts, const std::vector<std::string>& playUrls, int64_t mode);
    void internalSendRequest(MixRequest request);
    void mixAttemptFailed(MixRequest request);
    void reportMixOutcome(const MixRequest& request, bool success);
    // A push-address reply (an empty address for a refusal or a failure), on the main queue.
    void pushAddressAnswered(uint64_t serial, const std::string& pushURL, const CreateRoomComplate& complate);
    void initApiAddr(const std::string& userID, const std::string& token);
    std::string getApiAddr(const std::string& command, const std::string& userID, const std::string& token) const;
    std::string commandAddress(const std::string& command) const;
    bool canMix() const;

    // Main queue.
    std::shared_ptr<kits::TXLivePush> livePusher_;
    int videoQuality_ = 2;
    std::map<std::string, std::shared_ptr<kits::TXLivePlayer>> livePlayerDic_;
    std::map<std::string, std::shared_ptr<RoomLivePlayListenerWrapper>> playerEventDic_;
    bool videoMirror_ = false;
    bool toggleTorch_ = false;
    // Counts the push-address requests; a reply carries the count it was asked at.
    uint64_t lastPushAddressSerial_ = 0;
    int finishedPushAddressRequests_ = 0;

    // Serial queue only.
    std::string serverDomain_;

    std::shared_ptr<core::SerialQueue> queue_;
    std::shared_ptr<net::HttpSession> httpSession_;

    mutable std::mutex mutex_;  // guards the members below
    std::shared_ptr<AnchorSignModel> signModel_;
    std::map<std::string, std::string> apiAddr_;
    std::string roomID_;
    std::string pushUrl_;
    int64_t internalType_ = 0;
    uint64_t lastMixSerial_ = 0;
    std::weak_ptr<LiveRoomDelegate> delegate_;

    std::atomic<int> pendingMixRetries_{0};
    std::atomic<int> finishedMixRequests_{0};
};

}  // namespace vyx
