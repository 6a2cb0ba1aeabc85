#pragma once
// The object-storage stand-in: takes a signed PUT of a feed video into one bucket, as the
// post page stores it before announcing the post, and gives it back on GET.
//
// A PUT is stored only when it is made as the app's storage client makes it (see
// kits/ObjectStorageClient.h): the configured bucket; a key under
// "static_data/uploaddata/photo/" naming a plain file; "Authorization: VYX <key id>:<sig>"
// with the configured key id and the signature recomputed here, with the secret, from the
// request's own method, Content-MD5, Content-Type, Date and path; a Date within 15 minutes
// of this server's clock; a Content-Length within the size limit; and a body, streamed to a
// file, of that length and that MD5. Anything else is refused with 403 or 400 and a reason
// (never the secret) and stores nothing.
//
//   devserver::ObjectStorageServer storage({.root = dir, .bucket = "b", .keyId = "id", .secret = "s"});
//   ASSERT_TRUE(storage.start());                 // storage.endpoint(): "http://127.0.0.1:PORT"
//   storage.setNow(core::Clock::wallTime());     // the clock the Date is checked against
//
// Threading: requests run on the server's threads; the setters may be called from any thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vyx::devserver {

class ObjectStorageServer {
public:
    static constexpr const char* kKeyPrefix = "static_data/uploaddata/photo/";
    static constexpr double kDateWindowSeconds = 15 * 60;

    struct Options {
        std::filesystem::path root;  // objects land under root/bucket/key
        std::string bucket;
        std::string keyId;
        std::string secret;
        int64_t maxObjectBytes = 256LL * 1024 * 1024;
        // Off: only the body's length is checked (a transport under test, not the signing).
        bool checkRequests = true;
    };

    // The bucket and key pair of the App.Resources.Config fixture.
    static Options fromConfigFixture(const std::filesystem::path& root,
                                     const std::filesystem::path& fixtures = VYX_DEVSERVER_FIXTURES);

    explicit ObjectStorageServer(Options options);
    ~ObjectStorageServer();

    bool start(int port = 0);
    void stop();
    // "http://127.0.0.1:PORT", no slash at the end.
    std::string endpoint() const;

    // Seconds since 1970 that the Date is checked against; nothing: the real wall clock.
    void setNow(std::optional<double> seconds);
    // Runs on the server's thread once a PUT's headers have arrived, before its body is read
    // (a test changes the file being sent there).
    void setBeforeBody(std::function<void()> hook);
    // Runs on the server's thread before each PUT is answered (a test holds the reply there).
    void setBeforeReply(std::function<void()> hook);
    // The body of every PUT's answer from now on, whatever its status; empty: the usual one.
    void setReplyBody(std::string body);

    // "{endpoint}/{bucket}/{key}".
    std::string objectAddress(const std::string& key) const;
    // The address of a feed video stored under kKeyPrefix + fileName, or nothing (for
    // Feed::setStoredVideos; the lookup must not outlive this server).
    std::function<std::optional<std::string>(const std::string& fileName)> feedVideoLookup() const;

    // Whether the object exists, and the keys stored so far, in order.
    bool holds(const std::string& key) const;
    std::vector<std::string> storedKeys() const;
    std::filesystem::path pathOf(const std::string& key) const;
    // The status and reason of the last refused PUT (0 when none was refused).
    std::pair<int, std::string> lastRefusal() const;
    // Every header of the last PUT, as it arrived.
    std::vector<std::pair<std::string, std::string>> lastHeaders() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
