#pragma once
// A main-window fixture whose server client talks to a devserver app server on loopback,
// started fresh for each test, with the network monitors reporting the network as usable.
//
//   class ConfigTest : public vyx::testing::AppServerTest {};
//   TEST_F(ConfigTest, ...) { answerWith("App.Resources.Config", AppServerReply::envelope(700, "忙")); ... }
//
// Threading: main thread only; the server answers on its own threads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devserver/AppServer.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/store/Settings.h"
#include "testing/MainWindowTest.h"

namespace vyx::testing {

class AppServerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        devserver::AppServer::Options options;
        options.files = filesFolder();
        server_ = std::make_unique<devserver::AppServer>(options);
        ASSERT_TRUE(server_->start());
        auto settings = store::Settings::current();
        settings.appServerBaseURL = server_->baseURL();
        store::Settings::setCurrent(settings);
        core::NotificationCenter::defaultCenter().addObserver(
            replyCounter_, kVyxHttpClientDidHandleReplyNotification, [this](const core::Notification&) { ++handledReplies; });
    }

    void TearDown() override {
        core::NotificationCenter::defaultCenter().removeObserver(replyCounter_.get());
        server_.reset();
        MainWindowTest::TearDown();
    }

    // The folder the server serves under /files/ (inside the test's home, made on demand).
    std::filesystem::path filesFolder() const { return home() / "served"; }
    std::string fileURL(const std::string& name) const { return server_->baseURL() + "files/" + name; }

    void answerWith(const std::string& service, devserver::AppServerReply reply) {
        server_->setHandler(service, [reply](const devserver::RecordedRequest&) { return reply; });
    }

    std::vector<devserver::RecordedRequest> requestsFor(const std::string& service) const {
        std::vector<devserver::RecordedRequest> found;
        for (auto& request : server_->requests()) {
            if (request.service == service) found.push_back(request);
        }
        return found;
    }
    // The named parameter of each request of the service, in order ("-" when absent).
    std::vector<std::string> sent(const std::string& service, const char* parameter) const {
        std::vector<std::string> values;
        for (const auto& request : requestsFor(service)) values.push_back(request.parameter(parameter).value_or("-"));
        return values;
    }

    // The progress HUDs (text tips, picture tips, loading indicators) in the main window,
    // oldest first.
    std::vector<std::shared_ptr<kits::ProgressHUD>> huds() const {
        std::vector<std::shared_ptr<kits::ProgressHUD>> found;
        for (const auto& view : mainWindow()->subviews()) {
            if (auto hud = std::dynamic_pointer_cast<kits::ProgressHUD>(view)) found.push_back(std::move(hud));
        }
        return found;
    }

    // The text of the newest tip in the main window, "" when none shows.
    std::string tipText() const {
        const auto shown = huds();
        return shown.empty() ? std::string() : shown.back()->detailsLabel()->text();
    }

    int shownHUDs() const { return static_cast<int>(huds().size()); }

    static bool waitFor(const std::function<bool()>& condition) { return core::RunLoop::main().runUntil(condition, 20); }

    // Lets the replies already on their way arrive: the main loop runs until a probe request
    // sent now through the app's client is answered.
    void settle() {
        bool done = false;
        answerWith("App.Probe", devserver::AppServerReply::envelope(200, ""));
        VyxHttpClient::sharedHttpClient().requestWithMethod(VyxHttpClient::kFormPost, {{"service", "App.Probe"}}, false,
                                                            [&](const HttpResponse&) { done = true; });
        EXPECT_TRUE(waitFor([&] { return done; }));
    }

    // Until every request the server has seen so far has had its reply handed to its
    // caller: a reply held back (ReplyGate) has arrived once this returns true.
    bool waitForEveryReply() {
        return waitFor([&] { return handledReplies >= static_cast<int>(server_->requests().size()); });
    }

    std::unique_ptr<devserver::AppServer> server_;
    // Replies the app's client has handed to their callers since the test began.
    int handledReplies = 0;

private:
    core::ObjectPtr replyCounter_ = std::make_shared<core::Object>();
};

}  // namespace vyx::testing
