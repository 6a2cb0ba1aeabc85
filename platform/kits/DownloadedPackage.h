#pragma once
// The bounds of a zip package the app downloads from a server (badge resources, gift
// effects, animation archives): how large the archive may be, and how many entries and
// bytes it may unpack to. A package past them fails whole, so one small hostile archive
// cannot fill the device or tie up a thread at every launch that retries it.
//
//   net::DownloadOptions download{.maxBytes = kits::DownloadedPackage::kMaxArchiveBytes};
//   kits::ZipArchive::unzipFileAtPath(archive, folder, kits::DownloadedPackage::unzipOptions(password));
//
// Threading: constants and a plain function.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kits/ZipArchive.h"

namespace vyx::kits {

struct DownloadedPackage {
    static constexpr int64_t kMaxArchiveBytes = 32ll * 1024 * 1024;
    static constexpr size_t kMaxEntries = 2048;
    static constexpr uint64_t kMaxUnpackedBytes = 64ull * 1024 * 1024;

    // Opens the package with the password (empty: none), under the limits.
    static ZipArchive::Options unzipOptions(const std::string& password) {
        ZipArchive::Options options;
        options.password = password;
        options.maxEntries = kMaxEntries;
        options.maxTotalBytes = kMaxUnpackedBytes;
        return options;
    }
};

}  // namespace vyx::kits
