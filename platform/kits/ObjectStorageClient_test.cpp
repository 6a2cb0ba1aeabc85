/*
 * Drives the storage client against a development storage server and compares what the client
 * reported with what the server stored, received and refused. The fixture starts a server before
 * each of its tests and sets its clock to the app's wall time. put() then sends one file, turns
 * the main run loop until the end report arrives and returns the reports gathered in an Outcome.
 * The client fills that outcome through callbacks while the main thread polls it, so both sides
 * lock. The address test at the bottom needs no server.
 */
#include "platform/kits/ObjectStorageClient.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "devserver/ObjectStorageServer.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpDate.h"
#include "testing/TestEnvironment.h"

namespace vyx::kits::object_storage_client_test_cpp {

using devserver::ObjectStorageServer;

// What a put reported, in order, from whichever thread.
struct Outcome {
    // Guards the fields below while callbacks may still come. Tests read them without it once
    // put() has seen the end, relying on the end being the last report.
    std::mutex mutex;
    std::vector<std::string> events;  // "progress SENT/TOTAL" or "end"
    std::optional<std::string> error;
    bool ended = false;
    // Starts true and is and-ed by each callback, so a single report on the main thread turns it
    // false for good.
    bool offTheMainThread = true;

    // Polled by the run loop in put(). Taking the lock also makes the events and error written
    // before the end visible to the polling thread.
    bool hasEnded() {
        std::lock_guard lock(mutex);
        return ended;
    }
};

class ObjectStorageClientTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        startStorage(ObjectStorageServer::fromConfigFixture(home() / "storage"));
    }

    // Can be called again within a test: the assignment destroys the previous server. It must
    // return void because ASSERT_TRUE leaves with a plain return. The clock is set last, so a
    // caller that wants a skewed server sets it again afterwards.
    void startStorage(ObjectStorageServer::Options options) {
        storage_ = std::make_unique<ObjectStorageServer>(std::move(options));
        ASSERT_TRUE(storage_->start());
        storage_->setNow(core::Clock::wallTime());
    }

    // Reads the endpoint of the server running now, so make the client after startStorage; one
    // made before a restart keeps the old address.
    std::unique_ptr<ObjectStorageClient> client(const std::string& secret = kSecret, const std::string& keyId = kKeyId) {
        return std::make_unique<ObjectStorageClient>(storage_->endpoint(), keyId, secret);
    }

    // Blocks until the end is reported or the wait runs out. The callbacks share ownership of the
    // outcome, so a report that comes after a timed-out wait still writes into a live object.
    std::shared_ptr<Outcome> put(ObjectStorageClient& client, const std::string& bucket, const std::string& key,
                                 const std::filesystem::path& file) {
        auto outcome = std::make_shared<Outcome>();
        const auto mainThread = std::this_thread::get_id();
        client.putObject(
            bucket, key, file, "video/mp4",
            [outcome, mainThread](int64_t sent, int64_t total) {
                std::lock_guard lock(outcome->mutex);
                outcome->offTheMainThread &= std::this_thread::get_id() != mainThread;
                outcome->events.push_back("progress " + std::to_string(sent) + "/" + std::to_string(total));
            },
            [outcome, mainThread](std::optional<std::string> error) {
                std::lock_guard lock(outcome->mutex);
                outcome->offTheMainThread &= std::this_thread::get_id() != mainThread;
                outcome->events.push_back("end");
                outcome->error = std::move(error);
                outcome->ended = true;
            });
        // EXPECT rather than ASSERT, since an ASSERT macro cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return outcome->hasEnded(); }, 20));
        return outcome;
    }

    static constexpr const char* kSecret = "devserver-access-key";
    static constexpr const char* kKeyId = "devserver-access-id";
    static constexpr const char* kBucket = "devserver-bucket";
    // Begins with the server's own prefix, because a key outside that folder is refused as
    // InvalidObjectName.
    const std::string key_ = std::string(ObjectStorageServer::kKeyPrefix) + "10086_1800000000000.mp4";
    std::unique_ptr<ObjectStorageServer> storage_;
};

TEST_F(ObjectStorageClientTest, ASignedPutIsStoredWithProgressUpToItsSizeAndTheEndLast) {
    std::string video;
    // 13 is odd, so the bytes run through all 256 values (0, 13, 26 and so on) before repeating.
    // The odd size, 2097155 bytes, is no multiple of a power-of-two buffer, so a short last piece
    // is covered too.
    for (int i = 0; i < 2 * 1024 * 1024 + 3; ++i) video += static_cast<char>(i * 13 % 256);
    writeFile(home() / "clip.mp4", video);

    // The temporary client lives until the end of the full expression, which spans the whole wait
    // inside put().
    auto outcome = put(*client(), kBucket, key_, home() / "clip.mp4");

    // The message after the macro is evaluated only on failure, which is when the error holds a
    // value to dereference.
    EXPECT_FALSE(outcome->error.has_value()) << *outcome->error;
    // Compares digests so that a mismatch prints two short strings and not megabytes of video.
    EXPECT_EQ(crypto::md5Hex(readFile(storage_->pathOf(key_))), crypto::md5Hex(video));
    // Stops the test here if there are fewer than two events; with one, size() - 2 below would
    // wrap round to a huge index.
    ASSERT_GE(outcome->events.size(), 2u);
    EXPECT_EQ(outcome->events.back(), "end");
    EXPECT_EQ(outcome->events[outcome->events.size() - 2],
              "progress " + std::to_string(video.size()) + "/" + std::to_string(video.size()));
    EXPECT_TRUE(outcome->offTheMainThread);

    std::map<std::string, std::string> headers;
    for (const auto& [name, value] : storage_->lastHeaders()) {
        headers[name] = value;
        // Searches every header for the secret, not just Authorization, since it may only be used
        // for signing.
        EXPECT_EQ(value.find(kSecret), std::string::npos) << name;
    }
    EXPECT_EQ(headers["Date"], net::formatHttpDate(core::Clock::wallTime()));
    EXPECT_EQ(headers["Content-Type"], "video/mp4");
    // operator[] gives an empty string for a header that was not sent, so a missing one fails the
    // check without throwing.
    EXPECT_TRUE(headers["Authorization"].starts_with(std::string("VYX ") + kKeyId + ":"));
}

TEST_F(ObjectStorageClientTest, EveryPutNotMadeAsTheStorageExpectsIsRefusedAndStoresNothing) {
    // The rows use designated initialisers, which must follow declaration order, so keep the
    // fields in this order. Each row departs from the first in one respect, which ties the refusal
    // to that one change.
    struct Case {
        const char* name;
        std::string secret = kSecret;
        std::string keyId = kKeyId;
        std::string bucket = kBucket;
        std::string key;
        // Seconds added to the server's clock only. A positive value makes the client's Date look
        // old: 16 * 60 puts it 960 seconds behind, and the negative value puts it as far ahead.
        double serverClockOffset = 0;
        int64_t maxObjectBytes = 1024 * 1024;
        std::string reason = {};  // empty: stored
    };
    const std::string prefix = ObjectStorageServer::kKeyPrefix;
    const std::vector<Case> cases = {
        {.name = "as made", .key = prefix + "a.mp4"},
        {.name = "a space in the name, escaped on the way", .key = prefix + "a b.mp4"},
        {.name = "the Date 14 minutes off", .key = prefix + "a.mp4", .serverClockOffset = 14 * 60},
        {.name = "a wrong secret", .secret = "guessed", .key = prefix + "a.mp4", .reason = "SignatureDoesNotMatch"},
        {.name = "another key id", .keyId = "other", .key = prefix + "a.mp4", .reason = "InvalidAccessKeyId"},
        {.name = "another bucket", .bucket = "other", .key = prefix + "a.mp4", .reason = "NoSuchBucket"},
        {.name = "the Date 16 minutes behind", .key = prefix + "a.mp4", .serverClockOffset = 16 * 60,
         .reason = "RequestTimeTooSkewed"},
        {.name = "the Date 16 minutes ahead", .key = prefix + "a.mp4", .serverClockOffset = -16 * 60,
         .reason = "RequestTimeTooSkewed"},
        {.name = "a key outside the folder", .key = "static_data/a.mp4", .reason = "InvalidObjectName"},
        {.name = "a key in a sub-folder", .key = prefix + "x/a.mp4", .reason = "InvalidObjectName"},
        {.name = "a key climbing out", .key = prefix + "../a.mp4", .reason = "InvalidObjectName"},
        {.name = "an object over the limit", .key = prefix + "a.mp4", .maxObjectBytes = 1000,
         .reason = "EntityTooLarge"},
    };
    // 1024 bytes fit the default limit of 1 MiB but exceed the 1000 of the over-limit row by 24.
    writeFile(home() / "clip.mp4", std::string(1024, 'c'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A directory for each row, so an object stored by an earlier row cannot affect holds() or
        // storedKeys() here.
        auto options = ObjectStorageServer::fromConfigFixture(home() / "storage" / c.name);
        options.maxObjectBytes = c.maxObjectBytes;
        startStorage(options);
        // Has to follow startStorage, which sets the server's clock to the unshifted time.
        storage_->setNow(core::Clock::wallTime() + c.serverClockOffset);

        auto outcome = put(*client(c.secret, c.keyId), c.bucket, c.key, home() / "clip.mp4");

        if (c.reason.empty()) {
            EXPECT_FALSE(outcome->error.has_value()) << *outcome->error;
            EXPECT_TRUE(storage_->holds(c.key));
            continue;
        }
        ASSERT_TRUE(outcome->error.has_value());
        EXPECT_EQ(outcome->error->find(kSecret), std::string::npos) << *outcome->error;
        EXPECT_TRUE(storage_->storedKeys().empty());
        // The over-limit row is checked only for failing, storing nothing and not quoting the
        // secret; its reason is not compared.
        if (c.reason != "EntityTooLarge") {
            EXPECT_EQ(storage_->lastRefusal().second, c.reason);
            EXPECT_NE(outcome->error->find(c.reason), std::string::npos) << *outcome->error;
        }
    }
}

// Each row leaves out one thing the put needs. The event list must be exactly one end, so progress
// before the failure would fail the test too.
TEST_F(ObjectStorageClientTest, NothingToPutOrNowhereToPutItFailsWithoutSending) {
    writeFile(home() / "clip.mp4", "c");
    writeFile(home() / "empty.mp4", "");
    struct Case {
        const char* name;
        std::string endpoint;
        std::string keyId = kKeyId;
        std::string secret = kSecret;
        std::string bucket = kBucket;
        std::string key;
        std::filesystem::path file;
    };
    const std::string endpoint = storage_->endpoint();
    const auto clip = home() / "clip.mp4";
    const std::vector<Case> cases = {
        {.name = "no endpoint", .endpoint = "", .key = key_, .file = clip},
        {.name = "no key id", .endpoint = endpoint, .keyId = "", .key = key_, .file = clip},
        {.name = "no secret", .endpoint = endpoint, .secret = "", .key = key_, .file = clip},
        {.name = "no bucket", .endpoint = endpoint, .bucket = "", .key = key_, .file = clip},
        {.name = "no key", .endpoint = endpoint, .key = "", .file = clip},
        {.name = "a missing file", .endpoint = endpoint, .key = key_, .file = home() / "missing.mp4"},
        {.name = "an empty file", .endpoint = endpoint, .key = key_, .file = home() / "empty.mp4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built directly because the client() helper would fill in the running server's endpoint.
        ObjectStorageClient client(c.endpoint, c.keyId, c.secret);
        auto outcome = put(client, c.bucket, c.key, c.file);
        EXPECT_TRUE(outcome->error.has_value());
        EXPECT_EQ(outcome->events, std::vector<std::string>{"end"});
    }
    // One check covers all rows, as the same server runs through the whole loop.
    EXPECT_TRUE(storage_->lastHeaders().empty());
}

// The first body is twice kMaxReplyBytes, so the put fails although the secret is right. The
// second is within that limit and reaches the error text, where only the quoting limit can shorten
// it.
TEST_F(ObjectStorageClientTest, TheReplyBodyIsBoundedAndSoIsTheErrorTextQuotingIt) {
    writeFile(home() / "clip.mp4", std::string(1024, 'c'));
    struct Case {
        const char* name;
        std::string secret;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"a stored object answered with 2 MiB", kSecret, std::string(2 * 1024 * 1024, 'x')},
        {"a refusal with a reason of 100 kB", "guessed", std::string(100 * 1024, 'r')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage_->setReplyBody(c.body);
        auto outcome = put(*client(c.secret), kBucket, key_, home() / "clip.mp4");
        ASSERT_TRUE(outcome->error.has_value());
        // The extra 64 bytes leave room for the words around the quote: at most 256 + 64 = 320 in
        // all.
        EXPECT_LE(outcome->error->size(), ObjectStorageClient::kMaxReasonBytes + 64);
    }
}

// The endpoint's trailing slash is not doubled, the space becomes %20 and the percent sign itself
// %25.
TEST(ObjectStorageClient, ObjectAddressEscapesEachSegmentAndKeepsTheSlashes) {
    ObjectStorageClient client("http://127.0.0.1:9/", "id", "secret");
    EXPECT_EQ(client.objectURL("b", "static_data/uploaddata/photo/1 2%.mp4"),
              "http://127.0.0.1:9/b/static_data/uploaddata/photo/1%202%25.mp4");
}

}  // namespace vyx::kits::object_storage_client_test_cpp
