#pragma once
// Stands in for the app server on 127.0.0.1. Requests to "?service=NAME" (form or
// multipart POST, or GET) are answered by a handler a test installs for NAME, else from the
// fixture file NAME.json (a reply body {"code", "msg", "data"}); the room services that
// answer by anchor (RoomServices.h) and the paged lists (PagedLists.h) have handlers of
// their own. Every request is checked
// as the real server checks it (common parameters, signature, Authorization header; see
// RequestSignature.h): one that fails gets {"code": 400, "msg": "bad signature"}. Plain
// files are served from a folder under /files/NAME; with servePictures, the fixtures'
// pictures under /pictures/ and replies name them there (Pictures.h). Every request is recorded for tests.
//
//   devserver::AppServer server;                        // settings taken from Settings::current()
//   server.setHandler("App.Login.Login", [](const RecordedRequest& r) {
//       return AppServerReply::envelope(200, "", {{"token", "t1"}}); });
//   ASSERT_TRUE(server.start());                        // then point appServerBaseURL at baseURL()
//
// The Authorization header is required on form POSTs and GETs; an upload carries whatever
// the last form request left, so on multipart POSTs it is checked only when present.
//
// Threading: configure (handlers, dispositions) before or while serving, from any thread;
// handlers run on the server's worker threads, several at once. requests() is safe from
// any thread.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/LoopbackServer.h"
#include "devserver/RequestSignature.h"
#include "platform/core/Json.h"
#include "platform/store/Settings.h"

namespace vyx::devserver {

struct RecordedFile {
    std::string name;  // the form field
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct RecordedRequest {
    std::string method;             // "GET" or "POST"
    std::string path;               // "/" for services, "/files/NAME" for files
    std::string service;            // from the address; empty for files
    bool multipart = false;
    Parameters parameters;          // form fields, text parts or query fields, in wire order
    std::string body;               // a POST's body as it came, unless multipart
    Parameters headers;
    std::vector<RecordedFile> files;
    std::string rejection;          // why the check refused it; empty when accepted

    bool accepted() const { return rejection.empty(); }
    std::optional<std::string> parameter(std::string_view name) const;
    std::optional<std::string> header(std::string_view name) const;  // name compared without case
};

struct AppServerReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Parameters headers;

    // {"code", "msg", "data"} with HTTP status 200.
    static AppServerReply envelope(int64_t code, std::string_view message, const core::Json& data = nullptr);
};

// How a file is sent when a slow link is wanted: a chunk at a time with a pause before
// each, optionally going silent (connection held open, nothing sent) after some bytes, and
// optionally whole whatever range the request asks for.
struct FilePacing {
    size_t chunkBytes = 16 * 1024;
    double pauseSeconds = 0.1;
    std::optional<size_t> silentAfterBytes = std::nullopt;
    bool ignoresRange = false;  // the whole file, chunked, whatever range the request asks for
    // A length the reply declares past the file's own (a reply that claims more than it
    // sends): the connection ends after the file's bytes. Not with ignoresRange.
    std::optional<size_t> declaredBytes = std::nullopt;
};

class AppServer {
public:
    using Handler = std::function<AppServerReply(const RecordedRequest&)>;

    struct Options {
        std::filesystem::path fixtures = VYX_DEVSERVER_FIXTURES;
        std::filesystem::path files;                    // served under /files/; none when empty
        std::optional<TlsFiles> tls;                    // HTTPS when given
        store::Settings settings = store::Settings::current();  // what requests are checked against
        bool checkRequests = true;                      // off: answer unsigned requests too
        bool servePictures = false;                     // the fixtures' pictures (Pictures.h)
    };

    AppServer();
    explicit AppServer(Options options);
    ~AppServer();

    bool start(int port = 0);  // false when the port or the certificate fails
    void stop();
    int port() const;
    std::string baseURL() const;

    void setHandler(const std::string& service, Handler handler);
    // Starts or stops serving the fixtures' pictures (Options::servePictures).
    void setServePictures(bool serve);
    // The Content-Disposition header sent with /files/<fileName>.
    void setContentDisposition(const std::string& fileName, std::string value);
    // /files/<fileName> is sent paced; a silent reply ends when the server stops.
    void setFilePacing(const std::string& fileName, FilePacing pacing);
    // Runs `hold` on the worker thread, after the request is recorded and before
    // /files/<fileName> is answered: a test holds the reply there (ReplyGate::wait).
    void setFileHold(const std::string& fileName, std::function<void()> hold);

    std::vector<RecordedRequest> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vyx::devserver
