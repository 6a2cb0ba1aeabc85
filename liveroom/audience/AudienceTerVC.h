#pragma once
// The viewer's room screen: the audience side of the live room. The room-entry manager makes
// it for an anchor (`userId`) and says whether the room is closed by a password before
// pushing it. The screen builds the room, asks for the password when the room has one, and
// loads the room's detail; once the detail lets the viewer in, it hands the anchor to the
// overlays, runs the room's loads and its websocket, and plays the stream.
//
//   auto room = AudienceTerVC::create();
//   room->setUserId(anchorId);
//   room->setIsPasswordRoom(ispass);
//   navigation->pushViewController(room, true);
//
// Layers, back to front: the blurred curtain, the player table (one AudiencePlayerCell),
// the room view with the overlays, the close button that shows once the overlays are
// swiped out to the right. A vertical drag moves the screen to a neighbour room of the
// detail's `showlist`: the curtain rises over everything while the neighbour is checked.
//
// One room change at a time: from the neighbour's check until the new room's detail
// answers (or fails, or its password sheet is up), drags move the screen but start no
// other change, and a detail reply for a room no longer wanted is dropped. Leaving the room
// meanwhile (the close card, the close button, "roomout") ends the change: the check's and
// the detail's answers find nobody. The new room starts clean (clearRoomOverlays): the video
// full-screen, nothing of the left room on the overlays or in the sheets (no chat, PK views,
// anchor, heat, month rank, users, gift pick or panel lists), no room record of the viewer
// until its own join. A neighbour that is off air, or whose check fails, leaves the viewer
// where they were: the curtain falls and `userId` names the current anchor again. The
// password sheet, on entry as after a change, lies on top of the screen: above the
// overlays, the effect player and the curtain. A screen that has quit its room (the close
// controls, the show's end, a kick-out) never enters another: its barrage stops, shown again
// it wakes nothing and changes no room, and room entry puts a fresh screen in its place.
//
// Threading: main thread only. The drag state is kept once for all audience screens; only
// one is on screen at a time.

#include <cstdint>
#include <memory>
#include <string>

#include "liveroom/audience/AudiencePlayerCell.h"
#include "liveroom/audience/LiveRoomPasswordShowView.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LivePlayerModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/VisualEffectView.h"

namespace vyx {

// The finger's road of the room drag.
enum RoomSwipeDirection { kRoomSwipeNone = 0, kRoomSwipeLeft = 1, kRoomSwipeRight = 2, kRoomSwipeUp = 3, kRoomSwipeDown = 4 };

// Where the room drag began and which way it goes, shared by every audience screen.
struct RoomSwipeState {
    int roomSwipeDirection = kRoomSwipeNone;
    double roomSwipeStartTouchY = 0;   // the finger's y in the window
    double roomSwipeStartOriginY = 0;  // the screen view's y origin
};

class AudienceTerVC : public BasisLiveVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double kSwipeDuration = 0.25;
    static constexpr double kCloseButtonSize = 45;

    static std::shared_ptr<AudienceTerVC> create() { return std::make_shared<AudienceTerVC>(); }

    static RoomSwipeState& roomSwipeState();

    // The anchor whose room is shown or being entered.
    const std::string& userId() const { return userId_; }
    void setUserId(const std::string& userId) { userId_ = userId; }
    bool isPasswordRoom() const { return isPasswordRoom_; }
    void setIsPasswordRoom(bool isPasswordRoom) { isPasswordRoom_ = isPasswordRoom; }
    // The last room detail that let the viewer in.
    const std::shared_ptr<LivePlayerModel>& playerModel() const { return playerModel_; }
    // The password sheet of this side, made on first use.
    const std::shared_ptr<LiveRoomPasswordShowView>& passwordView();
    const std::shared_ptr<ui::TableView>& livePlayerTable() const { return livePlayerTable_; }
    const std::shared_ptr<ui::ImageView>& backgroundImageV() const { return backgroundImageV_; }
    const std::shared_ptr<ui::VisualEffectView>& effectView() const { return effectView_; }
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }
    // The player row, once the table has laid it out.
    std::shared_ptr<AudiencePlayerCell> playerCell() const;
    // A neighbour is being checked or its room's detail awaited.
    bool isChangingRoom() const { return changingRoom_; }

    // Asks for the room of `userId` with the password ("" when none was typed).
    void queyLiveRoomDetailWithPassword(const std::string& password);
    // Leaves the room (and the screen, back to the root of the stack).
    void closeTheLiveRoom();
    void dismissVC();

    void initializeUserInterface() override;
    // Stops the stream, leaves the room's socket, stops the barrage; with `dismissVC` also
    // the screen. Leaving twice, or before any socket, is harmless.
    void quitCurrentLiveRoomWithDismissVC(bool dismissVC) override;
    // Once quit (by the viewer, the show's end or a kick-out): the screen never enters a
    // room again; room entry opens a fresh one in its place.
    bool hasLeftForGood() const override { return quitRoom_; }
    // The stream, the socket and the room stay; only the effects sleep. Calls change nothing.
    void applicationDidEnterBackground() override { sleepRoomEffects(); }
    void applicationWillEnterForeground() override { wakeRoomEffects(); }

    bool inPasswordViewWithInputPasswordText(LiveRoomPasswordShowView& sheet, const std::string& password) override;
    bool inPasswordViewWithUserClickedCancel(LiveRoomPasswordShowView& sheet, ui::Control& sender) override;

    // --- Room change (AudienceTerVCRoomChange.cpp) ---
    void createSwipeGestureRecognizer();
    // The vertical drag: the screen follows the finger; past the threshold it leaves and the
    // room changes.
    void slideChangeLiveRoomGesture(ui::PanGestureRecognizer& pan);
    // Moves to the neighbour of `direction` (a RoomSwipeDirection).
    void slideChangeNextRoomWithSlideDirection(int direction);
    // Right slides the overlays out and shows the close button; left brings them back.
    void hideUISwipeGesture(ui::SwipeGestureRecognizer& swipe);
    // Swipes do not fight a collection view (the gift panel's pages) for its touches.
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer& recognizer,
                                                        ui::GestureRecognizer& other) override;

    // --- Player table ---
    int numberOfRowsInSection(ui::TableView&, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

private:
    void buildPlayerTable();
    void buildCurtain();
    void buildCloseButton();
    void enterRoomWithDetail(const std::shared_ptr<LivePlayerModel>& detail);
    // The quit steps after the shared one: the leave frame, the socket's close, the player.
    void leaveRoom();
    // The neighbour's answer: in its room, on to its detail or its password sheet.
    void changeRoomAfterCheck(bool istart, bool ispass);
    // What the left room showed that the next must not: the shared overlays' and sheets'
    // state (clearRoomOverlays) and the video's PK layout.
    void clearLeftRoom();
    // The change ends where it began: the curtain falls and the current anchor is `userId`;
    // answers still on their way for it are dropped.
    void stayInRoom();
    // The neighbour's check and the room detail asked for so far will be dropped.
    void dropAnswersOnTheirWay();
    // The password sheet, above everything the screen shows.
    void showPasswordSheet();
    void moveScreenToY(double y);
    void finishRoomDrag(int direction);

    std::string userId_;
    bool isPasswordRoom_ = false;
    bool changingRoom_ = false;
    bool quitRoom_ = false;
    // The anchor the change started from.
    std::string changeFromUserId_;
    // Counts the room changes; a neighbour's answer is for the change it was asked in.
    uint64_t roomChange_ = 0;
    // Counts the detail requests; a reply answers only the latest.
    uint64_t detailRequest_ = 0;
    std::shared_ptr<LivePlayerModel> playerModel_;
    std::shared_ptr<LiveRoomPasswordShowView> passwordView_;
    std::shared_ptr<ui::TableView> livePlayerTable_;
    std::shared_ptr<ui::ImageView> backgroundImageV_;
    std::shared_ptr<ui::VisualEffectView> effectView_;
    std::shared_ptr<ui::Button> closeBtn_;
};

}  // namespace vyx
