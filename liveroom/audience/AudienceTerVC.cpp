#include "liveroom/audience/AudienceTerVC.h"

#include "foundation/helpers/HUDShow.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"

namespace vyx {

VYX_REGISTER_CLASS(AudienceTerVC)

namespace audience_ter_vc_cpp {
const bool superclassRegistered = [] {
    core::Registry::shared().registerSuperclass("AudienceTerVC", "BasisLiveVC");
    return true;
}();
}  // namespace audience_ter_vc_cpp

const std::shared_ptr<LiveRoomPasswordShowView>& AudienceTerVC::passwordView() {
    if (!passwordView_) {
        passwordView_ = LiveRoomPasswordShowView::init();
        passwordView_->setDelegate(weakSelf<AudienceTerVC>());
    }
    return passwordView_;
}

void AudienceTerVC::initializeUserInterface() {
    BasisLiveVC::initializeUserInterface();
    addLiveRoomSystemUI();
    addBarrageViewToBack();
    registerKeyboardNTS();
    registerApplicationNTS();
    registerCallCenter();
    if (isPasswordRoom_) {
        superView()->addSubview(passwordView());
    } else {
        queyLiveRoomDetailWithPassword("");
    }
}

void AudienceTerVC::queyLiveRoomDetailWithPassword(const std::string& password) {
    LivePlayerModel::queryLiveRoomDetailWithAnchorUserId(
        userId_, password, [weak = weakSelf<AudienceTerVC>()](std::shared_ptr<LivePlayerModel> detail) {
            auto self = weak.lock();
            if (!self || !detail) return;
            if (!detail->pass) {
                HUDShow::showHudTipStr("密码没有蒙对哦~");
                return;
            }
            self->enterRoomWithDetail(detail);
        });
}

void AudienceTerVC::enterRoomWithDetail(const std::shared_ptr<LivePlayerModel>& detail) {
    playerModel_ = detail;
    if (passwordView_) passwordView_->removeFromSuperview();
    auto anchor = detail->achorinfo ? detail->achorinfo : LiveRoomAnchorModel::create();
    setAnchorInfoModel(anchor);
    giveAnchorToOverlays();
    storePopView()->setWebURLString(anchor->shopingurl);
    setIsHaveStoreLink(core::text::boolValue(anchor->shoping) && !anchor->shopingurl.empty());
    toolBarView()->addStore(isHaveStoreLink());
    queryLiveRoomOnlineUser();
    connectChatRoom();
    queryLiveRoomGiftDataSource();
    queryLiveRoomAnchorMonthRank();
    queryLiveRoomBanner();
}

void AudienceTerVC::quitCurrentLiveRoomWithDismissVC(bool dismiss) {
    BasisLiveVC::quitCurrentLiveRoomWithDismissVC(dismiss);
    leaveChatRoom();
    if (dismiss) dismissVC();
}

void AudienceTerVC::closeTheLiveRoom() {
    quitCurrentLiveRoomWithDismissVC(true);
}

void AudienceTerVC::dismissVC() {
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

}  // namespace vyx
