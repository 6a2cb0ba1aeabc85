/*
 * Runs the part of a live room screen that its kinds share: the overlays, the chat client, the
 * keyboard and phone hooks, and the clean-up. Overlays are made on first use and mostly report
 * back through a weak delegate. Connecting makes a client on the main queue; once it is connected,
 * the join frame goes out, and leaving sends the leave frame before the close. Changing rooms
 * keeps the overlay views and empties them, while disappearing drops the gift effect player and
 * appearing makes a new one. Code that must not create an overlay reads the member with the
 * trailing underscore instead of the accessor.
 */
#include "liveroom/controller/BasisLiveVC.h"

#include <algorithm>
#include <typeinfo>

#include "foundation/helpers/CutHelp.h"
#include "foundation/popups/PopupHelper.h"
#include "liveroom/controller/LiveRoomLayout.h"
#include "platform/core/Queues.h"
#include "platform/kits/FullscreenPopGesture.h"
#include "platform/kits/KeyboardManager.h"
#include "platform/kits/ModalPopup.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace vyx {
namespace basis_live_vc_cpp {

constexpr double kKeyboardMoveDuration = 0.5;

// Makes the overlay on first use.
template <class View, class Make>
const std::shared_ptr<View>& lazily(std::shared_ptr<View>& view, Make make) {
    // The member is filled only after `make` returns, so a maker that calls its own accessor would
    // recurse without end. Later calls return the stored view, and arguments such as a frame
    // computed inside `make` are not looked at again.
    if (!view) view = make();
    return view;
}

// The overlay reports to the room screen.
template <class View>
std::shared_ptr<View> reportingTo(std::shared_ptr<View> view, std::weak_ptr<LiveRoomProtocol> delegate) {
    // The screen owns the overlay, so the overlay holds the screen weakly; a strong pointer back
    // would keep both alive for good.
    view->setDelegate(std::move(delegate));
    return view;
}

}  // namespace basis_live_vc_cpp

// A screen released while still in its room (its stack cut back or replaced under it)
// leaves the room as its own close would: the leave frame, then the close.
BasisLiveVC::~BasisLiveVC() {
    // The closed test keeps a room that was already left from getting a second leave frame. Weak
    // pointers to the screen have expired by now, and virtual calls reach this class's versions,
    // so the steps run from here must work on members that exist and not build overlays that need
    // a delegate.
    if (wsTool_ && !wsTool_->isClosed()) leaveChatRoom();
    destroyAll();
}

// --- Hooks ---

void BasisLiveVC::initializeUserInterface() {
    view()->addSubview(superView());
}

// This version ignores its flag and does not touch the chat client: the leave frame and the close
// belong to leaveChatRoom. Sheets are dismissed before the notification, so its observers run
// after the room's popups have been told to go.
void BasisLiveVC::quitCurrentLiveRoomWithDismissVC(bool /*dismissVC*/) {
    ++roomVisit_;
    stopMonthRankRefresh();
    dismissRoomSheets();
    core::NotificationCenter::defaultCenter().post(UserQuitTheLiveRoomNTSName);
}

void BasisLiveVC::keyboardWillShowEvents(const core::Notification& notification) {
    // The edit test leaves the bar alone when the keyboard rises for some other field. Reading the
    // member keeps a notification from creating the bar.
    if (!inputView_ || !inputView_->isInputEdit()) return;
    const auto end =
        ui::rectFromString(core::json::textOrEmpty(notification.userInfo, ui::kKeyboardFrameEndUserInfoKey));
    // A missing or unreadable rectangle counts as height 0, which puts the bar at the bottom edge
    // of the screen. With a screen of 800, a keyboard of 300 and a bar of 50 the bar's top goes to
    // 800 - 300 - 50 = 450.
    const double keyboardHeight = end ? end->height() : 0;
    const double screenHeight = ui::Screen::mainScreen().bounds().height();
    ui::animate(basis_live_vc_cpp::kKeyboardMoveDuration, [&] {
        auto frame = inputView_->frame();
        frame.origin.y = screenHeight - keyboardHeight - frame.height();
        inputView_->setHidden(false);
        inputView_->setFrame(frame);
    });
}

// The field has already lost the focus when the keyboard says it will hide: the bar that
// rode up with the keyboard is the one still showing.
void BasisLiveVC::keyboardWillHideEvents(const core::Notification& /*notification*/) {
    if (!inputView_ || inputView_->isHidden()) return;
    const double screenHeight = ui::Screen::mainScreen().bounds().height();
    ui::animate(basis_live_vc_cpp::kKeyboardMoveDuration, [&] {
        auto frame = inputView_->frame();
        // A top equal to the screen height puts the bar just below the visible area, where the
        // next showing can raise it from.
        frame.origin.y = screenHeight;
        inputView_->setFrame(frame);
        inputView_->setHidden(true);
    });
}

// The join uses the number stored when this client was made, not the current anchor model, which
// may have changed while the connection was being set up. The login is noted at the same moment,
// so it matches the one the join was sent under.
void BasisLiveVC::liveRoomWSConnectSuccess() {
    wsToolLogin_ = UserInfo::currentLogin();
    if (wsTool_) wsTool_->sendMessage(LiveRoomFrames::join(FrameSender::current(wsToolRoomNumber_)));
}

// --- Set-up ---

void BasisLiveVC::addLiveRoomSystemUI() {
    // Subviews are stacked in the order they are added, so a later overlay lies above an earlier
    // one and the gift notice ends on top. The room password must be known before this runs: the
    // PK and gift notice overlays take a layout that depends on it when they are first made, and
    // keep that frame.
    const auto& room = superView();
    room->addSubview(toolBarView());
    room->addSubview(inputView());
    room->addSubview(roomDetailView());
    room->addSubview(pointView());
    room->addSubview(chatMessageView());
    room->addSubview(giftShowView());
    room->addSubview(pkScheduleView());
    room->addSubview(pkObjectView());
    if (showsPasswordLabel()) {
        passwordView()->setPassword(roomPassword_);
        room->addSubview(passwordView());
    }
    room->addSubview(giftNTSView());
    // The anchor and the audience have separate stored font choices. The list needs the choice
    // before lines arrive, because a line keeps the font it was first rendered with.
    chatMessageView()->setSelectFontIdx(isLiveTer() == kAnchorTer ? LiveRoomMenuView::anchorSelectFontIdx()
                                                                  : LiveRoomMenuView::audienceSelectFontIdx());
}

void BasisLiveVC::addBarrageViewToBack() {
    // The view has to be a subview before it can be sent back. Barrage lines then run behind the
    // overlays, while addBarrageView puts them above those already added.
    superView()->addSubview(renderer()->view());
    superView()->sendSubviewToBack(renderer()->view());
}

void BasisLiveVC::addBarrageView() {
    superView()->addSubview(renderer()->view());
}

void BasisLiveVC::registerKeyboardNTS() {
    auto& center = core::NotificationCenter::defaultCenter();
    // The notification centre holds these closures, so they capture the screen weakly: a strong
    // capture would keep a closed room alive, and a notification that comes after its end finds
    // nothing to call.
    auto weak = weakSelf<BasisLiveVC>();
    center.addObserver(self(), ui::kKeyboardWillShowNotification, [weak](const core::Notification& notification) {
        if (auto self = weak.lock()) self->keyboardWillShowEvents(notification);
    });
    center.addObserver(self(), ui::kKeyboardWillHideNotification, [weak](const core::Notification& notification) {
        if (auto self = weak.lock()) self->keyboardWillHideEvents(notification);
    });
}

void BasisLiveVC::registerApplicationNTS() {
    auto& center = core::NotificationCenter::defaultCenter();
    auto weak = weakSelf<BasisLiveVC>();
    center.addObserver(self(), ui::kApplicationDidEnterBackgroundNotification, [weak](const core::Notification&) {
        if (auto self = weak.lock()) self->applicationDidEnterBackground();
    });
    center.addObserver(self(), ui::kApplicationWillEnterForegroundNotification, [weak](const core::Notification&) {
        if (auto self = weak.lock()) self->applicationWillEnterForeground();
    });
}

void BasisLiveVC::registerCallCenter() {
    callCenter_ = kits::CallCenter::create();
    // The centre calls on its own queue; the screen may be gone by the time the main queue
    // runs the hook.
    callCenter_->setCallEventHandler([weak = weakSelf<BasisLiveVC>()](const kits::Call& call) {
        // The state is copied out because the `call` reference need not outlive the handler, while
        // this block runs later. States other than disconnected and incoming reach neither hook.
        core::mainQueue().async([weak, state = call.callState] {
            auto self = weak.lock();
            if (!self) return;
            if (state == kits::CallState::Disconnected) self->incomingPhoneDisconnect();
            if (state == kits::CallState::Incoming) self->incomingPhoneconnect();
        });
    });
}

void BasisLiveVC::connectChatRoom() {
    // The work is queued even when called on the main thread, so right after this method returns
    // the old client is still in place. The weak capture drops the request if the screen goes
    // first.
    core::mainQueue().async([weak = weakSelf<BasisLiveVC>()] {
        auto self = weak.lock();
        if (!self) return;
        // A client still in another room leaves it as a room is left, before the new one joins.
        if (self->wsTool_ && !self->wsTool_->isClosed()) {
            // The frame carries the number the old client joined with, because the anchor model
            // may already name the next room. That is also why the stored number is replaced
            // further down, after this frame has been sent.
            self->wsTool_->sendMessage(LiveRoomFrames::endshow(FrameSender::current(self->wsToolRoomNumber_)));
            self->wsTool_->closeLiveRoomWS();
        }
        // Without an anchor model the number is empty. It is stored before the client exists, so
        // it is ready when the connection callback builds the join frame.
        self->wsToolRoomNumber_ = self->anchorInfoModel_ ? self->anchorInfoModel_->usernumber : "";
        self->wsTool_ = LiveRoomWSTool::init();
        self->wsTool_->setDelegate(self->weakSelf<BasisLiveVC>());
    });
}

void BasisLiveVC::addGiftEffectView() {
    // Makes repeated calls harmless to a running effect: both the set-up and each appearance may
    // ask for the player, and an existing one is kept with its switches. A new one starts with
    // effects and sound on.
    if (giftEffectView_) return;
    giftEffectView_ = TarnAnimationView::create(LiveRoomLayout::forMainScreen(false).superView);
    giftEffectView_->initAniView();
    giftEffectView_->setIsQueue(true);
    giftEffectView_->setAniPlaying(true);
    giftEffectView_->setIsSwitchSoundOn(true);
    // The effects cover the whole room: taps must reach the bar, the chat and the buttons below.
    giftEffectView_->setUserInteractionEnabled(false);
    superView()->addSubview(giftEffectView_);
}

void BasisLiveVC::removeGiftEffectView() {
    if (!giftEffectView_) return;
    // Stopping comes before the view is let go, and the reset lets the next addGiftEffectView
    // build a new player instead of returning early.
    giftEffectView_->stop();
    giftEffectView_->removeFromSuperview();
    giftEffectView_.reset();
}

void BasisLiveVC::removeAllBarrageAndMessage() {
    // Both calls go through the accessors, so on a screen that has not been set up they create,
    // and in the renderer's case start, what they then empty.
    renderer()->removeAllSprites();
    chatMessageView()->clearMessage();
}

void BasisLiveVC::quitRoomWSSendMessage() {
    // The room number comes from the current anchor model, so this has to run before the model is
    // replaced by the next room's. connectChatRoom, which may run after that change, uses the
    // stored number instead.
    if (wsTool_) wsTool_->sendMessage(LiveRoomFrames::endshow(frameSender()));
}

// Does nothing until an anchor is known. It creates the close sheet if needed, so that sheet
// already has its anchor when it is first opened.
void BasisLiveVC::giveAnchorToOverlays() {
    if (!anchorInfoModel_) return;
    roomDetailView()->setAnchorModel(anchorInfoModel_);
    closeView()->setAnchorModel(anchorInfoModel_);
    pointView()->setTodayPoint(anchorInfoModel_->point);
    pointView()->setAnchorVyxNum(anchorInfoModel_->usernumber);
}

void BasisLiveVC::leaveChatRoom() {
    // The frame goes first because a closed client could no longer carry it. Both steps are
    // skipped when no client was ever made.
    quitRoomWSSendMessage();
    if (wsTool_) wsTool_->closeLiveRoomWS();
}

// Empties what the left room put on screen while the views stay for the next one. The standing
// overlays are reached through accessors, the sheets through their members.
void BasisLiveVC::clearRoomOverlays() {
    removeAllBarrageAndMessage();
    // The chat list goes back to its standard frame, whatever position or height the left room had
    // given it.
    chatMessageView()->setFrame(LiveRoomLayout::forMainScreen(false).chatMessage);
    pkScheduleView()->hidePKPlanView();
    pkObjectView()->hidePKObjectView();
    giftShowView()->removeAllGifts();
    giftNTSView()->removeAllNotices();
    renewGiftEffectView();
    roomDetailView()->forgetRoom();
    pointView()->forgetRoom();
    // The sheets are made on first use: one never opened holds nothing of a room.
    if (giftView_) giftView_->forgetRoom();
    if (onlineUserView_) onlineUserView_->forgetRoom();
    if (storePopView_) storePopView_->setWebURLString("");
    setIsHaveStoreLink(false);
    toolBarView()->addStore(false);
    // The contents are dropped before showBanners is called, so it cannot find those of the left
    // room.
    bannerContents_.reset();
    showBanners();
    {
        // The inner block ends the lock right after the clear, so it is not held during later
        // work.
        std::lock_guard lock(allOnlineUserContentsLock_);
        allOnlineUserContents_.clear();
    }
    joinUserModel_.reset();
}

// A player's stop lets a Flash-style or atlas effect play out; only a new player ends the
// left room's effect at once, picture and music. It keeps the room menu's two switches.
void BasisLiveVC::renewGiftEffectView() {
    if (!giftEffectView_) return;
    // The switches are read before the player is removed, since a new one starts with both on. A
    // user who had turned the sound off would otherwise hear it again in the next room.
    const bool effects = giftEffectView_->aniPlaying();
    const bool sound = giftEffectView_->isSwitchSoundOn();
    removeGiftEffectView();
    addGiftEffectView();
    giftEffectView_->setAniPlaying(effects);
    giftEffectView_->setIsSwitchSoundOn(sound);
}

void BasisLiveVC::sleepRoomEffects() {
    // The player is dropped and the device may dim and lock again. wakeRoomEffects is the reverse:
    // it makes a player and keeps the screen lit.
    removeGiftEffectView();
    ui::Application::sharedApplication().setIdleTimerDisabled(false);
}

void BasisLiveVC::wakeRoomEffects() {
    addGiftEffectView();
    ui::Application::sharedApplication().setIdleTimerDisabled(true);
}

void BasisLiveVC::todoViewControllerWithTargetVC(const std::shared_ptr<ui::ViewController>& targetVC) {
    if (auto navigation = navigationController()) navigation->pushViewController(targetVC, true);
}

// Runs from the destructor, so it reads members and skips what was never made; the renderer's
// accessor would build and start one just to stop it. The player's removal and the sheets'
// dismissal likewise find nothing to do when they have already happened.
void BasisLiveVC::destroyAll() {
    removeGiftEffectView();
    stopMonthRankRefresh();
    if (renderer_) {
        renderer_->pause();
        renderer_->stop();
    }
    if (storePopView_) storePopView_->destroyAll();
    dismissRoomSheets();
}

std::vector<ui::ViewPtr> BasisLiveVC::roomSheets() const {
    std::vector<ui::ViewPtr> sheets;
    // The list holds weak pointers, so a sheet that has been released is passed over. The strong
    // pointers returned keep the others alive while the caller works with them.
    for (const auto& kept : roomSheets_) {
        if (auto sheet = kept.lock()) sheets.push_back(std::move(sheet));
    }
    return sheets;
}

void BasisLiveVC::dismissRoomSheets() {
    const auto sheets = roomSheets();
    // A popup is dismissed only when its window contains a sheet of this room, so one that another
    // screen has opened through the same shared presenter stays up. A null window counts as
    // holding none.
    const auto holdsRoomSheet = [&sheets](const std::shared_ptr<ui::View>& window) {
        return window && std::any_of(sheets.begin(), sheets.end(),
                                     [&](const auto& sheet) { return sheet->isDescendantOfView(window.get()); });
    };
    const auto presenter = PopupHelper::sharedInstance();
    if (holdsRoomSheet(presenter->window())) presenter->dismissContentView();
    auto& modal = kits::ModalPopup::shared();
    if (modal.isShowing() && holdsRoomSheet(modal.window())) modal.dismiss();
    // The alert is held weakly and may already be gone or closed; the presenter test keeps a
    // dismissal from being sent to one that is not on screen.
    if (auto alert = roomAlert_.lock(); alert && alert->presentingViewController()) alert->dismissViewController(true);
}

FrameSender BasisLiveVC::frameSender() const {
    return FrameSender::current(anchorInfoModel_ ? anchorInfoModel_->usernumber : "");
}

// --- Appearing ---

void BasisLiveVC::viewWillAppear(bool animated) {
    BasisVC::viewWillAppear(animated);
    if (auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(true, animated);
        // As the navigation delegate, the screen is told through willShowViewController what comes
        // next and can settle the bar for it.
        navigation->setDelegate(weakSelf<BasisLiveVC>());
    }
    // With the swipe back disabled, a drag across the room cannot pop the screen. The keyboard
    // manager is off because the keyboard hooks here move the input bar themselves.
    // viewWillDisappear turns both on again for other screens.
    kits::FullscreenPopGesture::setInteractivePopDisabled(self<BasisLiveVC>(), true);
    kits::KeyboardManager::sharedManager().setEnable(false);
    // A screen that has left its room for good can still reappear briefly; it then gets no effect
    // player and does not hold the screen awake.
    if (!hasLeftForGood()) wakeRoomEffects();
}

void BasisLiveVC::viewWillDisappear(bool animated) {
    BasisVC::viewWillDisappear(animated);
    ui::Application::sharedApplication().setIdleTimerDisabled(false);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    kits::FullscreenPopGesture::setInteractivePopDisabled(self<BasisLiveVC>(), false);
    kits::KeyboardManager::sharedManager().setEnable(true);
    // The player does not outlive the screen's time in view, so coming back starts with a new one
    // from viewWillAppear.
    removeGiftEffectView();
}

void BasisLiveVC::willShowViewController(ui::NavigationController& navigationController,
                                         const ui::ViewControllerPtr& viewController, bool animated) {
    // The comparison is of exact dynamic types, so the bar is hidden for a screen of this object's
    // own class and shown for others, a subclass included. The null test must come first, because
    // typeid on a dereferenced null pointer throws.
    const bool roomScreen = viewController && typeid(*viewController) == typeid(*this);
    navigationController.setNavigationBarHidden(roomScreen, animated);
}

// --- Layout values ---

bool BasisLiveVC::showsPasswordLabel() const {
    return isLiveTer() == kAnchorTer && !roomPassword_.empty();
}

double BasisLiveVC::pkShowView_Y() {
    // Zero means not yet worked out. The first result is kept, so a password set after the first
    // read does not move this position.
    if (pkShowView_Y_ == 0) pkShowView_Y_ = LiveRoomLayout::forMainScreen(showsPasswordLabel()).pkShowViewY;
    return pkShowView_Y_;
}

double BasisLiveVC::chatMessageView_OriginY() {
    if (chatMessageView_OriginY_ == 0)
        chatMessageView_OriginY_ = LiveRoomLayout::forMainScreen(false).chatMessage.minY();
    return chatMessageView_OriginY_;
}

double BasisLiveVC::chatMessageView_OriginH() {
    if (chatMessageView_OriginH_ == 0) chatMessageView_OriginH_ = LiveRoomLayout::kChatMessageHeight;
    return chatMessageView_OriginH_;
}

// --- Overlays ---

const std::shared_ptr<BasisLiveView>& BasisLiveVC::superView() {
    return basis_live_vc_cpp::lazily(
        superView_, [] { return BasisLiveView::initWithFrame(LiveRoomLayout::forMainScreen(false).superView); });
}

const std::shared_ptr<LiveRoomToolBarView>& BasisLiveVC::toolBarView() {
    return basis_live_vc_cpp::lazily(toolBarView_, [this] {
        return basis_live_vc_cpp::reportingTo(
            LiveRoomToolBarView::initWithFrame(LiveRoomLayout::forMainScreen(false).toolBar, isLiveTer()),
            weakSelf<BasisLiveVC>());
    });
}

const std::shared_ptr<LiveRoomInputView>& BasisLiveVC::inputView() {
    return basis_live_vc_cpp::lazily(inputView_, [this] {
        auto bar = basis_live_vc_cpp::reportingTo(
            LiveRoomInputView::initWithFrame(LiveRoomLayout::forMainScreen(false).input), weakSelf<BasisLiveVC>());
        // The bar starts hidden, which keyboardWillHideEvents takes as nothing to lower, and
        // keyboardWillShowEvents reveals it.
        bar->setHidden(true);
        return bar;
    });
}

const std::shared_ptr<LiveRoomDetailView>& BasisLiveVC::roomDetailView() {
    return basis_live_vc_cpp::lazily(roomDetailView_, [this] {
        return basis_live_vc_cpp::reportingTo(
            LiveRoomDetailView::initWithFrame(LiveRoomLayout::forMainScreen(false).roomDetail, isLiveTer()),
            weakSelf<BasisLiveVC>());
    });
}

const std::shared_ptr<LiveRoomAnchorPointView>& BasisLiveVC::pointView() {
    return basis_live_vc_cpp::lazily(pointView_, [this] {
        return basis_live_vc_cpp::reportingTo(
            LiveRoomAnchorPointView::initWithFrame(LiveRoomLayout::forMainScreen(false).point),
            weakSelf<BasisLiveVC>());
    });
}

const std::shared_ptr<LiveRoomChatMessageView>& BasisLiveVC::chatMessageView() {
    return basis_live_vc_cpp::lazily(chatMessageView_, [this] {
        return basis_live_vc_cpp::reportingTo(
            LiveRoomChatMessageView::initWithFrame(LiveRoomLayout::forMainScreen(false).chatMessage, isLiveTer()),
            weakSelf<BasisLiveVC>());
    });
}

const std::shared_ptr<GIFTShowView>& BasisLiveVC::giftShowView() {
    return basis_live_vc_cpp::lazily(
        giftShowView_, [] { return GIFTShowView::create(LiveRoomLayout::forMainScreen(false).giftShow); });
}

const std::shared_ptr<GIFTAPPNTSView>& BasisLiveVC::giftNTSView() {
    return basis_live_vc_cpp::lazily(giftNTSView_, [this] {
        // The frame depends on whether the password label is shown at the moment of first use. The
        // two PK overlays below work the same way, so the three agree if the password does not
        // change between their first uses.
        return GIFTAPPNTSView::create(LiveRoomLayout::forMainScreen(showsPasswordLabel()).giftNTS);
    });
}

const std::shared_ptr<AnchorPKScheduleView>& BasisLiveVC::pkScheduleView() {
    return basis_live_vc_cpp::lazily(pkScheduleView_, [this] {
        return AnchorPKScheduleView::create(LiveRoomLayout::forMainScreen(showsPasswordLabel()).pkSchedule);
    });
}

const std::shared_ptr<AnchorPKINGObjectView>& BasisLiveVC::pkObjectView() {
    return basis_live_vc_cpp::lazily(pkObjectView_, [this] {
        return AnchorPKINGObjectView::create(LiveRoomLayout::forMainScreen(showsPasswordLabel()).pkObject);
    });
}

const std::shared_ptr<AnchorRoomPasswordView>& BasisLiveVC::passwordView() {
    return basis_live_vc_cpp::lazily(
        passwordView_, [] { return AnchorRoomPasswordView::create(LiveRoomLayout::forMainScreen(true).password); });
}

const std::shared_ptr<kits::CyclingCarousel>& BasisLiveVC::bannerScrollView() {
    return basis_live_vc_cpp::lazily(bannerScrollView_, [this] {
        // The carousel starts with no pictures and does not turn by itself; the interval of 4
        // matters once auto scroll is switched on.
        auto banners = kits::CyclingCarousel::create({}, CutHelp::getRandomColorPlaceholderImage());
        banners->setDelegate(weakSelf<BasisLiveVC>());
        banners->setBackgroundColor(ui::Color::clear());
        banners->setAutoScroll(false);
        banners->setAutoScrollInterval(4);
        banners->setHidesForSinglePage(true);
        return banners;
    });
}

const std::shared_ptr<kits::BarrageRenderer>& BasisLiveVC::renderer() {
    return basis_live_vc_cpp::lazily(renderer_, [] {
        auto renderer = kits::BarrageRenderer::create();
        renderer->view()->setFrame(ui::Screen::mainScreen().bounds());  // lines cross the whole room
        renderer->setSmoothness(0);
        renderer->setCanvasMargin({0, 0, 0, 0});
        renderer->view()->setUserInteractionEnabled(true);
        // Starting is part of making, so the first use of this accessor sets the renderer running.
        // After destroyAll the member still holds the stopped renderer, and calling this again
        // returns it without a restart.
        renderer->start();
        return renderer;
    });
}

const std::shared_ptr<LiveRoomMenuView>& BasisLiveVC::menuView() {
    return basis_live_vc_cpp::lazily(menuView_, [this] {
        // Sheets, unlike the overlays placed in the room view, take no frame from the room layout
        // and pass through keptAsRoomSheet as they are made. A new sheet should do the same, so
        // that leaving the room can dismiss it.
        return keptAsRoomSheet(
            basis_live_vc_cpp::reportingTo(LiveRoomMenuView::initWithTer(isLiveTer()), weakSelf<BasisLiveVC>()));
    });
}

const std::shared_ptr<LiveRoomCloseView>& BasisLiveVC::closeView() {
    return basis_live_vc_cpp::lazily(closeView_, [this] {
        return keptAsRoomSheet(
            basis_live_vc_cpp::reportingTo(LiveRoomCloseView::initWithTer(isLiveTer()), weakSelf<BasisLiveVC>()));
    });
}

const std::shared_ptr<ShareView>& BasisLiveVC::shareView() {
    return basis_live_vc_cpp::lazily(shareView_, [this] { return keptAsRoomSheet(ShareView::create()); });
}

const std::shared_ptr<LiveRoomGiftView>& BasisLiveVC::giftView() {
    return basis_live_vc_cpp::lazily(giftView_, [this] {
        return keptAsRoomSheet(
            basis_live_vc_cpp::reportingTo(LiveRoomGiftView::create(), weakSelf<BasisLiveVC>()));
    });
}

const std::shared_ptr<LiveRoomOnlineUserView>& BasisLiveVC::onlineUserView() {
    return basis_live_vc_cpp::lazily(onlineUserView_, [this] {
        return keptAsRoomSheet(
            basis_live_vc_cpp::reportingTo(LiveRoomOnlineUserView::init(), weakSelf<BasisLiveVC>()));
    });
}

const std::shared_ptr<LiveRoomStoreView>& BasisLiveVC::storePopView() {
    // This sheet gets no delegate, so it does not report to the screen. clearRoomOverlays and
    // destroyAll test the member before using it, so a store that was never opened is not created
    // just to be cleared.
    return basis_live_vc_cpp::lazily(storePopView_, [this] { return keptAsRoomSheet(LiveRoomStoreView::init()); });
}

const std::shared_ptr<LiveRoomUserDetailMessageView>& BasisLiveVC::userDetailMessageView() {
    return basis_live_vc_cpp::lazily(userDetailMessageView_, [this] {
        return keptAsRoomSheet(
            basis_live_vc_cpp::reportingTo(LiveRoomUserDetailMessageView::init(), weakSelf<BasisLiveVC>()));
    });
}

}  // namespace vyx
