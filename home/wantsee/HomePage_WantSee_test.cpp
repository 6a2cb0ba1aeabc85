/*
 * Drives the card page against a scripted app server and checks its stack, paging, buttons and
 * card texts. The fixture answers list requests from the pages map, so a test fills or changes
 * that map and then calls open(), which shows the page and waits for its first load. Cards are
 * read back as user ids, top first, and requests are counted to prove what was or was not sent.
 * Tests that need a reply held back install their own handler and block it on the gate.
 */
#include "home/wantsee/HomePage_WantSee.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "home/wantsee/WantSeeCardItemView.h"
#include "liveroom/entry/JoinLiveRoomManager.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Input.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"
#include "testing/ReplyGate.h"
#include "testing/SilentImageLoader.h"
#include "usercenter/user/SeeUserVC.h"

namespace vyx::home_page_want_see_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

constexpr const char* kListService = "App.Live.Index";
constexpr const char* kFollowService = "App.Live.Addfollow";

// The flag is sent as the text "1" or "0", and the user id doubles as the nickname, so a single
// letter identifies an anchor throughout.
core::Json anchor(const std::string& userid, bool onAir = false) {
    return {{"userid", userid}, {"nickname", userid}, {"is_start", onAir ? "1" : "0"}};
}

class WantSeeTest : public vyx::testing::AppServerTest {
protected:
    void SetUp() override {
        // The base class comes first because the handler below is installed on its server_.
        AppServerTest::SetUp();
        ui::RemoteImageLoader::setShared(std::make_shared<vyx::testing::SilentImageLoader>());
        // The manager is a shared object, so state from an earlier test would otherwise carry over
        // into this one.
        JoinLiveRoomManager::sharedJionLiveRoom().resetForTesting();
        // The map is looked up at request time, so pages added before open() are seen. A page
        // number missing from it is answered with code 500, which is how a failed load is
        // produced.
        server_->setHandler(kListService, [this](const RecordedRequest& request) {
            const auto found = pages.find(request.parameter("page").value_or(""));
            if (found == pages.end()) return AppServerReply::envelope(500, "");
            return AppServerReply::envelope(200, "", {{"list", found->second}});
        });
    }

    void TearDown() override {
        // Opened before the base class shuts down, so a handler still waiting on the gate after a
        // failed assertion is released first.
        gate.open();
        AppServerTest::TearDown();
    }

    void open() {
        wantSee = HomePage_WantSee::create();
        navigation = ui::NavigationController::create(wantSee);
        mainWindow()->setRootViewController(navigation);
        // Making the page the window's root starts its first load, so exactly that one request is
        // waited for.
        settleLoads(1);
    }
    // The count is the total of list requests since the test began, not the number of further
    // ones: a test passes 2 after its second load. A failed ASSERT here leaves this helper but not
    // the calling test.
    void settleLoads(std::size_t count) {
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kListService).size() >= count; }));
        // The reply follows its request; nothing else is pending then.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return shownLoadingHUDs() == 0; }));
    }
    int shownLoadingHUDs() const {
        int count = 0;
        // Counts the visible HUDs without detail text; one that shows a message is left out. Each
        // true condition adds 1 to the sum.
        for (const auto& hud : huds()) count += hud->detailsLabel()->text().empty() && !hud->isHidden();
        return count;
    }
    // The anchors of the stack's cards, top first.
    std::vector<std::string> stack() const {
        std::vector<std::string> shown;
        for (const auto& card : wantSee->cardView()->activeViews()) {
            shown.push_back(std::static_pointer_cast<WantSeeCardItemView>(card)->model()->userid);
        }
        return shown;
    }
    void dragTopAway() { ui::input::drag(wantSee->cardView(), {100, 100}, {-200, 100}, 4); }
    // An empty stack gives an empty string, so a wait on this value can run before any card
    // exists.
    std::string topUserId() const { return stack().empty() ? "" : stack().front(); }

    std::map<std::string, core::Json> pages = {{"1", core::Json::array({anchor("A"), anchor("B"), anchor("C")})}};
    std::shared_ptr<HomePage_WantSee> wantSee;
    std::shared_ptr<ui::NavigationController> navigation;
    vyx::testing::ReplyGate gate;
};

// Follows the dealing position across a page change. Three cards are dealt at first, and each drag
// deals one more, so A returns at the bottom after the first drag. B on top sends no request,
// being second of three, while C on top does.
TEST_F(WantSeeTest, CardsCycleThroughThePageAndAGestureEndingOnTheLastAsksForTheNext) {
    pages["2"] = core::Json::array({anchor("D"), anchor("E"), anchor("F")});
    open();
    EXPECT_EQ(stack(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(wantSee->noDataView()->isHidden());
    dragTopAway();
    EXPECT_EQ(stack(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(wantSee->index(), 1u);
    EXPECT_EQ(requestsFor(kListService).size(), 1u);
    dragTopAway();  // five cards handed out; C on top is the page's last
    settleLoads(2);
    EXPECT_EQ(requestsFor(kListService).back().parameter("page"), "2");
    // The five cards dealt from page 1 left the position at 2, so the new page starts with F and
    // wraps round to D and E.
    EXPECT_EQ(stack(), (std::vector<std::string>{"F", "D", "E"}));
    EXPECT_EQ(wantSee->index(), 2u);
}

// Holds page 2 back at the gate and ends another swipe on the last card meanwhile. The load still
// running must keep that swipe from raising the page number and asking again.
TEST_F(WantSeeTest, SwipesEndingOnTheLastCardWhilePageTwoLoadsAskForItOnce) {
    server_->setHandler(kListService, [this](const RecordedRequest& request) {
        // Page 1 is answered at once, since open() waits for it to settle; later pages wait at the
        // gate.
        if (request.parameter("page") != "1") {
            gate.wait();
            return AppServerReply::envelope(200, "", {{"list", core::Json::array({anchor("D"), anchor("E"), anchor("F")})}});
        }
        return AppServerReply::envelope(200, "", {{"list", core::Json::array({anchor("A"), anchor("B"), anchor("C")})}});
    });
    open();
    dragTopAway();
    dragTopAway();  // C, the page's last, on top: page 2 is asked for and held
    // settleLoads would not do here: it also waits for the loading indicator to go, and the reply
    // is still held.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kListService).size() == 2; }));
    ASSERT_EQ(topUserId(), "C");
    // A second gesture ends on C (one that snapped back), as the stack reports it: the loading
    // indicator over the page keeps a finger from making it here.
    wantSee->didEndSwipingView(*wantSee->cardView(), wantSee->cardView()->topView(), {});
    gate.open();
    // Both pages have three anchors, so the size alone proves nothing; the top card changing from
    // C shows that page 2 has arrived.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return wantSee->cardContents().size() == 3 && topUserId() != "C"; }));
    // Lets queued work finish, so that a surplus request would show up in the count below.
    core::RunLoop::main().drain();
    EXPECT_EQ(requestsFor(kListService).size(), 2u);
    EXPECT_EQ(wantSee->cardContents().front()->userid, "D");
    EXPECT_EQ(stack().size(), 3u);
}

// After the empty second page the three old cards must stay in place and go on cycling, with no
// further request.
TEST_F(WantSeeTest, AnEmptyPageStopsPagingWhileTheCardsKeepCycling) {
    pages["2"] = core::Json::array();
    open();
    dragTopAway();
    dragTopAway();
    settleLoads(2);
    EXPECT_TRUE(wantSee->nextDataNull());
    EXPECT_EQ(stack(), (std::vector<std::string>{"C", "A", "B"}));
    // Three drags go once round A, B and C. C on top meets the paging condition again, and
    // nextDataNull is what stops a third request.
    for (int swipe = 0; swipe < 3; ++swipe) dragTopAway();
    core::RunLoop::main().drain();
    EXPECT_EQ(topUserId(), "C");
    EXPECT_EQ(requestsFor(kListService).size(), 2u);
    EXPECT_TRUE(wantSee->noDataView()->isHidden());
}

// With no pages the server answers 500, so there are no anchors and the tags find none.
TEST_F(WantSeeTest, AFailedFirstLoadKeepsTheCoverAndTheButtonsDoNothing) {
    pages.clear();
    open();
    EXPECT_FALSE(wantSee->noDataView()->isHidden());
    EXPECT_TRUE(wantSee->nextDataNull());
    EXPECT_TRUE(stack().empty());
    // The handlers are called directly because the cover lies over the buttons and would take a
    // real touch.
    wantSee->jionLiveRoomClicked(*wantSee->jionLiveRoomBtn());
    wantSee->focusAnchorClicked(*wantSee->focusBtn());
    wantSee->changeNextAnchorClicked();
    core::RunLoop::main().drain();
    EXPECT_EQ(navigation->topViewController(), wantSee);
    EXPECT_TRUE(requestsFor(kFollowService).empty());
}

// Checks that the button tags move with a swipe made by the next button, first for go and then for
// follow.
TEST_F(WantSeeTest, AfterTheNextButtonGoAndFollowActOnTheNewTopAnchor) {
    pages["1"] = core::Json::array({anchor("A"), anchor("B", true), anchor("C")});
    open();
    wantSee->changeNextAnchorClicked();
    EXPECT_EQ(topUserId(), "B");
    // B is at index 1, and 1 + 101 = 102.
    EXPECT_EQ(wantSee->jionLiveRoomBtn()->tag(), 102);
    // The user page that the entry may open loads B's profile quietly.
    answerWith("App.User.Userinfo", AppServerReply::envelope(200, "", {{"userinfo", {{"userid", "B"}}}}));
    wantSee->jionLiveRoomClicked(*wantSee->jionLiveRoomBtn());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !requestsFor("App.Seeding.Intobefor").empty(); }));
    EXPECT_EQ(requestsFor("App.Seeding.Intobefor").back().parameter("touserid"), "B");

    wantSee->focusAnchorClicked(*wantSee->focusBtn());
    // C comes up only after the follow has succeeded, so this wait also covers the reply.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return topUserId() == "C"; }));
    EXPECT_EQ(requestsFor(kFollowService).back().parameter("touserid"), "B");
    EXPECT_EQ(tipText(), "");
    // The flag was set on the stored model, which is what the follow button reads when B returns
    // to the top.
    EXPECT_TRUE(wantSee->cardContents()[1]->islove);
}

// A is off air by default, so go leads to the user page. The push is unanimated and the new page
// is on top at once, with no wait needed; the fade shows up as the layer's "transition" animation.
TEST_F(WantSeeTest, GoForAnAnchorOffAirFadesToItsPage) {
    open();
    wantSee->jionLiveRoomClicked(*wantSee->jionLiveRoomBtn());
    auto userPage = std::dynamic_pointer_cast<SeeUserVC>(navigation->topViewController());
    ASSERT_TRUE(userPage);
    EXPECT_EQ(userPage->uId(), "A");
    EXPECT_TRUE(userPage->useAnimationDismiss());
    EXPECT_NE(navigation->view()->layer()->animationForKey("transition"), nullptr);
}

TEST_F(WantSeeTest, FollowWhileSelectedDoesNothingAndAFollowedAnchorShowsSelectedWhenItComesRound) {
    pages["1"] = core::Json::array({anchor("A"), anchor("B")});
    // Marks A as followed in the server's data, so the button is selected from the first load
    // without a tap.
    pages["1"][0]["islove"] = "1";
    // With two anchors, dragging A away leaves the last one on top and asks for page 2, so an
    // empty answer is provided and B stays.
    pages["2"] = core::Json::array();
    open();
    EXPECT_TRUE(wantSee->focusBtn()->isSelected());
    wantSee->focusAnchorClicked(*wantSee->focusBtn());
    core::RunLoop::main().drain();
    EXPECT_TRUE(requestsFor(kFollowService).empty());
    EXPECT_EQ(topUserId(), "A");
    dragTopAway();
    // The selected state belongs to the top anchor: B is not followed, so the button goes back to
    // normal.
    EXPECT_FALSE(wantSee->focusBtn()->isSelected());
}

// The reply is held so that the second tap falls between request and answer, when the button is
// not selected yet and only the in-flight flag can stop it.
TEST_F(WantSeeTest, TwoTapsOnFollowSendOneFollow) {
    pages["1"] = core::Json::array({anchor("A"), anchor("B")});
    open();
    server_->setHandler(kFollowService, [this](const RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "", {{"status", 1}, {"msg", "关注成功"}});
    });
    wantSee->focusAnchorClicked(*wantSee->focusBtn());
    wantSee->focusAnchorClicked(*wantSee->focusBtn());
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return requestsFor(kFollowService).size() == 1; }));
    gate.open();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return topUserId() == "B"; }));
    // The condition is never true, so this simply runs the loop for 0.3 seconds and gives a second
    // request time to appear.
    core::RunLoop::main().runUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsFor(kFollowService).size(), 1u);
}

// Checks the card on its own, without opening the page: its texts before a model, with empty
// fields, and with filled ones.
TEST_F(WantSeeTest, CardTextsFallBackForEmptyFields) {
    auto card = WantSeeCardItemView::create({0, 0, 300, 400});
    EXPECT_EQ(card->userSignLabel()->text(), "TA好像什么都没说...");
    EXPECT_TRUE(card->layer()->shouldRasterize());
    auto model = HomePage_LiveModel::modelWithDictionary(
        {{"nickname", "小鹿"}, {"roomnumber", ""}, {"province", ""}, {"totalcost", ""}, {"gxqm", ""}, {"is_start", "0"}});
    card->setModel(model);
    EXPECT_EQ(card->numLabel()->text(), "");
    EXPECT_EQ(card->userMessageBtn()->titleForState(ui::ControlState::Normal), " 火星 | 贡献值 0");
    // Differs by one character from the text checked before any model was set: the first is the
    // card's initial text, this one is what setModel shows for an empty "gxqm".
    EXPECT_EQ(card->userSignLabel()->text(), "TA好像什么都没有说...");
    EXPECT_TRUE(card->inLiveBtn()->isHidden());
    // The message area is the bottom 100 pt of the 400 pt high card, at its full width.
    EXPECT_EQ(card->messageView()->frame(), (ui::Rect{0, 300, 300, 100}));

    model->roomnumber = "8808";
    model->province = "杭州";
    model->totalcost = "1200";
    // The same model object is set again after its fields changed, so the card has to read them
    // afresh and not skip a model it already holds.
    card->setModel(model);
    EXPECT_EQ(card->userMessageBtn()->titleForState(ui::ControlState::Normal), " 杭州 | 贡献值 1200");
    EXPECT_NE(card->numLabel()->text().find(":8808"), std::string::npos);
}

}  // namespace vyx::home_page_want_see_test
