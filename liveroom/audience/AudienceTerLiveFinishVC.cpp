#include "liveroom/audience/AudienceTerLiveFinishVC.h"

#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/ui/NavigationController.h"

namespace vyx {

void AudienceTerLiveFinishVC::selectLiveAnchorWithUserId(const core::Json& userid) {
    JoinLiveRoomManager::sharedJionLiveRoom().joinLiveRoomWithAnchorUserId(userid, self<ui::ViewController>());
}

void AudienceTerLiveFinishVC::liveFinishViewWithDismissClicked() {
    if (auto navigation = navigationController()) navigation->popToRootViewControllerAnimated(true);
}

}  // namespace vyx
