// The room screen's road to a user: chat-line and avatar taps, the user card and what it
// asks for (the user's page, following, the mention, the room-admin sheet), and the hop to
// the recharge page.
#include "foundation/helpers/HUDShow.h"
#include "foundation/network/HttpList.h"
#include "foundation/network/VyxHttpClient.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/controller/BasisLiveVC.h"
#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "liveroom/records/LivePlayerModel.h"
#include "platform/core/Registry.h"
#include "platform/core/Text.h"
#include "usercenter/user/SeeUserModel.h"

namespace vyx {
namespace basis_live_vc_user_card_cpp {

// These numbers are also the positions of the titles in the action sheet, counted from 1, because
// the chosen index is passed on as the action. Renumbering one means moving its title too.
constexpr int kMute = 1;
constexpr int kBlock = 2;
constexpr int kKick = 3;
constexpr int kReport = 4;
constexpr int kSetAdmin = 5;
constexpr int kRemoveAdmin = 6;

// The order matters: the third title, 踢出, comes back as index 3 and so runs kKick. The admin's
// list is the first four of the anchor's, which keeps the same numbers valid for both.
const std::vector<std::string> kAnchorActions = {"禁言", "拉黑", "踢出", "举报", "设为管理员", "取消管理员"};
const std::vector<std::string> kAdminActions = {"禁言", "拉黑", "踢出", "举报"};
// The only title here sits at index 1, which would mean kMute, so the sheet's handler turns it
// into kReport.
const std::vector<std::string> kViewerActions = {"举报"};

constexpr const char* kRechargePage = "UserActionAccountVC";

}  // namespace basis_live_vc_user_card_cpp

// A notice line leads to the recharge page even when it carries a user id, because its type is
// tested first. Other lines open the sender's card, and a line with no sender does nothing.
bool BasisLiveVC::chatMessageViewWithClickedCellEntity(LiveRoomChatMessageView&,
                                                       const std::shared_ptr<LiveRoomChatMessageDetailModel>& line) {
    if (!line || line->type == LiveRoomChatMessageDetailModel::kErrorLine) return true;
    if (line->type == LiveRoomChatMessageDetailModel::kNoticeLine) {
        gotoRecharge();
    } else if (!line->userid.empty()) {
        queryUserDetailWithUserId(line->userid);
    }
    return true;
}

bool BasisLiveVC::lookUserDetailMessageWithUserId(const std::string& userId) {
    if (!userId.empty()) queryUserDetailWithUserId(userId);
    return true;
}

// The viewer's own id opens the user page directly, with no query and no card. For anyone else the
// card appears only when the reply brings a user and the screen is still in the same visit to the
// room.
void BasisLiveVC::queryUserDetailWithUserId(const std::string& userId) {
    if (userId.empty()) return;
    if (userId == UserInfo::sharedUserInfo()->userid) return openUserPage(userId);
    SeeUserModel::queryUserInfoWithUId(
        userId, false, [weak = weakSelf<BasisLiveVC>(), visit = roomVisit_](std::shared_ptr<SeeUserModel> user) {
            auto self = stillInRoom(weak, visit);
            if (self && user) self->userDetailMessageView()->showUserDetailMessageViewWithUserModel(user);
        });
}

// The user centre opens rooms too: its page is made by name.
void BasisLiveVC::openUserPage(const std::string& userId) {
    auto& registry = core::Registry::shared();
    auto page = registry.createAs<ui::ViewController>(kUserPageClassName);
    if (!page) return;
    // The id and the fade flag are set before the page is handed over for display. The actions go
    // by name because this code knows the page only as a plain view controller.
    registry.perform(*page, kUserPageIdAction, userId);
    registry.perform(*page, kUserPageFadeAction, true);
    todoViewControllerWithTargetVC(page);
}

// Handles two of the card's buttons, the home page and the "more" sheet; other action types and an
// empty id are accepted without effect.
bool BasisLiveVC::userDetailViewWithUserActionType(LiveRoomUserDetailMessageView&, int actionType,
                                                   const std::string& userId) {
    namespace here = basis_live_vc_user_card_cpp;
    if (userId.empty()) return true;
    if (actionType == LiveRoomUserDetailMessageView::kHomePageAction) {
        openUserPage(userId);
        return true;
    }
    if (actionType != LiveRoomUserDetailMessageView::kMoreAction) return true;
    // Read once, so the answer is interpreted by the sheet that was shown, even if the viewer's
    // role changes while it is open.
    const auto titles = userActionTitles();
    const bool reportOnly = titles.size() == 1;
    keepRoomAlert(AlertUtil::presentAlertWithTitle(
        "", "请选择", titles, ui::AlertControllerStyle::ActionSheet,
        [weak = weakSelf<BasisLiveVC>(), userId, reportOnly](int index, const std::string&) {
            auto self = weak.lock();
            // Index 0 is none of the titles, which count from 1, so it closes the sheet without an
            // action.
            if (!self || index == 0) return;
            self->liveRoomUserActionType(reportOnly ? here::kReport : index, userId);
        }));
    return true;
}

// Read at each opening: an "upuser" that changes is_admin counts from the next sheet on.
std::vector<std::string> BasisLiveVC::userActionTitles() const {
    namespace here = basis_live_vc_user_card_cpp;
    // The anchor is tested before the admin, so the anchor gets the longer list whatever is_admin
    // says. Both need a join record that matches the signed-in user; with no record, another
    // user's record or an empty id, only reporting is offered.
    const std::string me = UserInfo::sharedUserInfo()->userid;
    const bool ownRecord = joinUserModel_ && !me.empty() && joinUserModel_->userid == me;
    if (ownRecord && anchorInfoModel_ && anchorInfoModel_->userid == me) return here::kAnchorActions;
    if (ownRecord && core::text::boolValue(joinUserModel_->is_admin)) return here::kAdminActions;
    return here::kViewerActions;
}

// Takes the action number, not the raw index of a report-only sheet. Reporting goes its own way
// and shows the server's message; the other actions become one form post each.
void BasisLiveVC::liveRoomUserActionType(int actionType, const std::string& userId) {
    namespace here = basis_live_vc_user_card_cpp;
    if (userId.empty() || actionType == 0) return;
    if (actionType == here::kReport) {
        HttpList::reportUserWithUserId(userId, [](bool, const std::string& message) { HUDShow::showHudTipStr(message); });
        return;
    }
    const std::string roomNumber = anchorInfoModel_ ? anchorInfoModel_->usernumber : "";
    core::Json parameters;
    switch (actionType) {
        case here::kMute:
            parameters = {{"service", "App.Seeding.Jinyan"}, {"touserid", userId}, {"roomnumber", roomNumber}};
            break;
        // Blocking and kicking share one service and differ only in level: "3" blocks, "1" kicks.
        case here::kBlock:
        case here::kKick:
            parameters = {{"service", "App.Seeding.Blackinto"}, {"touserid", userId}, {"roomnumber", roomNumber},
                          {"level", actionType == here::kBlock ? "3" : "1"}};
            break;
        case here::kSetAdmin:
            parameters = {{"service", "App.Seeding.Setadmin"}, {"touserid", userId}, {"roomnumber", roomNumber},
                          {"roomuserid", anchorInfoModel_ ? anchorInfoModel_->userid : ""}};
            break;
        case here::kRemoveAdmin:
            parameters = {{"service", "App.Seeding.Deladmin"}, {"touserid", userId}};
            break;
        // An unknown number sends nothing, so a title added without a case here has no effect.
        default:
            return;
    }
    // The admin services report nothing to the user, success or not.
    VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, parameters, false, [](const HttpResponse&) {});
}

// The answer belongs to the room it was asked in: once that room is left it changes nothing.
// One follow per user at a time: a second tap while the first is on its way sends nothing.
bool BasisLiveVC::focusUserWithUserId(const std::string& userId) {
    // The insert both tests and marks: it reports false when the id is already waiting. From here
    // on the id is in the set, so every path below has to take it out again.
    if (userId.empty() || !followsOnTheirWay_.insert(userId).second) return true;
    auto weak = weakSelf<BasisLiveVC>();
    // Any answer ends the wait, also one for a room left since.
    auto arrived = [weak, userId] {
        if (auto self = weak.lock()) self->followsOnTheirWay_.erase(userId);
    };
    // Anyone but this room's anchor takes the plain follow, which shows the answer's message on
    // success and failure alike and leaves the anchor's record alone.
    if (!anchorInfoModel_ || userId != anchorInfoModel_->userid) {
        HttpList::focusUserWithUId(userId, [arrived, weak, visit = roomVisit_](bool, const std::string& message) {
            arrived();
            if (stillInRoom(weak, visit)) HUDShow::showHudTipStr(message);
        });
        return true;
    }
    // Following the anchor also needs the room number. The completion keeps the anchor record it
    // was asked for, so the follow is noted on that record and not on whichever one the screen
    // holds later.
    const bool sent = LivePlayerModel::inLiveRoomFocusUserWithUid(
        userId, anchorInfoModel_->usernumber,
        [arrived, weak, visit = roomVisit_, anchor = anchorInfoModel_](bool ok, const std::string& message) {
            arrived();
            if (!stillInRoom(weak, visit)) return;
            // Only a failure shows its message here; success is announced through the notification
            // instead.
            if (!ok) return HUDShow::showHudTipStr(message);
            // Set before the post, so that an observer reading the record already finds it
            // followed.
            anchor->islove = true;
            core::NotificationCenter::defaultCenter().post(LiveRoomUserFocusAnchorNTSName);
        });
    // When nothing was sent, no answer will clear the mark, and the id would otherwise block later
    // follows of this user for as long as the screen lives.
    if (!sent) followsOnTheirWay_.erase(userId);
    return true;
}

// For the nickname "Ann" the input gets "@Ann ", with the space setting the name apart from what
// is typed next. The text goes in before editing starts.
bool BasisLiveVC::userDetailViewWithAiteUser(LiveRoomUserDetailMessageView&, const std::shared_ptr<SeeUserModel>& user) {
    if (!user) return true;
    inputView()->inputMessageWithText("@" + user->nickname + " ");
    inputView()->becomeEditMessage();
    return true;
}

bool BasisLiveVC::giftViewWithGotoRecharge(LiveRoomGiftView&, ui::Control&) {
    gotoRecharge();
    return true;
}

// Shared by the gift panel and the chat's notice lines. If the registry makes no page, the tap
// does nothing.
void BasisLiveVC::gotoRecharge() {
    if (auto page = core::Registry::shared().createAs<ui::ViewController>(
            basis_live_vc_user_card_cpp::kRechargePage)) {
        todoViewControllerWithTargetVC(page);
    }
}

}  // namespace vyx
