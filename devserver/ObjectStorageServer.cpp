/*
 * Takes uploads by PUT into one bucket, keeps them as files under a root directory and gives them
 * back by GET. put() judges the headers first, lets receive() stream the body to disk, then notes
 * the outcome under the mutex before it replies. The list of stored keys, not the directory,
 * decides what get() and the lookups find. Hooks set by a test run on the worker thread, outside
 * the mutex, so they can hold a request at a known point while the test looks at the server.
 */
#include "devserver/ObjectStorageServer.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <mutex>

#include "devserver/LoopbackServer.h"
#include "platform/core/Json.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Md5.h"
#include "platform/kits/ObjectStorageClient.h"
#include "platform/net/HttpDate.h"
#include "platform/store/PlainFileName.h"

namespace vyx::devserver {
namespace object_storage_server_cpp {

// The reason reaches the client as "code" in the JSON body, and the test through lastRefusal().
struct Refusal {
    int status;
    std::string reason;
};

// An absent header reads as an empty string, and enters the expected signature as one.
std::string header(const httplib::Request& request, const char* name) {
    return request.has_header(name) ? request.get_header_value(name) : std::string();
}

}  // namespace object_storage_server_cpp

// options don't change after construction, so they are read without the mutex. The routes capture
// this, so the server must be stopped before the fields go; ~ObjectStorageServer() sees to that.
struct ObjectStorageServer::Impl {
    using Refusal = object_storage_server_cpp::Refusal;

    Options options;
    LoopbackServer server;

    mutable std::mutex mutex;  // guards the fields below
    // Empty means the real clock.
    std::optional<double> now;
    std::function<void()> beforeBody;
    std::function<void()> beforeReply;
    std::string replyBody;
    // In order of arrival; a key uploaded twice is listed twice.
    std::vector<std::string> stored;
    Refusal lastRefusal{0, ""};
    std::vector<std::pair<std::string, std::string>> lastHeaders;

    explicit Impl(Options given) : options(std::move(given)) {
        // The first path segment is the bucket and the rest, slashes included, the key:
        // "/b/x/y.mp4" gives "b" and "x/y.mp4". Taking a ContentReader makes httplib call the
        // handler before the body is read, which lets put() refuse on the headers alone.
        server.routes().Put(R"(/([^/]+)/(.+))", [this](const httplib::Request& request, httplib::Response& response,
                                                       const httplib::ContentReader& reader) {
            put(request, response, reader);
        });
        server.routes().Get(R"(/([^/]+)/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            get(request, response);
        });
    }

    // An absolute key would replace the root in this join, so put() and get() check the key before
    // they come here.
    std::filesystem::path pathOf(const std::string& key) const { return options.root / options.bucket / key; }

    // Why the request's headers are refused, before its body is read.
    std::optional<Refusal> checkHeaders(const httplib::Request& request, const std::string& bucket,
                                        const std::string& key) const {
        using object_storage_server_cpp::header;
        // Bucket, key and size are checked even when checkRequests is off; signature, date and
        // digest are not.
        if (bucket != options.bucket) return Refusal{403, "NoSuchBucket"};
        const std::string_view prefix = kKeyPrefix;
        if (!key.starts_with(prefix) || !store::isPlainFileName(std::string_view(key).substr(prefix.size()))) {
            return Refusal{400, "InvalidObjectName"};
        }
        if (!request.has_header("Content-Length")) return Refusal{400, "MissingContentLength"};
        // Text that isn't a number reads as 0, and a number too big for the type as its maximum. A
        // length equal to maxObjectBytes still passes.
        const auto length = std::strtoll(header(request, "Content-Length").c_str(), nullptr, 10);
        if (length < 0 || length > options.maxObjectBytes) return Refusal{400, "EntityTooLarge"};
        if (!options.checkRequests) return std::nullopt;

        const std::string authorization = header(request, "Authorization");
        const std::string scheme = std::string(kits::ObjectStorageClient::kAuthorizationScheme) + " ";
        // The header is the scheme, a space, the key id, a colon and the signature. With scheme "S
        // " and "S id:sig" the colon is at 4, so the id is the 2 characters from 2 and the
        // signature starts at 5. A colon before the end of the scheme is refused, as the unsigned
        // length would wrap around.
        const auto colon = authorization.rfind(':');
        if (!authorization.starts_with(scheme) || colon == std::string::npos || colon < scheme.size()) {
            return Refusal{403, "MissingSecurityHeader"};
        }
        if (authorization.substr(scheme.size(), colon - scheme.size()) != options.keyId) {
            return Refusal{403, "InvalidAccessKeyId"};
        }
        const std::string date = header(request, "Date");
        // Computed again from the headers as they arrived, so a method, digest, type, date or key
        // that differs from what the client signed gives another signature.
        const std::string expected = kits::objectStorageSignature(
            options.secret, request.method, header(request, "Content-MD5"), header(request, "Content-Type"), date,
            "/" + bucket + "/" + key);
        if (authorization.substr(colon + 1) != expected) return Refusal{403, "SignatureDoesNotMatch"};
        // A date that can't be parsed counts as skewed. The window reaches both ways, into the
        // past and the future, and its edge still passes.
        const auto sent = net::parseHttpDate(date);
        const double reference = currentTime();
        if (!sent || std::fabs(*sent - reference) > kDateWindowSeconds) return Refusal{403, "RequestTimeTooSkewed"};
        // An MD5 digest has 16 bytes. Only its size can be judged now; receive() compares it with
        // the body.
        if (crypto::base64Decode(header(request, "Content-MD5")).size() != 16) return Refusal{400, "InvalidDigest"};
        return std::nullopt;
    }

    // Locks the mutex itself, and std::mutex can't be locked twice by one thread, so call it
    // without holding the mutex.
    double currentTime() const {
        std::lock_guard lock(mutex);
        if (now) return *now;
        return static_cast<double>(std::time(nullptr));
    }

    // The order is what tests rely on: headers noted, beforeBody hook, header checks, body,
    // outcome noted, beforeReply hook, reply.
    void put(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
        const std::string bucket = request.matches[1];
        const std::string key = request.matches[2];
        std::function<void()> headersHook;
        {
            std::lock_guard lock(mutex);
            lastHeaders.assign(request.headers.begin(), request.headers.end());
            headersHook = beforeBody;
        }
        // Called on a copy with the mutex released, so the hook may block or call the setters. It
        // runs ahead of the checks, so a setNow() in it already counts for this request's date.
        if (headersHook) headersHook();
        std::optional<Refusal> refusal = checkHeaders(request, bucket, key);
        // A body announced as too large is left unread; after the other header refusals it is
        // drained.
        if (!refusal) {
            refusal = receive(request, reader, key);
        } else if (refusal->reason != "EntityTooLarge") {
            // Read and dropped, so the client, still sending, hears the refusal.
            reader([](const char*, size_t) { return true; });
        }
        std::function<void()> hook;
        std::string body;
        {
            // The outcome is noted before the hook and the reply, so a client that has its answer
            // finds holds() or lastRefusal() already up to date.
            std::lock_guard lock(mutex);
            hook = beforeReply;
            body = replyBody;
            if (refusal) {
                lastRefusal = *refusal;
            } else {
                stored.push_back(key);
            }
        }
        if (hook) hook();
        if (refusal) {
            response.status = refusal->status;
            response.set_content(core::json::dump(core::Json{{"code", refusal->reason}}), "application/json");
        } else {
            response.status = 200;
        }
        // Replaces the refusal's JSON as well, but leaves the status as it was.
        if (!body.empty()) response.set_content(body, "text/plain");
    }

    // Streams the body into a file beside the object's place, then checks it and moves it there.
    std::optional<Refusal> receive(const httplib::Request& request, const httplib::ContentReader& reader,
                                   const std::string& key) {
        const auto target = pathOf(key);
        std::error_code ec;
        std::filesystem::create_directories(target.parent_path(), ec);
        // For "a.mp4" this is ".a.mp4.partial". Being in the same directory, it can be renamed
        // into place without copying, and an unfinished upload doesn't touch an object already
        // there.
        const auto partial = target.parent_path() / ("." + target.filename().string() + ".partial");
        int64_t received = 0;
        crypto::Md5 digest;
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            const int64_t limit = options.maxObjectBytes;
            // Returning false makes httplib stop reading, and read is then false. Bytes are
            // counted before they are written: with a limit of 10, chunks of 8 and 4 stop at 12
            // with 8 on disk.
            const bool read = reader([&](const char* data, size_t length) {
                received += static_cast<int64_t>(length);
                if (received > limit) return false;
                digest.update(std::string_view(data, length));
                out.write(data, static_cast<std::streamsize>(length));
                return static_cast<bool>(out);
            });
            // Closing flushes what is buffered, so a full disk may show only now; that is why out
            // is tested after it. A directory that couldn't be created shows up there too, as a
            // file that didn't open.
            out.close();
            const auto declared = std::strtoll(object_storage_server_cpp::header(request, "Content-Length").c_str(),
                                               nullptr, 10);
            std::optional<Refusal> refusal;
            if (!read || !out || received != declared) {
                refusal = Refusal{400, "IncompleteBody"};
            } else if (options.checkRequests &&
                       crypto::base64Encode(digest.finish()) != object_storage_server_cpp::header(request, "Content-MD5")) {
                refusal = Refusal{400, "BadDigest"};
            }
            if (refusal) {
                std::filesystem::remove(partial, ec);
                return refusal;
            }
        }
        // Reached only by a complete body that passed its checks; an earlier object under the same
        // key is replaced in one step.
        std::filesystem::rename(partial, target, ec);
        if (ec) return Refusal{500, "InternalError"};
        return std::nullopt;
    }

    void get(const httplib::Request& request, httplib::Response& response) const {
        const std::string bucket = request.matches[1];
        const std::string key = request.matches[2];
        // A file that lies under the root but was not uploaded to this server instance gets 404 as
        // well.
        if (bucket != options.bucket || !holdsKey(key)) {
            response.status = 404;
            return;
        }
        response.set_content(FixtureFiles::textOrEmpty(pathOf(key)), "application/octet-stream");
    }

    // Takes the mutex, so don't call it while holding it. A key is added only after its file was
    // moved into place.
    bool holdsKey(const std::string& key) const {
        std::lock_guard lock(mutex);
        return std::find(stored.begin(), stored.end(), key) != stored.end();
    }
};

// Reads bucket and credentials from data.config in the fixture. When either level is missing or
// not an object, the options come back with just the root set and the rest at their defaults.
ObjectStorageServer::Options ObjectStorageServer::fromConfigFixture(const std::filesystem::path& root,
                                                                    const std::filesystem::path& fixtures) {
    const auto reply = FixtureFiles::json(fixtures / "App.Resources.Config.json");
    Options options;
    options.root = root;
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_object()) return options;
    const auto& data = reply["data"];
    if (!data.contains("config") || !data["config"].is_object()) return options;
    const auto& config = data["config"];
    options.bucket = core::json::textOrEmpty(config, "upload_file_aliyun_oss_name");
    options.keyId = core::json::textOrEmpty(config, "upload_file_aliyun_access_id");
    options.secret = core::json::textOrEmpty(config, "upload_file_aliyun_access_key");
    return options;
}

ObjectStorageServer::ObjectStorageServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Stops here, while Impl is whole: its mutex and lists are declared after the server and would
// otherwise be destroyed before it, with handlers still using them.
ObjectStorageServer::~ObjectStorageServer() { stop(); }

bool ObjectStorageServer::start(int port) { return impl_->server.start(port); }

void ObjectStorageServer::stop() { impl_->server.stop(); }

// Drops the final slash, so that objectAddress() can join the parts with its own.
std::string ObjectStorageServer::endpoint() const {
    std::string url = impl_->server.baseURL();
    if (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

// Seconds since the epoch, the reference for the Date check; nullopt goes back to the real clock.
void ObjectStorageServer::setNow(std::optional<double> seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = seconds;
}

void ObjectStorageServer::setBeforeBody(std::function<void()> hook) {
    std::lock_guard lock(impl_->mutex);
    impl_->beforeBody = std::move(hook);
}

// The hook runs on the worker thread once the outcome is noted; blocking in it holds back the
// reply.
void ObjectStorageServer::setBeforeReply(std::function<void()> hook) {
    std::lock_guard lock(impl_->mutex);
    impl_->beforeReply = std::move(hook);
}

// An empty body brings back the usual replies.
void ObjectStorageServer::setReplyBody(std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->replyBody = std::move(body);
}

// Joins the parts without escaping the key or asking whether it is stored.
std::string ObjectStorageServer::objectAddress(const std::string& key) const {
    return endpoint() + "/" + impl_->options.bucket + "/" + key;
}

// The function keeps a pointer to this server, so it must not outlive it. It looks at the stored
// keys on each call: a file name gives nullopt until its upload is done, and its address
// afterwards.
std::function<std::optional<std::string>(const std::string&)> ObjectStorageServer::feedVideoLookup() const {
    return [this](const std::string& fileName) -> std::optional<std::string> {
        const std::string key = kKeyPrefix + fileName;
        if (!holds(key)) return std::nullopt;
        return objectAddress(key);
    };
}

bool ObjectStorageServer::holds(const std::string& key) const { return impl_->holdsKey(key); }

std::vector<std::string> ObjectStorageServer::storedKeys() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->stored;
}

std::filesystem::path ObjectStorageServer::pathOf(const std::string& key) const { return impl_->pathOf(key); }

// A later successful upload doesn't clear it; before any refusal it is 0 and an empty reason.
std::pair<int, std::string> ObjectStorageServer::lastRefusal() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->lastRefusal.status, impl_->lastRefusal.reason};
}

// From the latest PUT, refused or not; a GET leaves them alone.
std::vector<std::pair<std::string, std::string>> ObjectStorageServer::lastHeaders() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->lastHeaders;
}

}  // namespace vyx::devserver
