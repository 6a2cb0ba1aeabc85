/*
 * Plays the app's backend over a local HTTP server, with service calls at the root address and
 * downloads and pictures under their own paths. A service call or download is first turned into a
 * record and stored, then answered. For a service call the answer is a refusal when checking is on
 * and fails, else the handler registered for the service, else the fixture file of the same name.
 * One mutex guards the handlers, file settings, records and stop flag, and is released before a
 * handler or hold runs. Stopping wakes the paced downloads before it stops the server.
 */
#include "devserver/AppServer.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

#include "devserver/DemoAccounts.h"
#include "devserver/FixtureFiles.h"
#include "devserver/PKServices.h"
#include "devserver/PagedLists.h"
#include "devserver/Pictures.h"
#include "devserver/RankLists.h"
#include "devserver/RoomBanners.h"
#include "devserver/RoomServices.h"
#include "devserver/UserProfiles.h"
#include "devserver/UserSearch.h"

namespace vyx::devserver {
namespace app_server_cpp {

// Gives -1 for anything that is not a hex digit, which is how the decoder recognises a malformed
// escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding: "+" is a space, "%XX" a byte; a malformed escape stays as it is.
std::string formDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The bound in the condition leaves a
            // cut-off escape such as "%4" at the end of the text as it is.
            out.push_back(static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2])));
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// "a=1&b=2" in order; httplib's own parse loses the order.
Parameters formFields(std::string_view encoded) {
    // The text is split before it is decoded, so an escaped "&" or "=" stays inside its name or
    // value.
    Parameters fields;
    while (!encoded.empty()) {
        std::size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view() : encoded.substr(amp + 1);
        // Empty pairs, as in "a=1&&b=2", add no field.
        if (pair.empty()) continue;
        // Only the first "=" separates, so "a=b=c" gives "a" the value "b=c". A name without "="
        // gets an empty value.
        std::size_t equals = pair.find('=');
        std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        fields.emplace_back(formDecoded(pair.substr(0, equals)), formDecoded(value));
    }
    return fields;
}

// The result points into the target text and must not outlive it.
std::string_view queryOf(std::string_view target) {
    std::size_t question = target.find('?');
    return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The first match wins when a name is repeated. An empty value is still found, unlike a name that
// is absent.
std::optional<std::string> find(const Parameters& fields, std::string_view name, bool ignoringCase) {
    for (const auto& [key, value] : fields) {
        if (ignoringCase ? equalsIgnoringCase(key, name) : key == name) return value;
    }
    return std::nullopt;
}

// Fixture and file names come from the address: plain names only, never a way out of the folder.
bool isPlainName(std::string_view name) {
    // A slash fails the character test, so a name stays within one folder. Two dots in a row are
    // refused even in the middle, as in "a..b".
    return !name.empty() && name.find("..") == std::string_view::npos &&
           std::all_of(name.begin(), name.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
           });
}

// httplib adds the connection's addresses to the headers; they never came on the wire.
bool isWireHeader(const std::string& name) {
    return name != "REMOTE_ADDR" && name != "REMOTE_PORT" && name != "LOCAL_ADDR" && name != "LOCAL_PORT";
}

}  // namespace app_server_cpp

// Parameter names must match exactly, while header names, as HTTP has it, match in any case.
std::optional<std::string> RecordedRequest::parameter(std::string_view name) const {
    return app_server_cpp::find(parameters, name, false);
}

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    return app_server_cpp::find(headers, name, true);
}

// The code goes into the JSON body only. A reply that needs another HTTP status must have it set
// separately, as the fixture lookup does for 404.
AppServerReply AppServerReply::envelope(int64_t code, std::string_view message, const core::Json& data) {
    AppServerReply reply;
    reply.body = core::json::dump(core::Json{{"code", code}, {"msg", message}, {"data", data}});
    return reply;
}

struct AppServer::Impl {
    // Must stay the first member: the server and the picture switch below are initialised from it.
    Options options;
    LoopbackServer server;
    // Atomic because request threads read it without the mutex while a caller may switch it.
    std::atomic<bool> servingPictures{options.servePictures};

    mutable std::mutex mutex;  // guards the fields below
    std::map<std::string, Handler> handlers;
    std::map<std::string, std::string> dispositions;
    std::map<std::string, FilePacing> pacings;
    std::map<std::string, std::function<void()>> holds;
    std::vector<RecordedRequest> records;
    bool stopping = false;
    std::condition_variable stoppingChanged;

    // Handlers use the fields above, so the server stops before they go.
    ~Impl() { stop(); }

    bool start(int port) {
        {
            std::lock_guard lock(mutex);
            // Clears the flag of an earlier stop before the server accepts requests, or paced
            // replies would end at once after a restart.
            stopping = false;
        }
        return server.start(port);
    }

    // Paced replies wake up and end first, or the server would wait for them.
    void stop() {
        {
            // The flag changes under the mutex, so a paced reply cannot miss the wake-up between
            // testing the flag and going to sleep.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        stoppingChanged.notify_all();
        server.stop();
    }

    // The server takes its TLS setting from the stored options, since the argument has already
    // been moved from.
    explicit Impl(Options givenOptions) : options(std::move(givenOptions)), server(options.tls) {
        auto& routes = server.routes();
        routes.Get("/", [this](const httplib::Request& request, httplib::Response& response) {
            RecordedRequest record = begin(request);
            record.parameters = app_server_cpp::formFields(app_server_cpp::queryOf(request.target));
            serveService(std::move(record), response);
        });
        routes.Post("/", [this](const httplib::Request& request, httplib::Response& response,
                                const httplib::ContentReader& reader) {
            RecordedRequest record = begin(request);
            // A multipart request keeps its fields and files but leaves the recorded body empty.
            // Any other body is stored raw first and then parsed as a form.
            if (request.is_multipart_form_data()) {
                readMultipart(reader, record);
            } else {
                reader([&](const char* data, size_t length) {
                    record.body.append(data, length);
                    return true;
                });
                // The parameters of a POST come from its body alone, though its service name was
                // taken from the query.
                record.parameters = app_server_cpp::formFields(record.body);
            }
            serveService(std::move(record), response);
        });
        // Each built-in handler keeps its own copy of the path. The map is filled without the lock
        // because no request can arrive before start.
        const auto fixtures = options.fixtures;
        handlers["App.Seeding.Intobefor"] = [fixtures](const RecordedRequest& request) {
            return RoomServices::intobefor(request, fixtures);
        };
        handlers["App.Seeding.Joinroom"] = [fixtures](const RecordedRequest& request) {
            return RoomServices::joinroom(request, fixtures);
        };
        handlers["App.Login.Login"] = [fixtures](const RecordedRequest& request) {
            return DemoAccounts::login(request, fixtures);
        };
        handlers["App.Live.Index"] = [fixtures](const RecordedRequest& request) {
            return PagedLists::liveIndex(request, fixtures);
        };
        for (const char* service : RankLists::kServices) {
            handlers[service] = [fixtures](const RecordedRequest& request) { return RankLists::ranking(request, fixtures); };
        }
        handlers["App.PublicClass.Searchall"] = [fixtures](const RecordedRequest& request) {
            return UserSearch::searchall(request, fixtures);
        };
        handlers["App.User.Userinfo"] = [fixtures](const RecordedRequest& request) {
            return UserProfiles::userinfo(request, fixtures);
        };
        handlers["App.Seeding.Showbanner"] = [fixtures](const RecordedRequest& request) {
            return RoomBanners::showbanner(request, fixtures);
        };
        handlers["App.Seeding.Appointpk"] = [fixtures](const RecordedRequest& request) {
            return PKServices::appointpk(request, fixtures);
        };
        // The pattern lets slashes through; the plain-name test in serveFile turns such names
        // away.
        routes.Get(R"(/files/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            serveFile(begin(request), request.matches[1].str(), response);
        });
        routes.Get(R"(/pictures/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            // The switch is read on each request, so pictures can be turned off while the server
            // runs. Off and unknown both answer 404, and picture requests are not recorded.
            auto png = servingPictures ? Pictures::png(request.matches[1].str()) : std::nullopt;
            if (!png) {
                response.status = 404;
                return;
            }
            response.set_content(*png, "image/png");
        });
    }

    RecordedRequest begin(const httplib::Request& request) {
        RecordedRequest record;
        record.method = request.method;
        record.path = request.path;
        auto query = app_server_cpp::formFields(app_server_cpp::queryOf(request.target));
        // A request without a service gets "", which no fixture name can match, so unless a
        // handler is registered for "" it ends as a 404.
        record.service = app_server_cpp::find(query, "service", false).value_or("");
        for (const auto& [name, value] : request.headers) {
            if (app_server_cpp::isWireHeader(name)) record.headers.emplace_back(name, value);
        }
        return record;
    }

    // The reader announces a part and then delivers its content in one or more pieces, so each
    // piece belongs to the part added last.
    static void readMultipart(const httplib::ContentReader& reader, RecordedRequest& record) {
        record.multipart = true;
        std::vector<httplib::MultipartFormData> parts;
        reader(
            [&](const httplib::MultipartFormData& part) {
                parts.push_back(part);
                return true;
            },
            [&](const char* data, size_t length) {
                parts.back().content.append(data, length);
                return true;
            });
        for (auto& part : parts) {
            // A part with neither a file name nor a content type is a plain form field. Either one
            // makes it a file, so a photo sent with a file name ends up in the files and a bare
            // token in the parameters.
            if (part.filename.empty() && part.content_type.empty()) {
                record.parameters.emplace_back(std::move(part.name), std::move(part.content));
            } else {
                record.files.push_back({std::move(part.name), std::move(part.filename), std::move(part.content_type),
                                        std::move(part.content)});
            }
        }
    }

    // Returns the first reason found, or empty text when there is none. The parameters are checked
    // before the Authorization header. Only a multipart request may leave that header out, but if
    // it sends one, the header is checked too.
    std::string rejection(const RecordedRequest& record) const {
        const auto& settings = options.settings;
        if (auto why = RequestSignature::checkParameters(record.parameters, record.service, settings)) return *why;
        if (auto authorization = record.header("Authorization")) {
            if (auto why = RequestSignature::checkAuthorization(*authorization, settings)) return *why;
        } else if (!record.multipart) {
            return "missing Authorization";
        }
        return {};
    }

    void serveService(RecordedRequest record, httplib::Response& response) {
        if (options.checkRequests) record.rejection = rejection(record);
        // The handler is copied out and called after the lock is released. A slow one then does
        // not hold up other requests, and one that calls back into this server, for example to
        // read the records, does not deadlock.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before the handler runs, so a test sees a request whose reply it holds back.
            records.push_back(record);
            if (auto it = handlers.find(record.service); it != handlers.end()) handler = it->second;
        }
        // A rejected request reaches neither a handler nor a fixture, but it has already been
        // recorded with its reason.
        AppServerReply reply = !record.accepted() ? AppServerReply::envelope(400, "bad signature")
                               : handler          ? handler(record)
                                                  : fixtureReply(record.service);
        // Applied after the reply is chosen, so handler and fixture bodies are treated alike.
        if (servingPictures) reply.body = Pictures::pointAtServer(reply.body, server.baseURL());
        send(reply, response);
    }

    AppServerReply fixtureReply(const std::string& service) const {
        std::optional<std::string> body;
        // "App.Seeding.Endshow" reads App.Seeding.Endshow.json in the fixtures folder. A name that
        // is not plain never touches the disk and falls into the 404 below.
        if (app_server_cpp::isPlainName(service)) body = FixtureFiles::text(options.fixtures / (service + ".json"));
        if (!body) {
            AppServerReply reply = AppServerReply::envelope(404, "no such service: " + service);
            reply.status = 404;
            return reply;
        }
        AppServerReply reply;
        reply.body = std::move(*body);
        return reply;
    }

    void serveFile(RecordedRequest record, const std::string& name, httplib::Response& response) {
        // The settings for this file are copied under the lock, so later changes to them do not
        // affect a download that has begun.
        std::optional<std::string> disposition;
        std::optional<FilePacing> pacing;
        std::function<void()> hold;
        {
            std::lock_guard lock(mutex);
            records.push_back(record);
            if (auto it = dispositions.find(name); it != dispositions.end()) disposition = it->second;
            if (auto it = pacings.find(name); it != pacings.end()) pacing = it->second;
            if (auto it = holds.find(name); it != holds.end()) hold = it->second;
        }
        // Called without the lock, because it may block: a test can still read the records, where
        // this request already appears, before letting it go on. The file is read only afterwards,
        // so it may even be written during the hold.
        if (hold) hold();
        std::optional<std::string> bytes;
        // With no files folder configured, every download is a 404.
        if (!options.files.empty() && app_server_cpp::isPlainName(name)) {
            bytes = FixtureFiles::text(options.files / name);
        }
        if (!bytes) {
            response.status = 404;
            return;
        }
        AppServerReply reply;
        reply.body = std::move(*bytes);
        reply.contentType = "application/octet-stream";
        if (disposition) reply.headers.emplace_back("Content-Disposition", *disposition);
        if (pacing) {
            sendPaced(std::move(reply), *pacing, response);
        } else {
            send(reply, response);
        }
    }

    void sendPaced(AppServerReply reply, FilePacing pacing, httplib::Response& response) {
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        // The server asks for the content after this method has returned, so the bytes are shared
        // with the callbacks that outlive it.
        auto bytes = std::make_shared<const std::string>(std::move(reply.body));
        // A chunk of zero bytes would never move the download forward.
        pacing.chunkBytes = std::max<size_t>(pacing.chunkBytes, 1);
        auto writeChunk = [this, bytes, pacing](size_t offset, size_t length, httplib::DataSink& sink) {
            // A declared length may be larger than the content. Returning false then breaks the
            // reply off early.
            if (offset >= bytes->size()) return false;
            // Tested only where a chunk starts. With chunks of 40 bytes and silence after 100, a
            // long file sends the chunks at 0, 40 and 80, so 120 bytes arrive before it falls
            // silent.
            const bool silent = pacing.silentAfterBytes && offset >= *pacing.silentAfterBytes;
            std::unique_lock lock(mutex);
            if (silent) {
                // Keeps the connection open without sending until the server stops. Waiting
                // releases the mutex, so other requests go on.
                stoppingChanged.wait(lock, [&] { return stopping; });
                return false;
            }
            // A pause that a stop can cut short, which a plain sleep could not be. It comes before
            // each chunk, the first included.
            if (stoppingChanged.wait_for(lock, std::chrono::duration<double>(pacing.pauseSeconds),
                                         [&] { return stopping; })) {
                return false;
            }
            // Released before writing, so a client that reads slowly does not block the rest of
            // the server.
            lock.unlock();
            return sink.write(bytes->data() + offset, std::min(length, pacing.chunkBytes));
        };
        if (!pacing.ignoresRange) {
            // Sent with a length, which may be declared different from the real one, and open to
            // Range requests: a resumed download starts at its own offset.
            return response.set_content_provider(pacing.declaredBytes.value_or(bytes->size()), reply.contentType,
                                                 writeChunk);
        }
        // Chunked, a reply has no length for a range to apply to.
        response.set_chunked_content_provider(reply.contentType, [bytes, writeChunk](size_t offset, httplib::DataSink& sink) {
            // Without a length the end has to be signalled explicitly; returning false here would
            // count as a broken reply.
            if (offset >= bytes->size()) {
                sink.done();
                return true;
            }
            return writeChunk(offset, bytes->size() - offset, sink);
        });
    }

    static void send(const AppServerReply& reply, httplib::Response& response) {
        // Left unset, a 200 becomes 206 for a Range request, as a file server answers.
        if (reply.status != 200) response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, reply.contentType);
    }
};

AppServer::AppServer() : AppServer(Options{}) {}

AppServer::AppServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Defined here because destroying the pointer needs the complete Impl, which only this source file
// has.
AppServer::~AppServer() = default;

bool AppServer::start(int port) { return impl_->start(port); }

void AppServer::stop() { impl_->stop(); }

int AppServer::port() const { return impl_->server.port(); }

std::string AppServer::baseURL() const { return impl_->server.baseURL(); }

void AppServer::setServePictures(bool serve) { impl_->servingPictures = serve; }

// Replaces any handler of that name, the built-in ones included. A request that has already copied
// the old one finishes with it.
void AppServer::setHandler(const std::string& service, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[service] = std::move(handler);
}

void AppServer::setContentDisposition(const std::string& fileName, std::string value) {
    std::lock_guard lock(impl_->mutex);
    impl_->dispositions[fileName] = std::move(value);
}

void AppServer::setFilePacing(const std::string& fileName, FilePacing pacing) {
    std::lock_guard lock(impl_->mutex);
    impl_->pacings[fileName] = pacing;
}

// The hold blocks only the requests for this one file, once each has been recorded.
void AppServer::setFileHold(const std::string& fileName, std::function<void()> hold) {
    std::lock_guard lock(impl_->mutex);
    impl_->holds[fileName] = std::move(hold);
}

// Returns a copy, so the caller can walk through it while request threads add more.
std::vector<RecordedRequest> AppServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->records;
}

}  // namespace vyx::devserver
