/*
 * Turns a method code and a JSON dictionary into a signed app-server request and brings the parsed
 * reply back to the caller. requestWithMethod files the completion under a ticket in pending_ and
 * sends what buildRequest made; the body is parsed on the reply queue, then deliverReply on the
 * main queue finds the ticket, acts on login replies and logout statuses, and runs the completion.
 * Form and GET requests leave their Authorization value in authorization_ for later uploads. The
 * token and device name kept from login replies feed addOtherParams on the requests that follow.
 */
#include "foundation/network/VyxHttpClient.h"

#include <algorithm>
#include <random>
#include <utility>

#include "foundation/helpers/HUDShow.h"
#include "foundation/helpers/StringHelpers.h"
#include "foundation/popups/AlertUtil.h"
#include "foundation/session/UserInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Queues.h"
#include "platform/core/RunLoop.h"
#include "platform/core/SharedInstances.h"
#include "platform/core/Text.h"
#include "platform/crypto/Md5.h"
#include "platform/net/NetworkAccessWatcher.h"
#include "platform/net/Reachability.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/Settings.h"
#include "platform/store/UserDefaults.h"
#include "platform/ui/Device.h"

namespace vyx {
namespace vyx_http_client_cpp {

constexpr const char* kTokenName = "userLoginToken";
constexpr const char* kPhoneNameKey = "userLoginPhoneName";
constexpr const char* kOfflineMessage = "网络出现了一点小问题";
constexpr const char* kRestrictedTitle = "提示";
constexpr const char* kRestrictedMessage =
    "当前登录的账号存异常,已被限制登录,您可以更换账号重新登录，或咨询客服申诉";
constexpr const char* kRestrictedConfirm = "确定";
constexpr const char* kEmptyDownloadAddress = "下载地址为空";
constexpr std::size_t kRequestNumberLength = 16;

struct PhoneModel {
    std::string_view machine;
    std::string_view name;
};

// Identifiers are compared whole, so "iPhone12,1", which has no row, becomes kUnknownPhoneModel.
// The name goes out as "device" and is signed, so editing one changes what the server receives.
constexpr PhoneModel kPhoneModels[] = {
    {"iPhone1,1", "iOS_iPhone 1G"},
    {"iPhone1,2", "iOS_iPhone 3G"},
    {"iPhone2,1", "iOS_iPhone 3GS"},
    {"iPhone3,1", "iOS_iPhone 4"},
    {"iPhone3,2", "iOS_iPhone 4 Verizon"},
    {"iPhone4,1", "iOS_iPhone 4S"},
    {"iPhone5,2", "iOS_iPhone 5"},
    {"iPhone5,3", "iOS_iPhone 5c"},
    {"iPhone5,4", "iOS_iPhone 5c"},
    {"iPhone6,1", "iOS_iPhone 5s"},
    {"iPhone6,2", "iOS_iPhone 5s"},
    {"iPhone7,1", "iOS_iPhone 6 Plus"},
    {"iPhone7,2", "iOS_iPhone 6"},
    {"iPhone8,1", "iOS_iPhone 6s"},
    {"iPhone8,2", "iOS_iPhone 6s Plus"},
    {"iPhone8,4", "iOS_iPhone SE"},
    {"iPhone9,1", "iOS_iPhone 7"},
    {"iPhone9,3", "iOS_iPhone 7"},
    {"iPhone9,2", "iOS_iPhone 7 Plus"},
    {"iPhone9,4", "iOS_iPhone 7 Plus"},
    {"iPhone10,1", "iOS_iPhone 8 Global"},
    {"iPhone10,2", "iOS_iPhone 8 Plus Global"},
    {"iPhone10,3", "iOS_iPhone X Global"},
    {"iPhone10,4", "iOS_iPhone 8 GSM"},
    {"iPhone10,5", "iOS_iPhone 8 Plus GSM"},
    {"iPhone10,6", "iOS_iPhone X GSM"},
    {"iPhone11,2", "iOS_iPhone XS"},
    {"iPhone11,4", "iOS_iPhone XS Max (China)"},
    {"iPhone11,6", "iOS_iPhone XS Max"},
    {"iPhone11,8", "iOS_iPhone XR"},
    {"i386", "iOS_Simulator 32"},
    {"x86_64", "iOS_Simulator 64"},
};
constexpr std::string_view kUnknownPhoneModel = "iOS_Device";

// Either monitor alone closes the gate. Of the watcher's states only Restricted counts; any other
// lets the request through.
bool isNetworkUnavailable() {
    return net::Reachability::shared()->currentStatus() == net::ReachabilityStatus::NotReachable ||
           net::NetworkAccessWatcher::shared()->currentState() == net::NetworkAccessState::Restricted;
}

// Login replies carry the token the app keeps for every later request.
bool isLoginService(std::string_view service) {
    return service == "App.Login.Login" || service == "App.Login.Register" || service == "App.Login.Wechatlogin";
}

std::string textMember(const core::Json& object, const char* key) {
    auto found = object.find(key);
    return found == object.end() ? std::string() : core::text::textFromJson(*found);
}

// Query escaping: every byte but the unreserved ones, as the form body is escaped.
void appendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (char c : text) {
        // A plain char may be signed, and a negative value would index kHex out of range below.
        // The byte E5 must give "%E5", from 0xE5 >> 4 = 14 and 0xE5 & 0x0F = 5.
        auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
}

// The base address without a query or fragment of its own.
std::string baseAddress() {
    std::string base = store::Settings::current().appServerBaseURL;
    // With neither mark present find_first_of gives npos, the minimum is the full size and the
    // address stays whole.
    base.resize(std::min(base.find_first_of("?#"), base.size()));
    return base;
}

std::string serviceAddress(std::string_view service) {
    std::string address = baseAddress() + "?service=";
    appendEscaped(address, service);
    return address;
}

std::string queryAddress(const net::HttpFields& fields) {
    std::string address = baseAddress();
    // Only the first field gets '?': fields a=1 and b=2 end as "?a=1&b=2".
    char separator = '?';
    for (const auto& [name, value] : fields) {
        address.push_back(separator);
        separator = '&';
        appendEscaped(address, name);
        address.push_back('=');
        appendEscaped(address, value);
    }
    return address;
}

// Dictionary order is ascending byte order of the keys, the order the signature uses.
net::HttpFields fieldsOf(const core::Json& parameters) {
    net::HttpFields fields;
    fields.reserve(parameters.size());
    for (const auto& [key, value] : parameters.items()) fields.emplace_back(key, VyxHttpClient::parameterText(value));
    return fields;
}

std::vector<net::HttpFilePart> filePartsOf(const MultipartFiles& files) {
    std::vector<net::HttpFilePart> parts;
    // Contents and names pair up by index, so unequal lengths cannot be matched. The upload then
    // still goes out, with its ordinary fields and no file parts.
    if (files.contents.empty() || files.contents.size() != files.names.size()) return parts;
    for (std::size_t i = 0; i < files.contents.size(); ++i) {
        std::string bytes;
        if (const auto* data = std::get_if<std::string>(&files.contents[i])) {
            bytes = *data;
        } else if (const auto& image = std::get<std::shared_ptr<ui::Image>>(files.contents[i])) {
            bytes = image->jpegData(0.0);
        }
        parts.push_back({files.names[i], files.names[i] + ".png", "image/png", std::move(bytes)});
    }
    return parts;
}

void showRequestHUD(bool showHUD) {
    if (showHUD) HUDShow::showHUDQueryStr();
}

void hideRequestHUD(bool showHUD) {
    if (showHUD) HUDShow::hideHUDQuery();
}

// What the form road does with a reply before the caller hears of it.
void handleFormReply(std::string_view service, const HttpResponse& response) {
    // Data that is not a dictionary, such as the null of a failed login, leaves the stored token
    // and device name untouched. With a dictionary the device name is stored even when "token" is
    // absent.
    if (isLoginService(service) && VyxHttpClient::responseValidity(response.response)) {
        auto token = response.response.find("token");
        if (token != response.response.end()) VyxHttpClient::saveUserLoginToken(*token);
        VyxHttpClient::saveUserLoginPhoneModel(VyxHttpClient::getCurrentPhoneModel());
    }
    if (response.status == 455) {
        // The logout rebuilds the root screen first, so the alert shows over the login screen.
        UserInfo::logoutApp();
        AlertUtil::presentAlertViewWithTitle(kRestrictedTitle, kRestrictedMessage, kRestrictedConfirm, nullptr);
    } else if (response.status == 409 || response.status == 402) {
        UserInfo::logoutApp();
    }
}

}  // namespace vyx_http_client_cpp

// Unequal array lengths pass through here; filePartsOf is where they are turned down.
MultipartFiles MultipartFiles::fromParameters(const core::Json& parameters) {
    MultipartFiles files;
    if (!parameters.is_object()) return files;
    auto contents = parameters.find(kMultipartContentsKey);
    auto names = parameters.find(kMultipartNamesKey);
    if (contents == parameters.end() || names == parameters.end() || !contents->is_array() || !names->is_array()) {
        return files;
    }
    for (const auto& content : *contents) {
        if (content.is_binary()) {
            const auto& bytes = content.get_binary();
            files.contents.emplace_back(std::string(bytes.begin(), bytes.end()));
        } else if (content.is_string()) {
            files.contents.emplace_back(content.get<std::string>());
        } else {
            // Drops what was collected so far too, since skipping one element would shift every
            // later content onto the wrong name.
            return {};
        }
    }
    for (const auto& name : *names) {
        if (!name.is_string()) return {};
        files.names.push_back(name.get<std::string>());
    }
    return files;
}

VyxHttpClient::VyxHttpClient()
    : session_(std::make_unique<net::HttpSession>()),
      replyQueue_(std::make_shared<core::SerialQueue>("VyxHttpClientReplyQueue")) {
    // Complete before the client is, the run loop is destroyed after it: the session posts to
    // it until the session stops.
    core::RunLoop::main();
}

VyxHttpClient& VyxHttpClient::sharedHttpClient() {
    static VyxHttpClient client;
    // Being static, this enrols the client once, on the first call; later calls only return the
    // reference.
    static VyxHttpClient& enrolled = core::enrolShared(client);
    return enrolled;
}

void VyxHttpClient::requestWithMethod(int method, const core::Json& parameters, bool showHUD, Complate complate) {
    requestWithMethod(method, parameters, MultipartFiles{}, showHUD, std::move(complate));
}

void VyxHttpClient::requestWithMethod(int method, const core::Json& parameters, MultipartFiles files, bool showHUD,
                                      Complate complate) {
    namespace detail = vyx_http_client_cpp;
    // Wraps the caller's completion so that the early returns below and deliverReply can call it
    // without testing for an empty function.
    auto complete = [complate = std::move(complate)](const HttpResponse& response) {
        if (complate) complate(response);
    };
    // Tested before the method code, so an unknown code while offline gets the offline message
    // rather than the empty one. Both early returns come before the HUD is shown and leave nothing
    // in pending_.
    if (detail::isNetworkUnavailable()) {
        complete(HttpResponse::initCode(HttpResponse::kLocalFailureStatus, detail::kOfflineMessage, nullptr));
        return;
    }
    if (method != kFormPost && method != kMultipartPost && method != kGet) {
        complete(HttpResponse::cacheResponse());
        return;
    }
    detail::showRequestHUD(showHUD);
    const uint64_t ticket = ++lastTicket_;
    // Entered before the send, so that the reply finds its ticket. The second member is true for
    // GET as well as form POST, which gives both the same login and logout handling.
    pending_.emplace(ticket, PendingReply{showHUD, method != kMultipartPost,
                                          parameters.is_object() ? detail::textMember(parameters, "service") : "",
                                          std::move(complete)});
    // The transfer's completion holds nothing of the caller's: what the caller's completion
    // holds (screens) is only ever touched, and released, on the main thread.
    session_->send(
        buildRequest(method, parameters, files),
        [this, ticket](net::HttpResult result) {
            // A transport failure and a body that is not a dictionary look the same to the caller:
            // -101 with an empty message.
            HttpResponse response = result.isSuccess()
                                        ? HttpResponse::responseWithReplyBody(result.body, kMaxReplyListElements)
                                        : HttpResponse::cacheResponse();
            if (auto hook = replyParsedHookForTesting.load()) hook();
            core::mainQueue().async([this, ticket, response = std::move(response)] { deliverReply(ticket, response); });
        },
        {.queue = replyQueue_});
}

void VyxHttpClient::deliverReply(uint64_t ticket, const HttpResponse& response) {
    auto found = pending_.find(ticket);
    // A ticket is gone once delivered or after resetForTesting, so a late reply ends here without
    // touching the HUD or any caller.
    if (found == pending_.end()) return;
    // Taken out and erased before any callback runs: a completion may start another request, which
    // inserts into pending_ and could invalidate the iterator.
    PendingReply pending = std::move(found->second);
    pending_.erase(found);
    vyx_http_client_cpp::hideRequestHUD(pending.showHUD);
    // Uploads skip this step, so a 455, 409 or 402 answer to one reaches the caller without a
    // logout.
    if (pending.formRoad) vyx_http_client_cpp::handleFormReply(pending.service, response);
    pending.complete(response);
    // Posted last, so observers see the state the completion has left behind.
    core::NotificationCenter::defaultCenter().post(kVyxHttpClientDidHandleReplyNotification);
}

net::HttpRequest VyxHttpClient::buildRequest(int method, const core::Json& parameters, const MultipartFiles& files) {
    namespace detail = vyx_http_client_cpp;
    // Works on a copy because the upload branch erases keys; parameters that are not a dictionary
    // count as an empty one.
    core::Json reduced = parameters.is_object() ? parameters : core::Json::object();
    const std::string service = detail::textMember(reduced, "service");
    if (method == kMultipartPost) {
        // Files passed in win; the arrays in the parameters are read only when none were. This
        // must come before the two erases below, which remove those arrays.
        auto parts = detail::filePartsOf(files.empty() ? MultipartFiles::fromParameters(reduced) : files);
        // Removed before addOtherParams runs, so that file contents are neither signed nor sent as
        // text fields.
        reduced.erase(kMultipartContentsKey);
        reduced.erase(kMultipartNamesKey);
        auto request = net::HttpRequest::multipartPost(detail::serviceAddress(service),
                                                       detail::fieldsOf(addOtherParams(reduced)), std::move(parts));
        // Before any form or GET request has been built there is no value to reuse, and the upload
        // goes without this header.
        if (!authorization_.empty()) request.headers.emplace_back("Authorization", authorization_);
        request.maxBytes = kMaxReplyBytes;
        return request;
    }
    // Stored in the member rather than a local, because the next upload reads it from there.
    authorization_ = requestHeaderEncryptString();
    auto fields = detail::fieldsOf(addOtherParams(reduced));
    // A GET carries the service among its query fields. A form POST names it twice, in the address
    // and in the body.
    auto request = method == kGet ? net::HttpRequest::get(detail::queryAddress(fields))
                                  : net::HttpRequest::formPost(detail::serviceAddress(service), std::move(fields));
    request.headers.emplace_back("Authorization", authorization_);
    request.maxBytes = kMaxReplyBytes;
    return request;
}

// Goes straight to the session: no network gate, signature or pending_ entry is involved. An empty
// address completes inside the call.
void VyxHttpClient::downLoadFileWithURL(const std::string& url, bool /*showHUD*/, DownloadComplate complate,
                                        int64_t maxBytes) {
    if (url.empty()) {
        if (complate) complate(false, vyx_http_client_cpp::kEmptyDownloadAddress);
        return;
    }
    net::DownloadOptions options;
    options.maxBytes = maxBytes;
    session_->download(
        url, [complate = std::move(complate)](net::DownloadResult result) {
            if (complate) complate(result.ok(), result.path.string());
        },
        options);
}

core::Json VyxHttpClient::addOtherParams(const core::Json& parameters) {
    core::Json all = parameters.is_object() ? parameters : core::Json::object();
    // A caller's own "signature" would otherwise be signed before being replaced.
    all.erase("signature");
    // These assignments replace a caller's values of the same names. "token" is the exception:
    // with none stored, one passed by the caller stays and is signed.
    all["request_number"] = randomRequestNO();
    all["device"] = userLoginPhoneName();
    all["version"] = "1.1";
    all["x"] = "tamzio";
    if (auto token = userLoginToken()) all["token"] = *token;
    all["timestamp"] = core::text::formatNoDecimals(core::Clock::wallTime());
    // Must stay the last assignment: a field added after it would be sent but not covered by the
    // signature.
    all["signature"] = sortingParams(all, store::Settings::current().signingSuffix);
    return all;
}

std::string VyxHttpClient::sortingParams(const core::Json& parameters, std::string_view signingSuffix) {
    std::string text;
    // A JSON dictionary iterates its keys in ascending byte order.
    for (const auto& [key, value] : parameters.items()) text += StringHelpers::trim(parameterText(value));
    text += signingSuffix;
    // Runs after the suffix is joined, so quotes in the suffix go too. A nested {"k":"v"} is
    // signed as {k:v} but sent with its quotes.
    std::erase(text, '"');
    return crypto::md5Hex(crypto::md5Hex(text));
}

std::string VyxHttpClient::parameterText(const core::Json& value) {
    // Dumping a text would wrap it in quotes and escape it, so abc would go out as "abc". Null,
    // lists and dictionaries do take the dump.
    if (value.is_string() || value.is_number() || value.is_boolean()) return core::text::textFromJson(value);
    return core::json::dump(value);
}

std::string VyxHttpClient::requestHeaderEncryptString() {
    const auto& settings = store::Settings::current();
    // Formatted once and used twice, so the time in the header is exactly the one in the digest. A
    // clock of 1700000000.5 s with offset 0 gives "1700000000500".
    const std::string time = core::text::formatNoDecimals(core::Clock::wallTime() * 1000.0 +
                                                          static_cast<double>(settings.headerTimeOffsetMs));
    const std::string digest = crypto::md5Hex(time + "+" + settings.headerConstant);
    return time + "/" + digest + "/iOS/" + ui::Device::currentDevice().appShortVersion() + "/";
}

std::string VyxHttpClient::randomRequestNO() {
    // Each thread seeds its own generator once, so calls on different threads share no state and
    // need no lock.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are included: 75 draws cover the codes 48 to 122, "0" to "z".
    std::uniform_int_distribution<int> draw(0, 74);
    std::string number;
    number.reserve(vyx_http_client_cpp::kRequestNumberLength);
    for (std::size_t i = 0; i < vyx_http_client_cpp::kRequestNumberLength; ++i) {
        number.push_back(requestNumberCharacter(draw(generator)));
    }
    return number;
}

char VyxHttpClient::requestNumberCharacter(int draw) {
    const int code = draw + 48;
    // Codes 58 to 64 land on "1" to "7": draw 10 gives 58 % 57 + 48 = 49, which is "1".
    if (draw >= 10 && draw <= 16) return static_cast<char>(code % 57 + 48);
    // Codes 91 to 96 land on "B" to "G": draw 43 gives 91 % 90 + 65 = 66, which is "B". The
    // characters reached by folding therefore come up twice as often as the others.
    if (draw >= 43 && draw <= 48) return static_cast<char>(code % 90 + 65);
    return static_cast<char>(code);
}

std::string VyxHttpClient::phoneModelForMachine(std::string_view machineIdentifier) {
    for (const auto& model : vyx_http_client_cpp::kPhoneModels) {
        if (model.machine == machineIdentifier) return std::string(model.name);
    }
    return std::string(vyx_http_client_cpp::kUnknownPhoneModel);
}

std::string VyxHttpClient::getCurrentPhoneModel() {
    return phoneModelForMachine(ui::Device::currentDevice().machineIdentifier());
}

std::string VyxHttpClient::userLoginPhoneName() {
    auto stored = store::UserDefaults::standard().stringForKey(vyx_http_client_cpp::kPhoneNameKey);
    // A stored name wins over the model of the device at hand; an empty stored one counts as
    // missing.
    return stored && !stored->empty() ? *stored : getCurrentPhoneModel();
}

std::optional<std::string> VyxHttpClient::userLoginToken() {
    auto token = store::CredentialStore::shared().get(vyx_http_client_cpp::kTokenName);
    // An empty token is reported as none, so addOtherParams does not add an empty "token" field.
    if (!token || token->empty()) return std::nullopt;
    return token;
}

void VyxHttpClient::saveUserLoginToken(const core::Json& token) {
    // The type is tested first because get_ref needs a value that holds a text. A refused value
    // leaves the earlier token in place.
    if (token.is_string() && !token.get_ref<const std::string&>().empty()) {
        store::CredentialStore::shared().set(vyx_http_client_cpp::kTokenName, token.get<std::string>());
    }
}

void VyxHttpClient::saveUserLoginPhoneModel(const core::Json& model) {
    if (model.is_string() && !model.get_ref<const std::string&>().empty()) {
        store::UserDefaults::standard().setString(model.get<std::string>(), vyx_http_client_cpp::kPhoneNameKey);
    }
}

// Afterwards requests add no stored token, and "device" falls back to the current model until the
// next login reply stores a name.
void VyxHttpClient::cleanUserLoginMessage() {
    store::CredentialStore::shared().remove(vyx_http_client_cpp::kTokenName);
    store::UserDefaults::standard().removeObjectForKey(vyx_http_client_cpp::kPhoneNameKey);
}

bool VyxHttpClient::responseValidity(const core::Json& value) {
    return value.is_object();
}

void VyxHttpClient::resetForTesting() {
    session_ = std::make_unique<net::HttpSession>();
    // A reply already parsed and waiting on the main queue then finds no ticket. lastTicket_ is
    // left alone on purpose: restarting it could match that old reply to a new request.
    pending_.clear();
    authorization_.clear();
    replyParsedHookForTesting = nullptr;
}

}  // namespace vyx
