// What the object-storage client costs on top of a plain file PUT: the file's MD5 read in
// chunks, the signature, the hop through its own queue, and the stand-in's checks, for a
// 64 MiB video sent to the loopback storage, measured against a plain HttpSession PUT of the
// same file to a stand-in that checks nothing but the length.

#include <benchmark/benchmark.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ScratchHome.h"
#include "devserver/ObjectStorageServer.h"
#include "platform/core/RunLoop.h"
#include "platform/kits/ObjectStorageClient.h"
#include "platform/net/HttpSession.h"
#include "platform/store/AppFolders.h"

namespace vyx::bench::object_storage_bench_cpp {

// 67,108,864 bytes, a whole number of the 1 MiB chunks written below: the loop stops after exactly
// 64, where an uneven size would overshoot.
constexpr int64_t kVideoBytes = 64LL * 1024 * 1024;
const std::string kKey = std::string(devserver::ObjectStorageServer::kKeyPrefix) + "10086_1.mp4";

// The file is written on the first call and shared by both benchmarks, which call this before
// their timed loops. The scratch home is set up before the caches folder is asked for.
std::filesystem::path video() {
    static const std::filesystem::path path = [] {
        useScratchHome();
        auto file = store::AppFolders::caches() / "bench-video.mp4";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::string chunk(1024 * 1024, '\0');
        for (int64_t written = 0; written < kVideoBytes; written += static_cast<int64_t>(chunk.size())) {
            // Only the low eight bits survive the cast, so the bytes run 0, 31, 62 and so on, with
            // index 9 giving 279 - 256 = 23. The pattern repeats every 256 bytes, making all
            // chunks alike.
            for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>((written + int64_t(i)) * 31);
            out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        }
        // Leaving the lambda destroys the stream, which flushes and closes the file before anyone
        // reads it.
        return file;
    }();
    return path;
}

// Both benchmarks get the same server setup apart from `checkRequests`. The caller owns the server
// and has to hold it for as long as it sends requests.
std::unique_ptr<devserver::ObjectStorageServer> startStorage(bool checkRequests) {
    auto options = devserver::ObjectStorageServer::fromConfigFixture(store::AppFolders::caches() / "storage");
    options.checkRequests = checkRequests;
    auto storage = std::make_unique<devserver::ObjectStorageServer>(options);
    storage->start();
    return storage;
}

void StorageClientPut64MiB(benchmark::State& state) {
    const auto file = video();
    auto storage = startStorage(true);
    // Read only for the bucket, key id and secret; they come from the same fixture as the
    // server's, so the two sides agree.
    auto options = devserver::ObjectStorageServer::fromConfigFixture("");
    kits::ObjectStorageClient client(storage->endpoint(), options.keyId, options.secret);
    for (auto _ : state) {
        std::atomic<bool> done = false, failed = false;
        client.putObject(options.bucket, kKey, file, "video/mp4", nullptr, [&](std::optional<std::string> error) {
            // Set before `done`, so once the waiting loop sees `done` the outcome is already
            // final.
            failed = error.has_value();
            done = true;
        });
        if (!core::RunLoop::main().runUntil([&] { return done.load(); }, 120) || failed) {
            state.SkipWithError("not stored");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kVideoBytes);
}
// Wall time, because the main thread mostly waits while the upload proceeds elsewhere; its CPU
// time alone would understate the cost.
BENCHMARK(StorageClientPut64MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

void PlainSessionPut64MiB(benchmark::State& state) {
    const auto file = video();
    auto storage = startStorage(false);
    net::HttpSession session;
    const std::string url = storage->objectAddress(kKey);
    for (auto _ : state) {
        // Empty until the reply arrives, so it serves as both the finished flag and the outcome.
        // The status is read only after the wait succeeds.
        std::optional<net::HttpResult> result;
        session.send(net::HttpRequest::putFile(url, file), [&](net::HttpResult reply) { result = std::move(reply); });
        if (!core::RunLoop::main().runUntil([&] { return result.has_value(); }, 120) || result->status != 200) {
            state.SkipWithError("not stored");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * kVideoBytes);
}
BENCHMARK(PlainSessionPut64MiB)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace vyx::bench::object_storage_bench_cpp
