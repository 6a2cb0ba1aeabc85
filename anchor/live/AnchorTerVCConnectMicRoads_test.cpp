/*
 * Runs the anchor screen through links and PKs against local servers and checks the frames it
 * sends, the address it pushes to and the views it shows. A test goes live, delivers room frames
 * or taps controls, then compares what was sent since the last mark. Network replies arrive in
 * real time and are awaited with waitFor, while countdowns, animations and retries move with the
 * run loop's advance. Some fixtures hold a server's reply behind a gate, so that the show, the
 * link or a popup can change before the answer lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "anchor/live/ConnectMicTest.h"
#include "anchor/pk/PKSheetTestSupport.h"
#include "devserver/PKServices.h"
#include "devserver/RoomServiceServer.h"
#include "gifts/views/GiftSelectNumCell.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Keyboard.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/kits/TXLivePlayer.h"
#include "platform/ui/Screen.h"
#include "testing/ReplyGate.h"

namespace vyx::anchor_ter_vc_connect_mic_roads_test_cpp {

using devserver::RoomServiceServer;
using devserver::RoomFrames::pk;

// The shared ground for these tests: room services with chosen replies, and short ways to read the
// newest tip, the last mix request and the number of frames sent.
class ConnectMicRoadsTest : public testing::ConnectMicTest {
protected:
    // A room service with its own replies for the next show.
    void freshRoomService(const std::function<void(RoomServiceServer&)>& configure = {}) {
        // The old server goes away here, so a show that uses it has to be left first, as the
        // callers do.
        roomService = std::make_unique<RoomServiceServer>();
        // The replies are set before the server starts, so not even the first request can meet a
        // default one. An empty function leaves the defaults.
        if (configure) configure(*roomService);
        // A failed ASSERT returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(roomService->start());
        auto settings = store::Settings::current();
        // A new server has an address of its own, so the settings must name it before the next
        // show starts.
        settings.roomServiceBaseURL = roomService->baseURL();
        store::Settings::setCurrent(settings);
    }

    // A show whose room-service login was refused.
    void goLiveWithoutLogin() {
        leaveShow();
        ASSERT_NO_FATAL_FAILURE(freshRoomService([](RoomServiceServer& service) {
            service.setReply("login", RoomServiceServer::Reply::json({{"code", 1002}, {"message", "bad sig"}}));
        }));
        ASSERT_NO_FATAL_FAILURE(goLive());
        // A refused login leaves no sign to wait for. The test waits for the request to arrive,
        // then gives the refusal a moment to be handled.
        ASSERT_TRUE(waitFor([&] { return roomServiceRequests("login") == 1; }));
        core::RunLoop::main().advance(0.2);
        markSent();
    }

    std::size_t count(const std::string& type) {
        std::size_t found = 0;
        // The comparison adds 1 or 0, and a frame without a type counts as an empty one.
        for (const auto& frame : sentSinceMark()) found += core::json::textOrEmpty(frame, "type") == type;
        return found;
    }

    // Lets every mix retry's 2 s pass until the link has ended.
    void runMixRetriesUntilEnded() {
        // The bound of 20 rounds makes a link that never ends fail in the calling test instead of
        // hanging here.
        for (int step = 0; step < 20 && count("endlianmai") == 0; ++step) {
            // The clock may move only once a retry is pending. Advancing while the mix request is
            // still on the network would use up the 2 s before the retry timer exists.
            waitFor([&] { return live->liveRoom()->pendingMixRetries() > 0 || count("endlianmai") > 0; });
            core::RunLoop::main().advance(2);
        }
    }

    // The newest tip's text, with or without a picture.
    std::string shownTip() const {
        const auto shown = huds();
        // No tip reads as an empty string, so a test can compare "no tip" like any other text.
        if (shown.empty()) return "";
        const auto& hud = shown.back();
        return hud->detailsLabel()->text().empty() ? hud->label()->text() : hud->detailsLabel()->text();
    }

    std::string lastMixBody() const {
        const auto mixes = roomService->requestsFor("merge_stream");
        return mixes.empty() ? std::string() : mixes.back().body;
    }
};

// The room service's push address for a link, held until the test lets it go.
class LateCreateRoomTest : public ConnectMicRoadsTest {
protected:
    void TearDown() override {
        // Opened before the base tears down, so that a request still held doesn't leave the
        // server's handler waiting while the server stops.
        gate.open();
        ConnectMicRoadsTest::TearDown();
    }

    void goLiveWithHeldPushAddress() {
        leaveShow();
        ASSERT_NO_FATAL_FAILURE(freshRoomService([this](RoomServiceServer& service) {
            service.setHandler("get_push_url", [this](const devserver::RecordedRoomServiceRequest&) {
                // This blocks the server's reply and not the test, which can go on delivering
                // frames in the meantime.
                gate.wait();
                return RoomServiceServer::Reply::json({{"code", 0}, {"pushURL", kLinkPush}});
            });
        }));
        ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    }

    // A fixed address lets a test recognise the moment when the late answer has reached the
    // component.
    static constexpr const char* kLinkPush = "rtmp://127.0.0.1/live/1400000000_20001_link";
    testing::ReplyGate gate;
};

// Two links' push-address requests, each held until the test lets it go and answering an
// address of its own: "..._link1" for the first request, "..._link2" for the second.
class OverlappingLinksTest : public ConnectMicRoadsTest {
protected:
    void TearDown() override {
        for (auto& gate : gates) gate.open();
        ConnectMicRoadsTest::TearDown();
    }

    void goLiveWithHeldPushAddresses() {
        leaveShow();
        // One test goes live twice with this fixture, and the first round leaves both gates open.
        // They are closed and the count is reset before the new server can take a request.
        for (auto& gate : gates) gate.close();
        asked = 0;
        ASSERT_NO_FATAL_FAILURE(freshRoomService([this](RoomServiceServer& service) {
            service.setHandler("get_push_url", [this](const devserver::RecordedRoomServiceRequest&) {
                // The first request gets index 0 and the second 1. The remainder keeps a further
                // request inside the two gates: a third would use index 0 again.
                const int request = asked++ % 2;
                gates[request].wait();
                return RoomServiceServer::Reply::json({{"code", 0}, {"pushURL", linkPush(request)}});
            });
        }));
        ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    }

    static std::string linkPush(int request) {
        // Counts from one in the address: request 0 answers "..._link1".
        return "rtmp://127.0.0.1/live/1400000000_20001_link" + std::to_string(request + 1);
    }

    std::array<testing::ReplyGate, 2> gates;
    // Atomic because two handlers can be at work at the same time, one waiting at its gate while
    // the other takes its number.
    std::atomic<int> asked{0};
};

// The demo's peer anchor (rooms/peer-anchor.json), who answers each link frame at once.
class ScriptedPeerTest : public ConnectMicRoadsTest {
protected:
    void SetUp() override {
        ConnectMicRoadsTest::SetUp();
        // loadFixtures answers nullopt when it has no error to report.
        ASSERT_EQ(host.loadFixtures(VYX_DEVSERVER_FIXTURES), std::nullopt);
    }

    // The action bar's 发起PK: the picker, up and settled.
    void openPicker() {
        ui::input::tap(live->connectMicActionView()->contentPKBtn());
        // Long enough for the sheet's animation, so the next tap meets a picker at rest.
        core::RunLoop::main().advance(0.6);
        ASSERT_EQ(PopupHelper::sharedInstance()->contentView(), live->selectPKTimeView());
    }

    // The panes a person sees in the picker.
    std::string shownPanes() const {
        const auto& picker = live->selectPKTimeView();
        // The names are joined, so two panes shown at once read as "mainwait" and fail a
        // comparison with "main".
        std::string shown;
        if (!picker->mainView()->isHidden()) shown += "main";
        if (!picker->selectTimeView()->isHidden()) shown += "list";
        if (!picker->waitView()->isHidden()) shown += "wait";
        return shown;
    }
};

// A PK that begins while the picker is still changing panes dismisses the sheet in mid-switch. The
// test opens the same picker a second time and expects one pane and a working send button.
TEST_F(ScriptedPeerTest, APKThatStartsDuringThePickersSwitchLeavesItOnePaneForTheNextInvitation) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    host.invitePeer();
    ASSERT_TRUE(waitFor([&] { return PopupHelper::sharedInstance()->contentView() == live->pkInviteView(); }));
    ui::input::tap(live->pkInviteView()->receiveBtn());
    ASSERT_TRUE(waitFor([&] { return contains(sentSinceMark(), "okliu"); }));
    core::RunLoop::main().advance(0.6);

    const auto& picker = live->selectPKTimeView();
    ASSERT_NO_FATAL_FAILURE(openPicker());
    ui::input::tap(picker->pkTimeTF());
    core::RunLoop::main().advance(0.5);
    // Row 3 holds the five minutes. At 40 a row, an offset of 120 brings it to the top, so that
    // the table has a cell for it.
    picker->timeTable()->setContentOffset({0, 40.0 * 3});
    auto fiveMinutes = std::dynamic_pointer_cast<GiftSelectNumCell>(
        picker->timeTable()->cellForRowAtIndexPath(ui::IndexPath::forRow(3, 0)));
    ASSERT_TRUE(fiveMinutes);
    ui::input::tap(fiveMinutes->titleBtn());
    core::RunLoop::main().advance(0.5);
    ASSERT_EQ(shownPanes(), "main");

    // The peer's "p" 5 comes back before the switch to the wait pane has ended.
    ui::input::tap(picker->submitPKBtn());
    ASSERT_TRUE(waitFor([&] { return live->readyModel()->isPKIng; }));
    // Lets the interrupted switch run to its end, which is when a second pane could have been left
    // visible.
    core::RunLoop::main().advance(0.6);
    // This ends the PK and not the link. The action bar comes back, and with it the button that
    // opens the picker.
    ui::input::tap(live->pkScheduleView()->disconnectPKBtn());
    core::RunLoop::main().drain();
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(shownAlert()->pressActionWithTitle("确定"));
    ASSERT_TRUE(waitFor([&] { return !live->readyModel()->isPKIng; }));
    core::RunLoop::main().advance(0.6);

    ASSERT_NO_FATAL_FAILURE(openPicker());
    // A leftover from the interrupted switch would read "wait" or "mainwait" here.
    EXPECT_EQ(shownPanes(), "main");
    markSent();
    ui::input::tap(picker->submitPKBtn());
    const auto sent = sentSinceMark();
    ASSERT_FALSE(sent.empty());
    // The time wasn't chosen again, so "5" also shows that the picker kept the first choice.
    EXPECT_EQ(sent.front(), anchorFrame("p", {{"toroomnumber", kPeerRoom}, {"time", "5"}}));
    EXPECT_TRUE(waitFor([&] { return live->readyModel()->isPKIng; })) << "the first tap starts a PK";
}

// The PK services' replies (a named anchor, a random match), held until the test lets them go.
class LatePKServiceReplyTest : public ConnectMicRoadsTest {
protected:
    static constexpr const char* kMatching = "正在为你匹配PK对手,请稍候";

    void SetUp() override {
        ConnectMicRoadsTest::SetUp();
        server_->setHandler("App.Seeding.Appointpk", [this](const devserver::RecordedRequest& request) {
            // The request is already recorded when it stops at the gate, so a test can wait for
            // its arrival before it changes the screen.
            gate.wait();
            // The answer is worked out from the fixtures as usual and just comes late, so both an
            // anchor on air and one who isn't can be tried.
            return devserver::PKServices::appointpk(request, VYX_DEVSERVER_FIXTURES);
        });
        server_->setHandler("App.Seeding.Randpk", [this](const devserver::RecordedRequest&) {
            gate.wait();
            return devserver::AppServerReply::envelope(200, "", {{"status", 1}, {"msg", kMatching}});
        });
    }

    void TearDown() override {
        gate.open();
        ConnectMicRoadsTest::TearDown();
    }

    testing::ReplyGate gate;
};

// Each case sends one invitation, changes something while the answer is held, then releases it.
// The answer may act if the popup still shows the step that sent it; otherwise neither a tip nor
// the wait pane may appear.
TEST_F(LatePKServiceReplyTest, AnInvitationsAnswerActsOnlyWhileThePopupStillShowsTheStepThatSentIt) {
    struct Case {
        const char* name;
        std::string number;
        std::function<void()> meanwhile;
        // Whether the answer is still allowed to change the popup.
        bool answered;
    };
    // A function and not a variable, since each case goes live again and must reach the popup of
    // its own show.
    const auto popup = [&] { return live->pkPopupView(); };
    const std::vector<Case> cases = {
        {"nothing changes: an anchor on air", "8801", [] {}, true},
        {"nothing changes: nobody on air", "7777", [] {}, true},
        {"the dismiss control parks the popup", "8801",
         [&] { ASSERT_EQ(ui::input::tap(popup()->hideBtn()), popup()->hideBtn()); }, false},
        {"the dismiss control parks the popup: nobody on air", "7777",
         [&] { ASSERT_EQ(ui::input::tap(popup()->hideBtn()), popup()->hideBtn()); }, false},
        {"a random match parks the popup", "8801",
         [&] { ASSERT_EQ(ui::input::tap(popup()->randomPKBtn()), popup()->randomPKBtn()); }, false},
        {"a link is set up", "8801", [&] { connect(); }, false},
        {"the show ends", "8801", [&] { live->quitCurrentLiveRoomWithDismissVC(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the gate open, and with it open the answer would come before the
        // change.
        gate.close();
        ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
        live->selectPK();
        core::RunLoop::main().advance(1);
        // Requests add up over the cases, so the wait below looks for one more than before.
        const auto asked = requestsFor("App.Seeding.Appointpk").size();
        ASSERT_TRUE(ui::input::typeText(popup()->inputAccountTF(), c.number));
        // tap returns the view that took the touch. Comparing it with the button shows that
        // nothing covered the button.
        ASSERT_EQ(ui::input::tap(popup()->sendPKBtn()), popup()->sendPKBtn());
        ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Appointpk").size() == asked + 1; }));
        ASSERT_NO_FATAL_FAILURE(c.meanwhile());
        // The change has to be complete before the answer is let go, for example the popup's slide
        // out of view.
        core::RunLoop::main().advance(1);

        gate.open();
        ASSERT_TRUE(waitForEveryReply());
        core::RunLoop::main().drain();
        const bool onAir = c.number == "8801";
        // 7777 isn't on air and gives a tip in the popup, 8801 is and gives the wait pane. When
        // the answer no longer counts, both numbers must give nothing.
        EXPECT_EQ(pk_sheet_test_support::tipIn(popup()), c.answered && !onAir ? "对方不在直播中" : "");
        core::RunLoop::main().advance(1);
        EXPECT_EQ(!popup()->waitView()->isHidden(), c.answered && onAir);
        EXPECT_EQ(popup()->selectView()->isHidden(), c.answered && onAir);
        // After the show has ended the answer returns before it reaches the button, so that case
        // says nothing about it.
        if (live->state() == AnchorTerVC::State::Live) {
            EXPECT_TRUE(popup()->sendPKBtn()->isEnabled()) << "the one request has had its answer";
        }
    }
}

// The reply handler checks the state before it writes to the chat. Here the show ends between the
// request and its reply, which is the case that check exists for.
TEST_F(LatePKServiceReplyTest, ARandomMatchsAnswerAfterTheShowEndedAddsNoChatLine) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    live->selectPK();
    core::RunLoop::main().advance(1);
    ASSERT_EQ(ui::input::tap(live->pkPopupView()->randomPKBtn()), live->pkPopupView()->randomPKBtn());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Randpk").size() == 1; }));
    live->quitCurrentLiveRoomWithDismissVC(false);
    gate.open();
    ASSERT_TRUE(waitForEveryReply());
    core::RunLoop::main().advance(1);
    EXPECT_NE(lastChatLine(), kMatching);
}

// The one test that goes through all the steps in a row: invitation, link, picker, PK, result,
// back to the link and back to idle. Each part marks the sent frames anew, so the comparisons name
// exactly the frames of that part.
TEST_F(ConnectMicRoadsTest, AWholeSessionLinksRunsAPKAndEndsBackOnTheShowsOwnAddress) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    const auto showAddress = live->readyModel()->videoadress;
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(10))));
    ui::input::tap(live->pkInviteView()->receiveBtn());
    // Comparing the whole list also proves that no second frame went out.
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("startlianmai", {{"toroomnumber", kPeerRoom}})});

    markSent();
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_EQ(roomServiceRequests("get_push_url"), 1u);
    EXPECT_NE(live->liveRoom()->currentRTMPURL(), showAddress);
    // While linked, the push runs on the address the room service gave, which the component keeps
    // as pushUrl.
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), live->liveRoom()->pushUrl());
    const auto player = live->liveRoom()->livePlayerDic().at(kPeerPlay);
    EXPECT_TRUE(player->isPlaying());
    ASSERT_EQ(live->videoSessions().size(), 1u);
    const auto holder = live->videoSessions()[0];
    EXPECT_EQ(holder->userID(), 20002u);
    // The player draws into the very view that the layout places, so a correct frame on the holder
    // means a correct place for the picture.
    EXPECT_EQ(player->videoContainer(), holder->videoView());
    const double width = ui::Screen::mainScreen().bounds().width();
    // The other anchor's picture starts at the middle of the screen, where the preview's left half
    // ends.
    EXPECT_EQ(holder->videoView()->frame().origin, (ui::Point{width / 2, live->pkShowView_Y()}));
    EXPECT_EQ(live->liveRoom()->internalType(), LiveRoom::kPKLayout);
    EXPECT_NE(lastMixBody().find("1400000000_20002"), std::string::npos) << "both pictures mixed";
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("okliu")});

    markSent();
    ui::input::tap(live->connectMicActionView()->contentPKBtn());
    core::RunLoop::main().advance(0.6);
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->selectPKTimeView());
    // The handler is called directly with "5", so this test doesn't depend on the picker's rows.
    live->selectPKTimeViewWithSelectPKTimeWithPKObject(*live->selectPKTimeView(), "5", live->contentMicObjectModel());
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("p", {{"toroomnumber", kPeerRoom}, {"time", "5"}})});

    markSent();
    ASSERT_NO_FATAL_FAILURE(startPK("300"));
    EXPECT_FALSE(live->pkScheduleView()->isHidden());
    EXPECT_NE(PopupHelper::sharedInstance()->contentView(), live->selectPKTimeView());
    ASSERT_NO_FATAL_FAILURE(deliver(devserver::RoomFrames::pkPoints(
        {{"mainponit", "70"}, {"fromponit", "30"}, {"mainuserid", kAnchorUserId}})));
    EXPECT_EQ(live->pkScheduleView()->leftPlanLabel()->text(), "70");
    EXPECT_EQ(live->pkScheduleView()->rightPlanLabel()->text(), "30");
    // A PK of "300" is at zero after 300 s, and the report follows one tick later, at 301 s.
    core::RunLoop::main().advance(300);
    EXPECT_TRUE(sentSinceMark().empty()) << "the countdown reports one tick after zero";
    core::RunLoop::main().advance(1);
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("accounts")});

    markSent();
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(6, {{"winner", kAnchorUserId}, {"winnerponit", "70"},
                                                {"failpoint", "30"}, {"punishment", "2"}}))));
    EXPECT_EQ(live->pkScheduleView()->leftPlanLabel()->text(), "70");
    EXPECT_EQ(live->pkScheduleView()->rightPlanLabel()->text(), "30");
    // The punishment of "2" is in minutes: 120 s and one tick more before pkend is sent.
    core::RunLoop::main().advance(121);
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("pkend")});

    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(12))));
    // The end of a PK keeps the link, so the action bar must be back with its own way to
    // disconnect.
    EXPECT_TRUE(live->readyModel()->isContentMic);
    EXPECT_FALSE(live->readyModel()->isPKIng);
    EXPECT_FALSE(live->connectMicActionView()->isHidden());

    markSent();
    ui::input::tap(live->connectMicActionView()->disconnectMicBtn());
    core::RunLoop::main().drain();
    ASSERT_TRUE(shownAlert());
    EXPECT_TRUE(shownAlert()->pressActionWithTitle("确定"));
    // Confirming just asks for the end. The screen stays linked until the "p" 7 below arrives.
    EXPECT_EQ(sentSinceMark(), std::vector<core::Json>{anchorFrame("endlianmai")});

    // Counted before the frame is delivered, so the mix that follows can be told from the earlier
    // ones.
    const auto mixesBefore = roomService->requestsFor("merge_stream").size();
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(7))));
    core::RunLoop::main().advance(0.6);
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), showAddress);
    EXPECT_FALSE(player->isPlaying());
    ASSERT_TRUE(waitFor([&] { return roomService->requestsFor("merge_stream").size() > mixesBefore; }));
    // With the link gone, the last mix no longer names the peer's stream.
    EXPECT_EQ(lastMixBody().find("1400000000_20002"), std::string::npos) << "the own picture only";
    EXPECT_EQ(live->txPusherPerview()->frame(), ui::Screen::mainScreen().bounds());
    const auto& layers = live->superView()->subviews();
    // Has to hold before the first two layers are read by index.
    ASSERT_GE(layers.size(), 2u);
    EXPECT_EQ(layers[0], live->liveCoverImage());
    EXPECT_EQ(layers[1], live->txPusherPerview());
    EXPECT_TRUE(live->videoSessions().empty());
    // holder still keeps the view alive after the list was cleared, so the test can see that it
    // left the room's view.
    EXPECT_EQ(holder->videoView()->superview(), nullptr);
}

// The roads to a failed link differ in where they break: no address, no mix, no picture or no
// login. Each must tell the peer, and just once, even where several parts of the code could notice
// the failure.
TEST_F(ConnectMicRoadsTest, EveryFailedConnectionEndsInExactlyOneEndlianmai) {
    struct Case {
        const char* name;
        std::function<void(RoomServiceServer&)> service;
        bool login;
        core::Json event;
        std::function<void()> after;
    };
    // A mix reply that counts as failed although both of its codes are 0.
    const auto failedMix = [](RoomServiceServer& service) {
        service.setReply("merge_stream", RoomServiceServer::Reply::json(
                                             {{"code", 0}, {"result", {{"code", 0}, {"message", "ok"}}}}));
    };
    const std::vector<Case> cases = {
        {"create-room code 1",
         [](RoomServiceServer& service) {
             service.setReply("get_push_url", RoomServiceServer::Reply::json({{"code", 1}, {"message", "busy"}}));
         },
         true, peer(1), {}},
        {"no pushURL",
         [](RoomServiceServer& service) {
             service.setReply("get_push_url", RoomServiceServer::Reply::json({{"code", 0}, {"message", "OK"}}));
         },
         true, peer(1), {}},
        {"play error -2301", {}, true, peer(1),
         [&] {
             // The play error can be sent only to a player that exists, and it comes into being
             // after the push address has been answered.
             ASSERT_TRUE(waitFor([&] { return live->liveRoom()->livePlayerDic().count(kPeerPlay) == 1; }));
             live->liveRoom()->livePlayerDic().at(kPeerPlay)->simulatePlayEvent(-2301, "disconnected");
         }},
        {"two failed mixes", failedMix, true, peer(1), [&] { runMixRetriesUntilEnded(); }},
        {"mix transport failures",
         [](RoomServiceServer& service) { service.setReply("merge_stream", RoomServiceServer::Reply{500, "down"}); },
         true, peer(1), [&] { runMixRetriesUntilEnded(); }},
        {"no room-service login", {}, false, peer(1), {}},
        {"a p 1 without video", {}, true, peer(1, {{"video", ""}}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leaveShow();
        if (c.login) {
            ASSERT_NO_FATAL_FAILURE(freshRoomService(c.service));
            ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
        } else {
            ASSERT_NO_FATAL_FAILURE(goLiveWithoutLogin());
        }
        ASSERT_NO_FATAL_FAILURE(deliver(pk(c.event)));
        // The cases that fail by themselves have no extra step, and calling an empty function
        // would throw.
        if (c.after) c.after();
        ASSERT_TRUE(waitFor([&] { return count("endlianmai") > 0; }));
        // Having waited for the first endlianmai, the test runs 10 s more, time for several
        // retries of 2 s, so that a second one would show up in the count.
        core::RunLoop::main().advance(10);
        EXPECT_EQ(count("endlianmai"), 1u);
    }
}

// The cases overlap on purpose: where two obstacles hold at once, the tip tells which check came
// first.
TEST_F(ConnectMicRoadsTest, TheMenuEntryChecksTheSwitchTheLoginAndARunningLinkInThisOrder) {
    struct Case {
        const char* name;
        bool login;
        std::string isopenpk;
        bool contentMic, pkIng;
        std::string tip;
        bool popup;
    };
    const std::vector<Case> cases = {
        {"not open even without login", false, "0", false, false, "暂未开通!", false},
        {"no login even while connected", false, "1", true, false, "发生了未知错误,目前不能连麦PK!", false},
        {"connected", true, "1", true, false, "正在连麦/PK", false},
        {"in a PK", true, "1", true, true, "正在连麦/PK", false},
        {"idle", true, "1", false, false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        leaveShow();
        if (c.login) {
            ASSERT_NO_FATAL_FAILURE(freshRoomService());
            ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
        } else {
            ASSERT_NO_FATAL_FAILURE(goLiveWithoutLogin());
        }
        // The flags are written directly, which tests the order of the checks without setting up a
        // real link or PK.
        live->readyModel()->isopenpk = c.isopenpk;
        live->readyModel()->isContentMic = c.contentMic;
        live->readyModel()->isPKIng = c.pkIng;
        // The menu is opened first, so that its going can be checked for refusals as well as for
        // the way through.
        live->showMenuView();
        core::RunLoop::main().advance(1);
        live->selectPK();
        core::RunLoop::main().advance(1);
        EXPECT_NE(PopupHelper::sharedInstance()->contentView(), live->menuView());
        EXPECT_EQ(shownTip(), c.tip);
        // The popup is on show when its top is at 0; otherwise it is parked elsewhere.
        EXPECT_EQ(live->pkPopupView()->frame().minY() == 0, c.popup);
    }
}

TEST_F(ConnectMicRoadsTest, AJoinMovesThePushHomeOnlyWhileNoLinkHoldsIt) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    const auto showAddress = live->readyModel()->videoadress;
    const auto viewer = devserver::RoomFrames::join({{"userid", "30001"}, {"nickname", "新来的"}});
    // The push is sent elsewhere on purpose. Were it already at home, the join would have nothing
    // to do and the check below would pass without it.
    live->liveRoom()->startPushVideo(std::string("rtmp://127.0.0.1/live/elsewhere"));
    ASSERT_NO_FATAL_FAILURE(deliver(viewer));
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), showAddress);

    ASSERT_NO_FATAL_FAILURE(connect());
    const auto linkAddress = live->liveRoom()->currentRTMPURL();
    // If both addresses were the same, the last check couldn't tell a kept link from a push moved
    // home.
    ASSERT_NE(linkAddress, showAddress);
    ASSERT_NO_FATAL_FAILURE(deliver(viewer));
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), linkAddress);
}

TEST_F(ConnectMicRoadsTest, TeardownAndRepeatEdges) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    // The end of a PK arrives with no link up. It must not bring the action bar or set a flag, as
    // either would block the menu entry.
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(12))));
    EXPECT_FALSE(live->readyModel()->isContentMic) << "nothing is connected";
    EXPECT_TRUE(live->connectMicActionView()->isHidden());
    live->selectPK();
    core::RunLoop::main().advance(1);
    EXPECT_EQ(live->pkPopupView()->frame().minY(), 0) << "the menu entry stays open";

    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(10))));
    // Type 2 isn't a withdrawal for this screen: the invitation stays and the text doesn't reach
    // the chat.
    ASSERT_NO_FATAL_FAILURE(deliver(devserver::RoomFrames::connectMicWithdrawn(2, "别的")));
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->pkInviteView());
    EXPECT_NE(lastChatLine(), "别的");

    ASSERT_NO_FATAL_FAILURE(connect());
    const auto holder = live->videoSessions().at(0);
    markSent();
    // A second "p" 1 from the same anchor asks for a new push address, but the picture keeps its
    // holder and isn't added twice.
    ASSERT_NO_FATAL_FAILURE(connect());
    EXPECT_EQ(roomServiceRequests("get_push_url"), 2u);
    ASSERT_EQ(live->videoSessions().size(), 1u);
    EXPECT_EQ(live->videoSessions()[0], holder);
}

TEST_F(LateCreateRoomTest, TheMenuEntryWhileALinkIsBeingSetUpSaysItIsBusy) {
    ASSERT_NO_FATAL_FAILURE(goLiveWithHeldPushAddress());
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(1))));
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("get_push_url") == 1; }));
    // At this point neither isContentMic nor isPKIng is true, so connecting_ alone has to produce
    // the busy tip.
    ASSERT_TRUE(live->isConnecting());
    live->showMenuView();
    core::RunLoop::main().advance(1);
    live->selectPK();
    core::RunLoop::main().advance(1);
    EXPECT_NE(PopupHelper::sharedInstance()->contentView(), live->menuView());
    EXPECT_EQ(shownTip(), "正在连麦/PK");
    EXPECT_NE(live->pkPopupView()->frame().minY(), 0);
}

// The link is ended before its address comes. The late answer still reaches the component, and the
// screen must bring the push home without showing, mixing or sending anything.
TEST_F(LateCreateRoomTest, APushAddressAfterThePeerEndedTheLinkChangesAndSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(goLiveWithHeldPushAddress());
    const auto showAddress = live->readyModel()->videoadress;
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(1))));
    ASSERT_TRUE(waitFor([&] { return roomServiceRequests("get_push_url") == 1; }));
    ASSERT_TRUE(live->isConnecting());
    // This clears connecting_, which is how the answer that follows is known to be late.
    ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(7))));
    core::RunLoop::main().advance(0.6);
    markSent();
    // A mix for the returned push may already have been sent, so the test compares counts instead
    // of expecting none.
    const auto mixesBefore = roomService->requestsFor("merge_stream").size();

    gate.open();
    ASSERT_TRUE(waitFor([&] { return live->liveRoom()->pushUrl() == kLinkPush; }));
    // The component has the address, but the screen's own answer is still a step on the main queue
    // until this runs it.
    core::RunLoop::main().drain();
    core::RunLoop::main().advance(10);  // any mix retries
    EXPECT_EQ(live->liveRoom()->currentRTMPURL(), showAddress);
    EXPECT_TRUE(live->liveRoom()->livePlayerDic().empty());
    EXPECT_EQ(roomService->requestsFor("merge_stream").size(), mixesBefore);
    EXPECT_TRUE(sentSinceMark().empty());
    EXPECT_FALSE(live->isConnecting());
    EXPECT_FALSE(live->readyModel()->isContentMic);
    EXPECT_TRUE(live->connectMicActionView()->isHidden());
    EXPECT_TRUE(live->videoSessions().empty());
    EXPECT_EQ(live->txPusherPerview()->frame(), ui::Screen::mainScreen().bounds());
}

TEST_F(OverlappingLinksTest, OnlyTheNewestOfTwoLinksPushAddressesCountsWhicheverComesFirst) {
    struct Case {
        const char* name;
        // The order in which the two answers are let go, by request number.
        std::array<int, 2> released;
    };
    for (const auto& c : {Case{"in order", {0, 1}}, Case{"reversed", {1, 0}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(goLiveWithHeldPushAddresses());
        const auto showAddress = live->readyModel()->videoadress;
        ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(1))));
        // The first request must have reached the server before the second frame goes in, or the
        // numbers 0 and 1 might not match the order of the links.
        ASSERT_TRUE(waitFor([&] { return roomServiceRequests("get_push_url") == 1; }));
        ASSERT_NO_FATAL_FAILURE(deliver(pk(peer(1))));
        ASSERT_TRUE(waitFor([&] { return roomServiceRequests("get_push_url") == 2; }));
        for (const int request : c.released) {
            // Read before the gate opens, so the wait below can't miss an answer that is handled
            // at once.
            const int handled = live->liveRoom()->finishedPushAddressRequests();
            gates[request].open();
            ASSERT_TRUE(waitFor([&] { return live->liveRoom()->finishedPushAddressRequests() == handled + 1; }));
            core::RunLoop::main().advance(0.6);
            const bool linkShown = live->readyModel()->isContentMic;
            // Holds after each answer, in both orders: the push is away from home exactly when the
            // screen shows a link, and so is the action bar.
            EXPECT_EQ(live->liveRoom()->currentRTMPURL() != showAddress, linkShown) << "after request " << request;
            EXPECT_EQ(!live->connectMicActionView()->isHidden(), linkShown);
        }
        EXPECT_TRUE(live->readyModel()->isContentMic);
        EXPECT_EQ(live->liveRoom()->currentRTMPURL(), linkPush(1)) << "the newest request's address";
        ASSERT_TRUE(waitFor([&] { return contains(sentSinceMark(), "okliu"); }));
        // The mix must be written to the stream that is being pushed now. A mix for the older
        // address would name another stream id.
        const auto published = LiveRoom::getStreamIDByStreamUrl(live->liveRoom()->currentRTMPURL());
        ASSERT_TRUE(published);
        const auto mix = core::json::parse(lastMixBody());
        EXPECT_EQ(mix["mergeParams"]["interface"]["para"]["output_stream_id"], *published);
    }
}

TEST_F(ConnectMicRoadsTest, AnInvitationRefusedOfflineLeavesTheSendButtonOnForTheNextTry) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    live->selectPK();
    core::RunLoop::main().advance(1);
    const auto& popup = live->pkPopupView();
    ASSERT_TRUE(ui::input::typeText(popup->inputAccountTF(), "8801"));
    // Offline the request doesn't leave the device, yet its failure still has to come back to the
    // popup, since that is what turns the button on again.
    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable);
    ASSERT_EQ(ui::input::tap(popup->sendPKBtn()), popup->sendPKBtn());
    core::RunLoop::main().drain();
    EXPECT_TRUE(popup->sendPKBtn()->isEnabled());
    // Shows that the button came back through the local failure and not through a server's reply.
    EXPECT_TRUE(requestsFor("App.Seeding.Appointpk").empty());

    net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::ViaWiFi);
    ASSERT_EQ(ui::input::tap(popup->sendPKBtn()), popup->sendPKBtn());
    ASSERT_TRUE(waitFor([&] { return requestsFor("App.Seeding.Appointpk").size() == 1; }));
    // The number typed before the failure is still in the field and goes out with the second try.
    EXPECT_EQ(requestsFor("App.Seeding.Appointpk")[0].parameter("tousernumber"), "8801");
}

TEST_F(ConnectMicRoadsTest, TheKeyboardRaisesTheInvitationSheetOnlyForItsNumberField) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    live->selectPK();
    core::RunLoop::main().advance(1);
    const auto& popup = live->pkPopupView();
    ASSERT_EQ(popup->buttomMargin()->constant(), 0);

    live->inputView()->becomeEditMessage();
    // The keyboard has to be up before the margin is looked at, otherwise an unmoved sheet would
    // prove nothing.
    core::RunLoop::main().advance(1);
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    EXPECT_EQ(popup->buttomMargin()->constant(), 0) << "the chat input's keyboard leaves the sheet";
    // The chat's keyboard is put away first, so the next rise belongs to the number field.
    live->inputView()->endEditing(true);
    core::RunLoop::main().advance(1);

    ASSERT_EQ(ui::input::tap(popup->inputAccountTF()), popup->inputAccountTF());
    core::RunLoop::main().advance(1);
    // Raising the sheet makes the margin negative: a keyboard 300 high gives a constant of -300.
    EXPECT_EQ(-popup->buttomMargin()->constant(), ui::Keyboard::shared().height()) << "the sheet rides on the keyboard";
}

TEST_F(ConnectMicRoadsTest, ASecondRemotePictureBringsTheGiftViewsInFrontOfThePictures) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    ASSERT_NO_FATAL_FAILURE(connect());
    const auto& room = live->superView();
    const auto place = [&](const ui::ViewPtr& view) {
        const auto& views = room->subviews();
        // A view's place in the list is its depth: a higher number is nearer to the front.
        return std::find(views.begin(), views.end(), view) - views.begin();
    };
    // The starting order has to be the opposite of the expected one, or the last check would hold
    // without the second picture.
    ASSERT_LT(place(live->giftShowView()), place(live->txPusherPerview())) << "one picture: the preview is in front";

    // The holder is asked for directly, as a link brings just one other anchor and the change
    // needs two.
    live->remoteVideoHolderForUserId(20003);
    core::RunLoop::main().advance(1);
    ASSERT_EQ(live->videoSessions().size(), 2u);
    std::vector<ui::ViewPtr> pictures = {live->txPusherPerview()};
    for (const auto& holder : live->videoSessions()) pictures.push_back(holder->videoView());
    for (const ui::ViewPtr& gifts : {ui::ViewPtr(live->giftShowView()), ui::ViewPtr(live->giftNTSView())}) {
        for (const auto& picture : pictures) EXPECT_GT(place(gifts), place(picture));
    }
}

TEST_F(ConnectMicRoadsTest, OnlyTheRoomsOwnerEndsAPKOrALink) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    ASSERT_NO_FATAL_FAILURE(connect());
    ASSERT_NO_FATAL_FAILURE(startPK());
    // Another user is logged in while the show goes on, so the user id no longer matches the
    // anchor's and ownsRoom answers false.
    UserInfo::insertLoginInfo({{"userid", "20077"}, {"nickname", "场控"}, {"usernumber", "900277"}}, 1);
    markSent();
    const auto& bar = live->pkScheduleView();
    // The handlers are called as the PK bar would call them, which leaves the owner check as the
    // thing that stops the frames.
    live->pkDownTimeEndWithScheduleView(*bar);
    live->pkEndWithScheduleView(*bar);
    live->disconnectPKWithScheduleView(*bar);
    core::RunLoop::main().drain();
    EXPECT_FALSE(shownAlert()) << "no prompt for a user who may not close the PK";
    live->connectMicActionViewWithDisconnectMicActBtn(*live->connectMicActionView(),
                                                      *live->connectMicActionView()->disconnectMicBtn());
    core::RunLoop::main().drain();
    ASSERT_TRUE(shownAlert());
    // Here the prompt does appear, so the test goes on to confirm it: the frame must be stopped
    // after the answer.
    shownAlert()->pressActionWithTitle("确定");
    live->internalSendRequestFail();
    // The mix failure reaches the screen through the main queue, so an empty list means something
    // only after that step has run.
    core::RunLoop::main().drain();
    EXPECT_TRUE(sentSinceMark().empty());
}

TEST_F(ConnectMicRoadsTest, AnIMGroupMessageIsHandledAsARoomFrame) {
    ASSERT_NO_FATAL_FAILURE(goLiveLoggedIn());
    live->onTencentCloudIMNewMessag(pk(peer(10)));
    // The anchor's own pass is queued behind the room's, so the invitation isn't up until the
    // queue has run.
    core::RunLoop::main().drain();
    EXPECT_EQ(PopupHelper::sharedInstance()->contentView(), live->pkInviteView());
    EXPECT_EQ(live->pkInviteView()->pkModel()->tousernickname, kPeerNickname);
}

}  // namespace vyx::anchor_ter_vc_connect_mic_roads_test_cpp
