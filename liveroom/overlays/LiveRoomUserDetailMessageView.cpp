#include "liveroom/overlays/LiveRoomUserDetailMessageView.h"

namespace vyx {

void LiveRoomUserDetailMessageView::userActionClicked(int actionType, const std::string& userId) {
    if (auto delegate = this->delegate()) delegate->userDetailViewWithUserActionType(*this, actionType, userId);
}

void LiveRoomUserDetailMessageView::focusClicked(const std::string& userId) {
    if (auto delegate = this->delegate()) delegate->focusUserWithUserId(userId);
}

void LiveRoomUserDetailMessageView::aiteClicked(const std::shared_ptr<JoinUserModel>& user) {
    if (auto delegate = this->delegate()) delegate->userDetailViewWithAiteUser(*this, user);
}

}  // namespace vyx
