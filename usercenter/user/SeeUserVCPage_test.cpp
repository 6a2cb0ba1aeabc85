/*
 * Checks how a user's page loads and reloads: its profile, the fans preview and the list under the
 * selected tab. Tests open a page, switch tabs or pull the refresh header and footer, then wait on
 * the page's running count of list replies before they look at rows and requests. The gate holds
 * chosen replies back, so that answers can be made to arrive in the wrong order. Layout and
 * buttons are compared between one's own page and another user's.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "devserver/PagedLists.h"
#include "devserver/UserLists.h"
#include "platform/kits/RefreshFooter.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "usercenter/profile/EditUserInfoVC.h"
#include "usercenter/user/SeeUserPageTest.h"

namespace vyx::see_user_vc_page_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;
using kits::RefreshState;

class SeeUserVCPageTest : public vyx::testing::SeeUserPageTest {
protected:
    // Goes through the real tab item, so the slide view's own handling of the tap is covered too.
    // The index must belong to an existing item; for an index beyond the tabs the page's callback
    // is called directly instead.
    static void tapTab(SeeUserVC& page, int index) {
        page.tableHeaderView()->slideView()->items()[std::size_t(index)]->sendActionsForControlEvents(
            ui::ControlEvent::TouchUpInside);
    }
    static RefreshState footer(SeeUserVC& page) { return kits::RefreshFooter::of(*page.seeUserTable())->state(); }
    // The count is a total since the page was made, not since the last call. A default open()
    // already accounts for one reply, so the first tab change after it waits for 2. Replies the
    // page drops are counted as well.
    bool waitForReplies(const vyx::testing::CountedSeeUserVC& page, int replies) {
        return waitFor([&] { return page.replies >= replies; });
    }
};

TEST_F(SeeUserVCPageTest, OwnAndOtherPagesDifferInTypeButtonsListBottomAndTheMoreButtonsRoad) {
    struct Case {
        const char* what;
        double width, height, scale;
        std::string uId, type;
        bool own;
    };
    const std::vector<Case> cases = {
        {"another user's page", 375, 667, 2, "10300", "0", false},
        {"another user's page, notched", 375, 812, 3, "10300", "0", false},
        {"one's own page", 375, 667, 2, kViewer, "1", true},
        {"one's own page, notched", 375, 812, 3, kViewer, "1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useScreen(c.width, c.height, c.scale);
        auto page = open(c.uId);
        EXPECT_EQ(requestsFor("App.User.Userinfo").back().parameter("type"), c.type);
        const auto& header = page->tableHeaderView();
        EXPECT_EQ(header->guardBtn()->isHidden(), c.own);
        EXPECT_EQ(page->navigationView()->guardBtn()->isHidden(), c.own);
        EXPECT_EQ(header->editUserSayBtn()->isHidden(), !c.own);
        EXPECT_EQ(header->moreBtn()->isSelected(), c.own);
        EXPECT_EQ(page->navigationView()->moreBtn()->isSelected(), c.own);

        // Three gaps of 15 share the width with two buttons: (375 - 45) / 2 = 165 each, and the
        // height keeps the 183 to 62 ratio, about 55.9.
        const double w = (c.width - 45) / 2, h = w / 183 * 62;
        // The bottom margin is 5, or 39 on the 812 screen, which puts the buttons at about 606.1
        // and 717.1.
        const double buttonsTop = c.height - (c.height == 812 ? 39 : 5) - h;
        EXPECT_EQ(page->linkMessageBtn()->frame(), (ui::Rect{15, buttonsTop, w, h}));
        EXPECT_EQ(page->focusBtn()->frame(), (ui::Rect{w + 30, buttonsTop, w, h}));
        // One's own page has its list run down to the screen's edge; for another user it ends
        // where the follow and message buttons begin.
        EXPECT_EQ(page->seeUserTable()->frame().maxY(), c.own ? c.height : buttonsTop);

        // The same button takes two roads: the own page goes straight to the profile editor,
        // another user's page puts up a sheet with report and block.
        if (c.own) {
            page->navigationView()->moreBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
            core::RunLoop::main().advance(1);
            EXPECT_TRUE(std::dynamic_pointer_cast<EditUserInfoVC>(navigation->topViewController()));
        } else {
            header->moreBtn()->sendActionsForControlEvents(ui::ControlEvent::TouchUpInside);
            core::RunLoop::main().advance(1);
            auto sheet = shownSheet();
            ASSERT_TRUE(sheet);
            std::vector<std::string> titles;
            for (const auto& action : sheet->actions()) titles.push_back(action->title());
            EXPECT_EQ(titles, (std::vector<std::string>{"取消", "举报", "拉黑"}));
            sheet->pressActionWithTitle("取消");
            core::RunLoop::main().advance(1);
        }
        navigation->popToRootViewControllerAnimated(false);
        core::RunLoop::main().advance(1);
    }
}

TEST_F(SeeUserVCPageTest, TheUserRecordNoticeReloadsOnlyTheOwnPage) {
    auto other = open("10300");
    auto own = open(kViewer);
    // Counts profile requests per user id. Both pages share one record of requests, so a plain
    // total could not tell which page had asked.
    const auto asked = [&](const std::string& uId) {
        int count = 0;
        for (const auto& id : sent("App.User.Userinfo", "touserid")) count += id == uId;
        return count;
    };
    // Opening cost each page one profile request. The change to the viewer's record should raise
    // the viewer's count to 2 and leave the other page at 1, although both pages are alive on the
    // stack.
    UserInfo::updateDBField(UserInfo::currentLogin(), "gxqm", "新的签名");
    ASSERT_TRUE(waitFor([&] { return asked(kViewer) == 2; }));
    EXPECT_EQ(asked("10300"), 1);
    EXPECT_EQ(own->uId(), kViewer);
    EXPECT_EQ(other->uId(), "10300");
}

TEST_F(SeeUserVCPageTest, EachTabAsksItsServiceForItsUserAndTheShownTabAsksNothing) {
    auto page = open("10300");
    tapTab(*page, 0);  // "动态" just after opening
    // Neither this call nor the tap before it may send anything. The proof is the total of three
    // Dynamic requests at the end, which has no room for an extra one.
    page->seeUserTableHeaderViewWithChangeUserContentIndex(*page->tableHeaderView(), 0);  // a report of the shown tab
    struct Case {
        int index;
        std::string service, idKey;
    };
    // The order matters: the posts tab comes after the other three so that going to it is a real
    // change, and index 5 comes last so that the tab it falls back to is the posts tab.
    const std::vector<Case> cases = {
        {1, "App.User.Followgz", "touserid"},
        {2, "App.User.Followorther", "touserid"},
        {3, "App.User.Orthergrud", "touserid"},
        {0, "App.Live.Dynamic", "findid"},
        {5, "App.Live.Dynamic", "findid"},  // no such tab: the shown one's page 1 again
    };
    int replies = page->replies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const auto before = requestsFor(c.service).size();
        if (c.index < 4) {
            tapTab(*page, c.index);
            // A second tap on the tab just chosen must not ask again, so the service's count may
            // rise by one and no more.
            tapTab(*page, c.index);  // a re-tap of the shown tab
        } else {
            page->seeUserTableHeaderViewWithChangeUserContentIndex(*page->tableHeaderView(), c.index);
        }
        ASSERT_TRUE(waitForReplies(*page, ++replies));
        ASSERT_EQ(requestsFor(c.service).size(), before + 1);
        const auto request = requestsFor(c.service).back();
        EXPECT_EQ(request.parameter(c.idKey.c_str()), "10300");
        EXPECT_EQ(request.parameter("pagesize"), "20");
        EXPECT_EQ(request.parameter("page"), "1");
        EXPECT_EQ(page->userCenterTypeURLString(), c.service);
        EXPECT_EQ(page->showsPosts(), c.service == "App.Live.Dynamic");
    }
    // The three are the opening, the return to tab 0 and the unknown index 5.
    EXPECT_EQ(requestsFor("App.Live.Dynamic").size(), 3u) << "one on opening, one per change to it";
}

TEST_F(SeeUserVCPageTest, AFullPageKeepsLoadMoreAndTheShortPageAfterItStopsIt) {
    auto page = open("10300");
    // 25 entries split into a full page of 20 and a rest of 5. A full page leaves the footer idle
    // because more may follow; the 5 are fewer than a page and end the list.
    tapTab(*page, 1);  // 25 followed users
    ASSERT_TRUE(waitForReplies(*page, 2));
    EXPECT_EQ(page->users().size(), 20u);
    EXPECT_EQ(page->seeUserTable()->numberOfRowsInSection(0), 20);
    EXPECT_EQ(footer(*page), RefreshState::Idle);

    kits::RefreshFooter::of(*page->seeUserTable())->simulateScrollToEnd();
    ASSERT_TRUE(waitForReplies(*page, 3));
    EXPECT_EQ(sent("App.User.Followgz", "page"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(page->users().size(), 25u);
    EXPECT_EQ(footer(*page), RefreshState::NoMoreData);

    // An empty page after a full one stops it too.
    server_->setHandler("App.User.Followgz", [](const RecordedRequest& r) {
        return devserver::PagedLists::page(devserver::UserLists("x").users(1, 20), r);
    });
    // The pull starts again at page 1, which also has to bring the footer back from NoMoreData to
    // Idle.
    kits::RefreshHeader::of(*page->seeUserTable())->simulatePull();
    ASSERT_TRUE(waitForReplies(*page, 4));
    EXPECT_EQ(footer(*page), RefreshState::Idle);
    kits::RefreshFooter::of(*page->seeUserTable())->simulateScrollToEnd();
    ASSERT_TRUE(waitForReplies(*page, 5));
    EXPECT_EQ(page->users().size(), 20u);
    EXPECT_EQ(footer(*page), RefreshState::NoMoreData);
}

TEST_F(SeeUserVCPageTest, AUserTabOfAServerThatSendsFarMoreThanAPageShowsAPageAtATime) {
    // The list must outlive the handlers below, which hold it by reference; it is declared outside
    // the loop for all three tabs.
    const core::Json users = devserver::UserLists("x").users(1, 1000);
    const auto idAt = [&](std::size_t at) { return users[at]["userid"].get<std::string>(); };
    for (const auto& [tab, service] : std::vector<std::pair<int, std::string>>{
             {1, "App.User.Followgz"}, {2, "App.User.Followorther"}, {3, "App.User.Orthergrud"}}) {
        SCOPED_TRACE(service);
        server_->setHandler(service, [&users](const RecordedRequest& r) {
            // The server sends 500 entries a page whatever the request asks for. The page keeps
            // the first 20 of each reply: page 1 gives entries 0 to 19, page 2 starts at entry
            // 500, so row 20 holds entry 500 and not entry 20.
            return devserver::PagedLists::pageOfSize(users, r, 500);
        });
        auto page = open("10300");
        tapTab(*page, tab);
        ASSERT_TRUE(waitForReplies(*page, 2));
        ASSERT_EQ(page->users().size(), 20u);
        EXPECT_EQ(page->users().back()->userid, idAt(19));

        kits::RefreshFooter::of(*page->seeUserTable())->simulateScrollToEnd();
        ASSERT_TRUE(waitForReplies(*page, 3));
        ASSERT_EQ(page->users().size(), 40u);
        EXPECT_EQ(page->users()[20]->userid, idAt(500));
        EXPECT_EQ(page->seeUserTable()->numberOfRowsInSection(0), 40);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(SeeUserVCPageTest, APullDownAsksForTheProfileTheFansAndTheShownTabAgain) {
    auto page = open("10300");
    tapTab(*page, 2);
    ASSERT_TRUE(waitForReplies(*page, 2));
    // The pull has to repeat the profile, the fans preview and the followers tab, which is the one
    // shown, each with its first-page parameters.
    kits::RefreshHeader::of(*page->seeUserTable())->simulatePull();
    ASSERT_TRUE(waitForReplies(*page, 3));
    EXPECT_EQ(sent("App.User.Userinfo", "touserid"), (std::vector<std::string>{"10300", "10300"}));
    // The reply count covers the list alone, so the preview's second request gets a wait of its
    // own.
    EXPECT_TRUE(waitFor([&] { return sent("App.User.Pointlist", "touserid").size() == 2; }));
    EXPECT_EQ(sent("App.User.Pointlist", "pagesize"), (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(sent("App.User.Pointlist", "type"), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(sent("App.User.Followorther", "page"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(SeeUserVCPageTest, APostsReplyThatComesAfterTheTabChangedIsDropped) {
    server_->setHandler("App.Live.Dynamic", [this](const RecordedRequest&) {
        // Keeps the posts reply back until the user has moved on to a tab with users.
        gate.wait();
        return AppServerReply::envelope(200, "", {{"list", {{{"photoid", "1"}, {"userid", "10300"}, {"cont", "旧的"}}}}});
    });
    auto page = open("10300", false);
    ASSERT_TRUE(waitFor([&] { return page->userModel() != nullptr; }));
    tapTab(*page, 1);
    ASSERT_TRUE(waitForReplies(*page, 1));
    EXPECT_FALSE(page->showsPosts());
    EXPECT_EQ(page->users().size(), 20u);

    gate.open();
    // The second reply is the late one with the posts. It is counted, but must not touch the rows:
    // posts would bring a section each, while the user list keeps its single section.
    ASSERT_TRUE(waitForReplies(*page, 2));
    EXPECT_FALSE(page->showsPosts()) << "only user rows show";
    EXPECT_TRUE(page->posts().empty());
    EXPECT_EQ(page->users().size(), 20u);
    EXPECT_EQ(page->seeUserTable()->numberOfSections(), 1);
}

TEST_F(SeeUserVCPageTest, AnOlderProfileAndFansPreviewAnsweringAfterNewerOnesAreDropped) {
    // Atomic because the handlers run apart from the test's own thread, which reads the counters
    // while a handler may be blocked at the gate.
    std::atomic<int> profiles = 0, previews = 0;
    server_->setHandler("App.User.Userinfo", [&](const RecordedRequest&) {
        // The first request to come in is the older one and is held; later ones pass straight
        // through with the new data. Using the result of the increment keeps two requests from
        // both being first.
        const bool older = ++profiles == 1;
        if (older) gate.wait();
        const core::Json profile = {{"userid", "10300"}, {"nickname", older ? "旧名" : "新名"}, {"isfav", older ? 0 : 1}};
        return AppServerReply::envelope(200, "", {{"userinfo", profile}});
    });
    server_->setHandler("App.User.Pointlist", [&](const RecordedRequest&) {
        const bool older = ++previews == 1;
        if (older) gate.wait();
        const core::Json fan = {{"userid", older ? "1" : "2"}, {"avatar", older ? "https://a/old.png" : "https://a/new.png"}};
        return AppServerReply::envelope(200, "", {{"list", core::Json::array({fan})}});
    });
    auto page = open("10300", false);
    // Both first requests must have reached the server before the pull, or a request from the pull
    // could be taken for the older one.
    ASSERT_TRUE(waitFor([&] { return profiles == 1 && previews == 1; }));
    kits::RefreshHeader::of(*page->seeUserTable())->simulatePull();
    const auto& header = page->tableHeaderView();
    // The newer answers are on screen while the older ones still wait, so opening the gate makes
    // the old data arrive last.
    ASSERT_TRUE(waitFor([&] { return page->userModel() && header->fansRankContents(); }));

    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    // The name is checked in the model, the header and the bar, and the follow state on its
    // button, since an old profile could slip through to one of them alone.
    EXPECT_EQ(page->userModel()->nickname, "新名");
    EXPECT_EQ(header->userModel()->nickname, "新名");
    EXPECT_EQ(page->navigationView()->nameTitle(), "新名");
    EXPECT_TRUE(page->focusBtn()->isSelected());
    ASSERT_EQ(header->fansRankContents()->size(), 1u);
    EXPECT_EQ(header->fansRankContents()->front()->userid, "2");
}

}  // namespace vyx::see_user_vc_page_test
