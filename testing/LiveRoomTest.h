#pragma once
// A fixture for the room screens: the app server stand-in (AppServerTest) with its room
// fixtures, and the live-room websocket stand-in on loopback as the configured `chat_add`,
// where the viewer (token kViewerToken, user kViewerUserId) is known. The main window shows
// a navigation stack with a plain root screen, onto which a test pushes a room screen.
//
//   class RoomTest : public vyx::testing::LiveRoomTest {};
//   TEST_F(RoomTest, ...) { push(room); ASSERT_TRUE(waitFor([&] { return sentTypes().size() == 1; })); }
//
// Threading: main thread only; the stand-ins answer on their own threads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/LiveRoomHost.h"
#include "foundation/config/APPConfig.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "testing/AppServerTest.h"

namespace vyx::testing {

class LiveRoomTest : public AppServerTest {
protected:
    static constexpr const char* kViewerToken = "tk-viewer";
    static constexpr const char* kViewerUserId = "20009";
    static constexpr double kTimeout = 10.0;

    void SetUp() override {
        AppServerTest::SetUp();
        VyxHttpClient::saveUserLoginToken(kViewerToken);
        host.addUser(kViewerToken, {{"userid", kViewerUserId}, {"nickname", "观众"}});
        ASSERT_TRUE(host.start());
        auto config = APPConfig::create();
        config->chat_add = host.url();
        ASSERT_TRUE(config->saveAPPConfig());
        navigation = ui::NavigationController::create(ui::ViewController::create());
        mainWindow()->setRootViewController(navigation);
    }

    void TearDown() override {
        navigation.reset();
        mainWindow()->setRootViewController(ui::ViewController::create());
        core::RunLoop::main().drain();
        host.stop();
        AppServerTest::TearDown();
    }

    static bool waitFor(const std::function<bool()>& condition) {
        return core::RunLoop::main().runUntil(condition, kTimeout);
    }

    void push(const ui::ViewControllerPtr& screen) {
        navigation->pushViewController(screen, false);
        core::RunLoop::main().drain();
    }

    // The text frames the room server received from the app, parsed, in order.
    std::vector<core::Json> sentFrames() const {
        std::vector<core::Json> frames;
        for (const auto& frame : host.socket().frames()) {
            if (frame.kind == devserver::RoomSocketServer::ReceivedFrame::Kind::Text) {
                frames.push_back(core::json::parse(frame.data));
            }
        }
        return frames;
    }

    std::vector<std::string> sentTypes() const {
        std::vector<std::string> types;
        for (const auto& frame : sentFrames()) types.push_back(core::json::textOrEmpty(frame, "type"));
        return types;
    }

    // Every frame the server was sent, text or control, as "type" or "close".
    std::vector<std::string> sentFrameKinds() const {
        std::vector<std::string> kinds;
        for (const auto& frame : host.socket().frames()) {
            if (frame.kind == devserver::RoomSocketServer::ReceivedFrame::Kind::Text) {
                kinds.push_back(core::json::textOrEmpty(core::json::parse(frame.data), "type"));
            } else if (frame.kind == devserver::RoomSocketServer::ReceivedFrame::Kind::Close) {
                kinds.push_back("close");
            }
        }
        return kinds;
    }

    mutable devserver::LiveRoomHost host;
    std::shared_ptr<ui::NavigationController> navigation;
};

}  // namespace vyx::testing
