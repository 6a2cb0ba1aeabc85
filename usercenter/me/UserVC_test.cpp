/*
 * Opens the me screen in a navigation controller against a test server with prepared replies, then
 * checks the menu Json, the stored user record and the screen on top. Replies have to be set
 * before open(), which stores a record, pushes a new screen, waits for its two profile requests
 * and lets their replies land. SetUp() prepares an ordinary viewer, no banners and two ranked
 * users; a test overrides the answers it cares about. A gate holds a reply back where arrival
 * order matters.
 */
#include "usercenter/me/UserVC.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/BasisNavigationVC.h"
#include "foundation/popups/PopupHelper.h"
#include "foundation/session/UserInfo.h"
#include "foundation/share/ShareView.h"
#include "foundation/web/BasisWebVC.h"
#include "home/FansRankListVC.h"
#include "home/RankListVC.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Input.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/ScreenTestSupport.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/me/UserTableCell.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::user_vc_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using vyx::testing::StandIn;

// An ordinary viewer, not an anchor, with both addresses that the optional menu rows depend on.
// Tests copy it and change one or two keys.
const core::Json kViewer = {{"userid", "10086"}, {"nickname", "小鹿"}, {"balance", "120"}, {"isachor", "0"},
                            {"tgurl", "https://m.vyxlive.example/tg?u="}, {"shouyi", "https://m.vyxlive.example/sy"}};

class UserVCTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        // Names the screens that need no more than to be recognised when pushed. UserActionCharmVC
        // is left out, and a test relies on that name opening nothing.
        for (const char* name : {"UserActionPropVC", "UserActionGuardVC", "UserActionAnchorAuth", "UserActionMyLiveVC",
                                 "UserActionDynamicVC", "UserActionFocusVC", "UserActionFansVC", "UserActionStoreVC",
                                 "UserActionSettingVC"}) {
            vyx::testing::registerStandIn(name);
        }
        answerWith("App.Resources.Picall", AppServerReply::envelope(200, "", {{"list", core::Json::array()}}));
        answerProfile(kViewer);
        // Two entries, one short of the preview's three, leave the third avatar hidden.
        answerRanking({{{"userid", "1"}, {"avatar", "https://a/1.png"}}, {{"userid", "2"}, {"avatar", "https://a/2.png"}}});
    }
    // A test that stops early may leave a server handler waiting at the gate; it has to be let go
    // before the base class shuts down.
    void TearDown() override {
        gate.open();
        AppServerTest::TearDown();
    }

    void answerProfile(const core::Json& data) {
        answerWith("App.User.Myinfo", AppServerReply::envelope(200, "", data));
    }
    // Both ranking services get the same list, so a test tells the viewer's from the anchor's by
    // which request arrived.
    void answerRanking(const core::Json& list) {
        for (const char* service : {"App.User.Costlist", "App.User.Pointlist"}) {
            answerWith(service, AppServerReply::envelope(200, "", {{"list", list}}));
        }
    }

    // The me screen pushed over a root screen as the home screen pushes it, once its first
    // display's two profile requests have been answered.
    void open(const core::Json& record = kViewer) {
        // The log runs through the whole test. When open() is called again with two requests
        // already in it, the wait is for four.
        const auto asked = requestsFor("App.User.Myinfo").size();
        // Stored before the screen exists, because the menu is built from this record and a reply
        // naming another user is refused.
        UserInfo::insertLoginInfo(record, 1);
        me = UserVC::create();
        navigation = BasisNavigationVC::sharedInstanceRoot(BasisVC::create());
        mainWindow()->setRootViewController(navigation);
        navigation->pushViewController(me, false);
        core::RunLoop::main().drain();
        // A failure here leaves open() alone; the calling test goes on.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor("App.User.Myinfo").size() >= asked + 2; }));
        settle();
    }
    // Lets the replies on their way land: a refused reply shows nowhere to wait for.
    static void settle() { core::RunLoop::main().runUntil([] { return false; }, 0.5); }

    const core::Json& row(int section, int index) { return me->contentDataSource()[section][index]; }
    std::vector<int> rowCounts() {
        std::vector<int> counts;
        for (const auto& section : me->contentDataSource()) counts.push_back(static_cast<int>(section.size()));
        return counts;
    }
    std::string topName() const {
        auto top = navigation->topViewController();
        auto standIn = std::dynamic_pointer_cast<StandIn>(top);
        return standIn ? standIn->name() : top->className();
    }
    void backToMe() { navigation->popToViewController(me, false); }

    vyx::testing::ReplyGate gate;
    std::shared_ptr<UserVC> me;
    std::shared_ptr<BasisNavigationVC> navigation;
};

// Counts rows per section: tgurl adds a third row to section 2 and shouyi a second to section 3.
// The screens are never shown, so no reply can change the menu. After the loop me holds the last
// case, which has both rows.
TEST_F(UserVCTest, TheOptionalRowsFollowTheStoredRecordWhenTheMenuIsBuilt) {
    struct Case {
        core::Json record;
        std::vector<int> rows;
    };
    const std::vector<Case> cases = {
        {{{"userid", "1"}}, {1, 1, 2, 1, 2}},
        {{{"userid", "1"}, {"tgurl", "https://t/"}, {"shouyi", "https://s/"}}, {1, 1, 3, 2, 2}},
    };
    for (const auto& c : cases) {
        UserInfo::insertLoginInfo(c.record, 1);
        me = UserVC::create();
        EXPECT_EQ(rowCounts(), c.rows) << c.record;
    }
    EXPECT_EQ(row(2, 0)["pushVCClass"], "WEB_TG");
    EXPECT_EQ(row(3, 1)["pushVCClass"], "WEB_Kyv");
    EXPECT_EQ(row(4, 0)["grayText"], "☏ " + store::Settings::current().hotline);
}

// The record is stored with a balance of 120 and the reply brings 300, so 300 in the row shows
// that the reply got through.
TEST_F(UserVCTest, TheFirstDisplayAsksTwiceAndTheBalanceRowAndHeaderShowTheReply) {
    answerProfile({{"userid", "10086"}, {"nickname", "小鹿鹿"}, {"balance", "300"}, {"live_photo_num", "5"}});
    open();
    EXPECT_EQ(requestsFor("App.User.Myinfo").size(), 2u);
    EXPECT_EQ(requestsFor("App.Resources.Picall").size(), 2u);
    EXPECT_EQ(requestsFor("App.Resources.Picall")[0].parameter("type"), "mobile_user");
    EXPECT_EQ(row(1, 0)["grayText"], "300");
    auto balanceRow = std::dynamic_pointer_cast<UserTableCell>(me->userTable()->cellForRowAtIndexPath({1, 0}));
    ASSERT_TRUE(balanceRow);
    EXPECT_EQ(balanceRow->grayLabel()->text(), "300");
    EXPECT_EQ(me->userTableHeaderView()->userNameLabel()->text(), "小鹿鹿");
    EXPECT_EQ(me->userTableHeaderView()->dynamicBtn()->text_nums(), "5");
    EXPECT_EQ(UserInfo::sharedUserInfo()->tgurl, kViewer["tgurl"]) << "a reply without it keeps it";

    // 300 less 100 is 200. The cell fetched above is read again without asking the table for it,
    // so the change has to reach the cell already on show.
    UserInfo::updateUserBanlance(UserInfo::currentLogin(), -100);
    EXPECT_EQ(balanceRow->grayLabel()->text(), "200") << "every update notice";
}

// A missing model shows that the screen took nothing from the reply: showProfile() returns before
// it stores one. Both cases start from a balance of 120, which a merge would have turned to 1 in
// the second.
TEST_F(UserVCTest, ARefusedProfileReplyLeavesRecordAndLoginAsTheyWere) {
    struct Case {
        const char* what;
        core::Json data;
    };
    const std::vector<Case> cases = {{"null data", nullptr}, {"another user", {{"userid", "777"}, {"balance", "1"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerProfile(c.data);
        open();
        EXPECT_EQ(UserInfo::sharedUserInfo()->userid, "10086");
        EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "120");
        EXPECT_TRUE(UserInfo::sharedUserInfo()->isLoginState);
        EXPECT_FALSE(me->userModel());
    }
}

// Both replies name the stored user and would be merged, so what turns the first away is its older
// ticket. Its balance of 1 would replace 500 if it were taken.
TEST_F(UserVCTest, OnlyTheNewerOfTheFirstTwoProfileRequestsCounts) {
    int asked = 0;
    server_->setHandler("App.User.Myinfo", [&](const RecordedRequest&) {
        // The first request answers last, and for someone who logged out meanwhile.
        if (++asked == 1) {
            gate.wait();
            return AppServerReply::envelope(200, "", {{"userid", "10086"}, {"balance", "1"}});
        }
        return AppServerReply::envelope(200, "", {{"userid", "10086"}, {"balance", "500"}});
    });
    // Returns with the second reply in and the first still held at the gate.
    open();
    ASSERT_EQ(UserInfo::sharedUserInfo()->balance, "500");
    gate.open();
    settle();
    EXPECT_EQ(UserInfo::sharedUserInfo()->balance, "500");
}

TEST_F(UserVCTest, AStoredReviewStateSurvivesAReplyWithoutIt) {
    core::Json record = kViewer;
    record["applysign_pass"] = 2;
    open(record);
    // Shows that the profile reply was accepted; a refused one would leave the 2 in place for the
    // wrong reason.
    ASSERT_TRUE(me->userModel());
    EXPECT_EQ(UserInfo::sharedUserInfo()->applysign_pass, 2);
    me->pushUserActionVcWithClassName("UserActionAnchorAuth");
    EXPECT_EQ(tipText(), "资料正在审核~");
    EXPECT_EQ(navigation->topViewController(), me);
}

// The ranking row goes through three states here: as the menu builds it, after a viewer's reply
// and after an anchor's reply. Title and class name are checked in each.
TEST_F(UserVCTest, TheRankingRowFollowsTheAnchorTestAtReplyTime) {
    UserInfo::insertLoginInfo(kViewer, 1);
    // Before a ranking reply the row already has the viewer's title but names the fans' screen;
    // the first reply sets both.
    EXPECT_EQ(UserVC::create()->contentDataSource()[0][0]["tipicTitle"], "富豪榜");
    EXPECT_EQ(UserVC::create()->contentDataSource()[0][0]["pushVCClass"], "FansRankListVC");

    open();
    EXPECT_EQ(row(0, 0)["tipicTitle"], "富豪榜");
    EXPECT_EQ(row(0, 0)["pushVCClass"], "RankListVC");
    EXPECT_EQ(row(0, 0)["tyrant"].size(), 2u);
    auto costs = requestsFor("App.User.Costlist");
    ASSERT_FALSE(costs.empty());
    EXPECT_EQ(costs[0].parameter("type"), "1");
    EXPECT_EQ(costs[0].parameter("pagesize"), "3");
    auto rankRow = std::dynamic_pointer_cast<UserTableCell>(me->userTable()->cellForRowAtIndexPath({0, 0}));
    EXPECT_FALSE(rankRow->tyrantImageVArr()[1]->isHidden());
    EXPECT_TRUE(rankRow->tyrantImageVArr()[2]->isHidden());

    // An anchor: its own fans, and an empty list keeps the avatars of before.
    answerProfile({{"userid", "10086"}, {"isachor", "1"}});
    answerRanking(core::Json::array());
    // Asks again on the same screen, so the avatars of the first reply are still in the row.
    me->initializeUserSource();
    // The fans' list is requested once the profile reply has made isAnchor() true, so its arrival
    // shows that this step is done.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor("App.User.Pointlist").empty(); }));
    settle();
    EXPECT_EQ(requestsFor("App.User.Pointlist")[0].parameter("touserid"), "10086");
    EXPECT_EQ(row(0, 0)["tipicTitle"], "粉丝贡献榜");
    EXPECT_EQ(row(0, 0)["pushVCClass"], "FansRankListVC");
    EXPECT_EQ(row(0, 0)["tyrant"].size(), 2u);
    EXPECT_EQ(row(3, 0)["tipicTitle"], "我的直播");

    // The tap goes through the table's delegate, so the row lookup is covered as well as the
    // opening by name.
    me->userTable()->delegate()->didSelectRowAtIndexPath(*me->userTable(), {3, 0});
    EXPECT_EQ(topName(), "UserActionMyLiveVC");
    backToMe();
    me->userTable()->delegate()->didSelectRowAtIndexPath(*me->userTable(), {0, 0});
    auto fans = std::dynamic_pointer_cast<FansRankListVC>(navigation->topViewController());
    ASSERT_TRUE(fans);
    EXPECT_EQ(fans->userId(), "10086");
}

TEST_F(UserVCTest, ARankingReplyFarLongerThanThePreviewKeepsItsFirstThree) {
    core::Json ranks = core::Json::array();
    // The ids count up from 1, so a third entry with id 3 shows that the first three were kept in
    // order.
    for (int at = 1; at <= 1000; ++at) ranks.push_back({{"userid", std::to_string(at)}, {"avatar", "https://a/x.png"}});
    answerRanking(ranks);
    open();
    const auto& tyrant = row(0, 0)["tyrant"];
    ASSERT_EQ(tyrant.size(), 3u);
    EXPECT_EQ(tyrant[2]["userid"], "3");
}

TEST_F(UserVCTest, NamesOpenTheirScreensOrActionsAndUnknownNamesNothing) {
    ui::Application::sharedApplication().setInstalledSchemes({"telprompt"});
    struct Case {
        const char* what;
        core::Json record;
        std::string name;
        std::string opened;  // the top screen's name; "" when nothing was pushed
        std::function<void()> check;
    };
    // No tgurl and no shouyi, so both web actions have an empty address.
    core::Json bare = {{"userid", "10086"}};
    core::Json underReview = kViewer;
    underReview["applysign_pass"] = 2;
    // Addresses that are no web pages: a local file, a script, another app.
    auto withAddresses = [](const char* address) {
        core::Json record = kViewer;
        record["shouyi"] = address;
        record["tgurl"] = address;
        return record;
    };
    // Passes when no popup is up or when it is something other than a share sheet.
    auto noShareSheet = [] { EXPECT_FALSE(std::dynamic_pointer_cast<ShareView>(PopupHelper::sharedInstance()->contentView())); };
    const std::vector<Case> cases = {
        {"the hotline", kViewer, "CallPhone", "", [] {
             EXPECT_EQ(ui::Application::sharedApplication().openedURLs().back(),
                       "telprompt:" + std::string("4008006688"));
         }},
        {"promotion", kViewer, "WEB_TG", "", [] {
             auto sheet = std::dynamic_pointer_cast<ShareView>(PopupHelper::sharedInstance()->contentView());
             ASSERT_TRUE(sheet);
             EXPECT_EQ(sheet->shareURL(), "https://m.vyxlive.example/tg?u=10086");
             // The popup helper is shared between cases: a sheet left up would fail the
             // noShareSheet cases that follow. The loop then gets a second for the dismissal.
             PopupHelper::sharedInstance()->dismissContentView();
             core::RunLoop::main().advance(1);
         }},
        {"promotion without tgurl", bare, "WEB_TG", "", noShareSheet},
        {"promotion of a script", withAddresses("javascript:alert(1)"), "WEB_TG", "", noShareSheet},
        {"promotion of a local file", withAddresses("file:///etc/passwd?u="), "WEB_TG", "", noShareSheet},
        {"earnings", kViewer, "WEB_Kyv", "BasisWebVC", [this] {
             auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
             EXPECT_EQ(web->webURLString(), "https://m.vyxlive.example/sy");
         }},
        {"earnings without shouyi", bare, "WEB_Kyv", "", nullptr},
        {"earnings from a local file", withAddresses("file:///etc/passwd"), "WEB_Kyv", "", nullptr},
        {"earnings of a script", withAddresses("javascript:alert(1)"), "WEB_Kyv", "", nullptr},
        {"earnings of another app", withAddresses("weixin://dl/business"), "WEB_Kyv", "", nullptr},
        {"earnings over http in capitals", withAddresses("HTTP://m.vyxlive.example/sy"), "WEB_Kyv", "BasisWebVC", nullptr},
        {"fans ranking", kViewer, "FansRankListVC", "FansRankListVC", [this] {
             auto fans = std::dynamic_pointer_cast<FansRankListVC>(navigation->topViewController());
             EXPECT_EQ(fans->userId(), "10086");
         }},
        {"spenders ranking", kViewer, "RankListVC", "RankListVC", [this] {
             auto ranking = std::dynamic_pointer_cast<RankListVC>(navigation->topViewController());
             EXPECT_FALSE(ranking->isLookAnchor());
             EXPECT_EQ(ranking->rankRequestURL(), "App.User.Costlist");
         }},
        {"noble page", kViewer, "BasisWebVC", "BasisWebVC", nullptr},
        {"verification", kViewer, "UserActionAnchorAuth", "UserActionAnchorAuth", nullptr},
        {"verification under review", underReview, "UserActionAnchorAuth", "", [this] {
             EXPECT_EQ(tipText(), "资料正在审核~");
         }},
        {"the charm counter's name", kViewer, "UserActionCharmVC", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply repeats the stored record, so it cannot undo what the case set up.
        answerProfile(c.record);
        open(c.record);
        me->pushUserActionVcWithClassName(c.name);
        core::RunLoop::main().drain();
        // The me screen still on top counts as nothing opened, written as an empty name.
        EXPECT_EQ(navigation->topViewController() == me ? std::string() : topName(), c.opened);
        if (c.check) c.check();
    }
}

TEST_F(UserVCTest, HeaderButtonsOpenTheirNamesAndTheAvatarTheOwnPage) {
    open();
    const auto& header = me->userTableHeaderView();
    struct Case {
        int tag;
        std::string opened;
    };
    // 101, 103 and 1004 push the screen named; 104, 1001 and 1002 must leave the me screen on top.
    for (const auto& c : std::vector<Case>{{101, "UserActionDynamicVC"}, {103, "UserActionFansVC"}, {104, ""},
                                          {1001, ""}, {1002, ""}, {1004, "UserActionStoreVC"}}) {
        SCOPED_TRACE(c.tag);
        backToMe();
        ui::input::tap(header->actionButton(c.tag));
        EXPECT_EQ(navigation->topViewController() == me ? std::string() : topName(), c.opened);
    }
    backToMe();
    ui::input::tap(header->userCoverImageV());
    EXPECT_EQ(topName(), "SeeUserVC");
    auto page = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->uId(), "10086");
}

// The flags state two separate outcomes: a page pushed inside the app, or an address given to the
// system. The script and empty addresses here lead to neither.
TEST_F(UserVCTest, BannerTapsOpenOnlyWebAddresses) {
    struct Case {
        const char* appOpen;
        const char* url;
        bool pushes, opensOutside;
    };
    const std::vector<Case> cases = {{"webview", "https://m.example/a", true, false},
                                     {"browser", "https://m.example/b", false, true},
                                     {"browser", "javascript:alert(1)", false, false},
                                     {"webview", "javascript:alert(1)", false, false},
                                     {"webview", "", false, false}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.appOpen) + " " + c.url);
        backToMe();
        auto banner = UserBannerModel::create();
        banner->app_open = c.appOpen;
        banner->url = c.url;
        banner->picSrc = "https://img/b.png";
        // The list of opened addresses grows over the test, so a case looks for growth and not for
        // content.
        const auto opened = ui::Application::sharedApplication().openedURLs().size();
        // Two entries give the header its fixed height, so no picture size has to be read.
        me->userTableHeaderView()->setBannerArr({banner, banner});
        me->clickedBannerIdx(0);
        EXPECT_EQ(navigation->topViewController() != me, c.pushes);
        EXPECT_EQ(ui::Application::sharedApplication().openedURLs().size() > opened, c.opensOutside);
    }
}

}  // namespace vyx::user_vc_test
