#pragma once
// The live room that both room screens extend: the viewer's AudienceTerVC and the anchor's
// AnchorTerVC. It owns the full-screen room view with every overlay and the sheets that open
// from them, makes the room's websocket client and hears its frames, runs the room's loads,
// reacts to the keyboard, to the app leaving and returning to the front and to phone calls,
// and offers the hooks where the two sides differ. It never plays video itself: the
// audience screen holds the player, the anchor screen the pusher.
//
// Overlays and sheets are made on first use, framed by LiveRoomLayout, with this screen as
// their delegate where they report. A subclass builds its room in this order (audience):
//
//   BasisLiveVC::initializeUserInterface();          // the room view
//   addLiveRoomSystemUI(); addBarrageViewToBack(); registerKeyboardNTS();
//   registerApplicationNTS(); registerCallCenter();
//   ... once the anchor is known:
//   queryLiveRoomOnlineUser(); connectChatRoom(); queryLiveRoomGiftDataSource();
//   queryLiveRoomAnchorMonthRank(); queryLiveRoomBanner();
//
// Leaving a room: quitCurrentLiveRoomWithDismissVC (the quit notification), then
// quitRoomWSSendMessage (the leave frame) and the client's close, which sends the leave
// frame before the close and never reconnects. A screen released while still in its room
// sends the leave frame and closes the client the same way.
//
// Room menu operations run by name: core::Registry knows the actions
// "giftResultSwitchEvents" and "giftMusicSwitchEvents" of "BasisLiveVC"; a subclass
// registers its own under its class name and names "BasisLiveVC" as its superclass.
//
// Threading: main thread only. Telephony events arrive on the call centre's queue and are
// handed to the main queue before any hook runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "foundation/base/BasisVC.h"
#include "anchor/pk/AnchorPKINGObjectView.h"
#include "anchor/pk/AnchorPKScheduleView.h"
#include "anchor/pk/AnchorRoomPasswordView.h"
#include "foundation/session/UserInfo.h"
#include "foundation/share/ShareView.h"
#include "gifts/views/GIFTAPPNTSView.h"
#include "gifts/views/GIFTShowView.h"
#include "gifts/views/LiveRoomGiftView.h"
#include "gifts/views/TarnAnimationView.h"
#include "home/rank/RankListModel.h"
#include "liveroom/controller/BasisLiveView.h"
#include "liveroom/controller/LiveRoomProtocol.h"
#include "liveroom/controller/LiveRoomTer.h"
#include "liveroom/overlays/LiveRoomAnchorPointView.h"
#include "liveroom/overlays/LiveRoomChatMessageView.h"
#include "liveroom/overlays/LiveRoomCloseView.h"
#include "liveroom/overlays/LiveRoomDetailView.h"
#include "liveroom/overlays/LiveRoomInputView.h"
#include "liveroom/overlays/LiveRoomMenuView.h"
#include "liveroom/overlays/LiveRoomOnlineUserView.h"
#include "liveroom/overlays/LiveRoomStoreView.h"
#include "liveroom/overlays/LiveRoomToolBarView.h"
#include "liveroom/overlays/LiveRoomUserDetailMessageView.h"
#include "liveroom/records/JoinUserModel.h"
#include "liveroom/records/LiveRoomBannerModel.h"
#include "liveroom/records/LiveRoomAnchorModel.h"
#include "liveroom/records/RoomUserList.h"
#include "liveroom/socket/LiveRoomFrames.h"
#include "liveroom/socket/LiveRoomWSDelegate.h"
#include "liveroom/socket/LiveRoomWSTool.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/BarrageRenderer.h"
#include "platform/kits/CallCenter.h"
#include "platform/kits/CyclingCarousel.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

// Posted (no object) when the viewer leaves a room; the audience player stops on it.
inline constexpr const char* UserQuitTheLiveRoomNTSName = "UserQuitTheLiveRoomNTSName";
// Posted with the audience player's new frame as rectangle text (the notification's value):
// the split PK picture when a PK is mixed, the full screen when it ends.
inline constexpr const char* LiveRoomAudienceUpdatePlayerSizeNTSName = "LiveRoomAudienceUpdatePlayerSizeNTSName";

class LiveRoomChatMessageDetailModel;
class ReceiveGiftModel;

class BasisLiveVC : public BasisVC,
                    public LiveRoomWSDelegate,
                    public LiveRoomProtocol,
                    public ui::NavigationControllerDelegate,
                    public ui::GestureRecognizerDelegate,
                    public kits::CyclingCarouselDelegate {
public:
    static std::shared_ptr<BasisLiveVC> create() { return std::make_shared<BasisLiveVC>(); }
    ~BasisLiveVC() override;

    // --- Hooks ---
    // The side: kAudienceTer here and on the audience screen, kAnchorTer on the anchor's.
    virtual int isLiveTer() const { return kAudienceTer; }
    // Puts the room view into the screen's view; subclasses call it first.
    void initializeUserInterface() override;
    // Posts the quit notification; the month-rank refresh stops, what the room put over the
    // screen goes (dismissRoomSheets), and the replies of the room's loads and of its user
    // card road still on their way are dropped. Every subclass runs this first, then sends
    // the leave frame, closes the client, does its own teardown and closes the screen when
    // asked.
    virtual void quitCurrentLiveRoomWithDismissVC(bool dismissVC);
    // Ends the show: the anchor screen's.
    virtual void anchorFinishLive() {}
    // True once the screen has left its room for good and will never show one again (an
    // anchor's ended show: going live again takes a new screen; an audience screen that has
    // quit). Shown again, it wakes nothing (no effect player, the phone may sleep), and room
    // entry never returns to it.
    virtual bool hasLeftForGood() const { return false; }
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void incomingPhoneconnect() {}
    virtual void incomingPhoneDisconnect() {}
    // The input bar rides on the keyboard while it is editing.
    virtual void keyboardWillShowEvents(const core::Notification& notification);
    virtual void keyboardWillHideEvents(const core::Notification& notification);

    // LiveRoomWSDelegate: the socket opened (again): the join frame goes out.
    void liveRoomWSConnectSuccess() override;
    // The frame dispatcher: the heat of any frame, then what the frame's type asks of the
    // records and overlays. View work is posted to the main queue in arrival order and
    // dropped once the client that delivered the frame is closed or replaced; a frame from
    // a client of a room this screen no longer shows is dropped whole.
    void liveRoomReceiveMessage(const std::shared_ptr<LiveRoomWSDataModel>& message) override;

    // Barrage descriptors for the renderer: an ordinary line shows the frame's data itself,
    // a rich line the chat-line record, above the chat list.
    kits::BarrageDescriptor sendCommonBarrageWithContent(const core::Json& content);
    kits::BarrageDescriptor sendUserJoinBarrageWithContent(const std::shared_ptr<LiveRoomChatMessageDetailModel>& line);
    // Barrage speeds are random; tests seed the source.
    void seedBarrageSpeeds(uint32_t seed) { barrageRandom_.seed(seed); }

    // --- Set-up, each once per room ---
    // The tool bar, input bar, top bar, point strip, chat list, gift side list, PK bar and PK
    // opponent strip, in this order, the password label on the anchor side of a room with a
    // password, then the gift notice bar; then the chat font of the side.
    void addLiveRoomSystemUI();
    // The barrage canvas behind every overlay (audience) or above what is there (anchor).
    void addBarrageViewToBack();
    void addBarrageView();
    void registerKeyboardNTS();
    void registerApplicationNTS();
    void registerCallCenter();
    // On the main queue: a new client for the room; a client it replaces leaves its room.
    virtual void connectChatRoom();
    // The effect player exists only while the screen shows and the app is in front; a new
    // one starts with effects and sound on.
    void addGiftEffectView();
    void removeGiftEffectView();
    // A new player in place of the one there, when there is one.
    void renewGiftEffectView();
    // The room's loads.
    virtual void queryLiveRoomOnlineUser();
    virtual void queryLiveRoomGiftDataSource();
    virtual void queryLiveRoomAnchorMonthRank();
    virtual void queryLiveRoomBanner();
    // The online-user panel's tabs: the VIP seats, the anchor's fans and the rich list of
    // the day. A tab's list that answers after another tab was chosen is dropped.
    void queryLiveRoomGuest();
    void queryAnchorFansRank();
    void queryRichDayRank();
    void removeAllBarrageAndMessage();
    // The leave frame, when the room has a number.
    void quitRoomWSSendMessage();
    // Pushes the screen, animated, onto the room screen's stack.
    void todoViewControllerWithTargetVC(const std::shared_ptr<ui::ViewController>& targetVC);
    // The room screen is going: no timer, renderer, shop page or sheet outlives it.
    void destroyAll();
    // Takes down what this room put over the screen: its sheets in the panel presenter, its
    // close card in the modal popup and the alert it presented (the admin sheet, a prompt).
    // A panel, card or alert of anyone else stays. Every way out of a room runs it, through
    // the shared step of leaving, and so does the screen's release.
    void dismissRoomSheets();

    // --- Sheets ---
    void showCloseView();
    void showMenuView();
    void showShareView();
    void showStoreView();
    void showGiftView();
    void showOnlineUserView();

    // --- Room menu operations ---
    // Flip the effect player's effects and sound.
    void giftResultSwitchEvents();
    void giftMusicSwitchEvents();

    // --- State ---
    const std::shared_ptr<LiveRoomAnchorModel>& anchorInfoModel() const { return anchorInfoModel_; }
    // A new anchor record is a new room: replies asked for the one before are dropped.
    void setAnchorInfoModel(std::shared_ptr<LiveRoomAnchorModel> model) {
        anchorInfoModel_ = std::move(model);
        ++roomVisit_;
    }
    const std::string& roomPassword() const { return roomPassword_; }
    void setRoomPassword(const std::string& password) { roomPassword_ = password; }
    bool isHaveStoreLink() const { return isHaveStoreLink_; }
    void setIsHaveStoreLink(bool has) { isHaveStoreLink_ = has; }
    const std::shared_ptr<LiveRoomWSTool>& wsTool() const { return wsTool_; }
    // The users known to be in the room, as the top bar lists them: a leave reaches the bar
    // only for someone listed here.
    RoomUserList& allOnlineUserContents() { return allOnlineUserContents_; }
    const std::shared_ptr<JoinUserModel>& joinUserModel() const { return joinUserModel_; }
    const std::shared_ptr<core::Timer>& refreshMonthRankTimer() const { return refreshMonthRankTimer_; }
    const std::shared_ptr<kits::CallCenter>& callCenter() const { return callCenter_; }
    // Computed on first read, and again while 0.
    double pkShowView_Y();
    double chatMessageView_OriginY();
    double chatMessageView_OriginH();

    // --- Overlays and sheets, made on first use ---
    const std::shared_ptr<BasisLiveView>& superView();
    const std::shared_ptr<LiveRoomToolBarView>& toolBarView();
    const std::shared_ptr<LiveRoomInputView>& inputView();
    const std::shared_ptr<LiveRoomDetailView>& roomDetailView();
    const std::shared_ptr<LiveRoomAnchorPointView>& pointView();
    const std::shared_ptr<LiveRoomChatMessageView>& chatMessageView();
    const std::shared_ptr<GIFTShowView>& giftShowView();
    const std::shared_ptr<GIFTAPPNTSView>& giftNTSView();
    const std::shared_ptr<AnchorPKScheduleView>& pkScheduleView();
    const std::shared_ptr<AnchorPKINGObjectView>& pkObjectView();
    // The anchor side's password label; the audience screen has a password sheet of its own.
    const std::shared_ptr<AnchorRoomPasswordView>& passwordView();
    const std::shared_ptr<kits::CyclingCarousel>& bannerScrollView();
    const std::shared_ptr<kits::BarrageRenderer>& renderer();
    const std::shared_ptr<LiveRoomMenuView>& menuView();
    const std::shared_ptr<LiveRoomCloseView>& closeView();
    const std::shared_ptr<ShareView>& shareView();
    const std::shared_ptr<LiveRoomGiftView>& giftView();
    const std::shared_ptr<LiveRoomOnlineUserView>& onlineUserView();
    const std::shared_ptr<LiveRoomStoreView>& storePopView();
    const std::shared_ptr<LiveRoomUserDetailMessageView>& userDetailMessageView();

    // Null while the screen is hidden or the app is in the background.
    const std::shared_ptr<TarnAnimationView>& giftEffectView() const { return giftEffectView_; }

    // --- LiveRoomProtocol ---
    bool toolBarWithClickedToolDetailId(LiveRoomToolBarView& toolBar, int toolId) override;
    bool toolBarWithOpenMessageBtn(LiveRoomToolBarView& toolBar, ui::Button& button) override;
    bool inputViewWithSendMessageText(LiveRoomInputView& inputView, const std::string& text, bool bulletState) override;
    bool giftViewWithGiveGiftModel(LiveRoomGiftView& giftView, const std::shared_ptr<GiftDetailModel>& gift,
                                   bool fromPacksack, const std::string& giveNum) override;
    bool menuViewWithUserSelectFontIdx(LiveRoomMenuView& menu, int fontIdx) override;
    bool menuViewWithUserSelectMenuMehtod(LiveRoomMenuView& menu, const std::string& method) override;
    bool closeViewWithUserClickedBtnIdx(LiveRoomCloseView& closeView, int buttonIdx) override;
    bool roomDetailViewWithOpenAllOnlineUserTable(LiveRoomDetailView& detailView, ui::Control& sender) override;
    bool roomDetailViewWithUserSelectActState(LiveRoomDetailView& detailView, bool selected) override;
    bool onlineUserViewWithUserOpenpPrivilegeType(LiveRoomOnlineUserView& onlineUserView, int type) override;
    bool onlineUserViewWithUserChangeOnlineType(LiveRoomOnlineUserView& onlineUserView, int type) override;
    bool pointViewWithPointNum(LiveRoomAnchorPointView& pointView, const std::string& pointText) override;

    // --- Room banners (BasisLiveVCBanners.cpp) ---
    // The last reply's banners; nothing after a refused one.
    const std::optional<LiveRoomBannerModel::List>& bannerContents() const { return bannerContents_; }
    // A tap on banner `index` opens its web page when it asks for one.
    void didSelectItemAtIndex(kits::CyclingCarousel& carousel, int index) override;

    // --- The user card road and the room-admin actions (BasisLiveVCUserCard.cpp) ---
    // One's own id opens one's own page; any other loads the profile and shows the card.
    void queryUserDetailWithUserId(const std::string& userId);
    // Runs action 1 to 6 of the admin sheet on the user; an empty id or code 0 does nothing.
    void liveRoomUserActionType(int actionType, const std::string& userId);
    void gotoRecharge();
    bool chatMessageViewWithClickedCellEntity(LiveRoomChatMessageView& chatView,
                                              const std::shared_ptr<LiveRoomChatMessageDetailModel>& line) override;
    bool lookUserDetailMessageWithUserId(const std::string& userId) override;
    bool focusUserWithUserId(const std::string& userId) override;
    bool userDetailViewWithUserActionType(LiveRoomUserDetailMessageView& card, int actionType,
                                          const std::string& userId) override;
    bool userDetailViewWithAiteUser(LiveRoomUserDetailMessageView& card, const std::shared_ptr<SeeUserModel>& user) override;
    bool giftViewWithGotoRecharge(LiveRoomGiftView& giftView, ui::Control& sender) override;

    // --- Navigation: the bar hides over room screens of this screen's class ---
    void willShowViewController(ui::NavigationController& navigationController,
                                const ui::ViewControllerPtr& viewController, bool animated) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override {
        return true;
    }

protected:
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // A sheet of this room, shown through the panel presenter or the modal popup: it goes
    // when the room is left.
    template <class Sheet>
    std::shared_ptr<Sheet> keptAsRoomSheet(std::shared_ptr<Sheet> sheet) {
        roomSheets_.push_back(sheet);
        return sheet;
    }
    // The alert this room presented last: it goes when the room is left.
    void keepRoomAlert(const std::shared_ptr<ui::ViewController>& alert) { roomAlert_ = alert; }

    // The room's number and the stored login token, as every frame sends them.
    FrameSender frameSender() const;
    // Posts a step of a frame's handling to the main queue, behind the steps posted before
    // it; the step is dropped once `client`, the client that delivered the frame, is closed
    // or is no longer the screen's.
    void later(std::shared_ptr<LiveRoomWSTool> client, std::function<void(BasisLiveVC&)> step);
    // False while the open client still belongs to a room the screen has left: its frames
    // speak for the old room.
    bool speaksForShownRoom() const;
    // The IM group's new message, read as a room frame: nothing on this screen.
    virtual void onTencentCloudIMNewMessag(const core::Json& /*message*/) {}
    // The guard page of the room's anchor.
    void openGuardPage();
    // Follows the room's anchor, then leaves the room and the screen whatever the answer,
    // unless the viewer has moved to another room meanwhile.
    void focusAnchorAndQuit();
    // The top bar and the close card get the room's anchor, the point strip its points of
    // today and its number.
    void giveAnchorToOverlays();
    // The leave frame, then the client's close: what every side does after the shared quit.
    void leaveChatRoom();
    // The room change's one step for what the left room leaves on the screen, run after the
    // shared quit (which drops the left room's replies, stops its timer and takes down its
    // sheets) and before the next room is entered. Every holder of the room's state hears
    // it: no barrage or chat, the chat list back at rest, no PK bar or opponent strip, no gift
    // rows, notices or effects (on show or waiting); a top bar and a point strip without the
    // left anchor, heat, follow, users or month rank; a gift panel with nothing picked; an
    // online-user panel with no list; no shop and no banners; no room users and no room
    // record of the viewer until the next room's own answers and join.
    void clearRoomOverlays();
    // What both sides do when the app leaves the front (no effect player, the screen may
    // sleep) and when it returns (a new effect player, the screen stays awake).
    void sleepRoomEffects();
    void wakeRoomEffects();

private:
    // The sheets this room has made so far.
    std::vector<ui::ViewPtr> roomSheets() const;
    // The admin sheet's entries for the viewer's role as the records stand now.
    std::vector<std::string> userActionTitles() const;
    void openUserPage(const std::string& userId);
    // Shows the room's banners, placed by the first; none hides the carousel.
    void showBanners();
    // R of the layout: the password label shows on the anchor side of a room with a password.
    bool showsPasswordLabel() const;
    void armMonthRankRefresh(const LiveRoomAnchorMonthRankModel& rank);
    void stopMonthRankRefresh();
    // A ranking tab's reply: the panel's list, unless the room or the tab changed meanwhile.
    RankListModel::Complate rankTabReply();
    // The screen, when it is still in the room of `visit` (a roomVisit_): a reply for a room
    // that was left or swapped since it was asked for is dropped.
    static std::shared_ptr<BasisLiveVC> stillInRoom(const std::weak_ptr<BasisLiveVC>& weak, uint64_t visit);

    // The dispatcher's steps, one per received type (BasisLiveVCDispatcher.cpp).
    void receiveGift(const core::Json& data);
    void receiveJoin(const core::Json& data);
    void receiveChat(const core::Json& data);
    void receiveTip(const core::Json& data);
    void receiveShow(const core::Json& data);
    void receivePoints(const core::Json& data);
    void receiveRanking(const core::Json& data);
    void receiveUserLeft(const core::Json& data);
    void receiveKickOut(const core::Json& data);
    void receiveUserFieldChanged(const core::Json& data);
    void receivePK(const core::Json& data);
    void receivePKPoints(const core::Json& data);
    void receiveRoomOut(const core::Json& data);
    void receiveBalance(const core::Json& data);
    void receivePKLayout(const core::Json& data);
    void lowerOwnPacksackGift(const ReceiveGiftModel& gift);
    double barrageSpeed();

    std::shared_ptr<LiveRoomAnchorModel> anchorInfoModel_;
    // Counts the rooms entered and left; a reply carries the count it was asked at.
    uint64_t roomVisit_ = 0;
    std::optional<LiveRoomBannerModel::List> bannerContents_;
    std::string roomPassword_;
    bool isHaveStoreLink_ = false;
    std::shared_ptr<LiveRoomWSTool> wsTool_;
    // The room wsTool_ was made for: its join frames and, when a new room replaces it, its
    // leave frame name that room.
    std::string wsToolRoomNumber_;
    // The login whose token joined the room: the balance frames are that user's.
    UserInfo::LoginStamp wsToolLogin_;
    RoomUserList allOnlineUserContents_;
    std::mutex allOnlineUserContentsLock_;
    // The client whose frame is being dispatched, for the frame's later steps.
    std::shared_ptr<LiveRoomWSTool> dispatchingClient_;
    std::mt19937 barrageRandom_;
    // Counts the online panel's tab choices; a tab's reply carries the count it was asked at.
    uint64_t onlineTabChoice_ = 0;
    std::shared_ptr<JoinUserModel> joinUserModel_;
    // The users a follow is on its way for: a second tap sends nothing more.
    std::unordered_set<std::string> followsOnTheirWay_;
    std::shared_ptr<core::Timer> refreshMonthRankTimer_;
    std::shared_ptr<kits::CallCenter> callCenter_;
    double pkShowView_Y_ = 0;
    double chatMessageView_OriginY_ = 0;
    double chatMessageView_OriginH_ = 0;

    std::shared_ptr<BasisLiveView> superView_;
    std::shared_ptr<LiveRoomToolBarView> toolBarView_;
    std::shared_ptr<LiveRoomInputView> inputView_;
    std::shared_ptr<LiveRoomDetailView> roomDetailView_;
    std::shared_ptr<LiveRoomAnchorPointView> pointView_;
    std::shared_ptr<LiveRoomChatMessageView> chatMessageView_;
    std::shared_ptr<GIFTShowView> giftShowView_;
    std::shared_ptr<GIFTAPPNTSView> giftNTSView_;
    std::shared_ptr<AnchorPKScheduleView> pkScheduleView_;
    std::shared_ptr<AnchorPKINGObjectView> pkObjectView_;
    std::shared_ptr<AnchorRoomPasswordView> passwordView_;
    std::shared_ptr<kits::CyclingCarousel> bannerScrollView_;
    std::shared_ptr<kits::BarrageRenderer> renderer_;
    std::shared_ptr<LiveRoomMenuView> menuView_;
    std::shared_ptr<LiveRoomCloseView> closeView_;
    std::shared_ptr<ShareView> shareView_;
    std::shared_ptr<LiveRoomGiftView> giftView_;
    std::shared_ptr<LiveRoomOnlineUserView> onlineUserView_;
    std::shared_ptr<LiveRoomStoreView> storePopView_;
    std::shared_ptr<LiveRoomUserDetailMessageView> userDetailMessageView_;
    std::shared_ptr<TarnAnimationView> giftEffectView_;
    std::vector<std::weak_ptr<ui::View>> roomSheets_;
    std::weak_ptr<ui::ViewController> roomAlert_;
};

}  // namespace vyx
