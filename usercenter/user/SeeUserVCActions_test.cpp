/*
 * Drives a user's page the way a finger would and checks what the page sends, shows and stores. A
 * test first scripts the server's replies, then opens the page, fires control events, and waits
 * for the tip or the recorded request before it asserts. The navigation stack, the scripted
 * server, the gate that holds replies back and the recorded requests come from the base fixture
 * and are shared within a test. Time is a manual clock: sheets, tips and slides move on only when
 * a test advances the main run loop, so the advance calls are part of the sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "feed/views/FriendDynamicTableSectionFooterView.h"
#include "feed/views/FriendDynamicTableSectionHeaderView.h"
#include "foundation/web/BasisWebVC.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layer.h"
#include "testing/RoomWebPages.h"
#include "usercenter/profile/EditDetailUserInfoVC.h"
#include "usercenter/user/SeeUserPageTest.h"

namespace vyx::see_user_vc_actions_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

class SeeUserVCActionsTest : public vyx::testing::SeeUserPageTest {
protected:
    // Merges the given fields over a minimal profile, so a field with the same key replaces the
    // default. Call it before open(), because the page asks for its profile while opening.
    void profileWith(const core::Json& fields) {
        core::Json profile = {{"userid", "10300"}, {"nickname", "夜航船"}};
        profile.update(fields);
        answerWith("App.User.Userinfo", AppServerReply::envelope(200, "", {{"userinfo", profile}}));
    }
    void tapFollow(SeeUserVC& page) {
        page.focusBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    }
    // The assertions in this helper return from the helper alone; a failed one marks the test as
    // failed, but the caller carries on with its next line. The first advance lets the sheet come
    // up before it is looked for, the second lets the chosen action run and the sheet go away.
    void pressInMoreSheet(SeeUserVC& page, const std::string& title) {
        page.tableHeaderView()->moreBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        core::RunLoop::main().advance(1);
        auto sheet = shownSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->pressActionWithTitle(title));
        core::RunLoop::main().advance(1);
    }
    // The tip shown once the reply has come (the manual clock keeps it up).
    bool tipShows(const std::string& text) {
        return waitFor([&] { return tipText() == text; });
    }
};

TEST_F(SeeUserVCActionsTest, TheFollowButtonStartsFromTheProfileAndChangesOnlyOnSuccess) {
    struct Case {
        const char* what;
        // Kept as JSON rather than as a number because the cases feed the flag both as text ("0",
        // "1") and as an integer (0, 1), and the page has to read both alike.
        core::Json isfav;
        std::string service;
        AppServerReply reply;
        bool selectedAfter;
        std::string tip;
    };
    // The starting flag decides the service: not followed leads to Addfollow, followed to
    // Nofollow. A 200 envelope is still a refusal when its status is 0 or false, and then the
    // button keeps its state. The last case has no status at all: the envelope's own code is 500
    // and its message becomes the tip.
    const std::vector<Case> cases = {
        {"follow", "0", "App.Live.Addfollow", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}}),
         true, "关注成功"},
        {"follow refused", 0, "App.Live.Addfollow", AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "关注失败"}}),
         false, "关注失败"},
        {"unfollow", "1", "App.User.Nofollow", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "取消成功"}}),
         false, "取消成功"},
        {"unfollow refused", 1, "App.User.Nofollow", AppServerReply::envelope(200, "", {{"status", false}, {"msg", "取消失败"}}),
         true, "取消失败"},
        {"unfollow failing", 1, "App.User.Nofollow", AppServerReply::envelope(500, "服务器繁忙"), true, "服务器繁忙"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        profileWith({{"isfav", c.isfav}});
        answerWith(c.service, c.reply);
        auto page = open("10300");
        const bool following = page->focusBtn()->isSelected();
        EXPECT_EQ(following, c.service == "App.User.Nofollow") << "isfav as text and as a number";
        // Recorded requests pile up over the loop, so the count is taken relative to this point.
        // "follow refused", for example, starts with one Addfollow already recorded by "follow"
        // and expects two afterwards.
        const auto before = requestsFor(c.service).size();
        tapFollow(*page);
        ASSERT_TRUE(tipShows(c.tip));
        EXPECT_EQ(requestsFor(c.service).back().parameter("touserid"), "10300");
        EXPECT_EQ(requestsFor(c.service).size(), before + 1);
        EXPECT_EQ(page->focusBtn()->isSelected(), c.selectedAfter);
        // Moves the clock on so that this case's tip is not still up when the next case starts
        // waiting for its own.
        core::RunLoop::main().advance(2);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SeeUserVCActionsTest, ADoubleTapOnFollowSendsOneRequestAndTheNextTapAfterItsAnswerSendsAgain) {
    profileWith({{"isfav", "0"}});
    answerWith("App.Live.Addfollow", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}}));
    answerWith("App.User.Nofollow", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "取消成功"}}));
    auto page = open("10300");
    tapFollow(*page);
    // This tap lands before the first one is answered. It must neither repeat Addfollow nor be
    // taken for an unfollow, which is why both services are counted below.
    tapFollow(*page);
    ASSERT_TRUE(tipShows("关注成功"));
    // The tip proves just one answer. Waiting for the remaining replies gives a wrongly sent
    // second request time to show up in the counts.
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(requestsFor("App.Live.Addfollow").size(), 1u);
    EXPECT_TRUE(requestsFor("App.User.Nofollow").empty());
    EXPECT_TRUE(page->focusBtn()->isSelected());
    core::RunLoop::main().advance(2);

    // The button is now selected, so the same double tap goes to Nofollow. Addfollow has to stay
    // at one request, which shows that the block from the first round was lifted and the direction
    // switched.
    tapFollow(*page);
    tapFollow(*page);
    ASSERT_TRUE(tipShows("取消成功"));
    ASSERT_TRUE(waitForEveryReply());
    EXPECT_EQ(requestsFor("App.User.Nofollow").size(), 1u);
    EXPECT_EQ(requestsFor("App.Live.Addfollow").size(), 1u);
    EXPECT_FALSE(page->focusBtn()->isSelected());
}

TEST_F(SeeUserVCActionsTest, ReportAndBlockSendTheLoadedUserAndNothingBeforeTheProfile) {
    server_->setHandler("App.User.Userinfo", [this](const RecordedRequest&) {
        // Holds the profile reply until the test opens the gate, so the page is on screen with no
        // user model in the meantime.
        gate.wait();
        return AppServerReply::envelope(200, "", {{"userinfo", {{"userid", "10300"}, {"nickname", "夜航船"}}}});
    });
    auto page = open("10300", false);
    // Both actions are pressed while the page has no loaded user, so there is no id to send.
    pressInMoreSheet(*page, "举报");
    pressInMoreSheet(*page, "拉黑");

    gate.open();
    ASSERT_TRUE(waitFor([&] { return page->userModel() != nullptr; }));
    // Checked after the profile has arrived, not before: the early presses must be dropped, not
    // kept and sent once the user is known.
    EXPECT_TRUE(requestsFor("App.User.Reportuser").empty());
    EXPECT_TRUE(requestsFor("App.User.Addblack").empty());

    pressInMoreSheet(*page, "举报");
    ASSERT_TRUE(tipShows("举报成功"));
    EXPECT_EQ(sent("App.User.Reportuser", "reporuserid"), (std::vector<std::string>{"10300"}));
    core::RunLoop::main().advance(2);
    pressInMoreSheet(*page, "拉黑");
    ASSERT_TRUE(tipShows("拉黑成功"));
    // One request carries the id under "tosuerid", while the lookup of "touserid" gives "-"
    // instead of the id. The keys are compared letter by letter, so a change of spelling in the
    // page shows up here.
    EXPECT_EQ(sent("App.User.Addblack", "tosuerid"), (std::vector<std::string>{"10300"}));
    EXPECT_EQ(sent("App.User.Addblack", "touserid"), (std::vector<std::string>{"-"}));
}

TEST_F(SeeUserVCActionsTest, APullStretchesThePhotosAndADragsEndSlidesTheBar) {
    struct Case {
        double width, height, scale, shownAt, hiddenAt, barHeight;
    };
    // The two drag targets lie one point either side of the bar's height: 65 and 63 around 64, 89
    // and 87 around 88. A target exactly at the height is not covered.
    for (const auto& c : std::vector<Case>{{375, 667, 2, 65, 63, 64}, {375, 812, 3, 89, 87, 88}}) {
        SCOPED_TRACE(c.barHeight);
        useScreen(c.width, c.height, c.scale);
        auto page = open("10300");
        const auto& table = page->seeUserTable();
        // A negative offset stands for a pull of 50 points. The cover grows by that much, 375 + 50
        // = 425, and the photo strip takes the same height but is inset by 25 on the left and 25
        // on the right, leaving a width of 325.
        table->setContentOffset({0, -50});
        const auto& header = page->tableHeaderView();
        EXPECT_EQ(header->coverImageV()->frame().height(), 425);
        EXPECT_EQ(header->sycleScrollView()->frame(), (ui::Rect{25, 0, 375 - 50, 425}));

        const auto& bar = page->navigationView();
        // The bar starts one full height above the screen, so the first target has to bring it in
        // and the second has to send it out again.
        EXPECT_EQ(bar->frame(), (ui::Rect{0, -c.barHeight, 375, c.barHeight}));
        for (const auto& [end, shown] : {std::pair{c.shownAt, true}, std::pair{c.hiddenAt, false}}) {
            ui::Point target{0, end};
            // The table itself still rests at -50 and the velocity is zero, so the bar can only be
            // following the target point passed in here.
            page->scrollViewWillEndDragging(*table, {0, 0}, target);
            // The frame already has its final value while the slide is still running on the layer;
            // the position animation is what makes the move visible.
            EXPECT_EQ(bar->frame().minY(), shown ? 0 : -c.barHeight) << end;
            const auto* slide = bar->layer()->animationForKey("position");
            ASSERT_TRUE(slide) << end;
            EXPECT_DOUBLE_EQ(slide->duration, 0.2);
            // Lets the 0.2 slide run out before the next target starts another one under the same
            // key.
            core::RunLoop::main().advance(0.2);
        }
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SeeUserVCActionsTest, TheGuardPageNamesTheEscapedUserAfterTheQueryItHas) {
    struct Case {
        std::string page, address;
    };
    const std::string guard = vyx::testing::kGuardPage;
    // The user id "a b&c" must arrive as one value: the space becomes %20 and the ampersand %26,
    // since a bare "&" would start a new parameter. The joining sign depends on the address: "?"
    // when it has no query yet, "&" when it already carries one such as from=app.
    const std::vector<Case> cases = {
        {guard, guard + "?uid=a%20b%26c"},
        {guard + "?from=app", guard + "?from=app&uid=a%20b%26c"},
    };
    for (const auto& c : cases) {
        auto table = URLModel::create();
        table->guard = URLDetailModel::create();
        table->guard->test = c.page;
        // The guard address is read from the saved URL table, so it is stored before the button is
        // tapped, anew for each case.
        ASSERT_TRUE(table->saveAPPH5URL());
        auto page = open("a b&c", false);
        page->navigationView()->guardBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        core::RunLoop::main().advance(1);
        auto web = std::dynamic_pointer_cast<BasisWebVC>(navigation->topViewController());
        ASSERT_TRUE(web);
        EXPECT_EQ(web->webURLString(), c.address);
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(SeeUserVCActionsTest, APostIsLikedInPlaceAndDeleteOrReportOnlyShowTheirTips) {
    // The two posts differ in their owner: the first belongs to the page's user, the second to the
    // viewer. That difference decides which action the post's sheet offers further down.
    answerWith("App.Live.Dynamic",
               AppServerReply::envelope(200, "", {{"list", {{{"photoid", "5"}, {"userid", "10300"}, {"zancount", "8"}, {"cont", "晚安"}},
                                                            {{"photoid", "6"}, {"userid", kViewer}, {"zancount", "0"}, {"cont", "早"}}}}}));
    answerWith("App.Live.Giveup", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "点赞成功"}}));
    answerWith("App.Live.Deletedynamic", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "删除成功"}}));
    auto page = open("10300");
    ASSERT_EQ(page->posts().size(), 2u);
    auto& table = *page->seeUserTable();
    auto footer = std::dynamic_pointer_cast<FriendDynamicTableSectionFooterView>(page->viewForFooterInSection(table, 0));
    ASSERT_TRUE(footer);
    footer->focusNumBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    ASSERT_TRUE(tipShows("点赞成功"));
    // The like is applied to the post already in the list: the text count "8" becomes "9" and the
    // liked flag is set.
    EXPECT_EQ(page->posts()[0]->zancount, "9");
    EXPECT_TRUE(page->posts()[0]->is_zan);
    // Posts have one section each, so a like on the first post redraws section 0 with a fade.
    ASSERT_FALSE(table.lastSectionUpdates().empty());
    EXPECT_EQ(table.lastSectionUpdates()[0].section, 0);
    EXPECT_EQ(table.lastSectionUpdates()[0].animation, ui::TableViewRowAnimation::Fade);

    struct Case {
        int section;
        std::string title, tip;
    };
    // Section 0 is someone else's post and offers a report; section 1 is the viewer's own and
    // offers deletion. The list keeps two posts after both, even though the delete was accepted.
    for (const auto& c : std::vector<Case>{{0, "举报", "举报成功"}, {1, "删除", "删除成功"}}) {
        core::RunLoop::main().advance(2);
        auto header = std::dynamic_pointer_cast<FriendDynamicTableSectionHeaderView>(page->viewForHeaderInSection(table, c.section));
        ASSERT_TRUE(header);
        header->moreActionBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        auto sheet = shownSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheet->pressActionWithTitle(c.title));
        ASSERT_TRUE(tipShows(c.tip));
        EXPECT_EQ(page->posts().size(), 2u) << "the post stays";
    }
}

TEST_F(SeeUserVCActionsTest, TheSystemBarHidesForUserPagesOnlyAndTheStatusBarIsLight) {
    auto page = open("10300");
    EXPECT_EQ(page->preferredStatusBarStyle(), ui::StatusBarStyle::LightContent);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->delegate().get(), page.get());

    // Walks the stack root, user page, plain screen, second user page and back down again. The
    // bar's state has to follow whichever screen is on top after each step, in both directions,
    // and not just the first push.
    navigation->pushViewController(BasisVC::create(), false);
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "another screen";
    auto next = open("20002");
    EXPECT_TRUE(navigation->isNavigationBarHidden()) << "another user's page";
    next->goBack();
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);
    EXPECT_EQ(navigation->topViewController(), page);
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    page->goBack();
    core::RunLoop::main().advance(1);
    EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the root again";
}

TEST_F(SeeUserVCActionsTest, TheFansStripOpensTheUsersRankingAndMessagesAreNotOpenYet) {
    auto page = open("10300");
    page->tableHeaderView()->fansRankBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    core::RunLoop::main().advance(1);
    auto ranking = navigation->topViewController();
    // Compared by class name, so this test does not need the ranking screen's header.
    ASSERT_EQ(ranking->className(), "FansRankListVC");
    navigation->popViewControllerAnimated(false);
    core::RunLoop::main().advance(1);

    page->linkMessageBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
    // Read at once, without waiting, because this tip has to be set during the tap itself; no
    // reply is involved.
    EXPECT_EQ(tipText(), "该功能暂未开放!");
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(SeeUserVCActionsTest, TheSignatureIsEditedFromTheOwnPageAndStoredOnlyWhenAccepted) {
    struct Case {
        std::string typed;
        AppServerReply reply;
        std::string stored;
    };
    // The refusal has to come first. Both cases type the same text, so once it has been accepted
    // and stored, a refused attempt could no longer be told from an accepted one.
    const std::vector<Case> cases = {
        {"今晚不见不散", AppServerReply::envelope(200, "", {{"status", 0}, {"msg", "签名含有敏感词"}}), "原来的签名"},
        {"今晚不见不散", AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "修改成功"}}), "今晚不见不散"},
    };
    auto page = open(kViewer);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        answerWith("App.User.UpdateUser", c.reply);
        page->tableHeaderView()->editUserSayBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
        core::RunLoop::main().advance(1);
        auto editor = std::dynamic_pointer_cast<EditDetailUserInfoVC>(navigation->topViewController());
        ASSERT_TRUE(editor);
        // The editor is told which field it edits through dbField; the same "gxqm" must come back
        // as the "choice" parameter of the update request below.
        EXPECT_EQ(editor->params(), (core::Json{{"title", "个性签名"}, {"subTitle", UserInfo::sharedUserInfo()->gxqm},
                                                {"maxLength", "50"}, {"dbField", "gxqm"}}));
        EXPECT_EQ(editor->textView()->text(), UserInfo::sharedUserInfo()->gxqm);
        // The editor opens filled with the current signature, so it is emptied first; otherwise
        // the typed text would be added to the old one.
        editor->textView()->setText("");
        ui::input::typeText(editor->textView(), c.typed);
        // Counted before saving, because an accepted change makes the own page ask for its profile
        // again.
        const auto profiles = requestsFor("App.User.Userinfo").size();
        ui::input::tap(editor->navigationItem()->rightBarButtonItem()->customView());
        core::RunLoop::main().advance(1);
        // The editor closes before the test waits for any answer, so a refused signature also
        // leads back to the page.
        EXPECT_EQ(navigation->topViewController(), page);
        ASSERT_TRUE(waitFor([&] { return !requestsFor("App.User.UpdateUser").empty(); }));
        settle();
        EXPECT_EQ(requestsFor("App.User.UpdateUser").back().parameter("data"), c.typed);
        EXPECT_EQ(requestsFor("App.User.UpdateUser").back().parameter("choice"), "gxqm");
        EXPECT_EQ(UserInfo::sharedUserInfo()->gxqm, c.stored);
        // Stored text equal to typed text marks the accepted case, the one in which a reload is
        // expected.
        if (c.stored == c.typed) {
            EXPECT_TRUE(waitFor([&] { return requestsFor("App.User.Userinfo").size() > profiles; })) << "the own page reloads";
        }
        core::RunLoop::main().advance(2);
    }
}

}  // namespace vyx::see_user_vc_actions_test
