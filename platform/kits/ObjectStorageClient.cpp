/*
 * Uploads files to an object store with signed PUT requests. putObject checks its input, then
 * moves to a serial queue where the file is hashed, the headers are signed by
 * objectStorageSignature and the request is sent. Progress and the result come back on that same
 * queue. Queued work holds the shared Impl weakly, so it does not keep a released client alive.
 */
#include "platform/kits/ObjectStorageClient.h"

#include "platform/core/Clock.h"
#include "platform/core/Queues.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Hmac.h"
#include "platform/crypto/Md5.h"
#include "platform/net/HttpDate.h"
#include "platform/net/HttpSession.h"
#include "platform/net/PercentEscape.h"

namespace vyx::kits {
namespace object_storage_client_cpp {

// Each "/"-separated segment escaped, the separators kept.
std::string escapedPath(std::string_view path) {
    std::string out;
    for (;;) {
        // Without a further slash, find gives npos and substr takes the whole rest, so the last
        // segment is escaped before the return. Empty segments survive: "a//b" keeps both slashes.
        const auto slash = path.find('/');
        net::appendPercentEscaped(out, path.substr(0, slash));
        if (slash == std::string_view::npos) return out;
        out.push_back('/');
        path.remove_prefix(slash + 1);
    }
}

}  // namespace object_storage_client_cpp

struct ObjectStorageClient::Impl {
    std::string endpoint;
    std::string keyId;
    std::string secret;
    std::shared_ptr<core::SerialQueue> queue = std::make_shared<core::SerialQueue>("ObjectStorageQueue");
    net::HttpSession session;
};

// Trailing slashes are dropped because objectURL adds its own: "host//" becomes "host". An
// endpoint made of slashes alone ends up empty, which putObject refuses.
ObjectStorageClient::ObjectStorageClient(std::string endpoint, std::string keyId, std::string secret)
    : impl_(std::make_shared<Impl>()) {
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    impl_->endpoint = std::move(endpoint);
    impl_->keyId = std::move(keyId);
    impl_->secret = std::move(secret);
}

ObjectStorageClient::~ObjectStorageClient() = default;

std::string ObjectStorageClient::objectURL(std::string_view bucket, std::string_view key) const {
    return impl_->endpoint + "/" + object_storage_client_cpp::escapedPath(bucket) + "/" +
           object_storage_client_cpp::escapedPath(key);
}

void ObjectStorageClient::putObject(std::string bucket, std::string key, std::filesystem::path file,
                                    std::string contentType, Progress progress, Done done) {
    auto queue = impl_->queue;
    if (impl_->endpoint.empty() || impl_->keyId.empty() || impl_->secret.empty() || bucket.empty() || key.empty()) {
        // Even a refusal is reported from the queue, so done does not run inside the caller's
        // putObject.
        queue->async([done = std::move(done)] { done("the endpoint, key pair, bucket or key is empty"); });
        return;
    }
    // The URL carries the escaped path, while the resource signed below is the plain
    // "/bucket/key". A key "a b" is thus sent as "a%20b" but signed with its space.
    std::string url = objectURL(bucket, key);
    std::weak_ptr<Impl> weakImpl = impl_;
    // The digest reads the whole file: off the caller's thread.
    queue->async([weakImpl, url = std::move(url), resource = "/" + bucket + "/" + key, file = std::move(file),
                  contentType = std::move(contentType), progress = std::move(progress),
                  done = std::move(done)]() mutable {
        auto impl = weakImpl.lock();
        // An upload whose turn comes after the client was released stops here, without calling
        // done.
        if (!impl) return;
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // A missing file, an empty one and one that cannot be hashed share the same error. The
        // size test comes first, so the first two are not opened for hashing.
        auto digest = ec || size == 0 ? std::nullopt : crypto::md5OfFile(file);
        if (!digest) {
            done("cannot read " + file.filename().string());
            return;
        }
        const std::string contentMd5 = crypto::base64Encode(*digest);
        // Formatted once, because the signed date and the Date header must be the same text. The
        // same goes for the content type and the digest: a header that differs from its signed
        // value invalidates the signature.
        const std::string date = net::formatHttpDate(core::Clock::wallTime());
        const std::string signature =
            objectStorageSignature(impl->secret, "PUT", contentMd5, contentType, date, resource);
        auto request = net::HttpRequest::putFile(std::move(url), std::move(file));
        request.maxBytes = kMaxReplyBytes;
        request.headers = {
            {"Date", date},
            {"Content-Type", contentType},
            {"Content-MD5", contentMd5},
            {"Authorization", std::string(kAuthorizationScheme) + " " + impl->keyId + ":" + signature},
        };
        // Naming the queue makes the session deliver there, so callbacks are serialised with the
        // hashing of later uploads: a slow callback delays them.
        net::HttpDelivery delivery{.queue = impl->queue};
        // Calling an empty std::function throws, so the handler is installed only when the caller
        // gave one.
        if (progress) {
            delivery.onProgress = [progress = std::move(progress)](net::HttpProgress moved) {
                progress(moved.done, moved.expected);
            };
        }
        // Three outcomes: success passes no error, a request without a reply passes the
        // transport's message, and a refusal passes the status with the start of the body, cut at
        // kMaxReasonBytes.
        impl->session.send(
            std::move(request),
            [done = std::move(done)](net::HttpResult result) {
                if (result.isSuccess()) {
                    done(std::nullopt);
                } else if (!result.replied()) {
                    done(result.errorMessage);
                } else {
                    done("refused with " + std::to_string(result.status) + ": " +
                         result.body.substr(0, kMaxReasonBytes));
                }
            },
            std::move(delivery));
    });
}

// Signs the method, digest, content type and date, each followed by a newline, then the resource
// with none: "PUT\nmd5\ntype\ndate\n/bucket/key". An empty part still leaves its newline, so the
// later parts keep their lines.
std::string objectStorageSignature(std::string_view secret, std::string_view method, std::string_view contentMd5,
                                   std::string_view contentType, std::string_view date, std::string_view resource) {
    std::string toSign;
    for (std::string_view part : {method, contentMd5, contentType, date}) {
        toSign.append(part);
        toSign.push_back('\n');
    }
    toSign.append(resource);
    return crypto::base64Encode(crypto::hmacSha1(secret, toSign));
}

}  // namespace vyx::kits
