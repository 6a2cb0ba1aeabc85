/*
 * Runs HTTP transfers on one worker thread per session, which drives a libcurl multi handle. A
 * request becomes a Transfer, is queued under the mutex, and the worker is woken to configure it,
 * run it and post its result to the caller's queue, or to the main queue when none was given.
 * Downloads stream into a temporary file and get their final name after a successful reply. The
 * worker owns the running transfers, so other threads touch them only by leaving ids and transfers
 * in the guarded lists, or after the worker has been joined.
 */
#include "platform/net/HttpSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

#include <stdlib.h>
#include <unistd.h>

#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/net/DownloadFileName.h"
#include "platform/net/HeaderLines.h"
#include "platform/net/PercentEscape.h"
#include "platform/store/AppFolders.h"

namespace vyx::net {
namespace http_session_cpp {

// libcurl's global set-up is not safe once other threads use libcurl, so it runs during
// static initialisation, before main starts any thread; the first session checks it too.
bool initCurlOnce() {
    // A local static is initialised once even when threads meet here; later calls read the stored
    // answer.
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}
const bool curlInitialisedAtStart = initCurlOnce();

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, so bytes above 127 go through
        // unsigned char.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// The colon is compared too, so a longer scheme that merely starts with "https" does not match.
bool isHttps(std::string_view url) { return url.size() >= 6 && equalsIgnoringCase(url.substr(0, 6), "https:"); }

// application/x-www-form-urlencoded with every byte but the unreserved ones escaped.
std::string formBody(const HttpFields& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // An empty body means the first field: after it the body holds at least "=", even when
        // name and value are empty. Fields a=1 and b=2 give "a=1&b=2".
        if (!body.empty()) body.push_back('&');
        appendPercentEscaped(body, name);
        body.push_back('=');
        appendPercentEscaped(body, value);
    }
    return body;
}

// Reduces libcurl's code to the few kinds callers tell apart; a failed name lookup, for example,
// ends as Other. finish asks here only when none of the transfer's own flags explains the end.
HttpTransportError classify(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return HttpTransportError::Refused;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpTransportError::TimedOut;
        // Comes from the limit configure gives libcurl, when the declared length is above it;
        // onBody covers the rest through tooLarge.
        case CURLE_FILESIZE_EXCEEDED:
            return HttpTransportError::TooLarge;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_USE_SSL_FAILED:
            return HttpTransportError::Tls;
        default:
            return HttpTransportError::Other;
    }
}

// Whether the caller still wants the result; shared by the session and the posted result.
struct Pending {
    // Atomic because queues read it without the session's mutex, while a cancel sets it from
    // another thread.
    std::atomic<bool> cancelled{false};
};

using SteadyClock = std::chrono::steady_clock;

// No more than ten progress reports a second.
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// A sixth redirect fails the download. Requests made with send follow none.
constexpr long kMaxDownloadRedirects = 5;

// A download whose name is taken tries "<stem>-2<extension>", "-3", ... up to this many.
constexpr int kMaxNameAttempts = 1000;

std::string nameForAttempt(const std::string& name, int attempt) {
    if (attempt == 1) return name;
    const std::filesystem::path plain(name);
    // badge.zip at attempt 2 gives badge-2.zip. Just the last extension is split off, so a.tar.gz
    // gives a.tar-2.gz, and a leading dot starts no extension, so .profile gives .profile-2.
    return plain.stem().string() + "-" + std::to_string(attempt) + plain.extension().string();
}

// What the caller handed in. It runs, and is released, on the caller's queue only.
struct Callbacks {
    HttpSession::Completion completion;
    HttpSession::DownloadCompletion downloadCompletion;
    // Shared so that a posted report holds the handler by pointer and stays valid after the
    // transfer is gone.
    std::shared_ptr<const std::function<void(HttpProgress)>> progress;

    bool empty() const { return !completion && !downloadCompletion && !progress; }
};

// One transfer, from hand-off to result. Everything libcurl points into lives here until
// the easy handle is cleaned up.
struct Transfer {
    HttpSession::RequestId id = 0;
    std::shared_ptr<Pending> pending;
    std::shared_ptr<core::Queue> queue;  // null: the main queue
    Callbacks callbacks;

    HttpRequest request;
    double stallSeconds = 0;  // above 0: no time-out in all, but an end on a stall
    int64_t maxBytes = 0;     // of the body; 0: no limit
    // Counts what arrived, including bytes over the limit that were not kept.
    int64_t bodyBytes = 0;
    bool tooLarge = false;
    bool cut = false;  // the body stopped at maxBytes, as the request asked
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    curl_mime* mime = nullptr;
    // libcurl keeps this address, so a Transfer must not move in memory; it is passed around by
    // unique_ptr for that reason.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    HttpResult result;
    std::string finalURL;                // after redirects
    // Being non-empty is what makes a transfer a download; isDownload goes by it.
    std::filesystem::path cachesFolder;  // downloads only
    // Set while a temporary file may exist; whoever removes the file early must clear it.
    std::filesystem::path temporaryPath;
    std::FILE* file = nullptr;

    // The body of a file PUT, read as libcurl asks for it.
    std::FILE* bodySource = nullptr;
    int64_t bodySize = 0;
    int64_t bodySent = 0;
    bool bodyShort = false;  // the file ended before its size

    // Progress, on the transfer thread.
    int64_t movedBytes = 0;  // both ways, for the stall limit
    // The count last told to the caller, so that an unchanged one is not reported again.
    int64_t reportedBytes = 0;
    SteadyClock::time_point lastMove;
    SteadyClock::time_point lastReport;
    bool stalled = false;

    bool isDownload() const { return !cachesFolder.empty(); }
    core::Queue& replyQueue() const { return queue ? *queue : core::mainQueue(); }

    // Cleans up whatever deliver has not handled, as after a cancel. The easy handle goes before
    // the mime and the header list, because it points to them until then.
    ~Transfer() {
        if (file) std::fclose(file);
        if (bodySource) std::fclose(bodySource);
        if (!temporaryPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(temporaryPath, ec);
        }
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headerList) curl_slist_free_all(headerList);
        // A cancelled or abandoned transfer still holds its callbacks: whatever they hold
        // (screens, models) is released on their queue, never on the transfer thread.
        if (!callbacks.empty()) replyQueue().async([callbacks = std::move(callbacks)] {});
    }
};

// Runs on the worker. Returning less than length makes libcurl end the transfer with a write
// error, and the flag set here tells finish what that error means. A body of exactly maxBytes is
// still accepted.
size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t length = size * count;
    // A reply without a length (or lying about it) is cut here; a declared one already by libcurl.
    transfer->bodyBytes += static_cast<int64_t>(length);
    if (transfer->maxBytes > 0 && transfer->bodyBytes > transfer->maxBytes) {
        // A file is not cut: a download over its limit fails instead of ending up short under a
        // good name.
        if (transfer->request.cutAtMaxBytes && !transfer->file) {
            // With a limit of 10, 8 bytes held and 5 arriving, bodyBytes is 13 and kept is 10 - 8
            // = 2.
            const auto kept = static_cast<size_t>(transfer->maxBytes - static_cast<int64_t>(transfer->result.body.size()));
            transfer->result.body.append(data, kept);
            transfer->cut = true;
        } else {
            transfer->tooLarge = true;
        }
        return 0;
    }
    // A short write passes straight to libcurl and ends the transfer. Bytes still in the stream's
    // buffer can fail later, at the fclose in deliver.
    if (transfer->file) return std::fwrite(data, 1, length, transfer->file);
    transfer->result.body.append(data, length);
    return length;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    size_t length = size * count;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        // Redirects start afresh here too, so a download's suggested name comes from the last
        // reply and not from a hop on the way.
        transfer->result.headers.clear();  // an interim reply (100 Continue) ends; the next one counts
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        transfer->result.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // The full length is returned for ignored lines as well; any other number would end the
    // transfer.
    return length;
}

size_t onReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    // bodySize was promised to the server, so reading stops there even when the file has grown
    // since it was opened.
    const int64_t left = transfer->bodySize - transfer->bodySent;
    if (left <= 0) return 0;
    const size_t wanted = std::min(size * count, static_cast<size_t>(left));
    const size_t read = std::fread(buffer, 1, wanted, transfer->bodySource);
    // Bytes are still owed but none came, as when the file shrank. Returning 0 would tell libcurl
    // that the body is complete, so the transfer is aborted and the flag keeps the reason for
    // finish.
    if (read == 0) {
        transfer->bodyShort = true;
        return CURL_READFUNC_ABORT;
    }
    transfer->bodySent += static_cast<int64_t>(read);
    return read;
}

// Reports progress to the caller, throttled, and ends a transfer that has stalled.
int onProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
               curl_off_t uploaded) {
    auto* transfer = static_cast<Transfer*>(user);
    const bool download = transfer->isDownload();
    // A download reports bytes received, any other request bytes sent. The expected number is 0
    // while libcurl does not know the total.
    const HttpProgress progress{download ? downloaded : uploaded, download ? downloadTotal : uploadTotal};
    const auto now = SteadyClock::now();
    // Movement in either direction restarts the stall clock, so an upload whose reply is arriving
    // is not taken for stalled. With a limit of 60, a sum that stays the same for 60 seconds ends
    // the transfer.
    if (const int64_t moved = downloaded + uploaded; moved != transfer->movedBytes) {
        transfer->movedBytes = moved;
        transfer->lastMove = now;
    } else if (transfer->stallSeconds > 0 &&
               now - transfer->lastMove >= std::chrono::duration<double>(transfer->stallSeconds)) {
        transfer->stalled = true;
        // Any value but 0 makes libcurl abort.
        return 1;
    }
    // The final count passes the throttle: at 100 of 100 bytes it is reported even when the
    // previous report was 20 ms ago. Without a known total there is no such exception.
    const bool last = progress.expected > 0 && progress.done == progress.expected;
    if (transfer->callbacks.progress && progress.done != transfer->reportedBytes &&
        (last || now - transfer->lastReport >= kProgressInterval)) {
        transfer->reportedBytes = progress.done;
        transfer->lastReport = now;
        // Captures the flag and the handler but not the transfer, which may be destroyed before
        // the queue gets to this.
        transfer->replyQueue().async([pending = transfer->pending, handler = transfer->callbacks.progress, progress] {
            // Read when the report runs, so one still waiting in the queue when the flag is set is
            // dropped.
            if (!pending->cancelled) (*handler)(progress);
        });
    }
    return 0;
}

}  // namespace http_session_cpp

// --- HttpRequest / HttpResult -----------------------------------------------------------

HttpRequest HttpRequest::get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::formPost(std::string url, HttpFields fields) {
    HttpRequest request;
    request.url = std::move(url);
    request.body = Body::Form;
    request.fields = std::move(fields);
    return request;
}

HttpRequest HttpRequest::multipartPost(std::string url, HttpFields textParts, std::vector<HttpFilePart> files) {
    HttpRequest request;
    request.url = std::move(url);
    request.body = Body::Multipart;
    request.fields = std::move(textParts);
    request.files = std::move(files);
    return request;
}

HttpRequest HttpRequest::putFile(std::string url, std::filesystem::path file) {
    HttpRequest request;
    request.url = std::move(url);
    request.body = Body::File;
    request.bodyFile = std::move(file);
    // A value above 0 replaces the limit on the whole request with one on idleness, so a large
    // file may take as long as it needs while bytes keep moving.
    request.stallSeconds = 60;
    return request;
}

HttpRequest HttpRequest::jsonPost(std::string url, std::string jsonText) {
    HttpRequest request;
    request.url = std::move(url);
    request.body = Body::Raw;
    request.rawBody = std::move(jsonText);
    // Without this libcurl would label the posted text as a urlencoded form.
    request.headers.emplace_back("Content-Type", "application/json");
    return request;
}

// Names match without regard to case, and the first match wins when a header is repeated.
std::optional<std::string> HttpResult::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (http_session_cpp::equalsIgnoringCase(key, name)) return value;
    }
    return std::nullopt;
}

// --- HttpSession ------------------------------------------------------------------------

struct HttpSession::Impl {
    using Transfer = http_session_cpp::Transfer;
    using Pending = http_session_cpp::Pending;

    Options options;
    CURLM* multi = nullptr;
    std::atomic<RequestId> nextId{1};

    std::mutex mutex;  // guards the fields below
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> incoming;
    std::vector<RequestId> cancelled;
    // An entry lives from enqueue until cancel or deliver takes it out; cancel does nothing for an
    // id it does not find here.
    std::unordered_map<RequestId, std::shared_ptr<Pending>> pending;

    // Keyed by handle because that is how libcurl's messages name a transfer; stop has to search
    // by id.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;  // worker thread only
    std::thread worker;

    explicit Impl(Options givenOptions) : options(std::move(givenOptions)) {
        multi = curl_multi_init();
        // 0 leaves libcurl's own default in place.
        if (options.maxConnections > 0) curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, options.maxConnections);
        // Started last, because run uses the multi handle at once.
        worker = std::thread([this] { run(); });
    }

    // Callbacks of unfinished transfers are not called, but released on their queues as the
    // transfers are destroyed. The join comes before running is touched, so no lock is needed
    // there.
    ~Impl() {
        {
            std::lock_guard lock(mutex);
            stopping = true;
            // Progress reports already queued for these transfers see the flag and stay silent.
            for (auto& [id, entry] : pending) entry->cancelled = true;
        }
        // Without this the join could wait until the poll in run times out.
        curl_multi_wakeup(multi);
        worker.join();
        // Each handle must leave the multi handle before its transfer cleans it up, and the multi
        // handle itself goes last.
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        running.clear();
        curl_multi_cleanup(multi);
    }

    RequestId enqueue(std::unique_ptr<Transfer> transfer) {
        RequestId id = nextId++;
        transfer->id = id;
        transfer->pending = std::make_shared<Pending>();
        {
            std::lock_guard lock(mutex);
            // Both entries go in under one lock. If the transfer went first and alone, the worker
            // could deliver it before its pending entry existed, and that entry would then stay in
            // the map.
            pending.emplace(id, transfer->pending);
            incoming.push_back(std::move(transfer));
        }
        // libcurl allows this call from any thread, also while the worker sits in the poll.
        curl_multi_wakeup(multi);
        return id;
    }

    // Marks the transfer and leaves the rest to the worker, which alone may take a running handle
    // away from libcurl. The flag is set before this returns, so a result not yet delivered stays
    // silent even if the worker finishes the transfer first.
    void cancel(RequestId id) {
        {
            std::lock_guard lock(mutex);
            auto it = pending.find(id);
            if (it == pending.end()) return;
            it->second->cancelled = true;
            pending.erase(it);
            cancelled.push_back(id);
        }
        curl_multi_wakeup(multi);
    }

    // A round takes over what callers left, lets libcurl do what it can without waiting, finishes
    // what is done, and sleeps until there is something to do.
    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> arrived;
            std::vector<RequestId> dropped;
            {
                std::lock_guard lock(mutex);
                if (stopping) return;
                // Swapped out so that the work below runs without the lock. A start that fails
                // calls deliver, which takes the same mutex and would deadlock if it were still
                // held.
                arrived.swap(incoming);
                dropped.swap(cancelled);
            }
            // Starts come before stops: a request sent and cancelled between two rounds is in both
            // lists, and stop finds it only once it is in running.
            for (auto& transfer : arrived) start(std::move(transfer));
            for (RequestId id : dropped) stop(id);

            int active = 0;
            curl_multi_perform(multi, &active);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
                // finish takes the handle out of the multi handle, after which message is no
                // longer valid; both values are read before the call.
                if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
            }
            // Waits at most a second, or less when libcurl has a timer due. A wake-up sent while
            // the worker was busy above makes this return at once, so nothing queued meanwhile
            // waits for the time-out.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void start(std::unique_ptr<Transfer> transfer) {
        // The stall clock starts here, so time spent in incoming does not count against the limit.
        transfer->lastMove = http_session_cpp::SteadyClock::now();
        if (!configure(*transfer)) {
            // The failure takes the same way out as a finished transfer, so the caller hears of it
            // on its own queue and not from inside send.
            deliver(*transfer);
            return;
        }
        CURL* easy = transfer->easy;
        curl_multi_add_handle(multi, easy);
        running.emplace(easy, std::move(transfer));
    }

    // Nothing happens for an id that has already finished. Erasing destroys the transfer, which
    // removes its temporary file and sends its callbacks to their queue for release.
    void stop(RequestId id) {
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->second->id == id) {
                curl_multi_remove_handle(multi, it->first);
                running.erase(it);
                return;
            }
        }
    }

    // False when the transfer cannot start; its result then says why.
    bool configure(Transfer& transfer) {
        namespace detail = http_session_cpp;
        const HttpRequest& request = transfer.request;
        if (auto broken = headerWithLineBreak(request.headers)) {
            setFailure(transfer.result, "header " + *broken + " holds a line break");
            return false;
        }
        // Files are opened before anything reaches the network, so a folder that cannot be written
        // or a missing body file fails without contacting the server.
        if (!transfer.cachesFolder.empty() && !openTemporaryFile(transfer)) return false;
        if (request.body == HttpRequest::Body::File && !openBodyFile(transfer)) return false;
        transfer.easy = curl_easy_init();
        if (!transfer.easy) {
            setFailure(transfer.result, "cannot create a transfer");
            return false;
        }
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Keeps out the other schemes libcurl may support, such as file:, whatever address the
        // caller passes.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // Keeps libcurl from using signals for time-outs; they act on the whole process and do not
        // suit a program with threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // Ending a transfer (a cancel, the session's or the program's end) must not wait for a
        // name lookup that may never be answered: the resolver thread is left to finish alone.
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        if (transfer.isDownload()) {
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(easy, CURLOPT_MAXREDIRS, detail::kMaxDownloadRedirects);
            // What was asked for over TLS never arrives in the clear: a hop to http would let
            // anyone on the path hand over a file of their own.
            curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, detail::isHttps(request.url) ? "https" : "http,https");
        } else {
            // The caller gets the redirect reply itself, with its 3xx status and Location header.
            curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        }
        // With a stall limit, connecting alone has a fixed time-out and onProgress watches the
        // rest; otherwise one limit covers the request from start to end.
        if (transfer.stallSeconds > 0) {
            curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(transfer.stallSeconds));
        } else {
            curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(request.timeoutSeconds));
        }
        // libcurl calls no progress function unless NOPROGRESS is 0. Stalls are found there, so it
        // is needed even without a handler.
        if (transfer.stallSeconds > 0 || transfer.callbacks.progress) {
            curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
            curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, detail::onProgress);
            // The address stays good because start moves the unique_ptr into running, not the
            // Transfer itself.
            curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
        }
        // Left out when the body is to be cut: libcurl would refuse a longer declared length
        // before onBody could keep the first part.
        if (transfer.maxBytes > 0 && !request.cutAtMaxBytes) {
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBytes));
        }
        // The two checks do different work: this one wants a certificate chain that leads to a
        // known authority, the next one a certificate that names the host. A caFile changes which
        // authorities count, not whether the checks run.
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, detail::onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, detail::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);

        for (const auto& [name, value] : request.headers) {
            // libcurl copies the string, so the temporary may end with the statement.
            transfer.headerList = curl_slist_append(transfer.headerList, (name + ": " + value).c_str());
        }
        switch (request.body) {
            case HttpRequest::Body::None:
                curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
                break;
            case HttpRequest::Body::Form:
                setPostFields(transfer, detail::formBody(request.fields));
                break;
            case HttpRequest::Body::Raw:
                setPostFields(transfer, request.rawBody);
                break;
            case HttpRequest::Body::Multipart:
                transfer.mime = multipartBody(easy, request);
                curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer.mime);
                break;
            case HttpRequest::Body::File:
                // Makes the request a PUT. The size given below is sent as Content-Length, and
                // onReadBody has to deliver exactly that many bytes.
                curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
                curl_easy_setopt(easy, CURLOPT_READFUNCTION, detail::onReadBody);
                curl_easy_setopt(easy, CURLOPT_READDATA, &transfer);
                curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(transfer.bodySize));
                break;
        }
        if (request.body != HttpRequest::Body::None) {
            // Without this, libcurl waits for "100 Continue" before sending a large body.
            transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        }
        // Comes after the last append, because appending to an empty list creates its head and
        // changes the pointer.
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
        return true;
    }

    // The clamp turns 0 and negative values into 1 ms; a plain 0 would mean no limit, or libcurl's
    // default, instead of a short one. 2.5 gives 2500.
    static long milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 1e7) * 1000); }

    static void setPostFields(Transfer& transfer, const std::string& body) {
        // The size must be set before the copy: libcurl then copies that many bytes, where it
        // would otherwise stop at the first zero byte. Copying lets the text from formBody be a
        // temporary.
        curl_easy_setopt(transfer.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(transfer.easy, CURLOPT_COPYPOSTFIELDS, body.data());
    }

    // libcurl copies names and data into the parts, with lengths given so that zero bytes survive.
    // The caller owns the result and frees it after the easy handle.
    static curl_mime* multipartBody(CURL* easy, const HttpRequest& request) {
        curl_mime* mime = curl_mime_init(easy);
        for (const auto& [name, value] : request.fields) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, name.c_str());
            curl_mime_data(part, value.data(), value.size());
        }
        for (const auto& file : request.files) {
            curl_mimepart* part = curl_mime_addpart(mime);
            curl_mime_name(part, file.name.c_str());
            // The file name is what marks the part as a file for the server; the text parts above
            // have none.
            curl_mime_filename(part, file.fileName.c_str());
            curl_mime_type(part, file.contentType.c_str());
            curl_mime_data(part, file.bytes.data(), file.bytes.size());
        }
        return mime;
    }

    // The body goes to a file beside its final place, so the last step is a rename.
    static bool openTemporaryFile(Transfer& transfer) {
        // mkstemp creates the file and writes its chosen letters over the X's, so the string must
        // be writable and holds the real path afterwards. The folder is the final one because a
        // hard link cannot cross file systems.
        std::string pattern = (transfer.cachesFolder / ".download-XXXXXX").string();
        int descriptor = ::mkstemp(pattern.data());
        if (descriptor >= 0) {
            // Recorded before fdopen, so the file is still removed when fdopen fails.
            transfer.temporaryPath = pattern;
            transfer.file = ::fdopen(descriptor, "wb");
            // A successful fdopen takes over the descriptor, which fclose then closes; it is
            // closed by hand only when that did not happen.
            if (!transfer.file) ::close(descriptor);
        }
        if (!transfer.file) {
            setFailure(transfer.result, "cannot write into " + transfer.cachesFolder.string());
            return false;
        }
        return true;
    }

    static bool openBodyFile(Transfer& transfer) {
        const auto& path = transfer.request.bodyFile;
        std::error_code ec;
        // fopen can succeed on a folder and can block on a pipe, so it is tried on regular files
        // alone.
        const bool regular = std::filesystem::is_regular_file(path, ec);
        if (regular) transfer.bodySource = std::fopen(path.c_str(), "rb");
        if (!transfer.bodySource) {
            setFailure(transfer.result, "cannot read " + path.string());
            return false;
        }
        const auto size = std::filesystem::file_size(path, ec);
        transfer.bodySize = ec ? 0 : static_cast<int64_t>(size);
        return true;
    }

    // Leaves status, headers and body alone, so a download that arrived but could not be stored
    // still shows the server's status.
    static void setFailure(HttpResult& result, std::string message) {
        result.error = HttpTransportError::Other;
        result.errorMessage = std::move(message);
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        // Taken out of the map first but kept alive here: the handle is still asked for its
        // address and status below, and is cleaned up when this function returns.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);

        HttpResult& result = transfer->result;
        if (const char* url = nullptr; curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) {
            // The text belongs to the easy handle, so it is copied.
            transfer->finalURL = url;
        }
        // A cut makes libcurl report a write error, yet it is the outcome the request asked for. A
        // 404 comes this way too: error speaks of the transport, status of the server's answer.
        if (code == CURLE_OK || transfer->cut) {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            result.status = static_cast<int>(status);
        } else {
            // The flags come before libcurl's code, which after a stop from a callback says little
            // more than that one happened. The message follows the same order, and prefers
            // libcurl's detailed text to its general one when there is any.
            result.error = transfer->stalled    ? HttpTransportError::TimedOut
                           : transfer->tooLarge ? HttpTransportError::TooLarge
                           : transfer->bodyShort ? HttpTransportError::Other
                                                : http_session_cpp::classify(code);
            result.errorMessage = transfer->stalled          ? "the transfer stalled"
                                  : transfer->tooLarge       ? "the reply is larger than its limit"
                                  : transfer->bodyShort      ? "the file ended before its size"
                                  : transfer->errorBuffer[0] ? transfer->errorBuffer
                                                             : curl_easy_strerror(code);
            // A failed transfer shows no part of a reply, so half a body is not mistaken for a
            // whole one.
            result.headers.clear();
            result.body.clear();
        }
        deliver(*transfer);
    }

    // Hands the result to the caller's queue, unless the caller no longer wants it.
    void deliver(Transfer& transfer) {
        {
            std::lock_guard lock(mutex);
            // Finds nothing when a cancel was here first. The flag itself lives on in the lambda
            // posted below.
            pending.erase(transfer.id);
        }
        // The progress handler travels with the completion, so both end on the caller's queue.
        http_session_cpp::Callbacks callbacks = std::move(transfer.callbacks);
        // A moved-from std::function may still hold something, so the callbacks are emptied by
        // hand; otherwise the destructor could post a second release.
        transfer.callbacks = {};
        if (!transfer.isDownload()) {
            transfer.replyQueue().async([pending = transfer.pending, callbacks = std::move(callbacks),
                                         result = std::move(transfer.result)]() mutable {
                // The lambda is posted even when nothing will be called, because destroying the
                // callbacks on that queue is part of its job. It is mutable so that the result can
                // be moved on.
                if (!pending->cancelled && callbacks.completion) callbacks.completion(std::move(result));
            });
            return;
        }
        DownloadResult download{std::move(transfer.result), {}};
        if (transfer.file) {
            // Closing writes out the last buffered bytes, so a full disk may show only here. It
            // also comes before the file gets its final name, so that whoever finds it there finds
            // it whole.
            bool written = std::fclose(transfer.file) == 0;
            transfer.file = nullptr;
            // The body of an unsuccessful reply went into the temporary file as well, and is
            // removed with it below.
            if (download.response.isSuccess()) {
                if (written) {
                    download.path = moveIntoCaches(transfer, download.response);
                } else {
                    setFailure(download.response, "cannot write the downloaded file");
                }
            }
        }
        // Gone before the caller hears of the result.
        if (!transfer.temporaryPath.empty()) {
            std::error_code ec;
            // After a successful link the data has two names, and this takes away the temporary
            // one. After a failure it was the only name, so the data goes too.
            std::filesystem::remove(transfer.temporaryPath, ec);
            transfer.temporaryPath.clear();
        }
        transfer.replyQueue().async([pending = transfer.pending, callbacks = std::move(callbacks),
                                     download = std::move(download)]() mutable {
            if (!pending->cancelled && callbacks.downloadCompletion) callbacks.downloadCompletion(std::move(download));
        });
    }

    // The final path, or empty (with the reason in the response) when the move fails. A name
    // already taken is never replaced: the file there may be another transfer's, still being
    // read, so the download takes the next free name.
    static std::filesystem::path moveIntoCaches(Transfer& transfer, HttpResult& response) {
        // The address after redirects names the file: when /get?id=7 leads to /files/badge.zip and
        // no header suggests a name, the result is badge.zip.
        const std::string& url = transfer.finalURL.empty() ? transfer.request.url : transfer.finalURL;
        auto name = downloadFileName(response.header("Content-Disposition").value_or(""), url);
        if (!name) {
            setFailure(response, "the server's file name is not a plain name");
            return {};
        }
        // With badge.zip and badge-2.zip taken, attempts 1 and 2 end in EEXIST and the third
        // returns badge-3.zip.
        for (int attempt = 1; attempt <= http_session_cpp::kMaxNameAttempts; ++attempt) {
            std::filesystem::path target = transfer.cachesFolder / http_session_cpp::nameForAttempt(*name, attempt);
            // A hard link claims the name only when nothing is there, in one step.
            if (::link(transfer.temporaryPath.c_str(), target.c_str()) == 0) return target;
            // Other errors, such as a file system without hard links, would meet the next name as
            // well, so the search ends.
            if (errno != EEXIST) {
                setFailure(response, "cannot move the download to " + target.string() + ": " + std::strerror(errno));
                return {};
            }
        }
        setFailure(response, "every name for " + *name + " in the caches folder is taken");
        return {};
    }
};

HttpSession::HttpSession() : HttpSession(Options{}) {}

HttpSession::HttpSession(Options options) {
    http_session_cpp::initCurlOnce();
    // Callbacks are released through the main queue up to the session's end, so the queue
    // and its loop must outlive every session, including one held by a static.
    core::mainQueue();
    core::RunLoop::main();
    impl_ = std::make_unique<Impl>(std::move(options));
}

// Defined here, where Impl is a complete type that unique_ptr can delete. Impl's destructor does
// the work and blocks until the worker has ended.
HttpSession::~HttpSession() = default;

namespace http_session_cpp {

std::unique_ptr<Transfer> makeTransfer(HttpRequest request, HttpDelivery delivery) {
    auto transfer = std::make_unique<Transfer>();
    // Both limits are read before request is moved away, and are kept on the transfer so that
    // download can set its own.
    transfer->maxBytes = request.maxBytes;
    transfer->stallSeconds = request.stallSeconds;
    transfer->request = std::move(request);
    transfer->queue = std::move(delivery.queue);
    // Without a handler the pointer stays null, which lets configure leave libcurl's progress
    // calls off unless a stall limit needs them.
    if (delivery.onProgress) {
        transfer->callbacks.progress =
            std::make_shared<const std::function<void(HttpProgress)>>(std::move(delivery.onProgress));
    }
    return transfer;
}

}  // namespace http_session_cpp

HttpSession::RequestId HttpSession::send(HttpRequest request, Completion completion, HttpDelivery delivery) {
    auto transfer = http_session_cpp::makeTransfer(std::move(request), std::move(delivery));
    transfer->callbacks.completion = std::move(completion);
    // Returns without waiting for the network; the id is what cancel takes.
    return impl_->enqueue(std::move(transfer));
}

HttpSession::RequestId HttpSession::download(std::string url, DownloadCompletion completion, DownloadOptions options) {
    auto transfer = http_session_cpp::makeTransfer(HttpRequest::get(std::move(url)), std::move(options.delivery));
    transfer->callbacks.downloadCompletion = std::move(completion);
    // These replace the limits makeTransfer copied from the plain GET, so they have to come after
    // it.
    transfer->stallSeconds = options.stallSeconds;
    transfer->maxBytes = options.maxBytes;
    // Read here, on the caller's thread, where the app's home is settled.
    transfer->cachesFolder = store::AppFolders::caches();
    return impl_->enqueue(std::move(transfer));
}

void HttpSession::cancel(RequestId id) { impl_->cancel(id); }

}  // namespace vyx::net
