// The anchor screen's connect-mic and PK: the frames it handles after the room's own
// handling, the frames it sends, the entry from the room menu and the steps between idle,
// connected and PK with what each does to the views, the push and the other anchor's stream.
#include "anchor/live/AnchorTerVC.h"
#include "anchor/pk/AnchorPKEndModel.h"
#include "anchor/pk/AnchorPKScheduleModel.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "liveroom/socket/LiveRoomWSDataModel.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace anchor_ter_vc_connect_mic_cpp {

// The "p" frame's events.
enum PKEvent : int64_t {
    // The numbers are the values of the frame's "type" as the room sends them, so they can't be
    // renumbered. 8 has no name here and falls to the default branch of receiveAnchorPK, which
    // does nothing.
    kConnected = 1,
    kPKInvited = 2,
    kPKClosedWithMessage = 3,
    kPKConnectionEnded = 4,
    kPKStarted = 5,
    kPKResult = 6,
    kMicConnectionEnded = 7,
    kPKRefused = 9,
    kConnectMicInvited = 10,
    kConnectMicRefused = 11,
    kPKOver = 12,
};

constexpr double kPreviewMoveDuration = 0.5;
constexpr double kChatMoveDuration = 0.2;
constexpr double kPopupDelay = 0.3;
constexpr double kRelayoutDuration = 0.3;
// The chat list's gap below the video band: under the action bar while connected, close
// under the band during a PK.
constexpr double kConnectedChatGap = 33;
constexpr double kPKChatGap = 7.5;

constexpr const char* kPKNotOpenTip = "暂未开通!";
constexpr const char* kNoRoomServiceTip = "发生了未知错误,目前不能连麦PK!";
constexpr const char* kBusyTip = "正在连麦/PK";
constexpr const char* kPKRefusedLine = "对方拒绝了PK";
constexpr const char* kConnectMicRefusedLine = "对方拒绝了连麦邀请";
constexpr const char* kEndConnectMicQuestion = "确定断开连麦吗？";
constexpr const char* kEndPKQuestion = "确定结束PK吗？";

LiveRoomLayout layout() { return LiveRoomLayout::forMainScreen(false); }

}  // namespace anchor_ter_vc_connect_mic_cpp

// --- Frames received: the second pass ---

void AnchorTerVC::liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) {
    // The base gets each message first, even a null one or one for another room. The guards below
    // hold back just this screen's own pass.
    BasisLiveVC::liveRoomReceiveMessage(message);
    if (!message || !speaksForShownRoom()) return;
    const auto& type = message->type;
    // Filtering here spares the other frame types a queued step. The same four names are matched
    // again in receiveAnchorFrame, so a new type has to be added in both places.
    if (type != "j" && type != "p" && type != "cancellianmai" && type != "pksendgift") return;
    // The step runs after this call has returned, so type and data are captured as copies.
    // Although type is a reference into the message, capturing it by value copies the string.
    later(wsTool(), [type, data = message->data](BasisLiveVC& base) {
        static_cast<AnchorTerVC&>(base).receiveAnchorFrame(type, data);
    });
}

// A message from the IM group takes the same road as a socket frame, with the same two passes and
// the same guards, so a frame type needs handling in one place.
void AnchorTerVC::onTencentCloudIMNewMessag(const core::Json& message) {
    liveRoomReceiveMessage(LiveRoomWSDataModel::modelWithDictionary(message));
}

void AnchorTerVC::receiveAnchorFrame(const std::string& type, const core::Json& data) {
    // The show may have ended between the queuing of this step and its run, so the state is asked
    // again before any view or flag is touched.
    if (state_ != State::Live) return;
    if (type == "j") {
        receiveJoinAsOwner();
    } else if (type == "p") {
        receiveAnchorPK(data);
    } else if (type == "cancellianmai") {
        receiveConnectMicWithdrawn(data);
    } else if (type == "pksendgift") {
        pkScheduleView()->changeAnchorPKValue(AnchorPKScheduleModel::modelWithDictionary(data));
    }
}

// A viewer's join moves the push back to the show's own address, except while a connection
// holds the push on the room service's address.
void AnchorTerVC::receiveJoinAsOwner() {
    // Two flags cover a link from end to end: connecting_ from the "p" 1 frame until the push
    // address is answered, isContentMic from then until the link is taken down.
    if (!ownsRoom() || connecting_ || readyModel_->isContentMic) return;
    // The comparison keeps a join from restarting a push that is already at home, as joins can
    // come in quick succession.
    if (liveRoom_->currentRTMPURL() != readyModel_->videoadress) liveRoom_->startPushVideo(readyModel_->videoadress);
}

void AnchorTerVC::receiveAnchorPK(const core::Json& data) {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    auto pk = AnchorPKModel::modelWithDictionary(data);
    switch (core::text::integerValue(pk->type)) {
        case here::kConnected:
            connectMic(pk);
            break;
        case here::kPKInvited:
            pkInviteView()->showPKInviteView(pk, ReceivePKInviteView::kPKInvite);
            break;
        case here::kConnectMicInvited:
            pkInviteView()->showPKInviteView(pk, ReceivePKInviteView::kConnectMicInvite);
            break;
        case here::kPKClosedWithMessage:
            dismissPKSheets();
            // The peer's closing text comes with the frame, whereas the two refusals below use
            // fixed lines.
            sendSystemMessage(pk->msg);
            break;
        case here::kPKRefused:
            dismissPKSheets();
            sendSystemMessage(here::kPKRefusedLine);
            break;
        case here::kConnectMicRefused:
            // The field is tested instead of calling pkInviteView(), which would build the sheet
            // just to dismiss it.
            if (pkInviteView_) pkInviteView_->dismiss();
            pkPopupView_->hideWaitView();
            sendSystemMessage(here::kConnectMicRefusedLine);
            break;
        case here::kPKStarted:
            dismissPKSheets();
            // time counts seconds here, unlike the minutes the picker sends: a PK asked for with
            // "5" runs on "300".
            pkScheduleView()->showPKPlanViewWithCurrentAnchorUserId(anchorInfoModel()->userid, pk->time);
            pkSuccessChnageUI();
            break;
        case here::kPKResult:
            // The result's fields sit in the same frame, so data is read a second time, into a
            // model of its own.
            pkScheduleView()->receivePKEndWithModel(AnchorPKEndModel::modelWithDictionary(data));
            break;
        case here::kPKOver:
            disconnectPKChangeUI();
            break;
        case here::kPKConnectionEnded:
        case here::kMicConnectionEnded:
            // A user who doesn't own the room changes nothing on either event. For the owner, the
            // PK step first returns the views to the connected layout if a link is up, then the
            // link step takes that layout down as well.
            if (!ownsRoom()) break;
            disconnectPKChangeUI();
            disconnectMicChangeUI();
            break;
        default:
            break;
    }
}

void AnchorTerVC::receiveConnectMicWithdrawn(const core::Json& data) {
    // The object check comes first because value() needs an object. A type other than 1 leaves the
    // invitation up and adds no chat line.
    if (!data.is_object() || core::text::integerFromJson(data.value("type", core::Json())) != 1) return;
    if (pkInviteView_) pkInviteView_->dismiss();
    pkPopupView_->hideWaitView();
    readyModel_->isContentMic = false;
    sendSystemMessage(core::json::textOrEmpty(data, "msg"));
}

void AnchorTerVC::dismissPKSheets() {
    if (pkInviteView_) pkInviteView_->dismiss();
    if (selectPKTimeView_) selectPKTimeView_->dismiss();
}

// --- The entry from the room menu ---

void AnchorTerVC::selectPK() {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    const auto menu = PopupHelper::sharedInstance();
    // The checks run from the most lasting obstacle to the most passing one, and the first that
    // fails gives the tip. With isopenpk "0" and no login, for example, the user reads that PK
    // isn't open.
    if (!readyModel_ || !core::text::boolValue(readyModel_->isopenpk)) {
        HUDShow::showHudTipStr(here::kPKNotOpenTip);
        menu->dismissContentView();
        return;
    }
    if (!isLoginTencentCloudSuccess_) {
        // The tip is handed to the dismissal as its action, so it comes with the menu's going and
        // not over the open menu.
        menu->dismissContentViewWithAction([] { HUDShow::showFailTipStr(here::kNoRoomServiceTip); });
        return;
    }
    // All three flags are needed: connecting_ is the one that is true while the push address is
    // still awaited, when the other two are false.
    if (connecting_ || readyModel_->isContentMic || readyModel_->isPKIng) {
        menu->dismissContentViewWithAction([] { HUDShow::showHudTipStr(here::kBusyTip); });
        return;
    }
    afterMenu(&AnchorTerVC::showPKPopupAfterMenu);
}

// A link or a PK that began while the menu went makes the entry moot.
void AnchorTerVC::showPKPopupAfterMenu() {
    if (connecting_ || readyModel_->isContentMic || readyModel_->isPKIng) return;
    ui::animate(anchor_ter_vc_connect_mic_cpp::kPopupDelay, [popup = pkPopupView_] { popup->showPKView(); });
}

// --- Connecting ---

void AnchorTerVC::connectMic(const std::shared_ptr<AnchorPKModel>& pk) {
    // Without a room-service login no push address ever comes: the link ends here rather
    // than leaving the other anchor linked to nobody.
    if (!isLoginTencentCloudSuccess_) {
        sendOwnerFrame(LiveRoomFrames::endlianmai(frameSender()));
        return;
    }
    // Set before the request goes out, so that joins and the menu entry treat the link as busy
    // from this moment. createRoomAnswered or disconnectMicChangeUI clears it, whichever runs
    // first.
    connecting_ = true;
    const auto roomID = readyModel_->userinfo ? readyModel_->userinfo->usernumber : std::string();
    // The weak reference keeps a slow answer from holding a closed screen alive. The answer then
    // hops to the main queue, where the flags are read and written, while pk travels with it.
    liveRoom_->createRoom(roomID, [weak = weakSelf<AnchorTerVC>(), pk](bool success) {
        core::mainQueue().async([weak, pk, success] {
            if (auto self = weak.lock()) self->createRoomAnswered(success, pk);
        });
    });
}

void AnchorTerVC::createRoomAnswered(bool success, const std::shared_ptr<AnchorPKModel>& pk) {
    if (state_ != State::Live) return;
    if (!connecting_) {
        // The link ended while the room service was answering: the component has already
        // moved the push to the link's address, which the room's viewers don't play.
        if (success && liveRoom_->currentRTMPURL() != readyModel_->videoadress) {
            liveRoom_->startPushVideo(readyModel_->videoadress);
        }
        return;
    }
    // Cleared before the outcome is looked at, so a failure also frees the menu entry. On success
    // there is no idle gap: isContentMic becomes true in this same main-queue step.
    connecting_ = false;
    if (!success) {
        sendOwnerFrame(LiveRoomFrames::endlianmai(frameSender()));
        return;
    }
    // Stored before the views change, since connectMicSuccessChangeUI reads it. The picker later
    // takes it as the anchor to invite.
    contentMicObjectModel_ = pk;
    if (pkInviteView_) pkInviteView_->dismiss();
    pkPopupView_->hideWaitView();
    // A repeated "p" 1 for the same touserid gets the holder that already exists, so it adds no
    // second picture.
    const auto holder = remoteVideoHolderForUserId(static_cast<uint64_t>(core::text::integerValue(pk->touserid)));
    connectMicSuccessChangeUI();
    // Nothing to play would leave both rooms showing half a picture: the link ends.
    if (pk->video.empty()) {
        // The connected layout is already up at this point and stays until a frame of type 4 or 7
        // takes it down through receiveAnchorPK. Sending endlianmai changes no view by itself.
        sendOwnerFrame(LiveRoomFrames::endlianmai(frameSender()));
        return;
    }
    // Success needs no step here, because okliu reports the mix and not the playing; see
    // answerPushComponent. A failed play ends the link for both sides.
    liveRoom_->startPlayPKStream(pk->video, holder->videoView(), [] {},
                                 [weak = weakSelf<AnchorTerVC>()](int, const std::string&) {
                                     auto self = weak.lock();
                                     if (!self || self->state_ != State::Live) return;
                                     self->sendOwnerFrame(LiveRoomFrames::endlianmai(self->frameSender()));
                                 });
}

void AnchorTerVC::connectMicSuccessChangeUI() {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    // Each of the four steps between idle, connected and PK raises this counter. A confirm prompt
    // remembers its value, so an answer given after the state has moved on sends nothing.
    ++linkSteps_;
    readyModel_->isContentMic = true;
    pkObjectView()->showPKObjectViewWithPKModel(contentMicObjectModel_);
    connectMicActionView_->showConnectMicActView();
    const auto screen = ui::Screen::mainScreen().bounds();
    const double top = pkShowView_Y();
    const double height = here::layout().pkPictureHeight;
    ui::animate(here::kPreviewMoveDuration, [this, screen, top, height] {
        // The preview takes the left half of the band and the other anchor's picture the right: on
        // a screen 390 wide they meet at x 195.
        txPusherPerview_->setFrame({0, top, screen.width() / 2, height});
        superView()->bringSubviewToFront(txPusherPerview_);
    });
    moveChatListBelowVideo(here::kConnectedChatGap);
}

void AnchorTerVC::moveChatListBelowVideo(double gap) {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    const auto layout = here::layout();
    // With the band's top at 100 and a picture height of 300, the list starts at 433 while
    // connected and at 407.5 during a PK.
    const double top = pkShowView_Y() + layout.pkPictureHeight + gap;
    ui::animate(here::kChatMoveDuration, [this, layout, top] {
        auto frame = chatMessageView()->frame();
        frame.origin.y = top;
        // The height is what remains above the tool bar, so the list's bottom edge is the same for
        // both gaps. Going from gap 33 to 7.5 makes the list 25.5 taller.
        frame.size.height = layout.superView.height() - layout.bottomInset - LiveRoomLayout::kToolBarHeight - top;
        chatMessageView()->setFrame(frame);
    });
}

// --- PK ---

void AnchorTerVC::pkSuccessChnageUI() {
    ++linkSteps_;
    readyModel_->isPKIng = true;
    // The bar has to go because the smaller gap moves the list up into its place.
    connectMicActionView_->hideConnectMicActView();
    moveChatListBelowVideo(anchor_ter_vc_connect_mic_cpp::kPKChatGap);
}

// Without a connection there is no connected layout to return to: the flags stay idle and
// the menu stays open.
void AnchorTerVC::disconnectPKChangeUI() {
    // This counts as a step even when no PK was running, so a prompt opened before it no longer
    // sends.
    ++linkSteps_;
    readyModel_->isPKIng = false;
    pkScheduleView()->hidePKPlanView();
    if (!readyModel_->isContentMic) return;
    connectMicActionView_->showConnectMicActView();
    moveChatListBelowVideo(anchor_ter_vc_connect_mic_cpp::kConnectedChatGap);
}

// --- Ending the connection ---

void AnchorTerVC::disconnectMicChangeUI() {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    ++linkSteps_;
    readyModel_->isContentMic = false;
    readyModel_->isPKIng = false;
    // Clearing this tells a createRoom answer still on its way that its link is over;
    // createRoomAnswered then moves the push home and shows nothing.
    connecting_ = false;
    connectMicActionView_->hideConnectMicActView();
    pkObjectView()->hidePKObjectView();
    liveRoom_->startPushVideo(readyModel_->videoadress);
    liveRoom_->stopPlayPKStream();
    const auto screen = ui::Screen::mainScreen().bounds();
    ui::animate(here::kPreviewMoveDuration, [this, screen] {
        txPusherPerview_->setFrame({0, 0, screen.width(), screen.height()});
        // The order matters: the preview goes to the back first and the cover after it, which
        // leaves the cover lowest and the preview directly above it.
        superView()->sendSubviewToBack(txPusherPerview_);
        superView()->sendSubviewToBack(liveCoverImage_);
    });
    ui::animate(here::kChatMoveDuration, [this] {
        auto frame = chatMessageView()->frame();
        frame.origin.y = chatMessageView_OriginY();
        frame.size.height = chatMessageView_OriginH();
        chatMessageView()->setFrame(frame);
    });
    // Clearing the list would drop the holders but leave their views in the room's view, so each
    // view is taken out first.
    for (const auto& holder : videoSessions_) holder->videoView()->removeFromSuperview();
    videoSessions_.clear();
    relayoutVideoSessions();
}

// --- The other anchor's picture ---

std::shared_ptr<RemoteVideoHolder> AnchorTerVC::remoteVideoHolderForUserId(uint64_t userID) {
    // There is at most one holder for a user id. A new one is laid out before it is returned, so
    // the caller can hand its view straight to the player.
    for (const auto& holder : videoSessions_) {
        if (holder->userID() == userID) return holder;
    }
    auto holder = RemoteVideoHolder::create(userID);
    videoSessions_.push_back(holder);
    relayoutVideoSessions();
    return holder;
}

const VideoViewLayouter& AnchorTerVC::viewLayouter() {
    if (!viewLayouter_) viewLayouter_ = std::make_unique<VideoViewLayouter>();
    return *viewLayouter_;
}

void AnchorTerVC::relayoutVideoSessions() {
    // Called for its effect of creating the layouter, which the block below reaches through the
    // field.
    viewLayouter();
    // The block gets a copy of the list, so it lays out the pictures as they were when it was
    // asked for, even if the list is cleared afterwards.
    ui::animate(anchor_ter_vc_connect_mic_cpp::kRelayoutDuration, [this, sessions = videoSessions_] {
        viewLayouter_->layoutSessions(sessions, pkShowView_Y(), superView());
    });
    // With exactly two remote pictures the gift views and the banner come forward, the banner last
    // and so topmost. With one picture the order is left alone.
    if (videoSessions_.size() != 2) return;
    superView()->bringSubviewToFront(giftShowView());
    superView()->bringSubviewToFront(giftNTSView());
    superView()->bringSubviewToFront(bannerScrollView());
}

// --- The sheets ---

const std::shared_ptr<ReceivePKInviteView>& AnchorTerVC::pkInviteView() {
    if (!pkInviteView_) {
        pkInviteView_ = keptAsRoomSheet(ReceivePKInviteView::create());
        // The sheet gets a weak reference, as the screen already owns the sheet and a strong one
        // would keep both alive.
        pkInviteView_->setDelegate(weakSelf<AnchorTerVC>());
    }
    return pkInviteView_;
}

const std::shared_ptr<AnchorSelectPKTimeView>& AnchorTerVC::selectPKTimeView() {
    if (!selectPKTimeView_) {
        selectPKTimeView_ = keptAsRoomSheet(AnchorSelectPKTimeView::create());
        selectPKTimeView_->setDelegate(weakSelf<AnchorTerVC>());
    }
    return selectPKTimeView_;
}

// --- Frames sent ---

bool AnchorTerVC::ownsRoom() const {
    const auto& anchor = anchorInfoModel();
    const auto& userid = UserInfo::sharedUserInfo()->userid;
    // The empty check matters: without it a user with no id would match an anchor with no id and
    // count as the owner.
    return anchor && !userid.empty() && userid == anchor->userid;
}

void AnchorTerVC::sendFrame(LiveRoomFrames::Frame frame) {
    // The one gate for sending: outside a live show, or without a socket, the frame is dropped
    // silently and the caller isn't told.
    if (state_ == State::Live && wsTool()) wsTool()->sendMessage(std::move(frame));
}

void AnchorTerVC::sendOwnerFrame(LiveRoomFrames::Frame frame) {
    if (ownsRoom()) sendFrame(std::move(frame));
}

void AnchorTerVC::confirmThenSendOwnerFrame(const std::string& question,
                                            LiveRoomFrames::Frame (*build)(const FrameSender&)) {
    // The prompt holds a builder and not a finished frame, so the sender's details are read when
    // the user confirms. If it opened at step 3 and the PK ended meanwhile, the counter reads 4
    // and confirming sends nothing.
    keepRoomAlert(AlertUtil::presentAlertViewWithTitle(
        "", question, "点错了", "确定", true, nullptr, [weak = weakSelf<AnchorTerVC>(), build, step = linkSteps_] {
            auto self = weak.lock();
            if (self && self->linkSteps_ == step) self->sendOwnerFrame(build(self->frameSender()));
        }));
}

// The handlers run only through the views' locked reference to this screen.
void AnchorTerVC::answerPKViews() {
    namespace here = anchor_ter_vc_connect_mic_cpp;
    pkViewWithRandomPk = [this](AnchorPKPopupView&, ui::Button&) {
        // A random match names no anchor, hence the null number. Its message becomes a chat line
        // whether or not the request succeeded.
        AnchorPKModel::selectPKType(AnchorPKModel::kRandomPK, nullptr,
                                    [weak = weakSelf<AnchorTerVC>()](bool, const std::string& message, const auto&) {
                                        auto self = weak.lock();
                                        if (self && self->state_ == State::Live) self->sendSystemMessage(message);
                                    });
    };
    pkViewWithAssignUserWithUserNum = [this](AnchorPKPopupView& sender, const std::string& userNum) {
        AnchorPKModel::selectPKType(
            AnchorPKModel::kAssignPK, userNum,
            [weak = weakSelf<AnchorTerVC>(), showing = sender.showing()](bool ok, const std::string& message,
                                                                          const auto& invited) {
                auto self = weak.lock();
                if (!self || self->state_ != State::Live) return;
                const auto& popup = self->pkPopupView_;
                // The button comes back on before the popup is compared, because this request has
                // been answered whatever the popup shows now. Below the comparison, a popup that
                // had moved on would keep a dead button.
                popup->sendPKBtn()->setEnabled(true);
                // A popup taken down meanwhile (dismissed, a random match, a link set up) has
                // left this invitation: its answer would put a stale wait pane or tip in it.
                if (popup->showing() != showing) return;
                if (ok) {
                    popup->showWaitViewWithAssignPKModel(invited);
                } else {
                    HUDShow::showHudTipStr(message, popup);
                }
            });
    };
    pkViewWithUserCancelPKInviteWithModel = [this](AnchorPKPopupView&, const auto& invited) {
        sendFrame(LiveRoomFrames::cancellianmai(frameSender(), invited ? invited->toroomnumber : std::string()));
    };
    pkInviteViewWithConnectMicUserActionWithConnectMicToUserNumber =
        [this](ReceivePKInviteView&, const std::string& action, const std::string& toUserNumber) {
            // Another action than these two sends nothing.
            if (action == "startlianmai") {
                sendFrame(LiveRoomFrames::startlianmai(frameSender(), toUserNumber));
            } else if (action == "refuse") {
                sendFrame(LiveRoomFrames::refuseConnectMic(frameSender(), toUserNumber));
            }
        };
    pkInviteViewWithRefusePKToUserNumber = [this](ReceivePKInviteView&, const std::string& toUserNumber) {
        sendFrame(LiveRoomFrames::refusePK(frameSender(), toUserNumber));
    };
    pkInviteViewWithAgreePKToUserNumberWithPKTime = [this](ReceivePKInviteView&, const std::string& toUserNumber,
                                                           const std::string& minutes) {
        sendFrame(LiveRoomFrames::appointpk(frameSender(), toUserNumber, minutes));
    };
    selectPKTimeViewWithSelectPKTimeWithPKObject = [this](AnchorSelectPKTimeView&, const std::string& minutes,
                                                          const std::shared_ptr<AnchorPKModel>& connected) {
        // Without a connected anchor there is no room number to invite, so the choice is dropped.
        if (!connected) return;
        sendFrame(LiveRoomFrames::pkInvite(frameSender(), connected->tousernumber, minutes));
    };
    selectPKTimeViewWithUserCancelPK = [this](AnchorSelectPKTimeView&, ui::Button&) {
        sendFrame(LiveRoomFrames::cancelpk(frameSender()));
    };
    pkDownTimeEndWithScheduleView = [this](AnchorPKScheduleView&) {
        // Both anchors' screens may count down, but the owner check lets just the room's own
        // anchor report it.
        sendOwnerFrame(LiveRoomFrames::accounts(frameSender()));
    };
    pkEndWithScheduleView = [this](AnchorPKScheduleView&) { sendOwnerFrame(LiveRoomFrames::pkend(frameSender())); };
    disconnectPKWithScheduleView = [this](AnchorPKScheduleView&) {
        // Asked here as well as in sendOwnerFrame, so that a user who can't close the PK isn't
        // even shown the question. The link's prompt below does appear for such a user, and the
        // frame is stopped on confirming.
        if (ownsRoom()) confirmThenSendOwnerFrame(here::kEndPKQuestion, &LiveRoomFrames::closepk);
    };
    connectMicActionViewWithDisconnectMicActBtn = [this](AnchorConnectMicActionView&, ui::Button&) {
        confirmThenSendOwnerFrame(here::kEndConnectMicQuestion, &LiveRoomFrames::endlianmai);
    };
    connectMicActionViewWithInvitePKActBtn = [this](AnchorConnectMicActionView&, ui::Button&) {
        selectPKTimeView()->showSelectPKTimeView(contentMicObjectModel_);
    };
}

// The mix outcome comes on the component's queue; flags and frames are the main thread's.
void AnchorTerVC::answerPushComponent() {
    internalSendRequestSuccess = [weak = weakSelf<AnchorTerVC>()] {
        core::mainQueue().async([weak] {
            // The weak reference is locked inside the main-queue step, so a screen gone by then
            // sends nothing.
            if (auto self = weak.lock()) self->sendFrame(LiveRoomFrames::okliu(self->frameSender()));
        });
    };
    internalSendRequestFail = [weak = weakSelf<AnchorTerVC>()] {
        core::mainQueue().async([weak] {
            if (auto self = weak.lock()) self->sendOwnerFrame(LiveRoomFrames::endlianmai(self->frameSender()));
        });
    };
}

}  // namespace vyx
