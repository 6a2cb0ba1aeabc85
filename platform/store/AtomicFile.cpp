/*
 * Replaces and reads whole files directly through POSIX descriptors. A write runs in a fixed
 * order: make the folder, clear old temporaries, create a new one, fill it, fsync, close, rename,
 * fsync the folder. A failure between creation and rename removes the temporary and leaves the
 * target as it was. A read opens the file once and takes its type, permission bits and bytes from
 * that one descriptor. System call failures become text through errno, so the message has to be
 * built before another call can change it.
 */
#include "platform/store/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "platform/core/Clock.h"

namespace vyx::store {
namespace atomic_file_cpp {

constexpr std::string_view kTempMarker = ".tmp-";

// Reads errno, so call it straight after the failed call and before any cleanup.
std::string describeErrno(const std::string& action, const std::filesystem::path& path) {
    return action + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // A negative number means the open failed or close() already ran; there is nothing to release
    // then.
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would make two owners close the same descriptor number.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a full disk on some file systems) is seen.
    bool close() {
        // Forgotten before the call, so the destructor does not close the number a second time
        // even when this close fails; by then it could belong to another file.
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write() may accept only part of the bytes, so the loop goes on with the rest: of 10000 bytes
// with 4096 taken, 5904 remain. Empty input succeeds without a system call.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal arrived before anything was written; the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable; a failure here does not undo a completed rename.
void syncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// Temporaries that an interrupted write left beside `path`.
void removeLeftovers(const std::filesystem::path& path) {
    std::error_code ec;
    // A bare file name has an empty parent, which cannot be opened as a folder.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::string prefix = path.filename().string() + std::string(kTempMarker);
    std::vector<std::filesystem::path> leftovers;
    // With the error_code forms a folder that cannot be listed ends the walk instead of throwing.
    // Matches are collected first so that nothing is deleted while the folder is being iterated.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Exactly six characters must follow the marker, as many as mkostemp fills in: for
        // "a.json", "a.json.tmp-Ab12Cd" matches and "a.json.tmp-old" does not.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0) {
            leftovers.push_back(it->path());
        }
    }
    for (const auto& leftover : leftovers) std::filesystem::remove(leftover, ec);
}

}  // namespace atomic_file_cpp

std::optional<std::string> AtomicFile::write(const std::filesystem::path& path, std::string_view contents) {
    namespace detail = atomic_file_cpp;
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();
    detail::removeLeftovers(path);

    // The temporary lies in the target's own folder because rename() cannot cross file systems.
    // mkostemp requires the name to end in six X characters.
    std::string pattern = (folder / path.filename()).string() + std::string(detail::kTempMarker) + "XXXXXX";
    // mkostemp writes the chosen name back into its argument, so it needs a writable,
    // NUL-terminated buffer.
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    // mkstemp creates the file with mode 0600 and O_EXCL: owner-only from the first moment.
    detail::FileDescriptor fd(::mkostemp(tempName.data(), O_CLOEXEC));
    if (fd.get() < 0) return detail::describeErrno("cannot create a temporary file for", path);
    std::filesystem::path tempPath(tempName.data());

    auto fail = [&](const std::string& action) {
        // Built before the removal below, which may set errno itself.
        std::string error = detail::describeErrno(action, path);
        std::filesystem::remove(tempPath, ec);
        return error;
    };
    if (!detail::writeAll(fd.get(), contents)) return fail("cannot write");
    // Has to come before the rename: otherwise a crash could leave the new name pointing at
    // contents that had not reached the disk.
    if (::fsync(fd.get()) != 0) return fail("cannot flush");
    if (!fd.close()) return fail("cannot close");
    // Replaces an existing target in one step. The target takes over the temporary's 0600 mode,
    // whatever mode it had before.
    if (::rename(tempPath.c_str(), path.c_str()) != 0) return fail("cannot replace");
    detail::syncFolder(folder);
    return std::nullopt;
}

AtomicFile::ReadResult AtomicFile::read(const std::filesystem::path& path) {
    namespace detail = atomic_file_cpp;
    ReadResult result;
    detail::FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        // Only a file that does not exist keeps the default Missing status; a file that exists but
        // cannot be opened is Failed, so callers can tell the two apart.
        if (errno == ENOENT) return result;
        result.status = ReadResult::Status::Failed;
        result.error = detail::describeErrno("cannot open", path);
        return result;
    }
    struct stat info {};
    // A folder can be opened read-only too, so the type is checked here. Asking the descriptor,
    // not the path, ties the answer to the file whose bytes are read below, even if the path is
    // replaced meanwhile.
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        result.status = ReadResult::Status::Failed;
        result.error = "not a readable file: " + path.string();
        return result;
    }
    // Drops the file type bits: 0100600 becomes 0600.
    result.permissions = info.st_mode & 07777;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadResult::Status::Failed;
            result.error = detail::describeErrno("cannot read", path);
            // Bytes read before the error are dropped, so a Failed result does not carry half a
            // file.
            result.contents.clear();
            return result;
        }
        if (got == 0) break;
        result.contents.append(buffer, static_cast<size_t>(got));
    }
    result.status = ReadResult::Status::Ok;
    return result;
}

std::optional<std::filesystem::path> AtomicFile::setAside(const std::filesystem::path& path) {
    std::string base = path.string() + ".corrupt-" + std::to_string(core::Clock::wallTimeMs());
    std::filesystem::path target = base;
    std::error_code ec;
    // rename() would overwrite an earlier file of the same name, so a free one is sought: the
    // base, then "-1" up to "-999". If the last is taken as well, the check after the loop gives
    // up.
    for (int n = 1; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        target = base + "-" + std::to_string(n);
    }
    if (std::filesystem::exists(target, ec)) return std::nullopt;
    if (::rename(path.c_str(), target.c_str()) != 0) return std::nullopt;
    return target;
}

}  // namespace vyx::store
