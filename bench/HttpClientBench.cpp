// What the app-server client spends on its own side of a request: adding the common
// parameters, signing them, setting the header and laying the fields out for the wire, for
// a request with ten parameters of its caller; and unpacking a 4 KiB reply into an
// HttpResponse.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/ScratchHome.h"
#include "foundation/network/HttpResponse.h"
#include "foundation/network/VyxHttpClient.h"
#include "platform/core/Json.h"

namespace vyx::bench::http_client_bench_cpp {

// The client reads the token and the device name from the stores: give them a home of
// their own, with a token stored, instead of the user's.
void useScratchHomeWithToken() {
    static const bool ready = [] {
        if (!bench::useScratchHome()) return false;
        VyxHttpClient::saveUserLoginToken("0f5a1c7e2b8d6053a1e9c4b7f2d8a6e3");
        return true;
    }();
    (void)ready;
}

core::Json tenParameters() {
    return {{"service", "App.Live.Index"}, {"page", 2},          {"pagesize", 26},
            {"type", "hot"},               {"uid", "1024"},      {"keyword", " 主播 "},
            {"sex", true},                 {"lat", 31.2304},     {"lng", 121.4737},
            {"province", "上海"}};
}

// A reply of about 4 KiB: a page of anchors, as the home lists get it.
std::string fourKiBReply() {
    core::Json list = core::Json::array();
    for (int i = 0; list.dump().size() < 3900; ++i) {
        list.push_back({{"id", std::to_string(1000 + i)},
                        {"nickname", "主播" + std::to_string(i)},
                        {"avatar", "https://cdn.vyxlive.example/a/" + std::to_string(i) + ".jpg"},
                        {"online", 120 + i},
                        {"islive", "1"}});
    }
    return core::json::dump({{"code", 200}, {"msg", ""}, {"data", {{"list", list}}}});
}

void BM_BuildSignedFormRequestWithTenParameters(benchmark::State& state) {
    useScratchHomeWithToken();
    auto& client = VyxHttpClient::sharedHttpClient();
    const core::Json parameters = tenParameters();
    for (auto _ : state) {
        auto request = client.buildRequest(VyxHttpClient::kFormPost, parameters, {});
        benchmark::DoNotOptimize(request);
    }
}
BENCHMARK(BM_BuildSignedFormRequestWithTenParameters);

void BM_UnpackFourKiBReply(benchmark::State& state) {
    const std::string body = fourKiBReply();
    for (auto _ : state) {
        HttpResponse response = HttpResponse::responseWithReplyBody(body);
        benchmark::DoNotOptimize(response);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_UnpackFourKiBReply);

}  // namespace vyx::bench::http_client_bench_cpp
