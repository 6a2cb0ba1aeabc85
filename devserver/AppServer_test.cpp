/*
 * Sends real HTTP requests through an HttpSession to an AppServer started on this machine, then
 * compares both the reply and the request the server recorded. The fixture writes its own fixture
 * folder and signing settings before a server is made, because the server copies the current
 * settings when its options are built. The free functions build a request's signature and
 * Authorization header independently of the server's checking code, so an error shared by signer
 * and checker would still show. Tests about signing start the server with checks on; those about
 * names, ranges and handlers turn them off and send bare requests. The last test starts no server
 * and validates the default fixture files themselves.
 */
#include "devserver/AppServer.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpSession.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::app_server_test_cpp {

// SetUp puts this and kHeaderConstant into the current settings, so the server checks against the
// same values the helpers below hash with.
constexpr const char* kSuffix = "SuffixOf28LettersAndDigits00";
constexpr const char* kHeaderConstant = "header-constant-of-the-test";
// Replies are compared with this byte for byte. The spaces after the colons matter: they show that
// the fixture's text was sent as stored and not parsed and written again.
constexpr const char* kFixtureBody = R"({"code": 200, "msg": "", "data": {"config": {"chat_add": "ws://x/"}}})";

// The app's parameters for App.Test, signed by hand: the values in key order (device,
// request_number, service, timestamp, version, x), then the suffix, MD5 twice.
net::HttpFields signedParameters() {
    // Neither names nor separators go in, so the text begins "iOS_iPhone
    // 6sAb3dEf7hJk9mNp2qApp.Test1800000000".
    std::string signedText = std::string("iOS_iPhone 6s") + "Ab3dEf7hJk9mNp2q" + "App.Test" + "1800000000" + "1.1" +
                             "tamzio" + kSuffix;
    // The fields are deliberately out of key order, so the server has to sort them to reach the
    // same signature. The recorded parameters are compared in this order, and the tampering test
    // relies on device being at index 2.
    return {{"service", "App.Test"}, {"request_number", "Ab3dEf7hJk9mNp2q"},
            {"device", "iOS_iPhone 6s"}, {"version", "1.1"},
            {"x", "tamzio"},          {"timestamp", "1800000000"},
            {"signature", crypto::md5Hex(crypto::md5Hex(signedText))}};
}

// The number before the first slash must be the one inside the hash: the server can recompute the
// hash only from what the header itself carries.
std::string authorization() {
    return std::string("1799992800000/") + crypto::md5Hex(std::string("1799992800000+") + kHeaderConstant) +
           "/iOS/1.0.0/";
}

// Escapes spaces and nothing else, so "iOS_iPhone 6s" becomes "iOS_iPhone%206s". That is enough
// for the values of signedParameters(); a value holding & or % would need more.
std::string query(const net::HttpFields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        text += (text.empty() ? "" : "&") + name + "=";
        for (char c : value) text += (c == ' ') ? std::string("%20") : std::string(1, c);
    }
    return text;
}

class AppServerTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto settings = store::Settings::current();
        settings.signingSuffix = kSuffix;
        settings.headerConstant = kHeaderConstant;
        // Has to come before startServer(), whose Options take a copy of the current settings when
        // constructed.
        store::Settings::setCurrent(settings);
        writeFile(home() / "fixtures" / "App.Test.json", kFixtureBody);
        // Lies one level above both the fixtures and the served folder, so "../secret" would reach
        // it from either. Its message is the marker the folder test searches replies for.
        writeFile(home() / "secret.json", R"({"code": 200, "msg": "outside the fixtures"})");
    }

    // The client goes before the server it talks to, and both go before the base class takes down
    // its own part.
    void TearDown() override {
        session_.reset();
        server_.reset();
        AppTest::TearDown();
    }

    void startServer(bool checkRequests) {
        AppServer::Options options;  // takes the settings made current in SetUp
        options.fixtures = home() / "fixtures";
        options.files = home() / "served";
        options.checkRequests = checkRequests;
        server_ = std::make_unique<AppServer>(options);
        ASSERT_TRUE(server_->start());
    }

    // Makes the asynchronous send synchronous by running the main loop until the callback has
    // filled `result`. If the wait runs out, the expectation fails and an empty result is
    // returned, so the caller's own checks still run.
    net::HttpResult sendAndWait(net::HttpRequest request) {
        std::optional<net::HttpResult> result;
        session_->send(std::move(request), [&](net::HttpResult reply) { result = std::move(reply); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result.value_or(net::HttpResult{});
    }

    // Reads the address from the running server, so it is usable only after server_ has been
    // created and started.
    std::string serviceURL() const { return server_->baseURL() + "?service=App.Test"; }

    std::unique_ptr<AppServer> server_;
    std::unique_ptr<net::HttpSession> session_ = std::make_unique<net::HttpSession>();
};

TEST_F(AppServerTest, RequestsSignedByTheRulesAreAnsweredFromTheFixture) {
    startServer(true);
    struct Case {
        const char* name;
        net::HttpRequest request;
    };
    auto form = net::HttpRequest::formPost(serviceURL(), signedParameters());
    form.headers.emplace_back("Authorization", authorization());
    // The service name is already the first of the signed fields, so the query is added to the
    // bare base URL; serviceURL() would name the service twice.
    auto get = net::HttpRequest::get(server_->baseURL() + "?" + query(signedParameters()));
    get.headers.emplace_back("Authorization", authorization());
    // An upload carries the header of the last form request, or none before the first.
    auto uploadWithout = net::HttpRequest::multipartPost(serviceURL(), signedParameters(),
                                                         {{"avatar", "avatar.png", "image/png", "\xFF\xD8"}});
    // Copied before the header is added, so the two uploads differ in nothing but Authorization.
    auto uploadWith = uploadWithout;
    uploadWith.headers.emplace_back("Authorization", authorization());
    const std::vector<Case> cases = {
        {"form POST", form},
        {"GET", get},
        {"upload without Authorization", uploadWithout},
        {"upload with Authorization", uploadWith},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);

        net::HttpResult result = sendAndWait(c.request);

        EXPECT_EQ(result.status, 200) << result.errorMessage;
        EXPECT_EQ(result.body, kFixtureBody);
        // Requests go out one at a time, so the last one recorded is the one just answered.
        auto recorded = server_->requests().back();
        EXPECT_TRUE(recorded.accepted()) << recorded.rejection;
        EXPECT_EQ(recorded.service, "App.Test");
        // Holds for the uploads too: the file part is recorded under `files` and adds nothing
        // here.
        EXPECT_EQ(recorded.parameters, signedParameters());
    }
}

TEST_F(AppServerTest, RequestsFailingTheCheckGetBadSignatureAndReachNoHandler) {
    startServer(true);
    bool handled = false;
    // Installed for a service that would otherwise be answered, so `handled` staying false shows
    // that the check comes before the handler.
    server_->setHandler("App.Test", [&handled](const RecordedRequest&) {
        handled = true;
        return AppServerReply::envelope(200, "handled");
    });
    auto tampered = signedParameters();
    // The signature field keeps the value computed for "iOS_iPhone 6s", so it no longer fits the
    // parameters.
    tampered[2].second = "iOS_iPhone 7";  // device changed after signing
    struct Case {
        const char* name;
        net::HttpFields parameters;
        std::optional<std::string> authorization;
        std::string rejection;
    };
    // Each case spoils one thing and leaves the rest valid, so the recorded rejection can be tied
    // to that one rule.
    const std::vector<Case> cases = {
        {"value changed after signing", tampered, authorization(), "signature does not match"},
        {"form request without Authorization", signedParameters(), std::nullopt, "missing Authorization"},
        {"Authorization of another header constant",
         signedParameters(),
         "1799992800000/" + crypto::md5Hex("1799992800000+other") + "/iOS/1.0.0/",
         "Authorization hash does not match"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = net::HttpRequest::formPost(serviceURL(), c.parameters);
        if (c.authorization) request.headers.emplace_back("Authorization", *c.authorization);

        net::HttpResult result = sendAndWait(request);

        // The refusal is in the body's code 400; the HTTP status stays 200.
        EXPECT_EQ(result.status, 200);
        auto reply = core::json::parse(result.body);
        EXPECT_EQ(reply, (core::Json{{"code", 400}, {"msg", "bad signature"}, {"data", nullptr}}));
        EXPECT_EQ(server_->requests().back().rejection, c.rejection);
    }
    EXPECT_FALSE(handled);
}

TEST_F(AppServerTest, NamesFromTheAddressNeverLeaveTheirFolder) {
    // With checks off, these unsigned GETs get as far as the name lookup that is under test.
    startServer(false);
    writeFile(home() / "served" / "badge.zip", "zip bytes");
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // The escaped forms decode to the same climb: %2E is a dot and %2F a slash, so "..%2Fsecret"
    // means "../secret". The first case and badge.zip show that plain names still work.
    const std::vector<Case> cases = {
        {"?service=App.Test", 200, kFixtureBody},
        {"?service=App.Missing", 404, ""},
        {"?service=../secret", 404, ""},
        {"?service=..%2Fsecret", 404, ""},
        {"?service=%2E%2E/secret", 404, ""},
        {"files/badge.zip", 200, "zip bytes"},
        {"files/..%2Fsecret.json", 404, ""},
        {"files/missing.zip", 404, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);

        net::HttpResult result = sendAndWait(net::HttpRequest::get(server_->baseURL() + c.path));

        EXPECT_EQ(result.status, c.status) << result.errorMessage;
        // An empty expected body means "not compared", since a 404 may carry a text of its own.
        if (!c.body.empty()) {
            EXPECT_EQ(result.body, c.body);
        }
        EXPECT_EQ(result.body.find("outside the fixtures"), std::string::npos);
    }
}

TEST_F(AppServerTest, AFileAskedForInPartComesAsPartialContent) {
    startServer(false);
    writeFile(home() / "served" / "cover.jpg", "0123456789");
    struct Case {
        std::string range;  // empty: the whole file
        int status;
        std::string body;
    };
    // Both ends of a range count: 0-3 is four bytes, and 4- runs from the fifth byte to the end,
    // six of the ten.
    const std::vector<Case> cases = {
        {"", 200, "0123456789"},
        {"bytes=0-3", 206, "0123"},
        {"bytes=4-", 206, "456789"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        auto request = net::HttpRequest::get(server_->baseURL() + "files/cover.jpg");
        if (!c.range.empty()) request.headers.emplace_back("Range", c.range);

        net::HttpResult result = sendAndWait(std::move(request));

        EXPECT_EQ(result.status, c.status) << result.errorMessage;
        EXPECT_EQ(result.body, c.body);
    }
}

TEST_F(AppServerTest, InstalledHandlerAnswersInsteadOfTheFixture) {
    startServer(false);
    server_->setHandler("App.Test", [](const RecordedRequest& request) {
        return AppServerReply::envelope(200, "from the handler", request.parameter("n").value_or(""));
    });

    net::HttpResult result = sendAndWait(net::HttpRequest::formPost(serviceURL(), {{"n", "7"}}));

    // A handler's envelope is written without spaces and with its keys in alphabetical order,
    // unlike the fixture's text.
    EXPECT_EQ(result.body, R"({"code":200,"data":"7","msg":"from the handler"})");
}

TEST_F(AppServerTest, RoomServicesAnswerByAnchorUntilATestInstallsItsOwn) {
    AppServer::Options options;
    options.checkRequests = false;
    // startServer() is not used here because it would replace the default fixtures with the test's
    // own folder.
    server_ = std::make_unique<AppServer>(options);  // the default fixtures
    ASSERT_TRUE(server_->start());
    const auto check = [&] {
        return sendAndWait(net::HttpRequest::formPost(server_->baseURL() + "?service=App.Seeding.Intobefor",
                                                      {{"service", "App.Seeding.Intobefor"}, {"touserid", "10021"}}))
            .body;
    };

    EXPECT_EQ(check(), R"({"code":200,"data":{"ispass":true,"istart":true},"msg":""})");
    // Installed while the server is running; it takes over from the next request on. With no data
    // given, the envelope carries null.
    server_->setHandler("App.Seeding.Intobefor",
                        [](const RecordedRequest&) { return AppServerReply::envelope(500, "忙"); });
    EXPECT_EQ(check(), R"({"code":500,"data":null,"msg":"忙"})");
}

TEST(AppServerFixturesTest, EveryDefaultFixtureIsAReplyEnvelope) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(VYX_DEVSERVER_FIXTURES)) {
        // The rooms' fixtures and the demo accounts are no replies.
        if (entry.is_directory() || entry.path().filename() == "accounts.json") continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto reply = core::json::parse(text);
        EXPECT_EQ(entry.path().extension(), ".json");
        // Stops the test before the lookups by key below, which need an object.
        ASSERT_TRUE(reply.is_object());
        EXPECT_TRUE(reply.contains("code") && reply["code"].is_number_integer());
        EXPECT_TRUE(reply.contains("msg") && reply["msg"].is_string());
        EXPECT_TRUE(reply.contains("data"));
        ++count;
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(count, 0);
}

}  // namespace vyx::devserver::app_server_test_cpp
