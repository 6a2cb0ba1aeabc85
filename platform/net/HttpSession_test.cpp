/*
 * Drives HttpSession against local servers on loopback and checks the result handed back, what the
 * server recorded and what lies in the caches folder. A test scripts a reply, starts a transfer,
 * then turns the main run loop, because callbacks land on the main queue and would not run while
 * the test thread merely blocked. Results can therefore sit in plain locals; where another thread
 * writes them, an atomic flag set last publishes them. Two fixtures share this shape, one with an
 * app server and one with an object store for PUTs, and both open their Gate before they destroy
 * the session and then the server.
 */
#include "platform/net/HttpSession.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <set>
#include <mutex>
#include <thread>

#include "devserver/AppServer.h"
#include "devserver/ObjectStorageServer.h"
#include "platform/crypto/Md5.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "testing/TestCertificates.h"
#include "testing/TestEnvironment.h"

namespace vyx::net::http_session_test_cpp {

// Holds the server's replies back until the test opens it (at the latest in TearDown), so
// a reply can be slower than a time-out without the test sleeping.
class Gate {
public:
    // Called from a server handler: blocks the reply until open() has run. Once the gate is open,
    // a later call returns at once.
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        // The condition is checked again at each wake-up, so the notification another waiter
        // sends, or a spurious one, does not let this reply go early.
        changed_.wait(lock, [&] { return open_; });
    }
    // Waits (in real time, bounded) until `count` replies are held; true when they were.
    bool waitUntilHolding(int count) {
        // The caller counts as one of the held replies, so with a count of 10 the first nine calls
        // block and the tenth releases them all. Opening the gate does not end this wait; the
        // count or the ten seconds do.
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return waiting_ >= count; });
    }
    // One-way: nothing closes the gate again, so a test that needs replies held must not open it
    // before its checks.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    // Shared by both kinds of waiter, which wait for different conditions; hence notify_all, since
    // waking a single thread might pick one whose condition does not hold yet.
    std::condition_variable changed_;
    // Arrivals so far, not replies blocked now: it is not lowered when a wait ends.
    int waiting_ = 0;
    bool open_ = false;
};

// A loopback port that is bound but not listening: connecting to it is refused.
class RefusingPort {
public:
    // The address is zeroed, so it asks for port 0 and the system picks a free one; getsockname
    // then reads back which. Without a call to listen, the port is taken but accepts nobody.
    RefusingPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // In and out for getsockname: the room available on the way in, the size written on the
        // way out.
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    // Holding the socket until here keeps the port from being given to another program, which
    // might listen on it and turn the expected refusal into a connection.
    ~RefusingPort() { ::close(socket_); }
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// Sends with the default delivery, so the completion is queued on the main queue and runs inside
// runUntil below. Call it from the main thread.
HttpResult sendAndWait(HttpSession& session, HttpRequest request) {
    std::optional<HttpResult> result;
    session.send(std::move(request), [&](HttpResult reply) { result = std::move(reply); });
    // EXPECT rather than ASSERT, as GoogleTest's fatal assertions work only in functions that
    // return void. After 20 seconds without a result the test is marked failed and goes on.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    // An empty HttpResult has no error and status 0, so replied() is true for it and isSuccess()
    // false; the failure recorded above is what reveals the missing reply.
    return result.value_or(HttpResult{});
}

// Records the thread it is destroyed on.
class DeathWitness {
public:
    // Both references are written by the destructor, so the variables must outlive the last copy
    // of the pointer that holds the witness.
    DeathWitness(std::atomic<bool>& died, std::thread::id& thread) : died_(died), thread_(thread) {}
    ~DeathWitness() {
        // Written before the atomic flag: a thread that has seen died_ as true may then read this
        // plain variable without a race.
        thread_ = std::this_thread::get_id();
        died_ = true;
    }

private:
    std::atomic<bool>& died_;
    std::thread::id& thread_;
};

// The download twin of sendAndWait, with the same dependence on the main run loop. A progress
// handler in the options runs during the wait too, unless the options name another queue. If
// nothing arrives, the returned result has an empty path, so ok() is false.
DownloadResult downloadAndWait(HttpSession& session, std::string url, DownloadOptions options = {}) {
    std::optional<DownloadResult> result;
    session.download(std::move(url), [&](DownloadResult reply) { result = std::move(reply); }, std::move(options));
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    return result.value_or(DownloadResult{});
}

// Lists the direct entries, folders included, in whatever order the file system gives. Callers
// therefore compare at most one name, or look just at the number of entries. A folder that does
// not exist makes the iterator throw.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

class HttpSessionTest : public testing::AppTest {
protected:
    // The base set-up runs before home() is used for the server's folders. The start is a fatal
    // assertion, so if the server does not come up GoogleTest skips the test body instead of
    // letting it fail at every step.
    void SetUp() override {
        AppTest::SetUp();
        devserver::AppServer::Options options;
        options.checkRequests = false;  // the transport is under test here, not the app's signing
        options.fixtures = home() / "fixtures";
        options.files = home() / "served";
        server_ = std::make_unique<devserver::AppServer>(options);
        ASSERT_TRUE(server_->start());
    }

    // The order matters. A handler may still be blocked in the gate, as in the time-out test, and
    // has to be let go before the server it runs in is destroyed. The session goes before the
    // server, so its transfers end while their peer still exists.
    void TearDown() override {
        gate_.open();
        session_.reset();
        server_.reset();
        AppTest::TearDown();
    }

    // The service name travels in the query, so that a GET, a JSON body or a form without a
    // service field still reaches its handler. It is added unescaped, and callers may append
    // further parameters starting with an ampersand.
    std::string serviceURL(const std::string& service) const { return server_->baseURL() + "?service=" + service; }

    void replyWith(const std::string& service, devserver::AppServerReply reply) {
        // The reply is captured by value: the handler outlives this call and hands out a fresh
        // copy for every request.
        server_->setHandler(service, [reply](const devserver::RecordedRequest&) { return reply; });
    }

    // Gives back an empty record when nothing has arrived, so a test's comparisons fail with a
    // message instead of reading past the end of an empty list.
    devserver::RecordedRequest lastRequest() const {
        auto requests = server_->requests();
        return requests.empty() ? devserver::RecordedRequest{} : requests.back();
    }

    // Declared before the server, and so destroyed after it, because handlers installed in the
    // server use the gate through the fixture.
    Gate gate_;
    std::unique_ptr<devserver::AppServer> server_;
    std::unique_ptr<HttpSession> session_ = std::make_unique<HttpSession>();
};

TEST_F(HttpSessionTest, FormFieldsAndHeadersArriveIntactAndInOrder) {
    replyWith("App.Echo", devserver::AppServerReply::envelope(200, "ok"));
    // Values that encoding easily spoils: separators of the url-encoded form itself, a line break,
    // an empty value, outer spaces, and non-ASCII text in both a value and a key. The name given
    // twice shows that duplicates are neither merged nor reordered.
    const HttpFields fields = {
        {"service", "App.Echo"},
        {"text", "主播说：你好 👋 & = + % \"quoted\"\r\nnext line"},
        {"empty", ""},
        {"spaces", "  padded  "},
        {"键", "value of a non-ASCII key"},
        {"repeated", "first"},
        {"repeated", "second"},
    };
    auto request = HttpRequest::formPost(serviceURL("App.Echo"), fields);
    request.headers.emplace_back("Authorization", "1/abc/iOS/1.0.0/");

    HttpResult result = sendAndWait(*session_, request);

    EXPECT_TRUE(result.isSuccess()) << result.errorMessage;
    // The envelope was made without a data argument, which shows here as null.
    EXPECT_EQ(result.body, R"({"code":200,"data":null,"msg":"ok"})");
    auto recorded = lastRequest();
    EXPECT_EQ(recorded.method, "POST");
    EXPECT_FALSE(recorded.multipart);
    // Compares whole vectors, so order and repeated names count as much as the values.
    EXPECT_EQ(recorded.parameters, fields);
    EXPECT_EQ(recorded.header("authorization"), "1/abc/iOS/1.0.0/");
    EXPECT_EQ(recorded.header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST_F(HttpSessionTest, MultipartTextAndFilePartsArriveIntact) {
    replyWith("App.Upload", devserver::AppServerReply::envelope(200, ""));
    std::string large(2 * 1024 * 1024, '\0');
    // Multiplying by 7 runs through the byte values with a period of 256, and adding i / 251
    // shifts that pattern every 251 bytes. At i = 251 the value is (1757 + 1) % 256 = 222 rather
    // than 221. A block that is lost, repeated or swapped therefore shows, and zero bytes and line
    // breaks occur throughout.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7 + i / 251) % 256);
    const HttpFields textParts = {{"service", "App.Upload"}, {"nickname", "小明 👋 \"q\""}, {"empty", ""}};
    // The second file has no bytes: it must still arrive as a part with its name and type, not be
    // dropped.
    const std::vector<HttpFilePart> files = {
        {"avatar", "avatar.png", "image/png", large},
        {"cover", "cover.png", "image/png", ""},
    };

    HttpResult result = sendAndWait(*session_, HttpRequest::multipartPost(serviceURL("App.Upload"), textParts, files));

    EXPECT_TRUE(result.isSuccess()) << result.errorMessage;
    auto recorded = lastRequest();
    EXPECT_TRUE(recorded.multipart);
    EXPECT_EQ(recorded.parameters, textParts);
    // Fatal, because the loop below indexes recorded.files by the position in the list that was
    // sent.
    ASSERT_EQ(recorded.files.size(), 2u);
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].name);
        EXPECT_EQ(recorded.files[i].name, files[i].name);
        EXPECT_EQ(recorded.files[i].fileName, files[i].fileName);
        EXPECT_EQ(recorded.files[i].contentType, files[i].contentType);
        // Compared inside EXPECT_TRUE so that a mismatch prints the size and not two megabytes of
        // binary data twice.
        EXPECT_TRUE(recorded.files[i].bytes == files[i].bytes) << "sizes " << recorded.files[i].bytes.size();
    }
}

TEST_F(HttpSessionTest, JsonBodyArrivesAsIs) {
    replyWith("App.Room", {200, R"({"returnValue":0})", "application/json", {}});
    const std::string json = R"({"cmd":"login","data":{"name":"小明"}})";

    HttpResult result = sendAndWait(*session_, HttpRequest::jsonPost(serviceURL("App.Room"), json));

    EXPECT_EQ(result.body, R"({"returnValue":0})");
    // The recorded body is compared as raw text, so reformatting the JSON or escaping its
    // non-ASCII name would fail here.
    EXPECT_EQ(lastRequest().body, json);
    // The test sets no header itself; the type has to come from jsonPost.
    EXPECT_EQ(lastRequest().header("Content-Type"), "application/json");
}

TEST_F(HttpSessionTest, EveryHttpStatusComesBackAsAReply) {
    struct Case {
        const char* name;
        devserver::AppServerReply reply;
        // The reply header to look up, which shows that headers survive on an error and on a
        // redirect as well.
        const char* header;
    };
    const std::vector<Case> cases = {
        {"server error", {500, "oops", "text/plain", {}}, "Content-Type"},
        // Port 1 refuses: a followed redirect would come back as a transport failure.
        {"redirect", {302, "", "text/plain", {{"Location", "http://127.0.0.1:1/elsewhere"}}}, "Location"},
        {"not JSON", {200, "<html>maintenance</html>", "text/html", {}}, "Content-Type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        replyWith("App.Case", c.reply);

        HttpResult result = sendAndWait(*session_, HttpRequest::get(serviceURL("App.Case")));

        EXPECT_TRUE(result.replied()) << result.errorMessage;
        EXPECT_EQ(result.status, c.reply.status);
        // Of the three statuses only 200 lies in the 2xx range; 302 and 500 are replies without
        // being successes.
        EXPECT_EQ(result.isSuccess(), c.reply.status == 200);
        EXPECT_EQ(result.body, c.reply.body);
        // The redirect is the one case with a header of its own, so it expects the Location value;
        // the other two fall back to their content type.
        std::string expectedHeader = c.reply.headers.empty() ? c.reply.contentType : c.reply.headers[0].second;
        EXPECT_EQ(result.header(c.header), expectedHeader);
    }
}

TEST_F(HttpSessionTest, RefusedConnectionIsATransportFailure) {
    // Lives until the end of the test, which keeps the port reserved while the session tries to
    // connect.
    RefusingPort port;

    HttpResult result = sendAndWait(*session_, HttpRequest::get("http://127.0.0.1:" + std::to_string(port.port()) + "/"));

    EXPECT_EQ(result.error, HttpTransportError::Refused);
    EXPECT_FALSE(result.errorMessage.empty());
    EXPECT_EQ(result.status, 0);
}

TEST_F(HttpSessionTest, HeaderWithALineBreakFailsWithoutSending) {
    auto request = HttpRequest::get(serviceURL("App.Echo"));
    // Sent as it stands, the text after the line break would reach the server as a second header
    // of its own.
    request.headers.emplace_back("Authorization", "1/abc/iOS/1.0.0/\r\nX-Injected: 1");

    HttpResult result = sendAndWait(*session_, request);

    EXPECT_EQ(result.error, HttpTransportError::Other);
    // An error alone would not prove that the request stayed here; the server's empty record does.
    EXPECT_TRUE(server_->requests().empty());
}

TEST_F(HttpSessionTest, ReplySlowerThanTheTimeOutIsATimeOut) {
    // Nothing in the test opens the gate, so the reply cannot win the race against the time-out,
    // however slow the machine is. TearDown lets the handler go afterwards.
    server_->setHandler("App.Slow", [this](const devserver::RecordedRequest&) {
        gate_.wait();
        return devserver::AppServerReply::envelope(200, "late");
    });
    auto request = HttpRequest::formPost(serviceURL("App.Slow"), {{"service", "App.Slow"}});
    request.timeoutSeconds = 0.3;

    HttpResult result = sendAndWait(*session_, request);

    EXPECT_EQ(result.error, HttpTransportError::TimedOut);
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
}

// Shows that the session overlaps its transfers and matches each reply to its own completion. Were
// the requests sent one after another, the first would wait ten seconds in the gate and come back
// as "alone".
TEST_F(HttpSessionTest, TenRequestsInFlightCompleteOnceEach) {
    constexpr int kRequests = 10;
    // Each reply waits until all ten are at the server, so they are in flight together.
    server_->setHandler("App.Many", [this](const devserver::RecordedRequest& request) {
        bool together = gate_.waitUntilHolding(kRequests);
        return devserver::AppServerReply::envelope(200, together ? "together" : "alone",
                                                   request.parameter("n").value_or(""));
    });
    // This counter and the map need no lock: completions run on the main queue, which is this
    // thread.
    int total = 0;
    std::map<int, std::vector<std::string>> bodiesByRequest;
    for (int n = 0; n < kRequests; ++n) {
        auto request = HttpRequest::formPost(serviceURL("App.Many"), {{"n", std::to_string(n)}});
        // The number is captured by value, since the loop variable changes before any completion
        // runs; the rest refers to locals that the wait below keeps alive.
        session_->send(request, [&, n](HttpResult result) {
            ++total;
            bodiesByRequest[n].push_back(result.body);
        });
    }

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return total >= kRequests; }, 20));
    // Runs what is still queued, so that a completion delivered a second time would be counted
    // before the checks.
    core::RunLoop::main().drain();

    EXPECT_EQ(total, kRequests);
    for (int n = 0; n < kRequests; ++n) {
        // For n = 3 the data field is "3". Every request must get back the number it sent, in a
        // list of exactly one body, which rules out both mixed-up and repeated replies.
        std::string expected = R"({"code":200,"data":")" + std::to_string(n) + R"(","msg":"together"})";
        EXPECT_EQ(bodiesByRequest[n], std::vector<std::string>{expected});
    }
}

TEST_F(HttpSessionTest, CancelledRequestNeverCompletes) {
    replyWith("App.Fast", devserver::AppServerReply::envelope(200, ""));
    bool cancelledRan = false;
    bool otherRan = false;

    auto id = session_->send(HttpRequest::get(serviceURL("App.Fast")), [&](HttpResult) { cancelledRan = true; });
    // The main run loop has not turned since the send, so the completion cannot have run yet, even
    // if the reply is already in. Cancelling must also stop one that is merely waiting in the
    // queue.
    session_->cancel(id);
    // Serves as the clock: it goes to the same quick service after the cancelled one, so once it
    // has completed the first has had its chance too.
    session_->send(HttpRequest::get(serviceURL("App.Fast")), [&](HttpResult) { otherRan = true; });

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return otherRan; }, 20));
    core::RunLoop::main().drain();
    EXPECT_FALSE(cancelledRan);
}

TEST_F(HttpSessionTest, DownloadNamedOutsideTheFolderIsRefusedAndWritesNothing) {
    writeFile(home() / "served" / "payload.bin", "new contents");
    // The suggested name climbs two folders up. It has to be refused outright, not shortened to
    // its last part.
    server_->setContentDisposition("payload.bin", "attachment; filename=\"../../evil\"");
    const auto caches = store::AppFolders::caches();
    // A decoy with the last part of the suggested name: overwriting it would change its contents,
    // and saving beside it would add a second entry to the folder. The checks below catch either.
    writeFile(caches / "evil", "old contents");

    DownloadResult result = downloadAndWait(*session_, server_->baseURL() + "files/payload.bin");

    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.response.error, HttpTransportError::Other);
    EXPECT_EQ(readFile(caches / "evil"), "old contents");
    EXPECT_EQ(namesIn(caches), std::vector<std::string>{"evil"}) << "no temporary file is left";
    EXPECT_FALSE(std::filesystem::exists(home() / "evil"));
    EXPECT_FALSE(std::filesystem::exists(home().parent_path() / "evil"));
}

TEST_F(HttpSessionTest, FailedDownloadLeavesNothingBehind) {
    DownloadResult result = downloadAndWait(*session_, server_->baseURL() + "files/missing.zip");

    EXPECT_FALSE(result.ok());
    // The status is kept although no file was made, so a caller can tell a missing file from a
    // broken connection.
    EXPECT_EQ(result.response.status, 404);
    EXPECT_TRUE(namesIn(store::AppFolders::caches()).empty());
}

TEST_F(HttpSessionTest, TlsIsVerifiedAgainstTheTrustedAuthorityAndTheHostName) {
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    // Signed by the same authority as the server's usual certificate, so the host name is the one
    // thing wrong with it.
    devserver::TlsFiles otherHost = certificates.issue({"other.example"});
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    struct Case {
        const char* name;
        devserver::TlsFiles serverFiles;
        bool trustTestAuthority;
        HttpTransportError expected;
    };
    // Each failing case differs from the first in a single respect, the host name or the trust in
    // the authority, so a TLS error points at the check that caused it.
    const std::vector<Case> cases = {
        {"certificate for 127.0.0.1 from the trusted authority", certificates.server(), true, HttpTransportError::None},
        {"certificate for another host", otherHost, true, HttpTransportError::Tls},
        {"authority unknown to the system", certificates.server(), false, HttpTransportError::Tls},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        devserver::AppServer::Options options;
        options.checkRequests = false;
        options.tls = c.serverFiles;
        devserver::AppServer server(options);
        ASSERT_TRUE(server.start());
        server.setHandler("App.Secure", [](const devserver::RecordedRequest&) {
            return devserver::AppServerReply::envelope(200, "secure");
        });
        HttpSession::Options sessionOptions;
        // Left empty, the session falls back to the system's authorities, which do not know the
        // one created for this test.
        if (c.trustTestAuthority) sessionOptions.caFile = certificates.caCertificate();
        HttpSession session(sessionOptions);

        HttpResult result = sendAndWait(session, HttpRequest::get(server.baseURL() + "?service=App.Secure"));

        EXPECT_EQ(result.error, c.expected) << result.errorMessage;
        if (c.expected == HttpTransportError::None) {
            EXPECT_EQ(result.status, 200);
        }
    }
}

TEST_F(HttpSessionTest, CallbacksOfAnAbandonedRequestAreReleasedOnTheMainThread) {
    struct Case {
        const char* name;
        // Takes the owning pointer by reference, because one of the cases destroys the session
        // instead of cancelling the request.
        std::function<void(std::unique_ptr<HttpSession>&, HttpSession::RequestId)> abandon;
    };
    // The second case blocks the main thread in join while the session dies elsewhere. The
    // handlers can then be released on the main thread only when its loop turns again, further
    // down.
    const std::vector<Case> cases = {
        {"cancelled in flight", [](auto& session, auto id) { session->cancel(id); }},
        {"session ended on another thread",
         [](auto& session, auto) { std::thread([&session] { session.reset(); }).join(); }},
    };
    server_->setHandler("App.Held", [this](const devserver::RecordedRequest&) {
        gate_.wait();
        return devserver::AppServerReply::envelope(200, "late");
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case that ends the session leaves the pointer empty; any case after it needs a new
        // one.
        if (!session_) session_ = std::make_unique<HttpSession>();
        std::atomic<bool> died{false};
        std::thread::id diedOn;
        auto witness = std::make_shared<DeathWitness>(died, diedOn);
        bool completed = false;
        // The server's record grows across the cases, so the wait below compares against the count
        // from before this send.
        const auto requestsBefore = server_->requests().size();
        // Both the completion and the progress handler hold the witness, so it dies only when the
        // session has let go of both.
        auto id = session_->send(HttpRequest::get(serviceURL("App.Held")), [witness, &completed](HttpResult) {
            completed = true;
        }, {.onProgress = [witness](HttpProgress) {}});
        // Drops the test's own reference. With it kept, the witness would outlive the wait below,
        // whatever the session did.
        witness.reset();
        // Waits until the server has the request, so that it is abandoned in flight and not before
        // it was sent.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return server_->requests().size() > requestsBefore; }, 10));

        c.abandon(session_, id);

        // The loop has to turn for the release to happen on this thread. Seeing the flag set also
        // makes diedOn readable, as the witness writes it first.
        ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return died.load(); }, 10));
        EXPECT_EQ(diedOn, std::this_thread::get_id());
        EXPECT_FALSE(completed);
    }
}

TEST_F(HttpSessionTest, ReplyRunsOnTheQueueTheCallerNames) {
    replyWith("App.Echo", devserver::AppServerReply::envelope(200, "ok"));
    auto queue = std::make_shared<core::SerialQueue>("ReplyQueue");
    std::thread::id queueThread;
    // Queued before the request is sent. The queue is serial, so this has run by the time the
    // reply's completion does, and queueThread is set when it is compared.
    queue->async([&] { queueThread = std::this_thread::get_id(); });
    std::atomic<bool> replied{false};
    std::thread::id repliedOn;
    std::string body;

    session_->send(HttpRequest::get(serviceURL("App.Echo")), [&](HttpResult result) {
        body = result.body;
        repliedOn = std::this_thread::get_id();
        // Set last: the main thread reads the body and the thread id only after it has seen this
        // flag.
        replied = true;
    }, {.queue = queue});

    // The main loop turns here just to pass the time and poll the flag; the completion itself does
    // not depend on it.
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return replied.load(); }, 10));
    EXPECT_EQ(repliedOn, queueThread);
    EXPECT_EQ(body, R"({"code":200,"data":null,"msg":"ok"})");
}

TEST_F(HttpSessionTest, DownloadProgressClimbsToTheSizeAtMostTenTimesASecond) {
    const std::string payload(40 * 4096, 'p');
    writeFile(home() / "served" / "package.zip", payload);
    // Forty chunks with a pause of 0.02 seconds take about 0.8 seconds, long enough for several
    // reports yet with far more chunks than reports allowed.
    server_->setFilePacing("package.zip", {.chunkBytes = 4096, .pauseSeconds = 0.02});
    std::vector<HttpProgress> reports;
    // Taken before the download starts, so the measured time covers the whole span in which
    // reports can arrive.
    const auto started = std::chrono::steady_clock::now();

    DownloadResult result = downloadAndWait(*session_, server_->baseURL() + "files/package.zip",
                                            {.delivery = {.onProgress = [&](HttpProgress p) { reports.push_back(p); }}});

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_TRUE(result.ok()) << result.response.errorMessage;
    ASSERT_GE(reports.size(), 2u);
    // The product is cut to a whole number: 0.85 seconds gives 8, plus 1, so at most nine reports.
    // One report per chunk would make forty.
    EXPECT_LE(reports.size(), static_cast<size_t>(seconds * 10) + 1) << "over " << seconds << " s";
    for (size_t i = 0; i < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i].expected, static_cast<int64_t>(payload.size()));
        EXPECT_LE(reports[i].done, reports[i].expected);
        if (i > 0) {
            // Strictly greater: a report that repeats the previous count fails as well.
            EXPECT_GT(reports[i].done, reports[i - 1].done);
        }
    }
}

TEST_F(HttpSessionTest, UploadReportsItsProgress) {
    replyWith("App.Upload", devserver::AppServerReply::envelope(200, ""));
    const std::string bytes(1024 * 1024, 'u');
    std::vector<HttpProgress> reports;

    std::optional<HttpResult> result;
    session_->send(HttpRequest::multipartPost(serviceURL("App.Upload"), {}, {{"video", "v.mp4", "video/mp4", bytes}}),
                   [&](HttpResult reply) { result = std::move(reply); },
                   {.onProgress = [&](HttpProgress p) { reports.push_back(p); }});

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    EXPECT_TRUE(result->isSuccess()) << result->errorMessage;
    ASSERT_FALSE(reports.empty());
    // The total is that of the whole multipart body, whose boundaries and part headers come on top
    // of the file's bytes.
    EXPECT_GT(reports.front().expected, static_cast<int64_t>(bytes.size()));
    EXPECT_GT(reports.front().done, 0);
}

TEST_F(HttpSessionTest, DownloadEndsOnAStallNotOnItsLength) {
    const std::string payload(8 * 1024, 'd');
    writeFile(home() / "served" / "slow.zip", payload);
    writeFile(home() / "served" / "stalls.zip", payload);
    // A second and a half in all, but never more than a fifth of one without a byte.
    server_->setFilePacing("slow.zip", {.chunkBytes = 1024, .pauseSeconds = 0.2});
    // Sends two chunks of 1024 bytes quickly and then nothing more, while the connection stays
    // quiet.
    server_->setFilePacing("stalls.zip", {.chunkBytes = 1024, .pauseSeconds = 0.01, .silentAfterBytes = 2048});
    // Lies between the two times that matter: well above the 0.2 seconds between chunks of the
    // slow file, and below the time that file takes in all. A limit on the whole length would end
    // the slow download.
    const DownloadOptions options{.stallSeconds = 1};

    DownloadResult slow = downloadAndWait(*session_, server_->baseURL() + "files/slow.zip", options);
    ASSERT_TRUE(slow.ok()) << slow.response.errorMessage;
    EXPECT_TRUE(readFile(slow.path) == payload);

    DownloadResult stalled = downloadAndWait(*session_, server_->baseURL() + "files/stalls.zip", options);
    EXPECT_EQ(stalled.response.error, HttpTransportError::TimedOut) << stalled.response.errorMessage;
    EXPECT_FALSE(std::filesystem::exists(store::AppFolders::caches() / "stalls.zip"));
}

TEST_F(HttpSessionTest, ABodyPastItsByteLimitFailsAsTooLargeAndLeavesNoFile) {
    const std::string payload(64 * 1024, 'z');
    writeFile(home() / "served" / "declared.zip", payload);
    writeFile(home() / "served" / "chunked.zip", payload);
    // Paced files go out in chunks without a length: only the bytes that arrive tell.
    server_->setFilePacing("chunked.zip", {.chunkBytes = 8 * 1024, .pauseSeconds = 0});
    // The same payload as a reply held in memory, so that every case tests the limit of a plain
    // request beside that of a download.
    replyWith("App.Big", {200, payload, "text/plain", {}});
    struct Case {
        const char* what;
        std::string file;
        int64_t limit;
        bool fits;
    };
    // The payload is 65536 bytes. A limit of 20480 is passed by the third chunk of 8192, at 24576
    // bytes; a limit of 65536 is met exactly and still fits, so the limit itself is allowed.
    const std::vector<Case> cases = {
        {"a declared length past the limit", "declared.zip", 60 * 1024, false},
        {"chunks past the limit", "chunked.zip", 20 * 1024, false},
        {"exactly the limit", "declared.zip", 64 * 1024, true},
        {"chunks within the limit", "chunked.zip", 64 * 1024, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadResult download = downloadAndWait(*session_, server_->baseURL() + "files/" + c.file, {.maxBytes = c.limit});
        HttpRequest request = HttpRequest::get(serviceURL("App.Big"));
        request.maxBytes = c.limit;
        HttpResult reply = sendAndWait(*session_, std::move(request));
        EXPECT_EQ(download.ok(), c.fits) << download.response.errorMessage;
        EXPECT_EQ(reply.isSuccess(), c.fits) << reply.errorMessage;
        if (c.fits) {
            EXPECT_EQ(reply.body.size(), payload.size());
            // Clears the way for the check at the end of the loop, which expects an empty folder
            // in every case, and for the next download of the same name.
            std::filesystem::remove(download.path);
        } else {
            EXPECT_EQ(download.response.error, HttpTransportError::TooLarge) << download.response.errorMessage;
            EXPECT_EQ(reply.error, HttpTransportError::TooLarge) << reply.errorMessage;
            // The bytes received before the limit are not handed out as if they were a reply.
            EXPECT_TRUE(reply.body.empty());
        }
        EXPECT_TRUE(namesIn(store::AppFolders::caches()).empty()) << "no partial file";
    }
}

TEST_F(HttpSessionTest, DownloadFollowsUpToFiveRedirectsToHttpAddresses) {
    writeFile(home() / "served" / "payload.bin", "package");
    // App.Hop?left=N redirects N more times through itself, then to the file.
    server_->setHandler("App.Hop", [this](const devserver::RecordedRequest& request) {
        // With left=4 the addresses run 4, 3, 2, 1, 0 and then the file, which makes five
        // redirects; left=5 makes six. The count is therefore always one more than the number in
        // the address.
        const int left = std::stoi(request.parameter("left").value_or("0"));
        const std::string next = left > 0 ? serviceURL("App.Hop") + "&left=" + std::to_string(left - 1)
                                          : server_->baseURL() + "files/payload.bin";
        return devserver::AppServerReply{302, "", "text/plain", {{"Location", next}}};
    });
    // A target that is neither http nor https. Following it would copy a file of this machine into
    // the caches folder.
    replyWith("App.ToFile", {302, "", "text/plain", {{"Location", "file:///etc/hostname"}}});
    struct Case {
        const char* name;
        std::string url;
        bool arrives;
    };
    const std::vector<Case> cases = {
        {"one redirect", serviceURL("App.Hop") + "&left=0", true},
        {"five redirects", serviceURL("App.Hop") + "&left=4", true},
        {"six redirects", serviceURL("App.Hop") + "&left=5", false},
        {"redirect to a local file", serviceURL("App.ToFile"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caches = store::AppFolders::caches();
        // Emptied for each case, so that the file lands under its plain name and not as
        // "payload-2.bin" beside the one from the case before.
        std::filesystem::remove_all(caches);
        std::filesystem::create_directories(caches);

        DownloadResult result = downloadAndWait(*session_, c.url);

        EXPECT_EQ(result.ok(), c.arrives) << result.response.errorMessage;
        if (c.arrives) {
            // The name comes from the final address, not from the one the download started with.
            EXPECT_EQ(result.path, caches / "payload.bin");
            EXPECT_EQ(readFile(result.path), "package");
        } else {
            EXPECT_TRUE(namesIn(caches).empty());
        }
    }
}

TEST_F(HttpSessionTest, EveryDownloadLandsInAFileOfItsOwnWhateverNameTheServerSuggests) {
    const auto caches = store::AppFolders::caches();
    // Another download's file of that name, still being read: it stays as it is.
    writeFile(caches / "badge.zip", "earlier package");
    // Pairs of the name on the server and the contents. Both files are then offered under one and
    // the same name, which is also taken already.
    const std::vector<std::pair<std::string, std::string>> served = {{"fans.bin", "fans package"},
                                                                     {"level.bin", "level package"}};
    for (const auto& [file, contents] : served) {
        writeFile(home() / "served" / file, contents);
        server_->setContentDisposition(file, "attachment; filename=\"badge.zip\"");
    }

    std::map<std::string, DownloadResult> results;
    // Both downloads start before the main loop turns, so they can overlap and compete for the
    // same free name.
    for (const auto& [file, contents] : served) {
        // The file name is copied into the completion, since the loop variable is gone when it
        // runs; it tells which download the result belongs to.
        session_->download(server_->baseURL() + "files/" + file,
                           [&results, file](DownloadResult result) { results[file] = std::move(result); });
    }
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return results.size() == served.size(); }, 20));

    std::set<std::filesystem::path> paths;
    for (const auto& [file, contents] : served) {
        SCOPED_TRACE(file);
        const DownloadResult& result = results[file];
        ASSERT_TRUE(result.ok()) << result.response.errorMessage;
        EXPECT_EQ(result.path.parent_path(), caches);
        // The number that makes a name unique goes before the extension, so the file keeps its
        // type.
        EXPECT_EQ(result.path.extension(), ".zip");
        EXPECT_EQ(readFile(result.path), contents);
        paths.insert(result.path);
    }
    // A set drops duplicates, so its size equals the number of downloads only if no two share a
    // path.
    EXPECT_EQ(paths.size(), served.size());
    EXPECT_EQ(readFile(caches / "badge.zip"), "earlier package");
    // The earlier package and the two new ones.
    EXPECT_EQ(namesIn(caches).size(), 3u) << "no temporary file is left";
}

TEST_F(HttpSessionTest, AnHttpsDownloadIsNeverRedirectedToPlainHttp) {
    testing::TestCertificates certificates;
    ASSERT_TRUE(certificates.ok()) << certificates.error();
    devserver::AppServer::Options options;
    options.checkRequests = false;
    options.files = home() / "served";
    options.tls = certificates.server();
    devserver::AppServer secure(options);
    ASSERT_TRUE(secure.start());
    // Trusts the test authority, so a failed case cannot be blamed on the certificate. Declared
    // after the secure server, it is destroyed before it.
    HttpSession session({.caFile = certificates.caCertificate()});
    writeFile(home() / "served" / "payload.bin", "package");
    const std::string plainFile = server_->baseURL() + "files/payload.bin";
    const std::string secureFile = secure.baseURL() + "files/payload.bin";
    // Both servers get both redirects, so a case picks its starting scheme by the host and its
    // target by the service.
    for (auto* host : {server_.get(), &secure}) {
        host->setHandler("App.ToPlain", [plainFile](const devserver::RecordedRequest&) {
            return devserver::AppServerReply{302, "", "text/plain", {{"Location", plainFile}}};
        });
        host->setHandler("App.ToSecure", [secureFile](const devserver::RecordedRequest&) {
            return devserver::AppServerReply{302, "", "text/plain", {{"Location", secureFile}}};
        });
    }
    std::string upperCaseScheme = secure.baseURL();
    // Replaces the five letters of the scheme. Schemes are compared without case, so a check that
    // looked just for lower-case "https" would let this one through to plain http.
    upperCaseScheme.replace(0, 5, "HTTPS");
    struct Case {
        const char* name;
        std::string url;
        bool arrives;
    };
    const std::vector<Case> cases = {
        {"https to http", secure.baseURL() + "?service=App.ToPlain", false},
        {"HTTPS to http", upperCaseScheme + "?service=App.ToPlain", false},
        {"https to https", secure.baseURL() + "?service=App.ToSecure", true},
        {"http to https", serviceURL("App.ToSecure"), true},
        {"http to http", serviceURL("App.ToPlain"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto caches = store::AppFolders::caches();
        std::filesystem::remove_all(caches);
        std::filesystem::create_directories(caches);
        // Counts how often the plain server was asked for the file itself, leaving out the
        // requests that merely fetched a redirect.
        const auto plainFetches = [&] {
            auto requests = server_->requests();
            return std::count_if(requests.begin(), requests.end(),
                                 [](const devserver::RecordedRequest& r) { return r.path == "/files/payload.bin"; });
        };
        // The server's record is not cleared between cases, so the check compares with the count
        // from before this download.
        const auto plainBefore = plainFetches();

        DownloadResult result = downloadAndWait(session, c.url);

        EXPECT_EQ(result.ok(), c.arrives) << result.response.errorMessage;
        if (c.arrives) {
            EXPECT_EQ(readFile(result.path), "package");
        } else {
            EXPECT_TRUE(namesIn(caches).empty());
            // A download could also fail after having asked the plain address, so the missing file
            // alone is not enough proof.
            EXPECT_EQ(plainFetches(), plainBefore) << "the plain address is never asked";
        }
    }
}

// A PUT target that checks only the body's length: the transport is under test here.
class HttpSessionPutTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        storage_ = std::make_unique<devserver::ObjectStorageServer>(devserver::ObjectStorageServer::Options{
            .root = home() / "storage", .bucket = "bucket", .keyId = "id", .secret = "s", .checkRequests = false});
        ASSERT_TRUE(storage_->start());
    }

    // The same order as in the other fixture: a reply hook may still be waiting in the gate when
    // the test ends.
    void TearDown() override {
        gate_.open();
        session_.reset();
        storage_.reset();
        AppTest::TearDown();
    }

    // The bucket is part of the path here, whereas the storage's own look-ups, such as pathOf and
    // holds, take the key without it.
    std::string objectURL(const std::string& name) const {
        return storage_->endpoint() + "/bucket/" + devserver::ObjectStorageServer::kKeyPrefix + name;
    }

    Gate gate_;
    std::unique_ptr<devserver::ObjectStorageServer> storage_;
    std::unique_ptr<HttpSession> session_ = std::make_unique<HttpSession>();
};

TEST_F(HttpSessionPutTest, AFileArrivesWholeAndProgressClimbsToItsSize) {
    std::string payload;
    // The 17 bytes past three megabytes make the last read of the file a short one, whatever power
    // of two the buffer measures.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) payload += static_cast<char>(i * 31 % 256);
    writeFile(home() / "video.mp4", payload);
    std::vector<HttpProgress> reports;
    std::optional<HttpResult> result;

    session_->send(HttpRequest::putFile(objectURL("video.mp4"), home() / "video.mp4"),
                   [&](HttpResult reply) { result = std::move(reply); },
                   {.onProgress = [&](HttpProgress p) { reports.push_back(p); }});

    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
    EXPECT_EQ(result->status, 200) << result->errorMessage;
    const std::string key = std::string(devserver::ObjectStorageServer::kKeyPrefix) + "video.mp4";
    // Comparing digests keeps a failure message short; the contents themselves run to three
    // megabytes.
    EXPECT_EQ(crypto::md5Hex(readFile(storage_->pathOf(key))), crypto::md5Hex(payload));
    ASSERT_FALSE(reports.empty());
    // The body of a PUT is the file alone, so the total equals the file's size exactly, and the
    // last report must have reached it.
    EXPECT_EQ(reports.back().done, static_cast<int64_t>(payload.size()));
    EXPECT_EQ(reports.back().expected, static_cast<int64_t>(payload.size()));
}

TEST_F(HttpSessionPutTest, AMissingFileFailsWithoutSendingAnything) {
    // The second path is a folder: it exists, but it cannot be sent as a file and has to fail in
    // the same way.
    for (const auto& path : {home() / "missing.mp4", home()}) {
        HttpResult result = sendAndWait(*session_, HttpRequest::putFile(objectURL("missing.mp4"), path));
        EXPECT_EQ(result.error, HttpTransportError::Other) << path;
    }
    // No headers recorded means that no request reached the storage for either path.
    EXPECT_TRUE(storage_->lastHeaders().empty());
}

TEST_F(HttpSessionPutTest, AnEmptyFileIsPutAsAnEmptyObject) {
    writeFile(home() / "empty.mp4", "");
    HttpResult result = sendAndWait(*session_, HttpRequest::putFile(objectURL("empty.mp4"), home() / "empty.mp4"));
    EXPECT_EQ(result.status, 200) << result.errorMessage;
    // The status alone does not show that an object was made, so the storage is asked for the key
    // as well.
    EXPECT_TRUE(storage_->holds(std::string(devserver::ObjectStorageServer::kKeyPrefix) + "empty.mp4"));
}

// The file is emptied once the server has the headers, which announced its first size. It is
// sparse and far larger than what the socket buffers hold while the server has read nothing,
// so the client cannot have read it all before that.
TEST_F(HttpSessionPutTest, AFileThatShrinksWhileSentFailsAndNothingIsStored) {
    const auto path = home() / "shrinking.mp4";
    writeFile(path, "");
    // Growing an empty file fills it with zeros without writing 128 megabytes, so the test stays
    // quick.
    std::filesystem::resize_file(path, 128LL * 1024 * 1024);
    // The path is copied into the hook, which runs on the server's side while the client is still
    // sending.
    storage_->setBeforeBody([path] { std::filesystem::resize_file(path, 0); });

    HttpResult result = sendAndWait(*session_, HttpRequest::putFile(objectURL("shrinking.mp4"), path));

    EXPECT_EQ(result.error, HttpTransportError::Other);
    // Several failures share the code Other; the message shows that it was the short file that
    // ended this one.
    EXPECT_EQ(result.errorMessage, "the file ended before its size");
    EXPECT_EQ(result.status, 0);
    // The announced length was not reached, so what did arrive must not be kept as an object.
    EXPECT_TRUE(storage_->storedKeys().empty());
}

TEST_F(HttpSessionPutTest, AReplyHeldPastTheStallLimitEndsAsATimeOutNotBefore) {
    // Small enough to be sent at once, so the silence that follows is the wait for the reply,
    // which counts as a stall too.
    writeFile(home() / "video.mp4", std::string(1024, 'v'));
    storage_->setBeforeReply([this] { gate_.wait(); });
    auto request = HttpRequest::putFile(objectURL("video.mp4"), home() / "video.mp4");
    // With the gate held until TearDown, this second without a byte is what ends the exchange.
    request.stallSeconds = 1;
    request.timeoutSeconds = 0.001;  // a stall limit replaces the whole-exchange time-out

    HttpResult result = sendAndWait(*session_, std::move(request));

    EXPECT_EQ(result.error, HttpTransportError::TimedOut) << result.errorMessage;
    // Both limits report TimedOut, so the message is what shows that the stall limit ended the
    // exchange and not the time-out of a millisecond.
    EXPECT_EQ(result.errorMessage, "the transfer stalled");
}

}  // namespace vyx::net::http_session_test_cpp
