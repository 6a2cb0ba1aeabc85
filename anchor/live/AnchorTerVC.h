#pragma once
// The anchor's live screen: the anchor side of the live room. It shows the camera preview
// with the pre-live form over it; once the server has started the show it publishes the
// camera through the push component, logs in to the vendor's room service, builds the room
// and joins its websocket. It pauses the push while the network is lost (30 s of loss per
// screen, then the show ends), while the app is in the background and during phone calls;
// its room menu offers the anchor's own operations (room admins, camera, beauty, torch, PK,
// stickers), run by name. Ending the show opens the show-ended page above it.
//
//   auto live = AnchorTerVC::create();             // makes the push component
//   navigation->pushViewController(live, true);
//
// States, never backwards: pre-live (preview and form) -> live (push, room, overlays) ->
// left (nothing runs: no push, no websocket, no loss timer; late answers are dropped; shown
// again it wakes nothing). Going live again takes a new screen.
//
// Threading: main thread, except the sticker strip's selection, which loads the sticker on
// a background queue, and the room-service login answer, which arrives on the component's
// queue and is recorded on the main queue.

#include <memory>
#include <string>
#include <vector>

#include "anchor/live/AnchorReadyBeginView.h"
#include "anchor/live/AnchorReadyModel.h"
#include "anchor/live/RemoteVideoHolder.h"
#include "anchor/live/VideoViewLayouter.h"
#include "anchor/pk/AnchorConnectMicActionView.h"
#include "anchor/pk/AnchorPKPopupView.h"
#include "anchor/pk/AnchorSelectPKTimeView.h"
#include "anchor/pk/ReceivePKInviteView.h"
#include "anchor/pk/LiveRoomAnchorProtocol.h"
#include "anchor/push/LiveRoom.h"
#include "anchor/push/LiveRoomDelegate.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/BeautyPanelView.h"
#include "platform/kits/StickerStripView.h"
#include "platform/ui/ImageView.h"

namespace vyx {

inline constexpr const char* kFrontCameraNoTorchTip = "前置摄像头没有闪光灯哦";
// The room-admin list, made by name: the user centre owns it.
inline constexpr const char* kRoomAdminListClassName = "UserActionAdminListVC";

class AnchorTerVC : public BasisLiveVC,
                    public LiveRoomAnchorProtocol,
                    public LiveRoomDelegate,
                    public kits::BeautyPanelViewDelegate,
                    public kits::StickerStripViewDelegate {
public:
    enum class State { PreLive, Live, Left };

    static constexpr int kNetworkErrorBudget = 30;
    static constexpr double kNetworkErrorTick = 1.0;

    // The push component, with this screen as its delegate, and the loss budget.
    static std::shared_ptr<AnchorTerVC> create();
    ~AnchorTerVC() override;

    int isLiveTer() const override { return kAnchorTer; }

    // The room view, the background and camera preview, the barrage, the form, the PK
    // popup, the saved beauty values, the sticker strip; then the network-loss watch.
    void initializeUserInterface() override;
    // The start parameters go to the server; a reply with status 1 and a push address
    // starts the show. Anything but a dictionary with keys sends nothing. A show the server
    // opens after the anchor has left is ended at once.
    void startLiveShow(const core::Json& parameters);
    // The shared step (the room's sheets go with it), the invitation's countdown stopped,
    // the leave frame and the socket's close, the push stopped and the pusher dropped, the
    // loss timer and the barrage stopped; back to the root when asked.
    void quitCurrentLiveRoomWithDismissVC(bool dismissVC) override;
    // Leaves, logs out of the room service and opens the show-ended page above this screen.
    // A screen released while its show is live ends the show the same way, without the page.
    void anchorFinishLive() override;
    // Once left: going live again takes a new screen.
    bool hasLeftForGood() const override { return state_ == State::Left; }
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void incomingPhoneconnect() override;
    void incomingPhoneDisconnect() override;
    void keyboardWillShowEvents(const core::Notification& notification) override;
    void keyboardWillHideEvents(const core::Notification& notification) override;

    // networkContentErrorNTSName: {"status": BOOL}. Loss pauses the push and starts the
    // 1 s budget tick; the return resumes it and stops the tick.
    void anchorNetworkChange(const core::Notification& notification);
    // One tick of loss: the budget goes down; at 0 the show ends.
    void anchorNetworkDiscontentPushDataMaxCountDown();
    // A system line in the room's chat list (on the main queue).
    void sendSystemMessage(const std::string& text);

    // --- Room menu operations ---
    void openLiveRoomAdminList();
    void changePhoneCamera();
    void setBeauty();
    // The torch exists only on the back camera.
    void openPhoneFlash();
    void selectPK();
    void addSticker();
    void switchCamera();

    // --- Beauty panel and sticker strip ---
    // The beauty panel from the bottom, without dimming.
    void showSetBeautyView();
    // The panel's values from the saved settings.
    void setDefaultBeautyParams();
    void demoBarBeautyParamChanged() override;
    void initItemView();
    // Loads the sticker (off the main thread for a tap) and ends the strip's loading state.
    void itemsViewDidSelectedItem(const std::string& item) override;

    // --- Connect-mic and PK (AnchorTerVCConnectMic.cpp) ---
    // The base's handling first; then, queued behind it, this screen's own handling of the
    // joins, the connect-mic and PK events, a withdrawn invitation and the PK points.
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override;
    // The IM group's message is a room frame too.
    void onTencentCloudIMNewMessag(const core::Json& message) override;
    // The holder of the other anchor's picture; a new one is appended and the pictures
    // placed again.
    std::shared_ptr<RemoteVideoHolder> remoteVideoHolderForUserId(uint64_t userID);
    const std::shared_ptr<AnchorPKModel>& contentMicObjectModel() const { return contentMicObjectModel_; }
    const VideoViewLayouter::Sessions& videoSessions() const { return videoSessions_; }
    const VideoViewLayouter& viewLayouter();
    const std::shared_ptr<ReceivePKInviteView>& pkInviteView();
    const std::shared_ptr<AnchorSelectPKTimeView>& selectPKTimeView();
    // From "p" type 1 until the room service answers with the connection's push address or
    // the link ends; an answer after the end is dropped.
    bool isConnecting() const { return connecting_; }

    // --- State ---
    State state() const { return state_; }
    const std::shared_ptr<LiveRoom>& liveRoom() const { return liveRoom_; }
    const std::shared_ptr<BasisLiveView>& txPusherPerview() const { return txPusherPerview_; }
    const std::shared_ptr<ui::ImageView>& liveCoverImage() const { return liveCoverImage_; }
    const std::shared_ptr<AnchorReadyBeginView>& readyBeginView() const { return readyBeginView_; }
    const std::shared_ptr<AnchorReadyModel>& readyModel() const { return readyModel_; }
    double openLiveDateTime() const { return openLiveDateTime_; }
    bool isLoginTencentCloudSuccess() const { return isLoginTencentCloudSuccess_; }
    const std::shared_ptr<core::Timer>& networkErrorTimer() const { return networkErrorTimer_; }
    int networkErrorMaxCountDown() const { return networkErrorMaxCountDown_; }
    const std::shared_ptr<kits::BeautyPanelView>& beautyBarView();
    const std::shared_ptr<kits::StickerStripView>& itemView() const { return itemView_; }
    const std::vector<std::string>& itemsContent() const { return itemsContent_; }
    const std::shared_ptr<AnchorPKPopupView>& pkPopupView() const { return pkPopupView_; }
    const std::shared_ptr<AnchorConnectMicActionView>& connectMicActionView() const { return connectMicActionView_; }

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void answerForm();
    void answerPKViews();
    void answerPushComponent();
    void startShowWithReply(const std::shared_ptr<AnchorReadyModel>& reply);
    void loginRoomService();
    void stopNetworkErrorTimer();
    // The room left and the room service logged out of: what every end of a show does.
    void leaveShow();
    // No effect player, the screen may sleep and the push pauses; and back.
    void pauseShow();
    void resumeShow();
    // Runs `effect` on this screen once the room menu has gone.
    void afterMenu(void (AnchorTerVC::*effect)());
    void pushRoomAdminList();
    void showStickerStrip();
    // Back to the root of the stack, animated.
    void dismissVC();

    // Connect-mic and PK.
    void receiveAnchorFrame(const std::string& type, const core::Json& data);
    void receiveJoinAsOwner();
    void receiveAnchorPK(const core::Json& data);
    void receiveConnectMicWithdrawn(const core::Json& data);
    void showPKPopupAfterMenu();
    void connectMic(const std::shared_ptr<AnchorPKModel>& pk);
    void createRoomAnswered(bool success, const std::shared_ptr<AnchorPKModel>& pk);
    void connectMicSuccessChangeUI();
    void pkSuccessChnageUI();
    void disconnectPKChangeUI();
    void disconnectMicChangeUI();
    void relayoutVideoSessions();
    // The chat list `gap` below the video band, down to the tool bar, over 0.2 s.
    void moveChatListBelowVideo(double gap);
    void dismissPKSheets();
    bool ownsRoom() const;
    void sendFrame(LiveRoomFrames::Frame frame);
    // Only the room's owner sends it.
    void sendOwnerFrame(LiveRoomFrames::Frame frame);
    void confirmThenSendOwnerFrame(const std::string& question, LiveRoomFrames::Frame (*build)(const FrameSender&));

    State state_ = State::PreLive;
    std::shared_ptr<LiveRoom> liveRoom_;
    std::shared_ptr<BasisLiveView> txPusherPerview_;
    std::shared_ptr<ui::ImageView> liveCoverImage_;
    std::shared_ptr<AnchorReadyBeginView> readyBeginView_;
    std::shared_ptr<AnchorReadyModel> readyModel_;
    double openLiveDateTime_ = 0;
    bool isLoginTencentCloudSuccess_ = false;
    std::shared_ptr<core::Timer> networkErrorTimer_;
    int networkErrorMaxCountDown_ = kNetworkErrorBudget;
    std::shared_ptr<kits::BeautyPanelView> beautyBarView_;
    // Set once at set-up, then read by the strip's background selection too.
    std::shared_ptr<kits::StickerStripView> itemView_;
    std::vector<std::string> itemsContent_;
    std::shared_ptr<AnchorPKPopupView> pkPopupView_;
    std::shared_ptr<AnchorConnectMicActionView> connectMicActionView_;
    bool connecting_ = false;
    // Counts the link's steps (connected, PK, PK over, ended): a prompt answered after a step
    // speaks for a state that is gone.
    unsigned linkSteps_ = 0;
    std::shared_ptr<AnchorPKModel> contentMicObjectModel_;
    VideoViewLayouter::Sessions videoSessions_;
    std::unique_ptr<VideoViewLayouter> viewLayouter_;
    std::shared_ptr<ReceivePKInviteView> pkInviteView_;
    std::shared_ptr<AnchorSelectPKTimeView> selectPKTimeView_;
};

}  // namespace vyx
