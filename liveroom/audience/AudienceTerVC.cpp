/*
 * Runs the viewer's room from building the screen, through loading the room's detail, to leaving
 * it. The interface is built first, then either the password sheet or an empty password leads into
 * one detail request. A detail that passes goes to enterRoomWithDetail, which hands out the anchor
 * and starts the room's loads and chat. Quitting from the close button, the sheet's cancel or
 * closeTheLiveRoom goes through quitCurrentLiveRoomWithDismissVC. The request counter and the
 * changing flag, shared with the room-change code, decide whether a late reply still counts.
 */
#include "liveroom/audience/AudienceTerVC.h"

#include "foundation/helpers/HUDShow.h"
#include "platform/core/Registry.h"
#include "platform/core/SharedInstances.h"
#include "platform/core/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace vyx {

VYX_REGISTER_CLASS(AudienceTerVC)

namespace audience_ter_vc_cpp {
// The lambda runs during static initialisation; the constant exists only to give that call a place
// at namespace scope.
const bool superclassRegistered = [] {
    core::Registry::shared().registerSuperclass("AudienceTerVC", "BasisLiveVC");
    return true;
}();
}  // namespace audience_ter_vc_cpp

RoomSwipeState& AudienceTerVC::roomSwipeState() {
    // Made on the first call and then shared, so the drag state does not belong to any single
    // screen.
    static RoomSwipeState state;
    static RoomSwipeState& enrolled = core::enrolShared(state);
    return enrolled;
}

const std::shared_ptr<LiveRoomPasswordShowView>& AudienceTerVC::passwordView() {
    if (!passwordView_) {
        passwordView_ = LiveRoomPasswordShowView::init();
        // The screen owns the sheet, so the sheet gets only a weak reference back; a strong one
        // would keep both alive in a cycle.
        passwordView_->setDelegate(weakSelf<AudienceTerVC>());
    }
    return passwordView_;
}

std::shared_ptr<AudiencePlayerCell> AudienceTerVC::playerCell() const {
    // Null before the table is built. The cast also gives null when the row has no cell yet, so
    // callers must check the result.
    if (!livePlayerTable_) return nullptr;
    return std::dynamic_pointer_cast<AudiencePlayerCell>(
        livePlayerTable_->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
}

// --- Building ---

void AudienceTerVC::initializeUserInterface() {
    BasisLiveVC::initializeUserInterface();
    addLiveRoomSystemUI();
    addBarrageViewToBack();
    registerKeyboardNTS();
    registerApplicationNTS();
    registerCallCenter();
    // The order sets the layers: the table is sent to the back first and the curtain after it,
    // which leaves the curtain behind the table. The close button is added last and not sent back.
    buildPlayerTable();
    buildCurtain();
    buildCloseButton();
    // Asked only after building, because an accepted detail uses the table and the curtain.
    if (isPasswordRoom_) {
        showPasswordSheet();
    } else {
        queyLiveRoomDetailWithPassword("");
    }
    createSwipeGestureRecognizer();
}

void AudienceTerVC::buildPlayerTable() {
    const auto bounds = ui::Screen::mainScreen().bounds();
    livePlayerTable_ = ui::TableView::create(bounds, ui::TableViewStyle::Plain);
    livePlayerTable_->setDelegate(weakSelf<AudienceTerVC>());
    livePlayerTable_->setDataSource(weakSelf<AudienceTerVC>());
    livePlayerTable_->setEstimatedRowHeight(0);
    livePlayerTable_->setEstimatedSectionHeaderHeight(0);
    livePlayerTable_->setEstimatedSectionFooterHeight(0);
    livePlayerTable_->setSectionFooterHeight(0);
    // One row is as tall as the screen, so the single player cell fills it.
    livePlayerTable_->setRowHeight(bounds.height());
    livePlayerTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    livePlayerTable_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    livePlayerTable_->setBackgroundColor(ui::Color::clear());
    livePlayerTable_->setShowsVerticalScrollIndicator(false);
    livePlayerTable_->setShowsHorizontalScrollIndicator(false);
    livePlayerTable_->setKeyboardDismissMode(ui::ScrollViewKeyboardDismissMode::OnDrag);
    view()->addSubview(livePlayerTable_);
    view()->sendSubviewToBack(livePlayerTable_);
}

void AudienceTerVC::buildCurtain() {
    const auto bounds = ui::Screen::mainScreen().bounds();
    backgroundImageV_ = ui::ImageView::create(bounds);
    backgroundImageV_->setImage(ui::Image::named("liveRoom_bg"));
    backgroundImageV_->setContentMode(ui::ContentMode::ScaleAspectFill);
    backgroundImageV_->setClipsToBounds(true);
    view()->addSubview(backgroundImageV_);
    view()->sendSubviewToBack(backgroundImageV_);
    effectView_ = ui::VisualEffectView::create(ui::BlurEffectStyle::Light, bounds);
    backgroundImageV_->addSubview(effectView_);
}

void AudienceTerVC::buildCloseButton() {
    const auto bounds = ui::Screen::mainScreen().bounds();
    // Sits in the bottom right corner: on a 375 x 812 screen its frame is 330, 767, 45, 45. It
    // stays hidden until the overlays are swiped away.
    closeBtn_ = ui::Button::create(ui::ButtonType::Custom, {bounds.width() - kCloseButtonSize,
                                                            bounds.height() - kCloseButtonSize, kCloseButtonSize,
                                                            kCloseButtonSize});
    closeBtn_->setImage(ui::Image::named("liveRoom_icon_close"), ui::ControlState::Normal);
    closeBtn_->setHidden(true);
    closeBtn_->addTarget(
        self(),
        [weak = weakSelf<AudienceTerVC>()](ui::Control&) {
            if (auto self = weak.lock()) self->closeTheLiveRoom();
        },
        ui::ControlEvent::TouchUpInside);
    view()->addSubview(closeBtn_);
}

// On top of the screen's view, not inside the room view: there the effect player, added
// when the screen appears, would cover it, and after a room change the raised curtain.
void AudienceTerVC::showPasswordSheet() {
    const auto& sheet = passwordView();
    view()->addSubview(sheet);
    sheet->startInputPasswrodClicked();
}

// --- Room detail ---

void AudienceTerVC::queyLiveRoomDetailWithPassword(const std::string& password) {
    // Each request remembers its own number. If requests 1 and 2 are both under way, the counter
    // stands at 2 and the reply to 1 is dropped, whichever comes first.
    const uint64_t request = ++detailRequest_;
    LivePlayerModel::queryLiveRoomDetailWithAnchorUserId(
        userId_, password, [weak = weakSelf<AudienceTerVC>(), request](std::shared_ptr<LivePlayerModel> detail) {
            auto self = weak.lock();
            if (!self || request != self->detailRequest_) return;
            if (!detail) {
                // The old room is already left: let the viewer reach the close controls.
                if (self->changingRoom_) {
                    // stayInRoom copies this value back into `userId_`. Going from A to B, A is
                    // already left, so the start is set to B first and the screen keeps naming B.
                    self->changeFromUserId_ = self->userId_;
                    self->stayInRoom();
                }
                return;
            }
            // Returns before any room state is touched, so the model and the anchor keep their
            // earlier values.
            if (!detail->pass) {
                HUDShow::showHudTipStr("密码没有蒙对哦~");
                return;
            }
            self->enterRoomWithDetail(detail);
        });
}

void AudienceTerVC::enterRoomWithDetail(const std::shared_ptr<LivePlayerModel>& detail) {
    // The change is over, so drags may start another one; lowering the curtain uncovers the room.
    changingRoom_ = false;
    view()->sendSubviewToBack(backgroundImageV_);
    playerModel_ = detail;
    if (passwordView_) passwordView_->removeFromSuperview();
    // A detail without an anchor gets an empty record, so the lines below can read its fields
    // without a null check.
    auto anchor = detail->achorinfo ? detail->achorinfo : LiveRoomAnchorModel::create();
    setAnchorInfoModel(anchor);
    giveAnchorToOverlays();
    storePopView()->setWebURLString(anchor->shopingurl);
    // Both must hold: the shop flag reads as true and the address is a web address. A flag with an
    // unusable address gives the tool bar false.
    setIsHaveStoreLink(core::text::boolValue(anchor->shoping) && core::text::isWebAddress(anchor->shopingurl));
    toolBarView()->addStore(isHaveStoreLink());
    queryLiveRoomOnlineUser();
    connectChatRoom();
    queryLiveRoomGiftDataSource();
    queryLiveRoomAnchorMonthRank();
    queryLiveRoomBanner();
    // The reload makes the table ask for its cell again, which reads the anchor, so the anchor
    // must be set by now.
    livePlayerTable_->reloadData();
}

// --- Leaving ---

// A room change, a neighbour's check or a room detail still on its way answers nobody once
// the viewer has left.
void AudienceTerVC::quitCurrentLiveRoomWithDismissVC(bool dismiss) {
    // Both branches raise the two counters, so late answers are dropped either way. In the middle
    // of a change, `userId_` and the curtain must be put back as well.
    if (changingRoom_) {
        stayInRoom();
    } else {
        dropAnswersOnTheirWay();
    }
    leaveRoom();
    // Set here and not in leaveRoom, because a room change also calls leaveRoom and then enters
    // another room. Nothing sets it back to false.
    quitRoom_ = true;
    // The barrage's frames stop ticking for a room that is over for this screen.
    renderer()->stop();
    if (dismiss) dismissVC();
}

void AudienceTerVC::leaveRoom() {
    // Names the base version on purpose: this class's override would mark the screen as quit for
    // good. False keeps the screen on the stack.
    BasisLiveVC::quitCurrentLiveRoomWithDismissVC(false);
    leaveChatRoom();
    core::NotificationCenter::defaultCenter().post(UserQuitTheLiveRoomNTSName);
}

void AudienceTerVC::closeTheLiveRoom() {
    quitCurrentLiveRoomWithDismissVC(true);
}

void AudienceTerVC::dismissVC() {
    // Goes to the root rather than one step back, so a page lying over the room leaves with it.
    // Outside a navigation stack nothing happens.
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

bool AudienceTerVC::inPasswordViewWithInputPasswordText(LiveRoomPasswordShowView&, const std::string& password) {
    queyLiveRoomDetailWithPassword(password);
    return true;
}

bool AudienceTerVC::inPasswordViewWithUserClickedCancel(LiveRoomPasswordShowView&, ui::Control&) {
    quitCurrentLiveRoomWithDismissVC(true);
    return true;
}

// --- Player table ---

int AudienceTerVC::numberOfRowsInSection(ui::TableView&, int /*section*/) {
    return 1;
}

ui::TableViewCellPtr AudienceTerVC::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&) {
    auto cell = BasisTableCell::cellWithTableView<AudiencePlayerCell>(&tableView);
    // Before the first detail the cell may be made without the room's anchor; the reload on entry
    // supplies it.
    cell->parseEntity(anchorInfoModel());
    return cell;
}

}  // namespace vyx
