/*
 * Exercises what a live room does when a user or a chat line is tapped: which card or page opens,
 * which choices the card's sheet offers by role, and which requests and tips follow. All tests but
 * one log in through enterAs, which registers the user with the test host and waits for the room's
 * own join. They then reach the card through openCard, or its sheet through moreSheetFor. Both
 * helpers work on the fixture's room, so enterAs has to run first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "devserver/RoomFrames.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "liveroom/audience/AudienceTerVC.h"
#include "foundation/network/VyxHttpClient.h"
#include "liveroom/chat/LiveRoomChatMessageDetailModel.h"
#include "liveroom/controller/LiveRoomFocusNotification.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Input.h"
#include "testing/LiveRoomTest.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::basis_live_vc_user_card_test_cpp {

namespace frames = devserver::RoomFrames;

constexpr const char* kAnchor = "10086";
constexpr const char* kRoom = "8801";
constexpr const char* kAnchorToken = "tk-anchor";

// The sheets are compared whole, so the order of the titles counts as much as their presence, with
// the cancel entry first.
const std::vector<std::string> kAnchorSheet = {"取消", "禁言", "拉黑", "踢出", "举报", "设为管理员", "取消管理员"};
const std::vector<std::string> kAdminSheet = {"取消", "禁言", "拉黑", "踢出", "举报"};
const std::vector<std::string> kViewerSheet = {"取消", "举报"};

class UserCardTest : public testing::LiveRoomTest {
protected:
    // The room is closed while the base fixture still stands, and only then released. It is null
    // when a test never called enterAs.
    void TearDown() override {
        if (room) room->closeTheLiveRoom();
        room.reset();
        LiveRoomTest::TearDown();
    }

    // Logs in as `userId` with a token the room server knows, then enters the default room.
    void enterAs(const std::string& userId, const core::Json& roomRecord = core::Json::object()) {
        // A copy, so the caller's record can add fields such as is_admin while userid is still set
        // from the argument.
        core::Json record = roomRecord;
        record["userid"] = userId;
        // One token serves whichever role the test plays, because the userid in the record decides
        // who joins. The host has to know it before the room is pushed, since the join depends on
        // it.
        host.addUser(kAnchorToken, record);
        VyxHttpClient::saveUserLoginToken(kAnchorToken);
        ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", userId}, {"nickname", "我"}}, 0));
        room = AudienceTerVC::create();
        // The room entered is the anchor's whoever logs in, so enterAs(kAnchor) puts the anchor
        // into its own room.
        room->setUserId(kAnchor);
        push(room);
        // Roles are read from the join, so a sheet opened before it arrives would show the wrong
        // choices.
        ASSERT_TRUE(waitFor([&] { return room->joinUserModel() != nullptr; }));
    }

    // The user's card, loaded from the server.
    std::shared_ptr<LiveRoomUserDetailMessageView> openCard(const std::string& userId) {
        room->lookUserDetailMessageWithUserId(userId);
        const auto& card = room->userDetailMessageView();
        // Comparing the id keeps the model of a previously shown user from ending the wait early.
        // A profile that doesn't arrive in time gives null.
        if (!waitFor([&] { return card->userModel() && card->userModel()->userid == userId; })) return nullptr;
        core::RunLoop::main().advance(1);  // slid in
        return card;
    }

    // Null when nothing is presented or when the presented screen is not an alert.
    std::shared_ptr<ui::AlertController> shownAlert() const {
        return std::dynamic_pointer_cast<ui::AlertController>(navigation->presentedViewController());
    }

    // The titles of the sheet that "more" opens on the user's card.
    std::vector<std::string> moreSheetFor(const std::string& userId) {
        // Leaves the sheet open so that the caller can press one of its actions. A missing card or
        // alert gives an empty list, which matches none of the expected sheets and so fails the
        // caller's comparison.
        auto card = openCard(userId);
        if (!card) return {};
        card->moreClicked();
        core::RunLoop::main().advance(1);
        auto alert = shownAlert();
        if (!alert) return {};
        EXPECT_EQ(alert->title(), "");
        EXPECT_EQ(alert->message(), "请选择");
        std::vector<std::string> titles;
        for (const auto& action : alert->actions()) titles.push_back(action->title());
        return titles;
    }

    std::shared_ptr<AudienceTerVC> room;
};

// Five of the six actions are sent here; reporting is covered by the viewer's test below.
TEST_F(UserCardTest, TheRoomsAnchorGetsSixActionsEachSendingItsService) {
    enterAs(kAnchor);
    struct Case {
        std::string title;
        std::string service;
        // Only the listed fields are compared. 拉黑 and 踢出 share one service and differ just in
        // level, 3 against 1, so that field is what tells them apart.
        std::map<std::string, std::string> fields;
    };
    const std::vector<Case> cases = {
        {"禁言", "App.Seeding.Jinyan", {{"touserid", "20002"}, {"roomnumber", kRoom}}},
        {"拉黑", "App.Seeding.Blackinto", {{"touserid", "20002"}, {"roomnumber", kRoom}, {"level", "3"}}},
        {"踢出", "App.Seeding.Blackinto", {{"touserid", "20002"}, {"roomnumber", kRoom}, {"level", "1"}}},
        {"设为管理员", "App.Seeding.Setadmin",
         {{"touserid", "20002"}, {"roomnumber", kRoom}, {"roomuserid", kAnchor}}},
        {"取消管理员", "App.Seeding.Deladmin", {{"touserid", "20002"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(moreSheetFor("20002"), kAnchorSheet);
        // Counting from the current total lets two rows use the same service: 踢出 starts with the
        // one Blackinto request left by 拉黑 and waits for the second.
        const size_t before = requestsFor(c.service).size();
        ASSERT_TRUE(shownAlert()->pressActionWithTitle(c.title));
        ASSERT_TRUE(waitFor([&] { return requestsFor(c.service).size() == before + 1; }));
        const auto request = requestsFor(c.service).back();
        for (const auto& [name, value] : c.fields) EXPECT_EQ(request.parameter(name), value) << name;
        if (c.service == "App.Seeding.Deladmin") {
            // The field map can only demand values, so the absence of the room number needs its
            // own check.
            EXPECT_FALSE(request.parameter("roomnumber"));
        }
        core::RunLoop::main().advance(2);
        EXPECT_EQ(tipText(), "");  // the admin services say nothing
    }
}

// The admin right comes from the is_admin field of the user's own join record, and the sheet is
// built from its value at the moment of opening.
TEST_F(UserCardTest, AnAdminByItsOwnJoinGetsFourActionsUntilAnUpuserTakesTheRightAway) {
    enterAs(kViewerUserId, {{"is_admin", "1"}});
    EXPECT_EQ(moreSheetFor("20002"), kAdminSheet);
    // The first sheet is closed by its own cancel action before another one is opened.
    ASSERT_TRUE(shownAlert()->pressActionWithTitle("取消"));
    host.sendToRoom(kRoom, frames::userFieldChanged("is_admin", "0"));
    // The frame arrives through the run loop; opening the sheet before the model has changed would
    // still list the admin's choices.
    ASSERT_TRUE(waitFor([&] { return room->joinUserModel()->is_admin == "0"; }));
    EXPECT_EQ(moreSheetFor("20002"), kViewerSheet);
}

TEST_F(UserCardTest, AViewerOnlyReportsAndTheReportsAnswerShowsAsATip) {
    enterAs(kViewerUserId);
    ASSERT_EQ(moreSheetFor("20002"), kViewerSheet);
    ASSERT_TRUE(shownAlert()->pressActionWithTitle("举报"));
    ASSERT_TRUE(waitFor([&] { return tipText() == "举报成功"; }));
    // Counted after the answer has been shown, so a second request sent by the same press would be
    // caught.
    const auto reports = requestsFor("App.User.Reportuser");
    ASSERT_EQ(reports.size(), 1u);
}

// The logged-in id equals the anchor's, yet the sheet has the viewer's two entries: the role
// follows from the join model, not from the login.
TEST_F(UserCardTest, WithoutItsOwnJoinTheAnchorIsTreatedAsAViewer) {
    host.addUser(kAnchorToken, {{"userid", kAnchor}});
    VyxHttpClient::saveUserLoginToken(kAnchorToken);
    ASSERT_TRUE(UserInfo::insertLoginInfo({{"userid", kAnchor}}, 0));
    auto anchor = LiveRoomAnchorModel::create();
    anchor->userid = kAnchor;
    anchor->usernumber = kRoom;
    auto bare = BasisLiveVC::create();
    bare->setAnchorInfoModel(anchor);
    push(bare);
    // Calls the card's callback directly, so no profile has to be loaded and no room entered.
    bare->userDetailViewWithUserActionType(*bare->userDetailMessageView(), LiveRoomUserDetailMessageView::kMoreAction,
                                           "20002");
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    ASSERT_EQ(alert->actions().size(), 2u);
    EXPECT_EQ(alert->actions()[1]->title(), "举报");
}

TEST_F(UserCardTest, OnesOwnLineOrAvatarOpensOnesOwnPageAndOtherLinesByType) {
    enterAs(kViewerUserId);
    // Builds a chat line with just the two fields that the cases vary.
    auto line = [](int64_t type, const std::string& userId) {
        auto model = LiveRoomChatMessageDetailModel::create();
        model->type = type;
        model->userid = userId;
        return model;
    };
    struct Case {
        std::string what;
        std::function<void()> tap;
        std::string screen;  // the top of the stack afterwards
    };
    // The error line carries another user's id and still leaves the room on top, so its type
    // outweighs the id. The notice and system lines have an empty id and are told apart by type
    // alone.
    const std::vector<Case> cases = {
        {"own line", [&] { room->chatMessageViewWithClickedCellEntity(*room->chatMessageView(), line(0, kViewerUserId)); },
         "SeeUserVC"},
        {"own avatar", [&] { room->lookUserDetailMessageWithUserId(kViewerUserId); }, "SeeUserVC"},
        {"notice line", [&] { room->chatMessageViewWithClickedCellEntity(*room->chatMessageView(), line(9999, "")); },
         "UserActionAccountVC"},
        {"error line", [&] { room->chatMessageViewWithClickedCellEntity(*room->chatMessageView(), line(-9999, "20002")); },
         "AudienceTerVC"},
        {"system line", [&] { room->chatMessageViewWithClickedCellEntity(*room->chatMessageView(), line(19, "")); },
         "AudienceTerVC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.tap();
        core::RunLoop::main().advance(1);
        const auto top = navigation->topViewController();
        EXPECT_EQ(top->className(), c.screen);
        // The cast is null for the other screens, so these checks run just for the viewer's own
        // page.
        if (auto page = std::dynamic_pointer_cast<SeeUserVC>(top)) {
            EXPECT_EQ(page->uId(), kViewerUserId);
            EXPECT_TRUE(page->useAnimationDismiss());
        }
        // Each tap is judged by the top of the stack, so a page left there would hide the result
        // of the next case.
        if (top != room) navigation->popToViewController(room, false);
        core::RunLoop::main().advance(1);
    }
    // No card: the own page asks for the viewer's own profile, once per opening.
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.User.Userinfo").size() == 2; }));
    for (const auto& request : requestsFor("App.User.Userinfo")) {
        EXPECT_EQ(request.parameter("touserid"), kViewerUserId);
        // The own page asks with type 1, whereas the card asks with type 0, as the next test
        // checks.
        EXPECT_EQ(request.parameter("type"), "1");
    }
}

TEST_F(UserCardTest, TheCardShowsTheProfileWithItsFallbackTexts) {
    enterAs(kViewerUserId);
    struct Case {
        std::string userId, description, saying;
        bool following;
    };
    // The titles are compared exactly, including the leading space and the bar between place and
    // contribution.
    const std::vector<Case> cases = {
        {"20002", " 火星 | 贡献值 0", "路过", false},
        {"20001", " 上海 | 贡献值 88000", "TA好像什么都没有说过..", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userId);
        auto card = openCard(c.userId);
        ASSERT_TRUE(card);
        EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), card);
        EXPECT_EQ(card->userDescLabel()->titleForState(ui::ControlState::Normal), c.description);
        EXPECT_EQ(card->userSayingLabel()->text(), c.saying);
        EXPECT_EQ(card->focusBtn()->isSelected(), c.following);
        // The popup presenter is shared, so this card is put away before the next user's is
        // opened.
        card->dismiss();
        core::RunLoop::main().advance(1);
    }
    EXPECT_EQ(requestsFor("App.User.Userinfo").back().parameter("type"), "0");
}

TEST_F(UserCardTest, AFailedProfileShowsItsMessageAndNoCard) {
    enterAs(kViewerUserId);
    // Called directly because openCard waits for a model that a failed profile never delivers.
    room->lookUserDetailMessageWithUserId("77777");
    ASSERT_TRUE(waitFor([&] { return tipText() == "用户不存在"; }));
    EXPECT_FALSE(room->userDetailMessageView()->userModel());
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), nullptr);
}

// Following another user goes through Addfollow and ends in a tip. Following the anchor goes
// through Love with the room number, marks the anchor model and posts the notification.
TEST_F(UserCardTest, FollowingTheAnchorAnnouncesItWhileFollowingAnotherOnlyTips) {
    enterAs(kViewerUserId);
    int announced = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(observer, LiveRoomUserFocusAnchorNTSName,
                                                          [&](const core::Notification&) { ++announced; });
    openCard("20002")->focusUserClicked();
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Live.Addfollow").size() == 1; }));
    // The tip shows that the answer has been handled, so a count of zero afterwards means the
    // follow was not announced.
    ASSERT_TRUE(waitFor([&] { return !tipText().empty(); }));
    EXPECT_EQ(announced, 0);
    auto card = openCard(kAnchor);
    card->focusUserClicked();
    ASSERT_TRUE(waitFor([&] { return announced == 1; }));
    EXPECT_TRUE(room->anchorInfoModel()->islove);
    EXPECT_EQ(requestsFor("App.Seeding.Love").back().parameter("roomnumber"), kRoom);
    core::RunLoop::main().advance(1);
}

TEST_F(UserCardTest, AFailedFollowOfTheAnchorTipsAndChangesNothing) {
    enterAs(kViewerUserId);
    // Replaces the service's answer with a failure envelope whose message is expected as the tip.
    answerWith("App.Seeding.Love", devserver::AppServerReply::envelope(500, "关注失败"));
    int announced = 0;
    auto observer = std::make_shared<core::Object>();
    core::NotificationCenter::defaultCenter().addObserver(observer, LiveRoomUserFocusAnchorNTSName,
                                                          [&](const core::Notification&) { ++announced; });
    openCard(kAnchor)->focusUserClicked();
    ASSERT_TRUE(waitFor([&] { return tipText() == "关注失败"; }));
    // The condition never holds, so the loop runs for the whole interval and a notification posted
    // late would still be counted.
    core::RunLoop::main().runUntil([] { return false; }, 0.1);
    EXPECT_EQ(announced, 0);
    EXPECT_FALSE(room->anchorInfoModel()->islove);
    EXPECT_FALSE(room->roomDetailView()->userActionBtn()->isSelected());
    core::RunLoop::main().advance(1);
}

// User 20001 is already followed, as the profile test shows. The press neither sends a request nor
// closes the card.
TEST_F(UserCardTest, AFollowedUsersFollowButtonDoesNothing) {
    enterAs(kViewerUserId);
    auto card = openCard("20001");
    card->focusUserClicked();
    core::RunLoop::main().advance(1);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), card);
    EXPECT_TRUE(requestsFor("App.Live.Addfollow").empty());
}

TEST_F(UserCardTest, TheMentionFillsTheInputWithTheNicknameAndRaisesTheKeyboard) {
    enterAs(kViewerUserId);
    openCard("20002")->aiteClicked();
    core::RunLoop::main().advance(1);
    // The text is the at sign, the nickname and a trailing space, so typing can go on right after
    // the name.
    EXPECT_EQ(room->inputView()->inputTF()->text(), "@阿木 ");
    EXPECT_TRUE(room->inputView()->isInputEdit());
}

TEST_F(UserCardTest, TheHomePageActionOpensTheUsersPageWithTheFade) {
    enterAs(kViewerUserId);
    openCard("20002")->pushTheUserHomVC();
    core::RunLoop::main().advance(1);
    // The page is looked for on the navigation stack, so presenting it modally would fail here.
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uId(), "20002");
    EXPECT_TRUE(page->useAnimationDismiss());
}

}  // namespace vyx::basis_live_vc_user_card_test_cpp
