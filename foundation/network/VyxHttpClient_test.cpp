/*
 * Exercises the shared HTTP client against an app server running inside the test process, and
 * checks both what the completion received and what the server recorded. The fixture starts that
 * server and writes its address into the current settings, which is how the client finds it.
 * send() makes the asynchronous call look synchronous by running the main loop until the
 * completion fires. Tests script replies per service name and read the last recorded request.
 * Client, settings, monitors and stored login are process-wide, so a test must arrange its state
 * before it sends.
 */
#include "foundation/network/VyxHttpClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AppServer.h"
#include "foundation/helpers/HUDShow.h"
#include "foundation/session/SessionNotifications.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/net/NetworkAccessWatcher.h"
#include "platform/net/Reachability.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"
#include "testing/ReplyGate.h"
#include "testing/TestEnvironment.h"

namespace vyx::vyx_http_client_test {

using devserver::AppServerReply;
using devserver::RecordedRequest;

// Read from default settings, not the current ones, so a test that replaces the current settings
// does not change the suffix its expected signatures use.
const std::string kSuffix = store::Settings{}.signingSuffix;
constexpr const char* kTestService = "App.Test.Echo";

// The second pass hashes the hex text of the first digest, not its raw bytes. Expected signatures
// are built here so that they do not lean on the client's own signing code.
std::string doubleMd5(const std::string& text) {
    return crypto::md5Hex(crypto::md5Hex(text));
}

// Sorted so that a comparison with a fixed list does not depend on the order in which the request
// carried its parameters.
std::vector<std::string> parameterNames(const RecordedRequest& request) {
    std::vector<std::string> names;
    for (const auto& [name, value] : request.parameters) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

// 2 x 2 pixels at four bytes each need exactly the 16 bytes passed here.
std::shared_ptr<ui::Image> smallImage() {
    return ui::Image::fromPixels(2, 2, std::vector<std::uint8_t>(16, 200));
}

// Where replies were parsed, as the client's test hook saw it from the parsing thread.
std::atomic<int> parsesOnMain{0};
// Both counters live at namespace scope because the hook that raises them is a plain function
// pointer and cannot capture. They are atomic because a parsing thread may write while the test
// thread reads.
std::atomic<int> parsesOffMain{0};

// Gives each test its own server and a key window with an empty root screen, on which alerts and
// the loading indicator can appear.
class VyxHttpClientTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        server_ = startServer({});
        window_ = ui::Window::create();
        window_->setRootViewController(ui::ViewController::create());
        window_->makeKeyAndVisible();
    }

    // Undoes SetUp with the base class last, so that the server and window are gone before the
    // shared environment is taken down.
    void TearDown() override {
        server_.reset();
        window_.reset();
        AppTest::TearDown();
    }

    // Both monitors are shared objects, so a simulated state would otherwise carry over from one
    // table row into the next.
    static void resetMonitors() {
        net::Reachability::shared()->resetForTesting();
        net::NetworkAccessWatcher::shared()->resetForTesting();
    }

    // A started app server that the client's settings point at.
    static std::unique_ptr<devserver::AppServer> startServer(std::filesystem::path files) {
        // Besides starting a server this redirects the client: after a second call, requests go to
        // the newer server although server_ still holds the older one. A failed start is recorded
        // as a test failure but does not stop the test.
        devserver::AppServer::Options options;
        options.files = std::move(files);
        auto server = std::make_unique<devserver::AppServer>(options);
        EXPECT_TRUE(server->start());
        // Changes one field of a copy and installs the whole again, so the other current settings
        // survive.
        auto settings = store::Settings::current();
        settings.appServerBaseURL = server->baseURL();
        store::Settings::setCurrent(settings);
        return server;
    }

    static VyxHttpClient& client() { return VyxHttpClient::sharedHttpClient(); }

    // Must run on the main thread, since it turns the main loop itself. If no answer comes before
    // runUntil gives up, the failure is recorded and a default response is returned, so the
    // caller's checks still run.
    HttpResponse send(int method, const core::Json& parameters, MultipartFiles files = {}) {
        std::optional<HttpResponse> answer;
        client().requestWithMethod(method, parameters, std::move(files), false,
                                   [&answer](const HttpResponse& response) { answer = response; });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    // The reply is captured by value, so the handler gives the same answer to each request for the
    // service until another call replaces it.
    void answerWith(const std::string& service, AppServerReply reply) {
        server_->setHandler(service, [reply](const RecordedRequest&) { return reply; });
    }

    // Returns a copy. With nothing recorded it is an empty request, so later checks fail on their
    // values instead of reading past an empty list.
    RecordedRequest lastRequest() const {
        auto all = server_->requests();
        return all.empty() ? RecordedRequest{} : all.back();
    }

    // Read anew on each call, because some tests swap the root controller in the middle of a
    // request.
    std::shared_ptr<ui::ViewController> root() const { return window_->rootViewController(); }
    bool loadingIndicatorShown() const { return window_->viewWithTag(HUDShow::kHUDQueryTag) != nullptr; }

    // Sets both halves of a login, the user record and the stored token; the logout tests check
    // that both are cleared.
    static void logIn() {
        UserInfo::insertLoginInfo({{"userid", "7"}, {"nickname", "晓月"}}, 0);
        VyxHttpClient::saveUserLoginToken("t-7");
    }

    std::unique_ptr<devserver::AppServer> server_;
    std::shared_ptr<ui::Window> window_;
};

// The signed text is the values joined in key order without their names, then the suffix. Here it
// starts with "iOS_iPhone 6s", "Ab3dEf7hJk9mNp2q" and "App.Resources.Config", and ends with "1.1",
// "tamzio" and the suffix. The fixed digest pins the algorithm; the request sent afterwards proves
// that live requests follow it.
TEST_F(VyxHttpClientTest, SignsTheWorkedExampleOverTheValuesInKeyOrder) {
    const core::Json example = {{"device", "iOS_iPhone 6s"},  {"request_number", "Ab3dEf7hJk9mNp2q"},
                                {"service", "App.Resources.Config"}, {"timestamp", "1800000000"},
                                {"token", "token1"},            {"version", "1.1"},
                                {"x", "tamzio"}};
    EXPECT_EQ(VyxHttpClient::sortingParams(example, kSuffix), "44cf8921ae91873406b9c3b55b0edf54");

    VyxHttpClient::saveUserLoginToken("token1");
    EXPECT_EQ(send(101, {{"service", "App.Resources.Config"}}).status, 200);

    const RecordedRequest request = lastRequest();
    EXPECT_TRUE(request.accepted()) << request.rejection;
    // The caller passed only "service"; the client added the other seven names.
    EXPECT_EQ(parameterNames(request), (std::vector<std::string>{"device", "request_number", "service", "signature",
                                                                 "timestamp", "token", "version", "x"}));
    // A missing parameter reads as "?", which makes the comparison fail visibly instead of
    // throwing on an empty optional.
    auto value = [&](const char* name) { return request.parameter(name).value_or("?"); };
    EXPECT_EQ(value("device"), "iOS_iPhone 6s");
    EXPECT_EQ(value("timestamp"), "1800000000");
    EXPECT_EQ(value("token"), "token1");
    EXPECT_EQ(value("version"), "1.1");
    EXPECT_EQ(value("x"), "tamzio");
    // The request number is random, so no literal would fit. The digest is recomputed from the
    // values the server received, leaving out the signature itself.
    EXPECT_EQ(value("signature"), doubleMd5(value("device") + value("request_number") + value("service") +
                                            value("timestamp") + value("token") + value("version") + value("x") +
                                            kSuffix));
}

// Cleaning applies to the signed text alone. The parameters themselves must reach the server with
// their spaces and quotes intact.
TEST_F(VyxHttpClientTest, SignsTrimmedTextsWithoutQuotesButSendsTheValuesAsGiven) {
    struct Case {
        const char* what;
        core::Json parameters;
        std::string signedText;
    };
    // Values are joined without separators: 3, 2.5 and -7 give "32.5-7". Keys sort by byte value,
    // where "X" is 88, "_" is 95 and "a" is 97, so the last row yields "123" although it is
    // written the other way round.
    const std::vector<Case> cases = {
        {"trimmed of spaces and line breaks", {{"a", " 12 \n"}}, "12"},
        {"double quotes removed", {{"a", "say \"hi\""}}, "say hi"},
        {"YES and NO as 1 and 0", {{"a", true}, {"b", false}}, "10"},
        {"numbers as their decimal text", {{"a", 3}, {"b", 2.5}, {"c", -7}}, "32.5-7"},
        {"capitals before underscore before small letters", {{"a", "3"}, {"_", "2"}, {"X", "1"}}, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VyxHttpClient::sortingParams(c.parameters, kSuffix), doubleMd5(c.signedText + kSuffix));
    }

    // " 12 " is signed as "12" yet must arrive with both spaces. A boolean has no text of its own
    // in a form, so true arrives as "1", the same text that is signed.
    send(101, {{"service", kTestService}, {"padded", " 12 "}, {"quoted", "say \"hi\""}, {"flag", true}});
    const RecordedRequest request = lastRequest();
    EXPECT_TRUE(request.accepted()) << request.rejection;
    EXPECT_EQ(request.parameter("padded"), " 12 ");
    EXPECT_EQ(request.parameter("quoted"), "say \"hi\"");
    EXPECT_EQ(request.parameter("flag"), "1");
}

// Storing an empty string counts as having no token. The key must then be absent, which nullopt
// checks; an empty value would be a different answer.
TEST_F(VyxHttpClientTest, SendsNoTokenKeyWithoutAStoredToken) {
    VyxHttpClient::saveUserLoginToken("");
    send(101, {{"service", kTestService}});
    const RecordedRequest request = lastRequest();
    EXPECT_TRUE(request.accepted()) << request.rejection;
    EXPECT_EQ(request.parameter("token"), std::nullopt);
}

TEST_F(VyxHttpClientTest, RequestNumbersAreSixteenLettersAndDigits) {
    struct Case {
        int draw;
        char character;
    };
    // The rows sit at the edges of each range. Adding 48 to a draw gives an ASCII code: 0 is "0",
    // 17 is "A", 49 is "a". Draws 10 to 16 and 43 to 48 would land on punctuation, so they fold
    // back onto "1" to "7" and "B" to "G".
    const std::vector<Case> cases = {
        {0, '0'},  {9, '9'},  {10, '1'}, {16, '7'}, {17, 'A'}, {42, 'Z'},
        {43, 'B'}, {48, 'G'}, {49, 'a'}, {74, 'z'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        EXPECT_EQ(VyxHttpClient::requestNumberCharacter(c.draw), c.character);
    }
    std::string alphabet;
    // 75 draws, 13 of them folded onto characters that already occur, leave the 62 distinct
    // letters and digits.
    for (int draw = 0; draw <= 74; ++draw) alphabet.push_back(VyxHttpClient::requestNumberCharacter(draw));
    std::sort(alphabet.begin(), alphabet.end());
    alphabet.erase(std::unique(alphabet.begin(), alphabet.end()), alphabet.end());
    EXPECT_EQ(alphabet, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

    for (int i = 0; i < 100; ++i) {
        const std::string number = VyxHttpClient::randomRequestNO();
        ASSERT_EQ(number.size(), 16u);
        // The cast matters because isalnum is undefined for negative char values.
        EXPECT_TRUE(std::all_of(number.begin(), number.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }))
            << number;
    }
}

// The Authorization header is shared state of the client. Codes 101 and 103 compute it again,
// while code 102 sends whatever the last of those left behind, so the order of the sends below is
// the test.
TEST_F(VyxHttpClientTest, FormAndGetRequestsTakeAFreshHeaderThatUploadsReuse) {
    send(102, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().header("Authorization"), std::nullopt) << "no form request has set one yet";
    EXPECT_TRUE(lastRequest().accepted()) << lastRequest().rejection;

    // The manual clock's 1'800'000'000 s, in milliseconds, plus the compiled-in offset of -7'200'000 ms.
    const std::string firstHeader = "1799992800000/ff86218c415502d82566b3e6f328b6d3/iOS/1.0.0/";
    send(101, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().header("Authorization"), firstHeader);

    // Five seconds would change a freshly computed header by 5000 ms. The upload that follows
    // still carries the old one, which shows that it does not compute its own.
    core::RunLoop::main().advance(5);
    send(102, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().header("Authorization"), firstHeader);
    EXPECT_TRUE(lastRequest().accepted()) << lastRequest().rejection;

    send(103, {{"service", kTestService}, {"uid", "7"}});
    const RecordedRequest get = lastRequest();
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.parameter("uid"), "7");
    // Compares the 13 digits and the slash: 1799992800000 plus the 5000 ms that the clock was
    // moved on.
    EXPECT_EQ(get.header("Authorization").value_or("").substr(0, 14), "1799992805000/");
    EXPECT_TRUE(get.accepted()) << get.rejection;
}

// File contents and names come either as an argument or as two arrays inside the parameters.
// Unequal counts drop all files, not just the unpaired ones, and the remaining fields are still
// sent.
TEST_F(VyxHttpClientTest, UploadsSendFilePartsOnlyWhenContentsAndNamesPairUp) {
    const auto image = smallImage();
    // The expected bytes use JPEG quality 0.0, so the client has to encode at that same quality
    // for the comparison to hold.
    const std::string jpeg = image->jpegData(0.0);
    struct ExpectedFile {
        std::string name, fileName, bytes;
    };
    struct Case {
        const char* what;
        core::Json parameters;
        MultipartFiles files;
        std::vector<ExpectedFile> sent;
    };
    const core::Json plain = {{"service", kTestService}, {"uid", "7"}};
    // Adds the two arrays to a copy of the plain parameters, so the rows do not affect each other.
    auto withArrays = [&](core::Json contents, core::Json names) {
        core::Json parameters = plain;
        parameters[kMultipartContentsKey] = std::move(contents);
        parameters[kMultipartNamesKey] = std::move(names);
        return parameters;
    };
    // Each part is named after its entry with ".png" added, whatever the bytes are: plain text and
    // JPEG data both go out as image/png.
    const std::vector<Case> cases = {
        {"bytes as they are, an image as JPEG",
         plain,
         {{std::string("clip"), image}, {"video", "cover"}},
         {{"video", "video.png", "clip"}, {"cover", "cover.png", jpeg}}},
        {"two images and one name", plain, {{image, image}, {"cover"}}, {}},
        {"arrays in the parameters", withArrays(core::Json::array({core::Json::binary({1, 2}), "txt"}), {"a", "b"}),
         {}, {{"a", "a.png", "\x01\x02"}, {"b", "b.png", "txt"}}},
        {"arrays in the parameters that do not pair up", withArrays({"x", "y"}, {"a"}), {}, {}},
        {"empty arrays", withArrays(core::Json::array(), core::Json::array()), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        send(102, c.parameters, c.files);
        const RecordedRequest request = lastRequest();
        EXPECT_TRUE(request.multipart);
        EXPECT_TRUE(request.accepted()) << request.rejection;
        EXPECT_EQ(request.parameter("uid"), "7");
        // The two array keys only carry files to the client and must not leak into the form, not
        // even when the arrays fail to pair up.
        EXPECT_EQ(request.parameter(kMultipartContentsKey), std::nullopt);
        EXPECT_EQ(request.parameter(kMultipartNamesKey), std::nullopt);
        // Stops the test on a count mismatch, since the loop below indexes both lists by the same
        // position.
        ASSERT_EQ(request.files.size(), c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(request.files[i].name, c.sent[i].name);
            EXPECT_EQ(request.files[i].fileName, c.sent[i].fileName);
            EXPECT_EQ(request.files[i].contentType, "image/png");
            EXPECT_EQ(request.files[i].bytes, c.sent[i].bytes);
        }
    }
}

TEST_F(VyxHttpClientTest, LoginRepliesKeepTheTokenAndDeviceNameWhateverTheirCode) {
    auto settings = store::Settings::current();
    settings.machineIdentifier = "iPhone10,3";
    store::Settings::setCurrent(settings);
    struct Case {
        const char* what;
        int method;
        std::string service;
        int64_t code;
        core::Json data;
        std::optional<std::string> token;
        bool deviceNameKept;
    };
    // Three conditions decide: a login service, the form road (101) and data that is a dictionary.
    // Then the device name is kept even if the token is empty or null, while the token is kept
    // only when it has text. The reply code plays no part, as the row with 500 shows.
    const std::vector<Case> cases = {
        {"a failed login still keeps it", 101, "App.Login.Login", 500, {{"token", "t1"}}, "t1", true},
        {"registration", 101, "App.Login.Register", 200, {{"token", "t2"}}, "t2", true},
        {"WeChat login", 101, "App.Login.Wechatlogin", 200, {{"token", "t3"}}, "t3", true},
        {"an empty token", 101, "App.Login.Login", 200, {{"token", ""}}, std::nullopt, true},
        {"a null token", 101, "App.Login.Login", 200, {{"token", nullptr}}, std::nullopt, true},
        {"data that is no dictionary", 101, "App.Login.Login", 200, {"t4"}, std::nullopt, false},
        {"another service", 101, "App.User.Myinfo", 200, {{"token", "t5"}}, std::nullopt, false},
        {"an upload", 102, "App.Login.Login", 200, {{"token", "t6"}}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Wipes what the previous row stored; otherwise the rows that expect nothing would find an
        // older token or device name.
        VyxHttpClient::cleanUserLoginMessage();
        answerWith(c.service, AppServerReply::envelope(c.code, "", c.data));
        EXPECT_EQ(send(c.method, {{"service", c.service}}).status, c.code);
        EXPECT_EQ(VyxHttpClient::userLoginToken(), c.token);
        EXPECT_EQ(store::UserDefaults::standard().stringForKey("userLoginPhoneName").has_value(), c.deviceNameKept);
    }

    answerWith("App.Login.Login", AppServerReply::envelope(200, "", {{"token", "t9"}}));
    send(101, {{"service", "App.Login.Login"}});
    send(101, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().parameter("token"), "t9") << "later requests carry the kept token";
    // The name belongs to the machine identifier iPhone10,3 set at the top of the test.
    EXPECT_EQ(lastRequest().parameter("device"), "iOS_iPhone X Global");
}

// The order is the point. The logout notification makes the observer replace the root screen, so
// an alert presented earlier would vanish with the old root.
TEST_F(VyxHttpClientTest, RestrictedAccountLogsOutBeforeTheAlertAndStillCompletes) {
    logIn();
    answerWith(kTestService, AppServerReply::envelope(455, "restricted"));

    // Stands in for the app delegate, which rebuilds the root screen on the notification.
    auto observer = std::make_shared<core::Object>();
    int logouts = 0;
    // Starts as true so that the check below also fails if the notification never arrives.
    bool alertUpAtLogout = true;
    core::NotificationCenter::defaultCenter().addObserver(observer, kUserLoginStateUpdateNTSNames,
                                                          [&](const core::Notification&) {
                                                              ++logouts;
                                                              alertUpAtLogout = root()->presentedViewController() != nullptr;
                                                              window_->setRootViewController(ui::ViewController::create());
                                                          });

    const HttpResponse response = send(101, {{"service", kTestService}});
    EXPECT_EQ(response.status, 455);
    EXPECT_EQ(response.message, "restricted");
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(alertUpAtLogout);
    EXPECT_FALSE(UserInfo::sharedUserInfo()->isLoginState);
    EXPECT_EQ(VyxHttpClient::userLoginToken(), std::nullopt);

    // root() now returns the controller that the observer installed, so finding the alert here
    // proves it was presented after the swap.
    auto alert = std::dynamic_pointer_cast<ui::AlertController>(root()->presentedViewController());
    ASSERT_TRUE(alert) << "the alert shows over the rebuilt root screen";
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "当前登录的账号存异常,已被限制登录,您可以更换账号重新登录，或咨询客服申诉");
    ASSERT_EQ(alert->actions().size(), 1u);
    EXPECT_EQ(alert->actions()[0]->title(), "确定");
}

TEST_F(VyxHttpClientTest, ExpiredLoginLogsOutSilentlyAndOnlyOnTheFormRoad) {
    struct Case {
        const char* what;
        int method;
        int64_t code;
        bool loggedOut;
        bool alert;
    };
    // Codes 409 and 402 end the login without an alert, by form and by GET alike. Uploads leave
    // the login alone for the same codes, even for 455, and an ordinary error such as 500 does so
    // on the form road too.
    const std::vector<Case> cases = {
        {"409", 101, 409, true, false},     {"402", 101, 402, true, false},
        {"402 by GET", 103, 402, true, false}, {"455 upload", 102, 455, false, false},
        {"409 upload", 102, 409, false, false}, {"500", 101, 500, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows that log out would leave nothing for the next one to lose, so each row starts with
        // a new login and with a root screen that presents nothing.
        logIn();
        window_->setRootViewController(ui::ViewController::create());
        answerWith(kTestService, AppServerReply::envelope(c.code, ""));
        EXPECT_EQ(send(c.method, {{"service", kTestService}}).status, c.code);
        EXPECT_EQ(UserInfo::sharedUserInfo()->isLoginState, !c.loggedOut);
        EXPECT_EQ(VyxHttpClient::userLoginToken().has_value(), !c.loggedOut);
        EXPECT_EQ(root()->presentedViewController() != nullptr, c.alert);
    }
}

TEST_F(VyxHttpClientTest, UnusableRepliesGiveTheLocalFailure) {
    // Builds a reply without the envelope helper, so that HTTP status and body can contradict each
    // other or the body can be no JSON.
    auto raw = [](int status, std::string body) {
        AppServerReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    };
    struct Case {
        const char* what;
        AppServerReply reply;
    };
    // The last row has a valid envelope with code 200 under HTTP status 500. The HTTP status wins,
    // so not even the envelope's "ok" message gets through.
    const std::vector<Case> cases = {
        {"a JSON array", raw(200, R"([{"code": 200}])")},
        {"truncated JSON", raw(200, R"({"code": 200, "msg": "ok)")},
        {"no JSON at all", raw(200, "<html>")},
        {"an HTTP failure with an envelope", raw(500, R"({"code": 200, "msg": "ok"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        answerWith(kTestService, c.reply);
        const HttpResponse response = send(101, {{"service", kTestService}});
        // -101 is the client's own status for a request without a usable reply; the message stays
        // empty and the data null.
        EXPECT_EQ(response.status, -101);
        EXPECT_EQ(response.message, "");
        EXPECT_TRUE(response.response.is_null());
    }

    // The settings still hold the address of the stopped server, so this send runs into a refused
    // connection instead of a bad reply.
    server_->stop();
    EXPECT_EQ(send(101, {{"service", kTestService}}).status, -101) << "no server listening";
}

TEST_F(VyxHttpClientTest, RepliesPastTheSizeCapFailAsTransportFailuresOnBothRoads) {
    // An envelope whose body is exactly `bytes` long, its data a text of "x".
    auto envelopeOf = [](size_t bytes) {
        // The fixed text around the data takes 34 + 2 = 36 bytes, so a body of 1000 bytes gets 964
        // times "x". A size below 36 would wrap around in the unsigned subtraction.
        const std::string head = R"({"code": 200, "msg": "", "data": ")", tail = R"("})";
        AppServerReply reply;
        reply.body = head + std::string(bytes - head.size() - tail.size(), 'x') + tail;
        return reply;
    };
    const auto cap = static_cast<size_t>(VyxHttpClient::kMaxReplyBytes);
    // One byte past the cap must fail on both roads, while a body of exactly the cap passes below:
    // the limit is inclusive.
    answerWith(kTestService, envelopeOf(cap + 1));
    for (int method : {101, 102}) {
        SCOPED_TRACE(method);
        const HttpResponse past = send(method, {{"service", kTestService}});
        EXPECT_EQ(past.status, -101);
        EXPECT_EQ(past.message, "");
        EXPECT_TRUE(past.response.is_null());
    }
    answerWith(kTestService, envelopeOf(cap));
    const HttpResponse atTheCap = send(101, {{"service", kTestService}});
    EXPECT_EQ(atTheCap.status, 200);
    EXPECT_TRUE(atTheCap.response.is_string());
}

// These requests are turned away before anything is sent, and the completion runs before
// requestWithMethod returns. Being offline brings a message for the user; an unknown method code
// leaves the message empty.
TEST_F(VyxHttpClientTest, OfflineAndUnknownCodesAnswerInsideTheCall) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int method;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"not reachable", [] { net::Reachability::shared()->simulateStatus(net::ReachabilityStatus::NotReachable); },
         101, "网络出现了一点小问题"},
        {"network access refused",
         [] { net::NetworkAccessWatcher::shared()->simulateState(net::NetworkAccessState::Restricted); }, 102,
         "网络出现了一点小问题"},
        {"an unknown method code", [] {}, 104, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetMonitors();
        c.arrange();
        std::optional<HttpResponse> answer;
        // The indicator is asked for on purpose, so that the check below shows none stays behind
        // on these early exits.
        client().requestWithMethod(c.method, {{"service", kTestService}}, true,
                                   [&answer](const HttpResponse& response) { answer = response; });
        // No loop has run up to this point, so an answer delivered in a later turn would fail
        // here.
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->status, -101);
        EXPECT_EQ(answer->message, c.message);
        EXPECT_FALSE(loadingIndicatorShown());
    }
    // Gives work that was merely queued a chance to run before the server's list is checked for
    // being empty.
    core::RunLoop::main().drain();
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(VyxHttpClientTest, LoadingIndicatorCoversTheRequestOnlyWhenAsked) {
    for (bool showHUD : {true, false}) {
        SCOPED_TRACE(showHUD);
        bool answered = false;
        client().requestWithMethod(101, {{"service", kTestService}}, showHUD,
                                   [&](const HttpResponse&) { answered = true; });
        // Checked before the loop turns: the indicator has to be up by the time the call returns.
        EXPECT_EQ(loadingIndicatorShown(), showHUD);
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answered; }));
        EXPECT_FALSE(loadingIndicatorShown());
    }
}

TEST_F(VyxHttpClientTest, DeviceNamesComeFromTheMachineIdentifier) {
    struct Case {
        const char* machine;
        const char* model;
    };
    // The lookup is exact. A small first letter, a trailing space, an empty text and an identifier
    // without an entry, such as iPhone5,1, all give "iOS_Device".
    const std::vector<Case> cases = {
        {"iPhone1,1", "iOS_iPhone 1G"},          {"iPhone3,2", "iOS_iPhone 4 Verizon"},
        {"iPhone5,1", "iOS_Device"},             {"iPhone5,4", "iOS_iPhone 5c"},
        {"iPhone6,2", "iOS_iPhone 5s"},          {"iPhone8,4", "iOS_iPhone SE"},
        {"iPhone9,3", "iOS_iPhone 7"},           {"iPhone9,4", "iOS_iPhone 7 Plus"},
        {"iPhone10,6", "iOS_iPhone X GSM"},      {"iPhone11,4", "iOS_iPhone XS Max (China)"},
        {"iPhone11,8", "iOS_iPhone XR"},         {"i386", "iOS_Simulator 32"},
        {"x86_64", "iOS_Simulator 64"},          {"iphone8,1", "iOS_Device"},
        {"iPhone8,1 ", "iOS_Device"},            {"", "iOS_Device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machine);
        EXPECT_EQ(VyxHttpClient::phoneModelForMachine(c.machine), c.model);
    }

    auto settings = store::Settings::current();
    settings.machineIdentifier = "iPhone11,6";
    store::Settings::setCurrent(settings);
    // Checked before any name is stored, because a stored name takes the place of the one derived
    // from the machine identifier.
    EXPECT_EQ(VyxHttpClient::getCurrentPhoneModel(), "iOS_iPhone XS Max");
    send(101, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().parameter("device"), "iOS_iPhone XS Max");

    VyxHttpClient::saveUserLoginPhoneModel("iOS_iPhone 7");
    send(101, {{"service", kTestService}});
    EXPECT_EQ(lastRequest().parameter("device"), "iOS_iPhone 7") << "the name kept at login wins";
}

TEST_F(VyxHttpClientTest, DownloadsLandInTheCachesFolder) {
    writeFile(home() / "served" / "badges.zip", "zip bytes");
    // A second server that serves the folder written above; its address is used directly in the
    // download URLs.
    auto files = startServer(home() / "served");

    struct Case {
        const char* what;
        std::string url;
        bool success;
        bool answeredInsideTheCall;
    };
    const std::vector<Case> cases = {
        {"an empty address", "", false, true},
        {"a served file", files->baseURL() + "files/badges.zip", true, false},
        {"a missing file", files->baseURL() + "files/missing.zip", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Holds the success flag and one text, which is a file path on success and a message
        // otherwise.
        std::optional<std::pair<bool, std::string>> answer;
        client().downLoadFileWithURL(c.url, true, [&answer](bool success, const std::string& pathOrMessage) {
            answer.emplace(success, pathOrMessage);
        });
        // Only the empty address is answered before the call returns; both real downloads need the
        // loop, even the one that fails.
        EXPECT_EQ(answer.has_value(), c.answeredInsideTheCall);
        EXPECT_FALSE(loadingIndicatorShown());
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answer->first, c.success);
        if (c.url.empty()) {
            EXPECT_EQ(answer->second, "下载地址为空");
        }
        if (c.success) {
            EXPECT_EQ(std::filesystem::path(answer->second).filename(), "badges.zip");
            EXPECT_EQ(readFile(answer->second), "zip bytes");
        }
    }
}

TEST_F(VyxHttpClientTest, RepliesAreParsedOffTheMainThreadAndAnsweredOnItOnce) {
    testing::ReplyGate gate;
    // The handler blocks until the gate opens, which makes "no answer yet" a state the test can
    // check without relying on timing.
    server_->setHandler(kTestService, [&gate](const RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "好", {{"list", {1, 2}}});
    });
    parsesOnMain = 0;
    parsesOffMain = 0;
    // The unary plus turns the captureless lambda into the plain function pointer that the hook
    // takes.
    VyxHttpClient::replyParsedHookForTesting = +[] {
        ++(core::RunLoop::main().isMainThread() ? parsesOnMain : parsesOffMain);
    };
    int answers = 0;
    bool answeredOnMain = false;
    HttpResponse answer;
    client().requestWithMethod(101, {{"service", kTestService}}, false, [&](const HttpResponse& response) {
        ++answers;
        answeredOnMain = core::RunLoop::main().isMainThread();
        answer = response;
    });
    core::RunLoop::main().drain();
    EXPECT_EQ(answers, 0) << "held by the server";

    gate.open();
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return answers > 0; }));
    // Read before the second send below, whose reply would be parsed too and raise the count.
    EXPECT_EQ(parsesOffMain, 1);
    EXPECT_EQ(parsesOnMain, 0);
    EXPECT_TRUE(answeredOnMain);
    EXPECT_EQ(answer.response, core::Json({{"list", {1, 2}}}));
    // Runs the loop through another full request, so a repeated call of the first completion would
    // show up in the counter.
    send(101, {{"service", kTestService}});
    EXPECT_EQ(answers, 1) << "one answer per request, however long the loop runs after it";
}

// Dropping a request means two things here: its completion never runs, and whatever it captured is
// released at the reset, not when the late reply comes in.
TEST_F(VyxHttpClientTest, AResetDropsARequestInFlightWithWhatItsCompletionHolds) {
    testing::ReplyGate gate;
    server_->setHandler(kTestService, [&gate](const RecordedRequest&) {
        gate.wait();
        return AppServerReply::envelope(200, "late");
    });
    bool answered = false;
    auto screen = std::make_shared<int>(0);
    // After the move below the completion owns the object, so this weak pointer expires exactly
    // when the completion is destroyed.
    const std::weak_ptr<int> held = screen;
    client().requestWithMethod(101, {{"service", kTestService}}, false,
                               [&answered, screen = std::move(screen)](const HttpResponse&) { answered = true; });
    // Waits until the server has seen the request, so the reset hits one that is really under way
    // and not one still queued.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return !server_->requests().empty(); }));
    client().resetForTesting();
    EXPECT_TRUE(held.expired());
    // Lets the held handler finish; it refers to the gate, which lives only as long as this test.
    // The next send then shows that the client still works after a reset.
    gate.open();
    answerWith(kTestService, AppServerReply::envelope(200, "next"));
    EXPECT_EQ(send(101, {{"service", kTestService}}).message, "next");
    EXPECT_FALSE(answered);
}

// Lists are cut from the end, at whatever depth they occur. One list is 5000 over the ceiling, one
// exactly at it, and a third sits inside an object within another list.
TEST_F(VyxHttpClientTest, EveryListOfAReplyKeepsAtMostTheCeiling) {
    const std::size_t most = VyxHttpClient::kMaxReplyListElements;
    core::Json anchors = core::Json::array();
    for (std::size_t i = 0; i < most + 5000; ++i) anchors.push_back({{"userid", std::to_string(i)}});
    core::Json regions = core::Json::array();
    for (std::size_t i = 0; i < most; ++i) regions.push_back(i);
    answerWith(kTestService, AppServerReply::envelope(200, "好",
                                                      {{"list", anchors},
                                                       {"regions", regions},
                                                       {"nested", {{{"inner", anchors}}}}}));
    const HttpResponse answer = send(101, {{"service", kTestService}});
    ASSERT_EQ(answer.status, 200);
    const core::Json& data = answer.response;
    ASSERT_EQ(data["list"].size(), most);
    EXPECT_EQ(data["list"].front(), anchors.front());
    // With the first elements kept, the last survivor is the one at index most - 1.
    EXPECT_EQ(data["list"].back(), anchors[most - 1]);
    EXPECT_EQ(data["regions"], regions) << "a list at the ceiling is whole";
    EXPECT_EQ(data["nested"][0]["inner"].size(), most);
}

}  // namespace vyx::vyx_http_client_test
