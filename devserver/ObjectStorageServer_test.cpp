/*
 * Runs a storage server on this machine for each test and talks to it through the app's own HTTP
 * session. The fixture signs a PUT the way the storage client does, but takes the digest from a
 * second body, so a test can keep the signature valid while the bytes sent no longer match it.
 * Both helpers send a request and then turn the main run loop until the reply callback has filled
 * a local result, which lets the tests read as plain sequential calls.
 */
#include "devserver/ObjectStorageServer.h"

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/ObjectStorageClient.h"
#include "platform/net/HttpDate.h"
#include "platform/net/HttpSession.h"
#include "testing/TestEnvironment.h"

namespace vyx::devserver::object_storage_server_test_cpp {

class ObjectStorageServerTest : public testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        options_ = ObjectStorageServer::fromConfigFixture(home() / "storage");
        storage_ = std::make_unique<ObjectStorageServer>(options_);
        ASSERT_TRUE(storage_->start());
        // put() writes its Date from this same clock, so the Date falls inside the server's
        // 15-minute window.
        storage_->setNow(core::Clock::wallTime());
    }

    // A PUT of `body`, signed as the client signs it but over the digest of `signedBody`.
    net::HttpResult put(const std::string& body, const std::string& signedBody) {
        writeFile(home() / "body.bin", body);
        const std::string md5 = crypto::base64Encode(*crypto::md5OfFile(home() / "body.bin"));
        // The digest in the headers and in the signature comes from this second file. With equal
        // bodies it also fits what is sent.
        writeFile(home() / "signed.bin", signedBody);
        const std::string signedMd5 = crypto::base64Encode(*crypto::md5OfFile(home() / "signed.bin"));
        const std::string date = net::formatHttpDate(core::Clock::wallTime());
        const std::string resource = "/" + options_.bucket + "/" + key_;
        auto request = net::HttpRequest::putFile(storage_->endpoint() + resource, home() / "body.bin");
        // Date, type and digest must be the very strings that are signed, because the server
        // recomputes the signature from the headers it receives.
        request.headers = {
            {"Date", date},
            {"Content-Type", "video/mp4"},
            {"Content-MD5", signedMd5},
            {"Authorization", "VYX " + options_.keyId + ":" +
                                  kits::objectStorageSignature(options_.secret, "PUT", signedMd5, "video/mp4", date,
                                                               resource)},
        };
        std::optional<net::HttpResult> result;
        session_.send(std::move(request), [&](net::HttpResult reply) { result = std::move(reply); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        // After a timeout the expectation above has already failed; the default result keeps the
        // test from reading an empty optional.
        return result.value_or(net::HttpResult{});
    }

    net::HttpResult get() {
        std::optional<net::HttpResult> result;
        session_.send(net::HttpRequest::get(storage_->endpoint() + "/" + options_.bucket + "/" + key_),
                      [&](net::HttpResult reply) { result = std::move(reply); });
        EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return result.has_value(); }, 20));
        return result.value_or(net::HttpResult{});
    }

    const std::string key_ = std::string(ObjectStorageServer::kKeyPrefix) + "1_2.mp4";
    ObjectStorageServer::Options options_;
    std::unique_ptr<ObjectStorageServer> storage_;
    net::HttpSession session_;
};

TEST_F(ObjectStorageServerTest, ConfigurationFixtureGivesTheBucketAndKeyPair) {
    EXPECT_EQ(options_.bucket, "devserver-bucket");
    EXPECT_EQ(options_.keyId, "devserver-access-id");
    EXPECT_EQ(options_.secret, "devserver-access-key");
}

TEST_F(ObjectStorageServerTest, AStoredObjectReadsBack) {
    // The 404 shows that the later 200 comes from this PUT and not from an object left behind.
    EXPECT_EQ(get().status, 404);
    EXPECT_EQ(put("the video", "the video").status, 200);
    auto stored = get();
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, "the video");
}

TEST_F(ObjectStorageServerTest, ABodyChangedAfterSigningIsRefusedAndNotKept) {
    // The headers agree with each other here, so the refusal has to come from the digest of the
    // body itself.
    auto reply = put("the changed video", "the video");
    EXPECT_EQ(reply.status, 400);
    EXPECT_NE(reply.body.find("BadDigest"), std::string::npos) << reply.body;
    EXPECT_FALSE(storage_->holds(key_));
    // The body is streamed to a file before its digest is known, so the disk is checked as well as
    // the server's own account.
    EXPECT_FALSE(std::filesystem::exists(storage_->pathOf(key_)));
    EXPECT_EQ(reply.body.find(options_.secret), std::string::npos);
}

}  // namespace vyx::devserver::object_storage_server_test_cpp
