/*
 * Keeps one process-wide record of the registration, the sent requests and the opened URLs, and
 * turns answer URLs into typed responses. A request is accepted only after an AppID is registered
 * and WeChat is marked installed, while an answer URL needs only the AppID. The delegate is called
 * synchronously, inside the call that hands over the URL.
 */
#include "platform/kits/WXApi.h"

#include <map>

#include "platform/core/SharedInstances.h"
#include "platform/core/Text.h"

namespace vyx::kits {
namespace wx_api_cpp {

struct State {
    std::string appID;
    bool mtaEnabled = false;
    uint64_t contentFlag = 0;
    bool installed = false;
    std::vector<std::shared_ptr<BaseReq>> requests;
    std::vector<std::string> urls;
    // Weak, so the kit does not keep the delegate alive; once its owner lets go, a simulated
    // answer goes nowhere.
    std::weak_ptr<WXApiDelegate> lastDelegate;
};

State& state() {
    // Both statics are set up on the first call, so enrolment runs once and later calls return the
    // same reference.
    static State shared;
    static State& enrolled = core::enrolShared(shared);
    return enrolled;
}

// "a=1&b=2" -> {a: 1, b: 2}; the values WeChat sends are plain words, so no unescaping.
std::map<std::string, std::string> parseQuery(const std::string& query) {
    std::map<std::string, std::string> fields;
    size_t start = 0;
    // When no '&' is left, end becomes query.size() and start then moves one past it, which ends
    // the loop; an empty query makes one round and adds nothing.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        const size_t equals = pair.find('=');
        if (!pair.empty()) {
            // The first '=' splits the pair, so "k=a=b" gives k the value "a=b" and a bare "k" an
            // empty one; a repeated key keeps its last value.
            fields[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
        }
        start = end + 1;
    }
    return fields;
}

int errCodeOf(const std::map<std::string, std::string>& fields) {
    auto found = fields.find("ret");
    return found == fields.end() ? WXSuccess : static_cast<int>(core::text::integerValue(found->second));
}

}  // namespace wx_api_cpp

bool WXApi::registerApp(const std::string& appID, bool enableMTA) {
    auto& s = wx_api_cpp::state();
    s.appID = appID;
    s.mtaEnabled = enableMTA;
    return !appID.empty();
}

void WXApi::registerAppSupportContentFlag(uint64_t flag) { wx_api_cpp::state().contentFlag = flag; }
const std::string& WXApi::registeredAppID() { return wx_api_cpp::state().appID; }
bool WXApi::isMTAEnabled() { return wx_api_cpp::state().mtaEnabled; }
uint64_t WXApi::supportContentFlag() { return wx_api_cpp::state().contentFlag; }
bool WXApi::isWXAppInstalled() { return wx_api_cpp::state().installed; }

bool WXApi::sendReq(std::shared_ptr<BaseReq> request) {
    auto& s = wx_api_cpp::state();
    if (!request || s.appID.empty() || !s.installed) return false;
    s.requests.push_back(std::move(request));
    return true;
}

const std::vector<std::shared_ptr<BaseReq>>& WXApi::sentRequests() { return wx_api_cpp::state().requests; }

bool WXApi::handleOpenURL(const std::string& url, const std::shared_ptr<WXApiDelegate>& delegate) {
    auto& s = wx_api_cpp::state();
    // Noted before any check, so a refused URL still appears in handledURLs and its delegate still
    // becomes the one simulateResponse reaches.
    s.urls.push_back(url);
    s.lastDelegate = delegate;
    const std::string prefix = s.appID + "://";
    if (s.appID.empty() || url.rfind(prefix, 0) != 0) return false;

    const std::string rest = url.substr(prefix.size());
    const size_t question = rest.find('?');
    const std::string kind = rest.substr(0, question);
    const auto fields = wx_api_cpp::parseQuery(question == std::string::npos ? "" : rest.substr(question + 1));
    auto field = [&fields](const char* key) {
        auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    };

    if (kind == "oauth") {
        SendAuthResp resp;
        resp.errCode = wx_api_cpp::errCodeOf(fields);
        resp.code = field("code");
        resp.state = field("state");
        // A null delegate is skipped, yet the URL still counts as handled.
        if (delegate) delegate->onResp(resp);
        return true;
    }
    if (kind == "pay" || kind == "pay/") {
        PayResp resp;
        resp.errCode = wx_api_cpp::errCodeOf(fields);
        resp.returnKey = field("returnKey");
        if (delegate) delegate->onResp(resp);
        return true;
    }
    return false;
}

const std::vector<std::string>& WXApi::handledURLs() { return wx_api_cpp::state().urls; }

void WXApi::simulateAppInstalled(bool installed) { wx_api_cpp::state().installed = installed; }

void WXApi::simulateResponse(const BaseResp& resp) {
    if (auto delegate = wx_api_cpp::state().lastDelegate.lock()) delegate->onResp(resp);
}

void WXApi::resetForTesting() { wx_api_cpp::state() = wx_api_cpp::State{}; }

}  // namespace vyx::kits
