/*
 * Gives the benchmarks a temporary home directory, created on the first call, shared by later ones
 * and deleted at normal exit.
 */
#include "bench/ScratchHome.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/CredentialStore.h"
#include "platform/store/UserDefaults.h"

namespace vyx::bench {

bool useScratchHome() {
    static const bool ready = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vyx-bench-XXXXXX").string();
        // mkdtemp writes the final name into its argument, so it needs a writable, terminated
        // buffer.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) return false;
        // Static so the captureless exit handler can reach it.
        static const std::filesystem::path home = name.data();
        ::setenv("VYX_HOME", home.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(home, ec);
        });
        store::UserDefaults::standard().resetForTesting();
        store::CredentialStore::shared().resetForTesting();
        return true;
    }();
    return ready;
}

}  // namespace vyx::bench
