#include "usercenter/user/SeeUserVC.h"

#include "foundation/helpers/PageFade.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/Registry.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

VYX_REGISTER_CLASS(SeeUserVC)

namespace see_user_vc_cpp {

const bool actionsRegistered = [] {
    auto& registry = core::Registry::shared();
    registry.registerAction("SeeUserVC", kUserPageIdAction, [](core::Object& object, const core::Json& uId) {
        auto* page = dynamic_cast<SeeUserVC*>(&object);
        if (page && uId.is_string()) page->setUId(uId.get<std::string>());
    });
    registry.registerAction("SeeUserVC", kUserPageFadeAction, [](core::Object& object, const core::Json& fade) {
        auto* page = dynamic_cast<SeeUserVC*>(&object);
        if (page && fade.is_boolean()) page->setUseAnimationDismiss(fade.get<bool>());
    });
    return true;
}();

}  // namespace see_user_vc_cpp

void SeeUserVC::enterOwnerLiveRoom() {
    if (uId_ == UserInfo::sharedUserInfo()->userid) return;
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(uId_, self<ui::ViewController>());
}

void SeeUserVC::goBackLastVc() {
    auto navigation = navigationController();
    if (useAnimationDismiss_ && navigation && navigation->viewControllers().size() > 1 &&
        navigation->topViewController().get() == this) {
        PageFade::addToNavigationView(*navigation);
    }
    BasisVC::goBackLastVc();
}

}  // namespace vyx
