// Unpacking a badge package as the app downloads it: 2 MiB of 200 small PNG files in a
// password-protected archive made by `zip -P`, unpacked by the zip kit (minizip reading,
// our own decryption, zlib inflating, staging and moving into place) against the `unzip`
// program on the same file in the same run (its time includes starting the process, and
// its work runs in a child, so both are timed by the wall clock).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kits/ZipArchive.h"

namespace vyx::bench::zip_bench_cpp {

namespace fs = std::filesystem;

constexpr int kFiles = 200;
constexpr size_t kFileSize = 2 * 1024 * 1024 / kFiles;
constexpr const char* kPassword = "Vyx_Badge_Pkg_2024";

// The package, made once in a temporary folder that is removed at exit.
class Package {
public:
    Package() {
        std::string pattern = (fs::temp_directory_path() / "vyx-zip-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        fs::create_directories(root_ / "source");
        uint32_t state = 2024;
        for (int i = 0; i < kFiles; ++i) {
            // A PNG signature, then bytes that do not compress, as image data does not.
            std::string bytes = "\x89PNG\r\n\x1a\n";
            bytes.resize(kFileSize);
            for (size_t at = 8; at < bytes.size(); ++at) {
                state = state * 1103515245u + 12345u;
                bytes[at] = static_cast<char>(state >> 24);
            }
            std::ofstream(root_ / "source" / ("level_" + std::to_string(i) + ".png"), std::ios::binary) << bytes;
        }
        std::string command = "cd '" + (root_ / "source").string() + "' && zip -q -r -P " + kPassword + " '" +
                              archive().string() + "' .";
        ready_ = std::system(command.c_str()) == 0;
    }
    ~Package() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }

    bool ready() const { return ready_; }
    fs::path archive() const { return root_ / "package.zip"; }
    fs::path destination(const char* name) const { return root_ / name; }

private:
    fs::path root_;
    bool ready_ = false;
};

const Package& package() {
    static const Package instance;
    return instance;
}

void UnzipBadgePackageWithKit(benchmark::State& state) {
    if (!package().ready()) return state.SkipWithError("cannot make the package with zip");
    const kits::ZipArchive::Options options{kPassword, {"resources.json"}};
    for (auto _ : state) {
        auto result = kits::ZipArchive::unzipFileAtPath(package().archive(), package().destination("kit"), options);
        if (!result.ok) return state.SkipWithError(result.error.c_str());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(UnzipBadgePackageWithKit)->Unit(benchmark::kMillisecond)->UseRealTime();

void UnzipBadgePackageWithUnzipProgram(benchmark::State& state) {
    if (!package().ready()) return state.SkipWithError("cannot make the package with zip");
    const std::string command = std::string("unzip -q -o -P ") + kPassword + " '" + package().archive().string() +
                                "' -d '" + package().destination("program").string() + "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) return state.SkipWithError("unzip failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFiles * static_cast<int64_t>(kFileSize));
}
BENCHMARK(UnzipBadgePackageWithUnzipProgram)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace vyx::bench::zip_bench_cpp
