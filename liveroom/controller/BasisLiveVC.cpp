#include "liveroom/controller/BasisLiveVC.h"

#include "platform/core/NotificationCenter.h"

namespace vyx {

void BasisLiveVC::quitCurrentLiveRoomWithDismissVC(bool /*dismissVC*/) {
    core::NotificationCenter::defaultCenter().post(UserQuitTheLiveRoomNTSName);
}

}  // namespace vyx
