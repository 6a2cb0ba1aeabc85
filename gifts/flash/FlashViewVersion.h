#pragma once
// The version last downloaded of each Flash-style animation, kept as a JSON object (name to
// version text) in the file "version" of the caches folder's "flashAnimZip". The table is
// read on first use; a file that is not a JSON object of texts is read again on the next use
// (and nothing is stored meanwhile).
//
//   auto& versions = FlashViewVersion::getInstance();
//   if (versions.versionOfAnimName("rocket") != "3") { ...; versions.updateAnimName("rocket", "3"); }
//   versions.synchronize();
//
// Threading: every member is safe from any thread: the table is behind a lock, and
// synchronize() writes a copy of it taken at the call, on a serial queue, so writes land in
// the order they were asked for and the last one holds the latest table.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/core/Queues.h"

namespace vyx {

class FlashViewVersion {
public:
    static FlashViewVersion& getInstance();
    FlashViewVersion();

    std::optional<std::string> versionOfAnimName(const std::string& name);
    // Stores the version when both are given (not empty).
    void updateAnimName(const std::string& name, const std::string& version);
    void synchronize();
    // Makes the folder when missing.
    static std::filesystem::path versionPath();

    // Waits for writes asked for, then forgets the table.
    void resetForTesting();

private:
    using Table = std::map<std::string, std::string>;
    // The table, read when not yet read; none when the file cannot be read. Lock held.
    std::optional<Table>& versionData();

    std::mutex lock_;
    std::optional<Table> versionData_;
    std::shared_ptr<core::SerialQueue> writes_;
};

}  // namespace vyx
