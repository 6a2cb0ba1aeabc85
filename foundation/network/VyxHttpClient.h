#pragma once
// The single road of every app-server call. A caller hands over a method code, the
// parameters (which name the service under "service") and a completion; the client checks
// the network gate, adds the common parameters and the signature, sets the Authorization
// header, sends the request, unpacks the reply into an HttpResponse, logs the user out on
// the statuses that say so, keeps the login token of login replies, and calls the
// completion exactly once. It also downloads files into the caches folder.
//
//   VyxHttpClient::sharedHttpClient().requestWithMethod(101, {{"service", "App.Resources.Config"}}, false,
//       [](const HttpResponse& response) { if (response.status == 200) ... });
//
// Method codes: 101 form POST, 102 multipart POST (file upload), 103 GET with the
// parameters in the query and the Authorization header. 103 is otherwise handled as the
// form road (token kept, statuses handled). Any other code sends nothing and completes at
// once, inside the call, with HttpResponse::cacheResponse().
//
// Network gate: while the reachability monitor reports "not reachable" or the network-access
// watcher reports access refused (state 3), nothing is sent and the completion runs inside
// the call with -101 and "网络出现了一点小问题". The gate reads both platform monitors directly;
// the app delegate's networkAccessibleState is its mirror of the watcher's last report, so
// the two agree except between a change and its notification reaching the main queue.
//
// Uploads: the files travel beside the parameters as MultipartFiles, the typed form of the
// "MultipartData_ParamsName" (contents) and "MultipartData_FileName" (part names) arrays.
// Callers that put those two arrays into the parameters instead (contents as JSON binary or
// text, names as texts) get the same result. Either way the two keys are never sent nor
// signed, and file parts are sent only when both arrays have the same, non-zero length.
//
// The base address is read from the settings at each request, so tests can point the
// client at a loopback server.
//
// A reply body larger than kMaxReplyBytes completes as a transport failure (cacheResponse).
// Every list in a reply keeps at most its first kMaxReplyListElements elements: the parse
// reads the rest and drops it unbuilt, so a reply's memory follows what any screen can
// show, not what the server sent. Each screen still cuts its list to its own page.
//
// Threading: main thread only. A reply is parsed on the client's own serial queue, in the
// order replies arrive; the main thread only gets the parsed HttpResponse. Completions
// (replies, failures, downloads) run on the main queue, once, in that order, except the
// gate's and an unknown code's, which run inside the call.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "foundation/network/HttpResponse.h"
#include "platform/core/Json.h"
#include "platform/net/HttpSession.h"
#include "platform/ui/Image.h"

namespace vyx::core {
class SerialQueue;
}

namespace vyx {

// Posted on the main thread once a reply from the server has been handed to its caller.
inline constexpr const char* kVyxHttpClientDidHandleReplyNotification = "VyxHttpClientDidHandleReplyNotification";

inline constexpr const char* kMultipartContentsKey = "MultipartData_ParamsName";
inline constexpr const char* kMultipartNamesKey = "MultipartData_FileName";

// One file part's content: bytes sent as they are, or an image sent as JPEG at quality 0.0.
using MultipartContent = std::variant<std::string, std::shared_ptr<ui::Image>>;

struct MultipartFiles {
    std::vector<MultipartContent> contents;  // "MultipartData_ParamsName"
    std::vector<std::string> names;          // "MultipartData_FileName": part names, in the same order

    bool empty() const { return contents.empty() && names.empty(); }
    // The two arrays as found in the parameters; an element of another kind (a content that
    // is neither binary nor text, a name that is not text) makes both unusable: none.
    static MultipartFiles fromParameters(const core::Json& parameters);
};

class VyxHttpClient {
public:
    static constexpr int kFormPost = 101;
    static constexpr int kMultipartPost = 102;
    static constexpr int kGet = 103;
    // A reply body past this fails as a transport failure: the largest real reply is far
    // below it, and the reply is read whole on the main thread.
    static constexpr int64_t kMaxReplyBytes = 8ll * 1024 * 1024;
    // The longest list a reply keeps: the longest any screen shows is the room's audience.
    static constexpr std::size_t kMaxReplyListElements = 1000;

    using Complate = std::function<void(const HttpResponse& response)>;
    // true and the local file path, or false and a message or the path the download reported.
    using DownloadComplate = std::function<void(bool success, const std::string& pathOrMessage)>;

    static VyxHttpClient& sharedHttpClient();

    void requestWithMethod(int method, const core::Json& parameters, bool showHUD, Complate complate);
    // With typed files, which replace any arrays in the parameters; only uploads send files.
    void requestWithMethod(int method, const core::Json& parameters, MultipartFiles files, bool showHUD,
                           Complate complate);

    // A plain GET into the caches folder, under the name the server suggests. No loading
    // indicator, whatever showHUD says; an empty address fails at once; a file past
    // `maxBytes` (0: no limit) fails and leaves nothing.
    void downLoadFileWithURL(const std::string& url, bool showHUD, DownloadComplate complate, int64_t maxBytes = 0);

    // The stored login token (credential store), or nothing.
    static std::optional<std::string> userLoginToken();
    // The model name of this device, from the machine identifier of the device profile.
    static std::string getCurrentPhoneModel();
    // Removes the login token and the stored device name (a logout).
    static void cleanUserLoginMessage();

    // --- The steps of a request, public for tests and benchmarks ---

    // The request as it goes on the wire. A form or GET request takes a fresh Authorization
    // value and keeps it; an upload carries the one the last form request left, if any.
    net::HttpRequest buildRequest(int method, const core::Json& parameters, const MultipartFiles& files);

    // A copy of the parameters with request_number, device, version, x, token (only when
    // one is stored), timestamp and, last, the signature over all of them.
    static core::Json addOtherParams(const core::Json& parameters);
    // MD5 of MD5 (lower-case hex) of the values in ascending byte order of their keys, each
    // as parameterText and trimmed, joined, followed by the suffix, double quotes removed.
    static std::string sortingParams(const core::Json& parameters, std::string_view signingSuffix);
    // How a parameter value goes on the wire and into the signature: a text as it is, a
    // number as its decimal text, true and false as "1" and "0", anything else as its JSON
    // text.
    static std::string parameterText(const core::Json& value);
    // "T/H/iOS/VERSION/": T the time in milliseconds plus the header offset ("%.0f"), H the
    // lower-case hex MD5 of "T+" and the header constant, VERSION the app's short version.
    static std::string requestHeaderEncryptString();
    // 16 letters and digits.
    static std::string randomRequestNO();
    // The character of one uniform draw in 0..74 (draws that would give a mark between "9"
    // and "A" or between "Z" and "a" fold back onto digits and capitals).
    static char requestNumberCharacter(int draw);
    static std::string phoneModelForMachine(std::string_view machineIdentifier);
    // The stored device name when there is one, else getCurrentPhoneModel().
    static std::string userLoginPhoneName();
    // Each stores a non-empty text; anything else is ignored.
    static void saveUserLoginToken(const core::Json& token);
    static void saveUserLoginPhoneModel(const core::Json& model);
    // A reply's data is usable as a dictionary (an empty one too).
    static bool responseValidity(const core::Json& value);

    // Drops requests in flight (their completions never run) and the last Authorization value.
    void resetForTesting();
    // Runs on the thread that parsed a reply, right after the parse; tests see where that is.
    static inline std::atomic<void (*)()> replyParsedHookForTesting = nullptr;

private:
    // What the main thread keeps of a request in flight until its reply is delivered.
    struct PendingReply {
        bool showHUD = false;
        bool formRoad = true;
        std::string service;
        Complate complete;
    };

    VyxHttpClient();
    void deliverReply(uint64_t ticket, const HttpResponse& response);

    std::unique_ptr<net::HttpSession> session_;
    std::shared_ptr<core::SerialQueue> replyQueue_;
    std::unordered_map<uint64_t, PendingReply> pending_;  // by ticket
    uint64_t lastTicket_ = 0;                             // never reused, even across resets
    std::string authorization_;                           // the last form request's header value
};

}  // namespace vyx
