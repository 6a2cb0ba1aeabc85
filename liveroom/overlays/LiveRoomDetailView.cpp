#include "liveroom/overlays/LiveRoomDetailView.h"

#include <algorithm>

namespace vyx {
namespace live_room_detail_view_cpp {

JoinUserModel::List::iterator findUser(JoinUserModel::List& users, const std::string& userId) {
    return std::find_if(users.begin(), users.end(), [&](const auto& user) { return user->userid == userId; });
}

}  // namespace live_room_detail_view_cpp

std::shared_ptr<LiveRoomDetailView> LiveRoomDetailView::initWithFrame(const ui::Rect& frame, int terType) {
    auto bar = std::make_shared<LiveRoomDetailView>(frame, terType);
    bar->addSubview(bar->onlineCountButton_);
    return bar;
}

void LiveRoomDetailView::setOnlineUsers(const JoinUserModel::List& users) {
    onlineUsers_ = users;
    onlineUserContents_.insert(onlineUserContents_.end(), users.begin(), users.end());
}

void LiveRoomDetailView::userJoinLiveRoom(const std::shared_ptr<JoinUserModel>& user) {
    onlineUserContents_.push_back(user);
}

void LiveRoomDetailView::userLeaveLiveRoom(const std::string& userId) {
    auto found = live_room_detail_view_cpp::findUser(onlineUserContents_, userId);
    if (found != onlineUserContents_.end()) onlineUserContents_.erase(found);
}

void LiveRoomDetailView::uploadUserCost(const std::shared_ptr<JoinUserModel>& update) {
    auto found = live_room_detail_view_cpp::findUser(onlineUserContents_, update->userid);
    if (found != onlineUserContents_.end()) (*found)->cost = update->cost;
}

void LiveRoomDetailView::openAllOnlineUserClicked() {
    if (auto delegate = this->delegate())
        delegate->roomDetailViewWithOpenAllOnlineUserTable(*this, *onlineCountButton_);
}

void LiveRoomDetailView::userSelectActClicked(bool selected) {
    if (auto delegate = this->delegate()) delegate->roomDetailViewWithUserSelectActState(*this, selected);
}

void LiveRoomDetailView::onlineUserClicked(const std::string& userId) {
    if (auto delegate = this->delegate()) delegate->lookUserDetailMessageWithUserId(userId);
}

}  // namespace vyx
