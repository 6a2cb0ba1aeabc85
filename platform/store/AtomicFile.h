#pragma once
// Whole-file reads and crash-safe replacement, shared by every store that keeps a file
// (user defaults, the credential store, keyed archives).
//
// write() puts the new contents into a temporary file beside the target (created readable
// and writable by its owner only, never anyone else, not even for a moment), flushes it to
// disk, renames it over the target and flushes the folder: after a crash a reader finds
// the old file or the new one, never a mix. A crash before the rename leaves a temporary
// "<name>.tmp-XXXXXX" that readers ignore and the next write() of that path removes. The
// app runs as one instance per home folder, so no other process writes there.
//
//   if (auto error = AtomicFile::write(path, text)) report(*error);
//   auto read = AtomicFile::read(path);   // read.status: Ok, Missing or Failed
//
// Threading: the functions keep no state; callers serialise writes to the same path.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vyx::store {

class AtomicFile {
public:
    struct ReadResult {
        enum class Status { Ok, Missing, Failed };
        Status status = Status::Missing;
        std::string contents;
        unsigned permissions = 0;  // the file's permission bits, from the opened file itself
        std::string error;         // set when Failed
    };

    // Replaces `path` with `contents` (owner-only permissions); creates missing folders.
    // Answers nothing on success, otherwise what went wrong.
    static std::optional<std::string> write(const std::filesystem::path& path, std::string_view contents);

    static ReadResult read(const std::filesystem::path& path);

    // Moves a damaged file aside as "<name>.corrupt-<wall time ms>" so it is kept for
    // inspection but no longer read. Answers the new path, or nothing when it could not move.
    static std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);
};

}  // namespace vyx::store
