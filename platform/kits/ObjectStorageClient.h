#pragma once
// Stands in for the object-storage vendor's client: puts a file into a bucket under a key,
// signed with a key pair, as the post page stores a feed video before announcing it.
//
//   kits::ObjectStorageClient client(endpoint, keyId, secret);   // endpoint "http://host:port"
//   client.putObject(bucket, key, videoFile, "video/mp4",
//                    [](int64_t sent, int64_t total) { ... },
//                    [](std::optional<std::string> error) { ... nothing: stored ... });
//
// The request is a PUT of the file to "{endpoint}/{bucket}/{key}" (each segment escaped),
// streamed from disk, with Date, Content-Type, Content-MD5 (Base64 of the raw digest) and
// "Authorization: VYX <key id>:<signature>", where the signature is Base64 of the HMAC-SHA1,
// keyed with the secret, of "PUT\n<Content-MD5>\n<type>\n<date>\n/<bucket>/<key>". The
// secret only signs: it never goes on the wire, into a log or into an error text.
//
// Threading: construct and call putObject on any thread. The file's digest is read, and
// progress and the end are reported, on the client's own serial queue; the end comes last
// and exactly once. Destroying the client drops what is in flight (no end is reported).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vyx::kits {

class ObjectStorageClient {
public:
    using Progress = std::function<void(int64_t sent, int64_t total)>;
    // Nothing when stored, else why not.
    using Done = std::function<void(std::optional<std::string> error)>;

    static constexpr const char* kAuthorizationScheme = "VYX";
    // A reply past this fails the put; an error text quotes at most kMaxReasonBytes of it.
    static constexpr int64_t kMaxReplyBytes = 1024 * 1024;
    static constexpr std::size_t kMaxReasonBytes = 256;

    ObjectStorageClient(std::string endpoint, std::string keyId, std::string secret);
    ~ObjectStorageClient();
    ObjectStorageClient(const ObjectStorageClient&) = delete;
    ObjectStorageClient& operator=(const ObjectStorageClient&) = delete;

    // An empty endpoint, key id, secret, bucket or key fails at once; so does a file that is
    // missing, cannot be read or is empty.
    void putObject(std::string bucket, std::string key, std::filesystem::path file, std::string contentType,
                   Progress progress, Done done);

    // "{endpoint}/{bucket}/{key}", segments escaped.
    std::string objectURL(std::string_view bucket, std::string_view key) const;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// The signature of a request: Base64 of the HMAC-SHA1 of the string to sign.
std::string objectStorageSignature(std::string_view secret, std::string_view method, std::string_view contentMd5,
                                   std::string_view contentType, std::string_view date, std::string_view resource);

}  // namespace vyx::kits
