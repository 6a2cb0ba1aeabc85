#include "anchor/live/AnchorTerVC.h"

#include "foundation/helpers/HUDShow.h"
#include "foundation/popups/PopupHelper.h"
#include "platform/core/Registry.h"

namespace vyx {

VYX_REGISTER_CLASS(AnchorTerVC)

namespace anchor_ter_vc_cpp {

void registerMenuAction(const char* name, void (AnchorTerVC::*operation)()) {
    core::Registry::shared().registerAction("AnchorTerVC", name, [operation](core::Object& self, const core::Json&) {
        (static_cast<AnchorTerVC&>(self).*operation)();
    });
}

const bool registered = [] {
    core::Registry::shared().registerSuperclass("AnchorTerVC", "BasisLiveVC");
    registerMenuAction("openLiveRoomAdminList", &AnchorTerVC::openLiveRoomAdminList);
    registerMenuAction("changePhoneCamera", &AnchorTerVC::changePhoneCamera);
    registerMenuAction("setBeauty", &AnchorTerVC::setBeauty);
    registerMenuAction("openPhoneFlash", &AnchorTerVC::openPhoneFlash);
    registerMenuAction("selectPK", &AnchorTerVC::selectPK);
    registerMenuAction("addSticker", &AnchorTerVC::addSticker);
    return true;
}();

void closeMenu() {
    PopupHelper::sharedInstance()->dismissContentView();
}

}  // namespace anchor_ter_vc_cpp

void AnchorTerVC::initializeUserInterface() {
    BasisLiveVC::initializeUserInterface();
    addBarrageView();
}

void AnchorTerVC::startLiveWithReplyData(const core::Json& data, const std::string& password) {
    auto anchor = LiveRoomAnchorModel::modelWithDictionary(data.is_object() ? data.value("userinfo", core::Json())
                                                                            : core::Json());
    anchor->showid = core::json::textOrEmpty(data, "showid");
    setAnchorInfoModel(anchor);
    setRoomPassword(password);
    addLiveRoomSystemUI();
    giveAnchorToOverlays();
    queryLiveRoomOnlineUser();
    connectChatRoom();
    queryLiveRoomAnchorMonthRank();
    registerKeyboardNTS();
    registerApplicationNTS();
    registerCallCenter();
    queryLiveRoomBanner();
}

void AnchorTerVC::quitCurrentLiveRoomWithDismissVC(bool dismissVC) {
    BasisLiveVC::quitCurrentLiveRoomWithDismissVC(dismissVC);
    leaveChatRoom();
    if (dismissVC) goBackLastVc();
}

// The show-ended page of the anchor side is not built yet: the anchor leaves with the room.
void AnchorTerVC::anchorFinishLive() {
    quitCurrentLiveRoomWithDismissVC(true);
}

// The admin list, beauty panel, sticker panel and PK sheet are not built yet: their
// operations close the menu and open nothing.
void AnchorTerVC::openLiveRoomAdminList() {
    anchor_ter_vc_cpp::closeMenu();
}

void AnchorTerVC::changePhoneCamera() {
    anchor_ter_vc_cpp::closeMenu();
    isFrontCamera_ = !isFrontCamera_;
}

void AnchorTerVC::setBeauty() {
    anchor_ter_vc_cpp::closeMenu();
}

void AnchorTerVC::openPhoneFlash() {
    if (isFrontCamera_) {
        HUDShow::showHudTipStr("前置摄像头没有闪光灯哦", menuView());
        return;
    }
    isTorchOn_ = !isTorchOn_;
}

// PK is not open for any anchor until the anchor's PK settings are built.
void AnchorTerVC::selectPK() {
    anchor_ter_vc_cpp::closeMenu();
    HUDShow::showHudTipStr("暂未开通!");
}

void AnchorTerVC::addSticker() {
    anchor_ter_vc_cpp::closeMenu();
}

}  // namespace vyx
