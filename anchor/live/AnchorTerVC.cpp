#include "anchor/live/AnchorTerVC.h"

#include "anchor/live/AnchorTerLiveFinishVC.h"
#include "foundation/app/AppDelegate.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "platform/core/Clock.h"
#include "platform/core/Queues.h"
#include "platform/core/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace vyx {

// --- Creation and set-up ---

std::shared_ptr<AnchorTerVC> AnchorTerVC::create() {
    auto screen = std::make_shared<AnchorTerVC>();
    screen->liveRoom_ = LiveRoom::create();
    screen->liveRoom_->setDelegate(screen->weakSelf<AnchorTerVC>());
    screen->networkErrorMaxCountDown_ = kNetworkErrorBudget;
    screen->answerForm();
    screen->answerPKViews();
    screen->answerPushComponent();
    return screen;
}

AnchorTerVC::~AnchorTerVC() {
    // A live show whose screen goes without its end (its stack cut back or replaced) would
    // stay open on the server with nobody publishing: it ends as the close card's end
    // would, and with no show-ended page to tell the app server, the end is told here.
    if (state_ == State::Live) {
        leaveShow();
        AnchorReadyModel::anchorEndShow(readyModel_->showid, {});
    }
    stopNetworkErrorTimer();
    if (liveRoom_) liveRoom_->destoryFUProps();
}

// The form's handlers run only through the form's locked reference to this screen.
void AnchorTerVC::answerForm() {
    perviewWithChangeCamera = [this](AnchorReadyBeginView&, ui::Control&) { switchCamera(); };
    perviewWithDismissVC = [this](AnchorReadyBeginView&, ui::Control&) { quitCurrentLiveRoomWithDismissVC(true); };
    perviewWithStartLiveShow = [this](AnchorReadyBeginView&, const core::Json& parameters) {
        startLiveShow(parameters);
    };
    perviewWithSetBeautyParams = [this](AnchorReadyBeginView&, ui::Control&) { showSetBeautyView(); };
}

void AnchorTerVC::initializeUserInterface() {
    BasisLiveVC::initializeUserInterface();
    const auto screen = ui::Screen::mainScreen().bounds();
    const auto& room = superView();
    liveCoverImage_ = ui::ImageView::create({0, 0, screen.width(), screen.height()});
    liveCoverImage_->setImage(ui::Image::named("liveRoom_bg"));
    liveCoverImage_->setContentMode(ui::ContentMode::ScaleAspectFill);
    liveCoverImage_->setClipsToBounds(true);
    room->addSubview(liveCoverImage_);

    txPusherPerview_ = BasisLiveView::initWithFrame({0, 0, screen.width(), screen.height()});
    txPusherPerview_->setBackgroundColor(ui::Color::clear());
    room->addSubview(txPusherPerview_);
    liveRoom_->startLocalPreview(txPusherPerview_);

    addBarrageView();

    readyBeginView_ = AnchorReadyBeginView::create();
    readyBeginView_->setDelegate(weakSelf<AnchorTerVC>());
    room->addSubview(readyBeginView_);

    pkPopupView_ = AnchorPKPopupView::create();
    pkPopupView_->setDelegate(weakSelf<AnchorTerVC>());
    room->addSubview(pkPopupView_);

    liveRoom_->defaultBeautyParams([weak = weakSelf<AnchorTerVC>()] {
        if (auto self = weak.lock()) self->setDefaultBeautyParams();
    });
    initItemView();

    core::NotificationCenter::defaultCenter().addObserver(
        self(), networkContentErrorNTSName, [weak = weakSelf<AnchorTerVC>()](const core::Notification& notification) {
            if (auto self = weak.lock()) self->anchorNetworkChange(notification);
        });
}

// --- The start of the show ---

void AnchorTerVC::startLiveShow(const core::Json& parameters) {
    if (state_ != State::PreLive || !parameters.is_object() || parameters.empty()) return;
    AnchorReadyModel::anchorStartLive(parameters, [weak = weakSelf<AnchorTerVC>()](auto reply) {
        auto self = weak.lock();
        if (self && self->state_ == State::PreLive) {
            self->startShowWithReply(reply);
            return;
        }
        // The anchor left while the server was opening the show: nobody will publish to
        // it, so it ends at once, with nothing pushed and nothing shown.
        const bool left = !self || self->state_ == State::Left;
        if (left && reply && reply->showStarted()) AnchorReadyModel::anchorEndShow(reply->showid, {});
    });
}

void AnchorTerVC::startShowWithReply(const std::shared_ptr<AnchorReadyModel>& reply) {
    readyBeginView_->startShowBtn()->setEnabled(true);
    if (!reply || !reply->showStarted() || reply->videoadress.empty()) return;

    readyBeginView_->removeFromSuperview();
    readyModel_ = reply;
    setRoomPassword(reply->pass);
    auto anchor = LiveRoomAnchorModel::modelWithDictionary(reply->userinfo ? reply->userinfo->modelToJSONObject()
                                                                           : core::Json());
    anchor->showid = reply->showid;
    setAnchorInfoModel(anchor);
    openLiveDateTime_ = core::Clock::wallTime();
    state_ = State::Live;
    loginRoomService();
    liveRoom_->startPushVideo(reply->videoadress);

    addLiveRoomSystemUI();
    giveAnchorToOverlays();
    queryLiveRoomOnlineUser();
    connectChatRoom();
    queryLiveRoomAnchorMonthRank();
    registerKeyboardNTS();
    registerApplicationNTS();
    registerCallCenter();
    queryLiveRoomBanner();

    const auto screen = ui::Screen::mainScreen().bounds();
    connectMicActionView_ = AnchorConnectMicActionView::create(
        {0, pkShowView_Y() + screen.height() * 0.5 * (screen.width() / 375), screen.width(), 33});
    connectMicActionView_->setDelegate(weakSelf<AnchorTerVC>());
    connectMicActionView_->setHidden(true);
    superView()->addSubview(connectMicActionView_);
    pkScheduleView()->setDelegate(weakSelf<AnchorTerVC>());
}

// The answer comes on the component's queue; the flag is the main thread's.
void AnchorTerVC::loginRoomService() {
    liveRoom_->login(readyModel_->sign, [weak = weakSelf<AnchorTerVC>()](int code, const std::string&,
                                                                         const std::string&, const std::string&) {
        if (code != 0) return;
        core::mainQueue().async([weak] {
            auto self = weak.lock();
            if (self && self->state_ != State::Left) self->isLoginTencentCloudSuccess_ = true;
        });
    });
}

// --- Leaving and the end of the show ---

void AnchorTerVC::quitCurrentLiveRoomWithDismissVC(bool dismissVC) {
    if (state_ != State::Left) {
        BasisLiveVC::quitCurrentLiveRoomWithDismissVC(dismissVC);
        // No invitation counts on to refuse, and close a panel, after the show.
        dismissPKSheets();
        leaveChatRoom();
        liveRoom_->quitLiveRoom();
        stopNetworkErrorTimer();
        // The barrage's frames stop ticking for a room that is over for good.
        renderer()->stop();
        state_ = State::Left;
    }
    if (dismissVC) this->dismissVC();
}

void AnchorTerVC::anchorFinishLive() {
    if (state_ != State::Live) return;
    leaveShow();
    auto finish = AnchorTerLiveFinishVC::create();
    finish->setOpenDateTime(core::Clock::wallTime() - openLiveDateTime_);
    finish->setAnchorInfoModel(anchorInfoModel());
    if (auto navigation = navigationController()) navigation->pushViewController(finish, true);
}

void AnchorTerVC::leaveShow() {
    quitCurrentLiveRoomWithDismissVC(false);
    liveRoom_->logout();
}

void AnchorTerVC::dismissVC() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

// --- Appearing, the background, calls and the keyboard ---

// An ended show's screen shown again loads no props: nothing films through them.
void AnchorTerVC::viewWillAppear(bool animated) {
    BasisLiveVC::viewWillAppear(animated);
    if (!hasLeftForGood()) liveRoom_->loadFUProps();
}

void AnchorTerVC::viewWillDisappear(bool animated) {
    BasisLiveVC::viewWillDisappear(animated);
    liveRoom_->destoryFUProps();
}

// A phone call is like the app leaving the front.
void AnchorTerVC::applicationDidEnterBackground() { pauseShow(); }
void AnchorTerVC::applicationWillEnterForeground() { resumeShow(); }
void AnchorTerVC::incomingPhoneconnect() { pauseShow(); }
void AnchorTerVC::incomingPhoneDisconnect() { resumeShow(); }

// A show that has ended neither sleeps nor wakes: no effect player under the show-ended
// page, and the screen may sleep.
void AnchorTerVC::pauseShow() {
    if (state_ != State::Live) return;
    sleepRoomEffects();
    liveRoom_->pausePush();
}

void AnchorTerVC::resumeShow() {
    if (state_ != State::Live) return;
    wakeRoomEffects();
    liveRoom_->resumePush();
}

void AnchorTerVC::keyboardWillShowEvents(const core::Notification& notification) {
    BasisLiveVC::keyboardWillShowEvents(notification);
    if (!pkPopupView_ || !pkPopupView_->isInputPKNum()) return;
    const auto end =
        ui::rectFromString(core::json::textOrEmpty(notification.userInfo, ui::kKeyboardFrameEndUserInfoKey));
    pkPopupView_->inputIngMoveViewY(end ? end->height() : 0);
}

void AnchorTerVC::keyboardWillHideEvents(const core::Notification& notification) {
    BasisLiveVC::keyboardWillHideEvents(notification);
    if (pkPopupView_ && pkPopupView_->isInputPKNum()) pkPopupView_->hideWaitView();
}

// --- Network loss ---

void AnchorTerVC::anchorNetworkChange(const core::Notification& notification) {
    if (state_ == State::Left) return;
    const bool reachable = core::text::boolValue(core::json::textOrEmpty(notification.value, "status"));
    const bool pushing = liveRoom_->isPushData();
    if (!reachable && pushing && !networkErrorTimer_) {
        liveRoom_->pausePush();
        networkErrorTimer_ = core::Timer::scheduled(kNetworkErrorTick, true, [weak = weakSelf<AnchorTerVC>()](core::Timer&) {
            if (auto self = weak.lock()) self->anchorNetworkDiscontentPushDataMaxCountDown();
        });
        return;
    }
    if (reachable && pushing && networkErrorTimer_) {
        liveRoom_->resumePush();
        stopNetworkErrorTimer();
    }
}

void AnchorTerVC::anchorNetworkDiscontentPushDataMaxCountDown() {
    if (state_ == State::Left) return;
    if (networkErrorMaxCountDown_ != 0) {
        --networkErrorMaxCountDown_;
        return;
    }
    stopNetworkErrorTimer();
    anchorFinishLive();
}

void AnchorTerVC::stopNetworkErrorTimer() {
    if (!networkErrorTimer_) return;
    networkErrorTimer_->invalidate();
    networkErrorTimer_.reset();
}

void AnchorTerVC::sendSystemMessage(const std::string& text) {
    auto line = LiveRoomChatMessageDetailModel::create();
    line->sendmsg = text;
    line->type = LiveRoomChatMessageDetailModel::kSystemLine;
    core::mainQueue().async([weak = weakSelf<AnchorTerVC>(), line] {
        if (auto self = weak.lock()) self->chatMessageView()->insertMessageWithModel(line);
    });
}

}  // namespace vyx
