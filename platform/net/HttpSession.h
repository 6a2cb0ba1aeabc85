#pragma once
// The app's HTTP transport: form, multipart, JSON and plain GET requests and file
// downloads, over TLS verified against the system's certificates (or a CA file a test
// gives). One session runs all its transfers side by side on a thread of its own and
// hands every result to the main queue, or to a queue the caller names. The app-server
// client owns one for the whole run.
//
//   net::HttpSession session;
//   auto request = net::HttpRequest::formPost(url, {{"service", "App.Resources.Config"}});
//   session.send(std::move(request), [](net::HttpResult result) { ... on the main thread ... });
//   session.send(std::move(other), completion, {.queue = roomQueue});   // on roomQueue
//
// A result tells a transport failure (refused, timed out, TLS, too large, other) apart from
// an HTTP reply: any status, 302 and 500 included, comes back as a reply. Requests do not follow
// redirects. Their time-out covers the whole exchange and runs in real time, whatever
// clock the run loop follows.
//
// A PUT of a file (putFile) streams the file from disk as libcurl asks for it, never whole
// in memory. It is meant for large uploads on slow links, so it has no time-out in all but
// ends when no byte has moved for HttpRequest::stallSeconds. A file that cannot be opened
// fails the request before anything is sent; one that turns out shorter than it was when
// the request started fails it.
//
// Downloads are meant for large files on slow links: they have no time-out in all, but end
// when no byte has moved for DownloadOptions::stallSeconds, and they follow up to five
// redirects, to http and https addresses only, and never from https to http. The file lands
// in the caches folder under the name the server suggests (Content-Disposition, else the
// last path segment of the final address); a name that is not a plain file name fails the
// download (see DownloadFileName.h). Every download gets a file of its own, which belongs to
// the caller from then on: a file already there is never replaced (it may be another
// download's, still being read), and the new one takes "<stem>-2<extension>", "-3", ...
//
// Progress (bytes sent for a request, received for a download) is reported at most ten
// times a second, and once more when the last byte has moved, on the same queue as the
// completion, and never after it.
//
// Threading: send, download and cancel may be called from any thread (the app calls them
// from the main thread). Completions run on their queue, each at most once: never for a
// cancelled request, nor after the session is destroyed. Whatever a completion or progress
// handler holds is released on that same queue, whether the transfer finished, failed or
// was cancelled, so a screen it holds never dies on the transfer thread. Destroying the
// session stops its transfers and joins its thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vyx::core {
class Queue;
}

namespace vyx::net {

// Ordered name/value pairs: form fields, text parts, headers.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpFilePart {
    std::string name;  // the form field
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct HttpRequest {
    enum class Body { None, Form, Multipart, Raw, File };

    std::string url;
    HttpFields headers;                 // a line break in one fails the request
    double timeoutSeconds = 60;         // the whole exchange, in real time
    Body body = Body::None;             // None is a GET; File a PUT; every other body a POST
    HttpFields fields;                  // Form: the url-encoded fields; Multipart: the text parts
    std::vector<HttpFilePart> files;    // Multipart only
    std::string rawBody;                // Raw only, with its Content-Type among the headers
    std::filesystem::path bodyFile;     // File only, with its Content-Type among the headers
    // Above 0: replaces timeoutSeconds, and the exchange ends only when no byte has moved for
    // this long (in real time).
    double stallSeconds = 0;
    int64_t maxBytes = 0;               // a reply body past this fails as TooLarge; 0: no limit
    // With maxBytes: the body is cut there instead, and the reply keeps its status (a probe
    // of a file's first bytes, from a server that may ignore Range).
    bool cutAtMaxBytes = false;

    static HttpRequest get(std::string url);
    static HttpRequest formPost(std::string url, HttpFields fields);
    static HttpRequest multipartPost(std::string url, HttpFields textParts, std::vector<HttpFilePart> files);
    static HttpRequest jsonPost(std::string url, std::string jsonText);
    // A PUT whose body is the file, with a stall limit of 60 s instead of a time-out.
    static HttpRequest putFile(std::string url, std::filesystem::path file);
};

enum class HttpTransportError { None, Refused, TimedOut, Tls, TooLarge, Other };

struct HttpResult {
    HttpTransportError error = HttpTransportError::None;
    std::string errorMessage;  // set with error
    int status = 0;            // the HTTP status when a reply arrived
    HttpFields headers;        // the final reply's headers, in order
    std::string body;

    bool replied() const { return error == HttpTransportError::None; }
    bool isSuccess() const { return replied() && status >= 200 && status < 300; }
    // The first header of that name, compared without case.
    std::optional<std::string> header(std::string_view name) const;
};

struct DownloadResult {
    HttpResult response;          // status and headers; the body went to the file
    std::filesystem::path path;   // the file in the caches folder; empty on failure

    bool ok() const { return !path.empty(); }
};

// Bytes moved so far, and the total expected (0 while unknown).
struct HttpProgress {
    int64_t done = 0;
    int64_t expected = 0;
};

// Where a caller hears of one transfer.
struct HttpDelivery {
    std::shared_ptr<core::Queue> queue = nullptr;            // runs the callbacks; null: the main queue
    std::function<void(HttpProgress)> onProgress = nullptr;  // none when empty
};

struct DownloadOptions {
    HttpDelivery delivery = {};
    double stallSeconds = 60;  // no byte for this long (in real time) ends the download
    int64_t maxBytes = 0;      // a file past this fails as TooLarge and leaves nothing; 0: no limit
};

class HttpSession {
public:
    using RequestId = uint64_t;
    using Completion = std::function<void(HttpResult)>;
    using DownloadCompletion = std::function<void(DownloadResult)>;

    struct Options {
        // PEM file of the certificate authorities to trust instead of the system's.
        std::filesystem::path caFile;
        // Transfers on the wire at once; the others wait their turn in order. 0: no limit.
        long maxConnections = 0;
    };

    HttpSession();
    explicit HttpSession(Options options);
    ~HttpSession();
    HttpSession(const HttpSession&) = delete;
    HttpSession& operator=(const HttpSession&) = delete;

    RequestId send(HttpRequest request, Completion completion, HttpDelivery delivery = {});
    // A GET whose 2xx body becomes a file in the caches folder; any other status, a name
    // that is refused, or a transport failure leaves nothing behind.
    RequestId download(std::string url, DownloadCompletion completion, DownloadOptions options = {});
    // Stops the request; its completion never runs. Unknown or finished ids are ignored.
    void cancel(RequestId id);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::net
