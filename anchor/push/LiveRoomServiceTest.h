#pragma once
// A push component against the room-service stand-in on loopback, with answers collected
// from the component's queues for the test's main thread.
//
// Threading: main thread; completions and delegate calls land from the serial queue.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "anchor/push/LiveRoom.h"
#include "devserver/RoomServiceServer.h"
#include "platform/core/RunLoop.h"
#include "platform/store/Settings.h"
#include "testing/TestEnvironment.h"

namespace vyx::testing {

struct LoginAnswer {
    int code = 0;
    std::string message, userID, token;
};

// One answer handed over from the component's queues; nothing when none came in time.
template <class Answer>
class Mailbox {
public:
    void put(Answer answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::optional<Answer> waitForAnswer() {
        core::RunLoop::main().runUntil([this] {
            std::lock_guard lock(mutex_);
            return answer_.has_value();
        }, 20);
        std::lock_guard lock(mutex_);
        return answer_;
    }

private:
    std::mutex mutex_;
    std::optional<Answer> answer_;
};

// Counts the mix outcomes the component tells.
class RecordingLiveRoomDelegate : public LiveRoomDelegate {
public:
    RecordingLiveRoomDelegate() {
        internalSendRequestSuccess = [this] { ++successes; };
        internalSendRequestFail = [this] { ++failures; };
    }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

class LiveRoomServiceTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        devserver::RoomServiceServer::Options options;
        options.tokenPrefix = "t#";
        server_ = std::make_unique<devserver::RoomServiceServer>(options);
        ASSERT_TRUE(server_->start());
        pointAt(server_->baseURL());
        liveRoom_ = LiveRoom::create();
        liveRoom_->setDelegate(delegate_);
    }

    void TearDown() override {
        liveRoom_.reset();
        server_.reset();
        AppTest::TearDown();
    }

    static void pointAt(const std::string& base) {
        auto settings = store::Settings::current();
        settings.roomServiceBaseURL = base;
        store::Settings::setCurrent(settings);
    }

    // The reply padded to a megabyte, far past any the service sends.
    static core::Json padded(core::Json reply) {
        reply["padding"] = std::string(1 << 20, 'x');
        return reply;
    }

    std::shared_ptr<AnchorSignModel> fixtureSign() const {
        return AnchorSignModel::modelWithDictionary(server_->signRecord());
    }

    std::optional<LoginAnswer> login(const std::shared_ptr<AnchorSignModel>& sign) {
        auto mailbox = std::make_shared<Mailbox<LoginAnswer>>();
        liveRoom_->login(sign, [mailbox](int code, const std::string& message, const std::string& userID,
                                         const std::string& token) {
            mailbox->put({code, message, userID, token});
        });
        return mailbox->waitForAnswer();
    }

    // The answer of createRoom and whether it came on the main thread; nothing when none came.
    struct RoomAnswer {
        bool success = false;
        bool onMainThread = false;
        std::string publishingWhenAnswered;
    };
    std::optional<RoomAnswer> createRoom(const std::string& roomID) {
        auto mailbox = std::make_shared<Mailbox<RoomAnswer>>();
        const auto mainThread = std::this_thread::get_id();
        std::weak_ptr<LiveRoom> weak = liveRoom_;
        liveRoom_->createRoom(roomID, [mailbox, mainThread, weak](bool success) {
            const bool onMain = std::this_thread::get_id() == mainThread;
            auto room = onMain ? weak.lock() : nullptr;
            mailbox->put({success, onMain, room ? room->currentRTMPURL() : std::string()});
        });
        return mailbox->waitForAnswer();
    }

    // Waits until everything queued on the component's serial queue so far has run.
    void settleQueue() {
        std::atomic<bool> reached{false};
        liveRoom_->asyncRun([&] { reached = true; });
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return reached.load(); }, 20));
    }

    size_t requestCount(const std::string& command) const { return server_->requestsFor(command).size(); }

    std::unique_ptr<devserver::RoomServiceServer> server_;
    std::shared_ptr<RecordingLiveRoomDelegate> delegate_ = std::make_shared<RecordingLiveRoomDelegate>();
    std::shared_ptr<LiveRoom> liveRoom_;
};

}  // namespace vyx::testing
