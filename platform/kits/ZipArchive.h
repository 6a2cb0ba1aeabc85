#pragma once
// Unpacks zip archives, the app's downloaded resource packages among them, into a folder.
// Entries may be encrypted with the traditional zip password (as `zip -P` makes them).
// An archive is unpacked whole or not at all: entries are extracted beside the target and
// moved into place only once every entry has been read, decrypted and checked (CRC), so a
// wrong password, a damaged entry or a hostile name leaves the folder as it was.
//
//   kits::ZipArchive::Options options{.password = settings.zipPassword, .protectedNames = {"resources.json"}};
//   auto result = kits::ZipArchive::unzipFileAtPath(downloaded, documents, options);
//   if (!result.ok) log(result.error);
//
// Refused (the archive fails): names that are absolute, hold a ".." segment, a backslash or
// a drive letter, names whose target would resolve outside the folder (through a symbolic
// link already there), and names at the top level that are in `protectedNames`. Files of the
// same names in the folder are overwritten. A target that exists and is not a folder fails. Options can cap the entries and the bytes
// unpacked, and keep every entry inside one top-level folder, for archives from the network.
//
// readEntries reads an archive held in memory into a map of entry name to bytes, under
// limits, touching no disk: for small packages read whole (an effect's movie file). Folders
// are left out; names are refused as for an unpack; encrypted entries fail.
//
// Threading: unzipFileAtPath blocks while it reads and writes; call it on a background
// queue. It may run on several threads at once; unpacks into the same folder take turns.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vyx::kits {

class ZipArchive {
public:
    struct Options {
        std::string password;                // empty: encrypted entries fail
        std::set<std::string> protectedNames;  // top-level names the archive may not write
        // The archive fails whole past these; 0: no limit. Sizes are those the entries
        // declare, and an entry that inflates past its declared size fails as damaged.
        size_t maxEntries = 0;       // folders included
        uint64_t maxTotalBytes = 0;  // all files unpacked together
        // When set, every entry must lie inside this top-level folder (a package unpacked
        // into a shared folder touches nothing beside its own).
        std::string onlyInFolder = {};
    };

    struct Result {
        bool ok = false;
        std::string error;                              // why it failed; empty when ok
        std::vector<std::filesystem::path> writtenFiles;  // files now in the folder, in archive order
    };

    struct Limits {
        size_t maxEntries = 0;
        uint64_t maxEntryBytes = 0;
        uint64_t maxTotalBytes = 0;  // all entries together
    };

    struct Entries {
        bool ok = false;
        std::string error;  // why it failed; empty when ok
        std::map<std::string, std::string> entries;
    };

    // Unpacks `archive` into `destination` (created when missing).
    static Result unzipFileAtPath(const std::filesystem::path& archive, const std::filesystem::path& destination,
                                  const Options& options);
    static Result unzipFileAtPath(const std::filesystem::path& archive, const std::filesystem::path& destination) {
        return unzipFileAtPath(archive, destination, Options());
    }

    // The archive's files by name; fails whole past a limit, on a damaged or encrypted
    // entry, or on a refused name.
    static Entries readEntries(std::string_view bytes, const Limits& limits);
};

}  // namespace vyx::kits
