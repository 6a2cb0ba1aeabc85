#pragma once
// What a web view is asked to load: the address, the header fields the app adds (a
// "Referer"), how the cache may answer and how long the load may take. A plain value.
//
//   ui::URLRequest request{"https://web.example/noble"};
//   request.cachePolicy = ui::URLRequestCachePolicy::UseProtocolCachePolicy;
//   request.headers["Referer"] = "web.example://";
//
// Threading: plain value; no shared state.

#include <map>
#include <string>
#include <utility>

namespace vyx::ui {

enum class URLRequestCachePolicy {
    UseProtocolCachePolicy,
    ReloadIgnoringLocalCacheData,
    ReturnCacheDataElseLoad,
    ReturnCacheDataDontLoad,
};

struct URLRequest {
    // The platform's default time-out, in seconds.
    static constexpr double kDefaultTimeoutInterval = 60;

    URLRequest() = default;
    explicit URLRequest(std::string address) : url(std::move(address)) {}

    std::string url;
    // Names are kept as the app writes them.
    std::map<std::string, std::string> headers;
    URLRequestCachePolicy cachePolicy = URLRequestCachePolicy::UseProtocolCachePolicy;
    double timeoutInterval = kDefaultTimeoutInterval;
};

}  // namespace vyx::ui
