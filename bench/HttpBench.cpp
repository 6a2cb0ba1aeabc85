// What one app-server form request costs the client beyond the wire: building and
// url-encoding the fields, handing the transfer to the session's thread, and getting the
// completion back on the main run loop, measured against a bare libcurl easy request
// sending the same ready-made body to the same loopback server.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "devserver/AppServer.h"
#include "platform/core/RunLoop.h"
#include "platform/net/HttpSession.h"

namespace vyx::bench::http_bench_cpp {

// The fields of a typical signed request.
net::HttpFields typicalFields() {
    return {{"service", "App.Resources.Config"},
            {"request_number", "Ab3dEf7hJk9mNp2q"},
            {"device", "iOS_iPhone 6s"},
            {"version", "1.1"},
            {"x", "tamzio"},
            {"token", "0f5a1c7e2b8d6053a1e9c4b7f2d8a6e3"},
            {"timestamp", "1800000000"},
            {"signature", "1f3870be274f6c49b3e31a0c6728957f"}};
}

devserver::AppServer& server() {
    static const std::unique_ptr<devserver::AppServer> instance = [] {
        devserver::AppServer::Options options;
        options.checkRequests = false;
        auto started = std::make_unique<devserver::AppServer>(options);
        started->setHandler("App.Resources.Config", [](const devserver::RecordedRequest&) {
            return devserver::AppServerReply::envelope(200, "", {{"config", {{"chat_add", "ws://127.0.0.1/"}}}});
        });
        started->start();
        return started;
    }();
    return *instance;
}

std::string serviceURL() { return server().baseURL() + "?service=App.Resources.Config"; }

size_t discardBody(char*, size_t size, size_t count, void*) { return size * count; }

void SessionFormRequest(benchmark::State& state) {
    net::HttpSession session;
    const std::string url = serviceURL();
    for (auto _ : state) {
        bool done = false;
        session.send(net::HttpRequest::formPost(url, typicalFields()), [&](net::HttpResult result) {
            benchmark::DoNotOptimize(result.body.data());
            done = true;
        });
        if (!core::RunLoop::main().runUntil([&] { return done; }, 10)) {
            state.SkipWithError("no reply");
            break;
        }
    }
}
BENCHMARK(SessionFormRequest)->UseRealTime();

void BareCurlFormRequest(benchmark::State& state) {
    const std::string url = serviceURL();
    const std::string body =
        "service=App.Resources.Config&request_number=Ab3dEf7hJk9mNp2q&device=iOS_iPhone%206s&version=1.1"
        "&x=tamzio&token=0f5a1c7e2b8d6053a1e9c4b7f2d8a6e3&timestamp=1800000000"
        "&signature=1f3870be274f6c49b3e31a0c6728957f";
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, discardBody);
    for (auto _ : state) {
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("no reply");
            break;
        }
    }
    curl_easy_cleanup(easy);
}
BENCHMARK(BareCurlFormRequest)->UseRealTime();

}  // namespace vyx::bench::http_bench_cpp
