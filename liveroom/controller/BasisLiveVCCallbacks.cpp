// The room screen's answers to its overlays (LiveRoomProtocol) and the sheets they open.
#include "foundation/config/URLModel.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/web/BasisWebModel.h"
#include "foundation/web/BasisWebVC.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/records/LivePlayerModel.h"
#include "platform/core/Registry.h"
#include "platform/kits/ModalPopup.h"

namespace vyx {
namespace basis_live_vc_callbacks_cpp {

// Ids the tool bar reports. 10004 stands for two sheets, and toolBarWithClickedToolDetailId picks
// one by whether the room has a store link.
constexpr int kCloseTool = 10001;
constexpr int kShareTool = 10002;
constexpr int kMenuTool = 10003;
constexpr int kStoreOrGiftTool = 10004;
// Type 0 in the online user sheet leads to the guard page; other types lead to the guizhu page.
constexpr int kGuardPrivilege = 0;

// The constant exists so that the registrations run during static initialisation. Room menu
// entries arrive as method names in text, and menuViewWithUserSelectMenuMehtod can perform them
// because they are registered here. The casts rely on the registry handing these actions a
// BasisLiveVC.
const bool menuActionsRegistered = [] {
    auto& registry = core::Registry::shared();
    registry.registerAction("BasisLiveVC", "giftResultSwitchEvents", [](core::Object& self, const core::Json&) {
        static_cast<BasisLiveVC&>(self).giftResultSwitchEvents();
    });
    registry.registerAction("BasisLiveVC", "giftMusicSwitchEvents", [](core::Object& self, const core::Json&) {
        static_cast<BasisLiveVC&>(self).giftMusicSwitchEvents();
    });
    return true;
}();

}  // namespace basis_live_vc_callbacks_cpp

// --- Sheets ---

void BasisLiveVC::showCloseView() {
    closeView()->showCloseView();
}

void BasisLiveVC::showMenuView() {
    menuView()->showMenuView();
}

// The texts and address are set afresh at each call, so a sheet kept from an earlier room cannot
// show that room's name. Without an anchor the name and number are simply left out.
void BasisLiveVC::showShareView() {
    const std::string nickname = anchorInfoModel_ ? anchorInfoModel_->nickname : "";
    const std::string roomNumber = anchorInfoModel_ ? anchorInfoModel_->usernumber : "";
    const auto& sheet = shareView();
    sheet->setShareTitle(nickname + "开播了,快来看吧!");
    sheet->setShareDesc(nickname + "沐岚娱乐,展现您的沐岚时间");
    sheet->setShareThumbImageURL("APPICON-Small");
    // The number is appended with nothing between, so 10086 becomes the tail of the page address,
    // which must already end where a number can follow.
    sheet->setShareURL(URLModel::pageAddress(&URLModel::zbfxurl) + roomNumber);
    sheet->showShareView();
}

void BasisLiveVC::showStoreView() {
    storePopView()->showStoreView();
}

void BasisLiveVC::showGiftView() {
    giftView()->showGiftView();
}

void BasisLiveVC::showOnlineUserView() {
    onlineUserView()->showOnlineUserView();
}

// --- Room menu operations ---

void BasisLiveVC::giftResultSwitchEvents() {
    // The member is tested instead of calling a getter, so a switch tapped before the effect view
    // is made does nothing. Each call flips the current state; the sound switch below works the
    // same way.
    if (giftEffectView_) giftEffectView_->setAniPlaying(!giftEffectView_->aniPlaying());
}

void BasisLiveVC::giftMusicSwitchEvents() {
    if (giftEffectView_) giftEffectView_->setIsSwitchSoundOn(!giftEffectView_->isSwitchSoundOn());
}

// Shared by the room detail view and the online user sheet. The anchor's id travels in the link as
// "uid", and is empty when there is no anchor record.
void BasisLiveVC::openGuardPage() {
    auto model = BasisWebModel::create();
    model->webURLString = StringHelpers::shareLink(URLModel::pageAddress(&URLModel::guard), "uid",
                                                   anchorInfoModel_ ? anchorInfoModel_->userid : "");
    auto page = BasisWebVC::create();
    page->setWebModel(model);
    todoViewControllerWithTargetVC(page);
}

// The answer leaves only the room it was asked in: after a swipe it would close the next
// room's socket and take the viewer home.
void BasisLiveVC::focusAnchorAndQuit() {
    // Both the result and the message of the follow are ignored: the viewer asked to leave, so a
    // failed follow leaves the room too.
    auto leave = [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_](bool, const std::string&) {
        if (auto self = stillInRoom(weak, visit)) self->quitCurrentLiveRoomWithDismissVC(true);
    };
    // The anchor test comes first because the call reads the record. When the follow is sent,
    // leaving waits for its answer; when it is not, the line below leaves at once.
    const bool sent = anchorInfoModel_ && LivePlayerModel::inLiveRoomFocusUserWithUid(
                                              anchorInfoModel_->userid, anchorInfoModel_->usernumber, leave);
    // Without an anchor the follow never answers: the viewer must not be kept in the room.
    if (!sent) quitCurrentLiveRoomWithDismissVC(true);
}

// --- LiveRoomProtocol ---

bool BasisLiveVC::toolBarWithClickedToolDetailId(LiveRoomToolBarView&, int toolId) {
    using namespace basis_live_vc_callbacks_cpp;
    // The gift sheet is the fallback: 10004 opens the store when there is a link and the gifts
    // otherwise, and an id not listed here, such as 10005, opens the gifts as well.
    if (toolId == kCloseTool) {
        showCloseView();
    } else if (toolId == kShareTool) {
        showShareView();
    } else if (toolId == kMenuTool) {
        showMenuView();
    } else if (toolId == kStoreOrGiftTool && isHaveStoreLink_) {
        showStoreView();
    } else {
        showGiftView();
    }
    return true;
}

bool BasisLiveVC::toolBarWithOpenMessageBtn(LiveRoomToolBarView&, ui::Button&) {
    inputView()->becomeEditMessage();
    return true;
}

bool BasisLiveVC::inputViewWithSendMessageText(LiveRoomInputView&, const std::string& text, bool bulletState) {
    const std::string showid = anchorInfoModel_ ? anchorInfoModel_->showid : "";
    // Without a socket client the text is dropped, yet the input view still gets true. Without an
    // anchor record the frame goes out with an empty showid.
    if (wsTool_) wsTool_->sendMessage(LiveRoomFrames::chat(frameSender(), text, bulletState, showid));
    return true;
}

bool BasisLiveVC::giftViewWithGiveGiftModel(LiveRoomGiftView&, const std::shared_ptr<GiftDetailModel>& gift,
                                            bool fromPacksack, const std::string& giveNum) {
    const std::string showid = anchorInfoModel_ ? anchorInfoModel_->showid : "";
    // Nothing is taken off the backpack here. The count falls when the server sends the gift back
    // to the room and lowerOwnPacksackGift sees it.
    if (wsTool_ && gift) {
        wsTool_->sendMessage(LiveRoomFrames::gift(frameSender(), fromPacksack, giveNum, gift->giftid, showid));
    }
    return true;
}

bool BasisLiveVC::menuViewWithUserSelectFontIdx(LiveRoomMenuView&, int fontIdx) {
    chatMessageView()->setSelectFontIdx(fontIdx);
    return true;
}

bool BasisLiveVC::menuViewWithUserSelectMenuMehtod(LiveRoomMenuView&, const std::string& method) {
    auto& registry = core::Registry::shared();
    // The name is checked before it is performed, so a menu entry with no registered action is
    // ignored.
    if (!method.empty() && registry.respondsTo(*this, method)) registry.perform(*this, method);
    return true;
}

bool BasisLiveVC::closeViewWithUserClickedBtnIdx(LiveRoomCloseView&, int buttonIdx) {
    // An index that matches none of the three constants does nothing but still answers true.
    if (buttonIdx == LiveRoomCloseView::kFinishLiveButton) anchorFinishLive();
    if (buttonIdx == LiveRoomCloseView::kFocusAndLeaveButton) focusAnchorAndQuit();
    if (buttonIdx == LiveRoomCloseView::kLeaveButton) quitCurrentLiveRoomWithDismissVC(true);
    return true;
}

bool BasisLiveVC::roomDetailViewWithOpenAllOnlineUserTable(LiveRoomDetailView&, ui::Control&) {
    showOnlineUserView();
    return true;
}

bool BasisLiveVC::roomDetailViewWithUserSelectActState(LiveRoomDetailView&, bool selected) {
    // The same control has two uses: in the selected state it opens the guard page, otherwise it
    // follows the anchor, which needs an anchor record.
    if (selected) {
        openGuardPage();
    } else if (anchorInfoModel_) {
        focusUserWithUserId(anchorInfoModel_->userid);
    }
    return true;
}

bool BasisLiveVC::onlineUserViewWithUserOpenpPrivilegeType(LiveRoomOnlineUserView&, int type) {
    if (type == basis_live_vc_callbacks_cpp::kGuardPrivilege) {
        openGuardPage();
    } else {
        todoViewControllerWithTargetVC(BasisWebVC::initWithURL(URLModel::pageAddress(&URLModel::guizhu)));
    }
    return true;
}

bool BasisLiveVC::pointViewWithPointNum(LiveRoomAnchorPointView&, const std::string&) {
    // The ranking screen lives with the home screens, which enter rooms: made by name.
    auto& registry = core::Registry::shared();
    auto rankList = registry.createAs<ui::ViewController>("RankListVC");
    // When no screen is registered under that name the tap is taken without opening anything.
    if (!rankList) return true;
    // The flag is set before the screen opens, so it is already in place when the list first
    // loads.
    registry.perform(*rankList, "setIsLookAnchor", true);
    todoViewControllerWithTargetVC(rankList);
    return true;
}

}  // namespace vyx
