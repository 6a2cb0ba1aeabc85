/*
 * Unpacks a zip archive into a folder, or reads its entries from memory into a map. Both paths
 * walk the archive's directory, vet each entry's name and declared size, then pull its raw bytes
 * through optional decryption and inflation into a writer that checks size and CRC. On disk,
 * entries are first staged in a hidden folder and moved to their final places only once all of
 * them are good; a failed move is rolled back. A lock for each destination folder makes unpacks
 * into the same folder take turns.
 */
#include "platform/kits/ZipArchive.h"

#include <minizip/unzip.h>
#include <stdlib.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/core/Text.h"

namespace vyx::kits {
namespace zip_archive_cpp {

namespace fs = std::filesystem;

// Bits of the flag field in an entry's directory record, as the zip format numbers them.
constexpr uLong kEncryptedFlag = 1u << 0;
constexpr uLong kDataDescriptorFlag = 1u << 3;
constexpr uLong kUtf8NameFlag = 1u << 11;
// Compression method numbers of the zip format; extractEntry refuses any other method.
constexpr int kStored = 0;
constexpr int kDeflated = 8;
// An encrypted entry's data starts with this many extra bytes, which must pass through the cipher
// before the contents do.
constexpr size_t kEncryptionHeaderSize = 12;
constexpr size_t kChunkSize = 64 * 1024;

// --- Entry names ---------------------------------------------------------------------

// Code page 437, the zip format's name encoding when the UTF-8 flag is clear: bytes 0x80-0xFF.
constexpr std::array<const char*, 128> kCp437High = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",  //
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",  //
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",  //
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",  //
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",  //
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",  //
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",  //
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00A0"};

// Without the UTF-8 flag a name is code page 437 by the format, but `zip` on a UTF-8 system
// writes UTF-8 bytes without setting the flag: a name that reads as UTF-8 is taken as such.
std::string nameAsUtf8(const std::string& raw, uLong flags) {
    if ((flags & kUtf8NameFlag) || core::text::isValidUtf8(raw)) return raw;
    std::string name;
    for (unsigned char c : raw) {
        if (c < 0x80) {
            name += static_cast<char>(c);
        } else {
            // The table starts at byte 0x80, so 0x81 takes element 1, "ü"; one byte can grow into
            // several UTF-8 bytes.
            name += kCp437High[c - 0x80];
        }
    }
    return name;
}

// The name's path segments, or nothing when the name could reach outside the folder.
std::optional<std::vector<std::string>> safeSegments(const std::string& name) {
    // Absolute names and names with a backslash are refused outright rather than normalised.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return std::nullopt;
    std::vector<std::string> segments;
    std::string segment;
    // Closes the segment collected so far: ".." refuses the whole name, while empty and "."
    // segments vanish, so "a//./b/" becomes {a, b}.
    auto take = [&] {
        if (segment == "..") return false;
        if (!segment.empty() && segment != ".") segments.push_back(segment);
        segment.clear();
        return true;
    };
    for (char c : name) {
        if (c == '/' || c == '\\') {
            if (!take()) return std::nullopt;
        } else {
            segment += c;
        }
    }
    // The last segment has no '/' after it and must be taken here. A name such as "./" leaves no
    // segments and is refused, so a returned list has at least one element.
    if (!take() || segments.empty()) return std::nullopt;
    const std::string& first = segments.front();
    // A first segment such as "C:" could be read as a drive; a colon elsewhere, as in "ab:c", is
    // accepted.
    bool driveLetter = first.size() >= 2 && first[1] == ':' &&
                       ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z'));
    if (driveLetter) return std::nullopt;
    return segments;
}

// Resolves the symbolic links in the part of the path that exists, which a check of the name alone
// cannot do. If "docs" in the folder links to "/etc", then "docs/x" resolves to "/etc/x", whose
// relative path starts with ".." and is refused. `folder` must already be canonical, or the
// comparison would be between unlike paths.
bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    if (error) return false;
    fs::path relative = resolved.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// --- Traditional zip encryption (the zip format note, "Traditional PKWARE Encryption") --

class TraditionalCipher {
public:
    // The password is not stored; feeding its bytes through update leaves the keys in the state
    // the first header byte needs.
    explicit TraditionalCipher(const std::string& password) {
        for (char c : password) update(static_cast<uint8_t>(c));
    }

    // Decrypts in place. The keys advance with each plain byte, so every byte of an entry, the
    // header included, must pass through one cipher exactly once and in order; a skipped or
    // repeated block would garble all that follows.
    void decrypt(uint8_t* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            // Masked to 16 bits, so the product below fits in 32 bits.
            uint32_t temp = (keys_[2] | 2) & 0xFFFF;
            data[i] ^= static_cast<uint8_t>((temp * (temp ^ 1)) >> 8);
            update(data[i]);
        }
    }

private:
    // One table step of CRC-32 without the inversions that zlib's crc32() makes before and after,
    // so that function cannot replace it.
    static uint32_t crc32Byte(uint32_t crc, uint8_t byte) {
        static const z_crc_t* table = get_crc_table();
        return table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    }
    // The order matters: key 1 uses the new key 0, and key 2 uses the top byte of the new key 1.
    void update(uint8_t plain) {
        keys_[0] = crc32Byte(keys_[0], plain);
        keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
        keys_[2] = crc32Byte(keys_[2], static_cast<uint8_t>(keys_[1] >> 24));
    }

    std::array<uint32_t, 3> keys_ = {0x12345678u, 0x23456789u, 0x34567890u};
};

// --- Reading one entry -----------------------------------------------------------------

struct Entry {
    std::string name;
    unz_file_info64 info{};
    bool encrypted() const { return info.flag & kEncryptedFlag; }
    // The format has no separate directory marker in the name field: a trailing '/' tells a folder
    // from a file.
    bool isDirectory() const { return !name.empty() && name.back() == '/'; }
};

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Takes the entry's plain bytes, checking them against the size and CRC it declares, and
// hands them to the sink (a file, or memory).
class EntryWriter {
public:
    using Sink = std::function<bool(const uint8_t* data, size_t size)>;

    // Keeps a reference to the entry, which must outlive the writer.
    EntryWriter(const Entry& entry, Sink sink) : entry_(entry), sink_(std::move(sink)) {}
    bool write(const uint8_t* data, size_t size) {
        // Counted and compared before the sink sees the data, so no more than the declared size is
        // ever stored. This is what makes the callers' limits, which look only at declared sizes,
        // hold for the real output too.
        written_ += size;
        if (written_ > entry_.info.uncompressed_size) return false;
        crc_ = crc32_z(crc_, data, size);
        return sink_(data, size);
    }
    // Call once all data has been written: write only catches too many bytes, while this also
    // catches too few and a wrong CRC.
    bool finish() const { return written_ == entry_.info.uncompressed_size && crc_ == entry_.info.crc; }

private:
    const Entry& entry_;
    Sink sink_;
    uint64_t written_ = 0;
    // With a null buffer zlib returns the CRC's starting value.
    uLong crc_ = crc32_z(0, nullptr, 0);
};

class Inflater {
public:
    // Negative window bits select a raw deflate stream, as zip stores it, without zlib's header
    // and trailer.
    Inflater() { ready_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready_) inflateEnd(&stream_);
    }
    // Not copyable: zlib's internal state belongs to this one stream, and a copy would end it
    // twice.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool ready() const { return ready_; }
    bool ended() const { return ended_; }
    // Inflates `input` into `writer`; false on damaged data or a failed write.
    bool feed(uint8_t* input, size_t size, EntryWriter& writer) {
        stream_.next_in = input;
        stream_.avail_in = static_cast<uInt>(size);
        std::array<uint8_t, kChunkSize> output;
        // Can stop with output still held inside zlib, when the input is used up just as the
        // output buffer fills; drain collects that rest.
        while (stream_.avail_in > 0 && !ended_) {
            stream_.next_out = output.data();
            stream_.avail_out = static_cast<uInt>(output.size());
            int status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) return false;
            ended_ = status == Z_STREAM_END;
            if (!writer.write(output.data(), output.size() - stream_.avail_out)) return false;
        }
        // Input after the end of the deflate stream means the sizes lie.
        return stream_.avail_in == 0;
    }
    // Call after the last feed. With no more input, each round takes what zlib still holds, until
    // the stream reports its end.
    bool drain(EntryWriter& writer) {
        std::array<uint8_t, kChunkSize> output;
        while (!ended_) {
            stream_.next_in = nullptr;
            stream_.avail_in = 0;
            stream_.next_out = output.data();
            stream_.avail_out = static_cast<uInt>(output.size());
            int status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) return false;
            ended_ = status == Z_STREAM_END;
            size_t produced = output.size() - stream_.avail_out;
            // No output and no end means the deflate stream was cut short; another round would
            // never get further.
            if (produced == 0 && !ended_) return false;
            if (!writer.write(output.data(), produced)) return false;
        }
        return true;
    }

private:
    z_stream stream_{};
    bool ready_ = false;
    bool ended_ = false;
};

// Closes the open entry on each way out of extractEntry, including the early error returns.
struct CurrentFileCloser {
    unzFile zip;
    ~CurrentFileCloser() { unzCloseCurrentFile(zip); }
};

// Reads `size` raw bytes of the current entry; false when the archive ends early.
bool readExactly(unzFile zip, uint8_t* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        // A single call may deliver fewer bytes than asked for, so the loop goes on until the
        // block is full; 0 means the entry has ended.
        int count = unzReadCurrentFile(zip, data + done, static_cast<unsigned>(size - done));
        if (count <= 0) return false;
        done += static_cast<size_t>(count);
    }
    return true;
}

// Extracts the current entry into the writer; the error text on failure, "" on success.
std::string extractEntry(unzFile zip, const Entry& entry, const std::string& password, EntryWriter& writer) {
    const std::string damaged = "entry \"" + entry.name + "\" is damaged";
    int method = 0;
    int level = 0;
    // Raw: this minizip cannot decrypt, so it hands over the bytes as stored and we decrypt
    // and inflate them here.
    if (unzOpenCurrentFile2(zip, &method, &level, 1) != UNZ_OK) return damaged;
    CurrentFileCloser closer{zip};
    if (method != kStored && method != kDeflated) return "entry \"" + entry.name + "\" uses an unsupported method";

    std::optional<TraditionalCipher> cipher;
    if (entry.encrypted()) {
        if (password.empty()) return "entry \"" + entry.name + "\" is encrypted and no password was given";
        cipher.emplace(password);
        std::array<uint8_t, kEncryptionHeaderSize> header;
        if (!readExactly(zip, header.data(), header.size())) return damaged;
        cipher->decrypt(header.data(), header.size());
        // Written before the CRC was known, such an entry checks against the time instead.
        uint8_t expected = (entry.info.flag & kDataDescriptorFlag) ? static_cast<uint8_t>(entry.info.dosDate >> 8)
                                                                   : static_cast<uint8_t>(entry.info.crc >> 24);
        // Only one byte is compared, so about one wrong password in 256 gets through; the later
        // errors therefore name the password as a possible cause too.
        if (header.back() != expected) return "wrong password";
    }

    Inflater inflater;
    if (method == kDeflated && !inflater.ready()) return damaged;

    std::vector<uint8_t> input(kChunkSize);
    for (;;) {
        int count = unzReadCurrentFile(zip, input.data(), static_cast<unsigned>(input.size()));
        if (count < 0) return damaged;
        if (count == 0) break;
        if (cipher) cipher->decrypt(input.data(), static_cast<size_t>(count));
        bool fed = method == kStored ? writer.write(input.data(), static_cast<size_t>(count))
                                     : inflater.feed(input.data(), static_cast<size_t>(count), writer);
        if (!fed) return cipher ? damaged + " or the password is wrong" : damaged;
    }
    // Stored data has nothing to drain, but its size and CRC are still checked.
    bool complete = (method == kStored || inflater.drain(writer)) && writer.finish();
    if (!complete) return cipher ? damaged + " or the password is wrong" : damaged;
    return "";
}

// Reads the current entry's directory record, its name as UTF-8; the error text when the
// record is damaged or the name is refused, "" otherwise.
std::string readEntryInfo(unzFile zip, Entry& entry) {
    char rawName[4096];
    if (unzGetCurrentFileInfo64(zip, &entry.info, rawName, sizeof rawName, nullptr, 0, nullptr, 0) != UNZ_OK ||
        entry.info.size_filename >= sizeof rawName) {
        return "the archive's directory is damaged";
    }
    const std::string raw(rawName);
    entry.name = nameAsUtf8(raw, entry.info.flag);
    // A NUL inside the name would hide what follows it.
    if (raw.size() != entry.info.size_filename || !safeSegments(entry.name)) {
        return "entry name \"" + entry.name + "\" is refused";
    }
    return "";
}

// --- Reading from memory ------------------------------------------------------------------

// The archive's bytes as the stream minizip reads through its file functions.
struct MemoryStream {
    // A view only: the caller's bytes must stay alive and unchanged while the archive is open.
    std::string_view bytes;
    uint64_t position = 0;
};

// Nothing is opened: the opaque pointer is the MemoryStream that readEntries set up, and minizip
// hands it back as `stream` in the other calls.
voidpf ZCALLBACK openMemory(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK readMemory(voidpf, voidpf stream, void* buffer, uLong size) {
    auto& memory = *static_cast<MemoryStream*>(stream);
    // At the end, 0 bytes signal the end of the data; the check also keeps the subtraction below
    // from wrapping.
    if (memory.position >= memory.bytes.size()) return 0;
    const uLong count = static_cast<uLong>(std::min<uint64_t>(size, memory.bytes.size() - memory.position));
    std::memcpy(buffer, memory.bytes.data() + memory.position, count);
    memory.position += count;
    return count;
}

// Reports 0 bytes written, since the stream is read-only.
uLong ZCALLBACK writeMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK tellMemory(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

long ZCALLBACK seekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto& memory = *static_cast<MemoryStream*>(stream);
    uint64_t base = 0;
    switch (origin) {
        case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
        case ZLIB_FILEFUNC_SEEK_CUR: base = memory.position; break;
        case ZLIB_FILEFUNC_SEEK_END: base = memory.bytes.size(); break;
        default: return -1;
    }
    // Compared by subtraction so that base + offset cannot overflow. With 100 bytes and base 100,
    // offset 0 is allowed and lands at the end, while offset 1 is refused; a refused seek leaves
    // the position as it was.
    if (offset > memory.bytes.size() || base > memory.bytes.size() - offset) return -1;
    memory.position = base + offset;
    return 0;
}

// Nothing to free, since readEntries owns the stream.
int ZCALLBACK closeMemory(voidpf, voidpf) { return 0; }
int ZCALLBACK memoryError(voidpf, voidpf) { return 0; }

// A refusal carries no entries, so the caller does not see those read before the error.
ZipArchive::Entries refusal(std::string error) { return {false, std::move(error), {}}; }

// --- One unpack --------------------------------------------------------------------------

std::mutex& folderLock(const fs::path& folder) {
    static std::mutex registryMutex;
    static std::map<std::string, std::unique_ptr<std::mutex>> locks;
    std::lock_guard<std::mutex> guard(registryMutex);
    auto& lock = locks[folder.string()];
    if (!lock) lock = std::make_unique<std::mutex>();
    return *lock;
}

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

// A hidden folder inside the destination that holds the extracted entries until all are
// good; removed whatever happens.
class Staging {
public:
    explicit Staging(const fs::path& destination) {
        std::string pattern = (destination / ".unzip-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real name; on
        // failure path_ stays empty, which callers must test.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~Staging() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct Placed {
    fs::path relative;
    bool directory;
};

// Moves staged entries into the folder and remembers every change, so that a failure half
// way puts the folder back as it was: files that were replaced come back from `backups`,
// placed files and the folders made for them go.
class Placement {
public:
    Placement(const fs::path& destination, const fs::path& backups) : destination_(destination), backups_(backups) {}
    ~Placement() {
        if (!committed_) rollBack();
    }
    Placement(const Placement&) = delete;
    Placement& operator=(const Placement&) = delete;

    // "" on success, else why the entry could not be placed.
    std::string placeDirectory(const fs::path& relative) { return makeFolders(relative); }

    // Moves what stands at the target into the backups, then the staged file into its place. Any
    // error leaves the undoing to the destructor, so the caller only has to stop without calling
    // commit.
    std::string placeFile(const fs::path& staged, const fs::path& relative) {
        std::string failed = makeFolders(relative.parent_path());
        if (!failed.empty()) return failed;
        const fs::path target = destination_ / relative;
        std::error_code error;
        // Does not follow a link at the target, so the link itself is moved aside and not the file
        // it points to.
        const auto existing = fs::symlink_status(target, error);
        Move move{target, {}, false};
        if (fs::is_directory(existing)) return "a folder stands where \"" + relative.string() + "\" goes";
        if (fs::exists(existing)) {
            // Numbered by the moves so far, so names do not clash: after two recorded moves the
            // next backup is called "2", whatever the file's own name is.
            move.backup = backups_ / std::to_string(moves_.size());
            fs::rename(target, move.backup, error);
            if (error) return "cannot replace \"" + relative.string() + "\": " + error.message();
        }
        // Recorded before the staged file moves, so that if the next rename fails, the rollback
        // still brings the old file back; `placed` stays false until there is something to remove.
        moves_.push_back(move);
        fs::rename(staged, target, error);
        if (error) return "cannot write \"" + relative.string() + "\": " + error.message();
        moves_.back().placed = true;
        return "";
    }

    // Without this call the destructor undoes every move.
    void commit() { committed_ = true; }

private:
    struct Move {
        fs::path target;
        fs::path backup;  // empty when nothing stood there
        bool placed;
    };

    // Makes the folders leading to `relative`, remembering those it made.
    std::string makeFolders(const fs::path& relative) {
        // Walks down one segment at a time so that each new folder is remembered separately. An
        // empty path, the parent of a top-level file, makes nothing; a file standing where a
        // folder should go is an error.
        fs::path folder = destination_;
        for (const auto& segment : relative) {
            folder /= segment;
            std::error_code error;
            if (fs::is_directory(folder, error)) continue;
            if (!fs::create_directory(folder, error) || error) {
                return "cannot create \"" + fs::relative(folder, destination_).string() + "\"";
            }
            madeFolders_.push_back(folder);
        }
        return "";
    }

    void rollBack() {
        std::error_code ignored;
        // Newest first, so the changes are undone in reverse. A placed file must go before its
        // backup returns to the same path.
        for (auto move = moves_.rbegin(); move != moves_.rend(); ++move) {
            if (move->placed) fs::remove(move->target, ignored);
            if (!move->backup.empty()) fs::rename(move->backup, move->target, ignored);
        }
        // Deepest folders go first, after the files, because fs::remove takes only empty folders;
        // one that has gained other contents stays.
        for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder) fs::remove(*folder, ignored);
    }

    fs::path destination_;
    fs::path backups_;
    std::vector<Move> moves_;
    std::vector<fs::path> madeFolders_;
    bool committed_ = false;
};

// Carries out one unpack: stages all entries, then moves them into place. It keeps a reference to
// the options, which must outlive it, and its counters and lists are never reset, so one object
// serves one run.
class Unpack {
public:
    Unpack(const fs::path& destination, const ZipArchive::Options& options)
        : destination_(destination), options_(options) {}

    ZipArchive::Result run(const fs::path& archive) {
        std::unique_ptr<void, ZipCloser> zip(unzOpen64(archive.c_str()));
        // Starting from a std::string, not a literal, keeps GCC 12 from a false -Wrestrict in Release.
        if (!zip) return failure(std::string("\"") + archive.filename().string() + "\" is not a readable zip archive");
        // Inside the destination, so that the later moves are usually plain renames within one
        // file system.
        Staging staging(destination_);
        if (staging.path().empty()) return failure("cannot write into the destination folder");

        size_t count = 0;
        for (int status = unzGoToFirstFile(zip.get()); status != UNZ_END_OF_LIST_OF_FILE;
             status = unzGoToNextFile(zip.get())) {
            if (status != UNZ_OK) return failure("the archive's directory is damaged");
            // Zero means no limit. With a limit of 2 the third entry fails, and folder entries
            // count too.
            if (options_.maxEntries > 0 && ++count > options_.maxEntries) {
                return failure("the archive holds too many entries");
            }
            std::string error = stage(zip.get(), staging.path());
            if (!error.empty()) return failure(error);
        }
        // Reached only when every entry has been extracted and checked; until here no final path
        // in the destination has been touched.
        return moveIntoPlace(staging.path());
    }

private:
    static ZipArchive::Result failure(std::string error) { return {false, std::move(error), {}}; }

    std::string stage(unzFile zip, const fs::path& staging) {
        Entry entry;
        std::string refused = readEntryInfo(zip, entry);
        if (!refused.empty()) return refused;
        auto segments = safeSegments(entry.name);
        // Only the first segment is compared, so protecting "db" refuses "db/x" but not "a/db".
        if (options_.protectedNames.count(segments->front())) {
            return "entry \"" + entry.name + "\" would replace the protected \"" + segments->front() + "\"";
        }
        const std::string& folder = options_.onlyInFolder;
        // With "pkg" as the folder, "pkg/" and "pkg/a" pass, while "other/a" and a plain file
        // called "pkg" are refused.
        if (!folder.empty() && (segments->front() != folder || (segments->size() == 1 && !entry.isDirectory()))) {
            return "entry \"" + entry.name + "\" lies outside \"" + folder + "\"";
        }
        fs::path relative;
        for (const auto& segment : *segments) relative /= segment;
        if (!isInside(destination_ / relative, destination_)) return "entry \"" + entry.name + "\" leads outside the folder";

        std::error_code error;
        fs::path staged = staging / relative;
        if (entry.isDirectory()) {
            fs::create_directories(staged, error);
            if (error) return "cannot create \"" + entry.name + "\"";
            place(relative, true);
            return "";
        }
        const uint64_t size = entry.info.uncompressed_size;
        // unpackedBytes_ never exceeds the limit, so the subtraction cannot wrap, and a huge
        // declared size cannot overflow a sum. With a limit of 100 and 70 used, an entry of 40 is
        // refused because 40 > 30.
        if (options_.maxTotalBytes > 0 && size > options_.maxTotalBytes - unpackedBytes_) {
            return "the archive unpacks to more than " + std::to_string(options_.maxTotalBytes) + " bytes";
        }
        unpackedBytes_ += size;
        fs::create_directories(staged.parent_path(), error);
        if (error) return "cannot create \"" + entry.name + "\"";
        // "wb" truncates, so a repeated name overwrites the earlier staged copy.
        std::unique_ptr<FILE, FileCloser> file(std::fopen(staged.c_str(), "wb"));
        if (!file) return "cannot write \"" + entry.name + "\"";
        EntryWriter writer(entry, [&file](const uint8_t* data, size_t size) {
            return std::fwrite(data, 1, size, file.get()) == size;
        });
        std::string failed = extractEntry(zip, entry, options_.password, writer);
        if (!failed.empty()) return failed;
        // Buffered bytes may fail to reach the disk only now; without this check a full disk could
        // pass as success.
        if (std::fflush(file.get()) != 0) return "cannot write \"" + entry.name + "\"";
        place(relative, false);
        return "";
    }

    // A name given twice is placed once, with the bytes of its last entry.
    void place(const fs::path& relative, bool directory) {
        // The path is built from cleaned segments, so "./a" and "a" count as one; a second rename
        // of the same staged file would fail.
        if (seen_.insert(relative).second) placed_.push_back({relative, directory});
    }

    ZipArchive::Result moveIntoPlace(const fs::path& staging) {
        // Must be declared before `placement`: locals are destroyed in reverse, so a rollback
        // takes the old files back before this folder is deleted. After a commit, the same
        // deletion discards the replaced files.
        Staging backups(destination_);
        if (backups.path().empty()) return failure("cannot write into the destination folder");
        Placement placement(destination_, backups.path());
        ZipArchive::Result result;
        for (const auto& item : placed_) {
            std::string failed = item.directory ? placement.placeDirectory(item.relative)
                                                : placement.placeFile(staging / item.relative, item.relative);
            if (!failed.empty()) return failure(failed);
            // Lists files only, not folders; on failure the list is dropped along with the partial
            // result.
            if (!item.directory) result.writtenFiles.push_back(destination_ / item.relative);
        }
        placement.commit();
        result.ok = true;
        return result;
    }

    fs::path destination_;
    const ZipArchive::Options& options_;
    std::vector<Placed> placed_;
    std::set<fs::path> seen_;
    uint64_t unpackedBytes_ = 0;
};

}  // namespace zip_archive_cpp

ZipArchive::Result ZipArchive::unzipFileAtPath(const std::filesystem::path& archive,
                                               const std::filesystem::path& destination, const Options& options) {
    namespace fs = std::filesystem;
    // Success is judged by the error code, since create_directories also returns false when the
    // folder already exists.
    std::error_code error;
    fs::create_directories(destination, error);
    // A file of that name is no folder to unpack into (and canonical would accept it).
    fs::path folder = error ? fs::path() : fs::canonical(destination, error);
    if (error || !fs::is_directory(folder, error)) {
        return {false, "cannot create the destination folder \"" + destination.string() + "\"", {}};
    }

    // Held until the unpack ends, so that two runs cannot mix their backups and moves; the
    // canonical path gives both the same lock.
    std::lock_guard<std::mutex> turn(zip_archive_cpp::folderLock(folder));
    return zip_archive_cpp::Unpack(folder, options).run(archive);
}

ZipArchive::Entries ZipArchive::readEntries(std::string_view bytes, const Limits& limits) {
    namespace local = zip_archive_cpp;
    // Declared before `zip`, because closing the archive still calls the functions that use it.
    local::MemoryStream memory{bytes};
    zlib_filefunc64_def functions{local::openMemory, local::readMemory,  local::writeMemory, local::tellMemory,
                                  local::seekMemory, local::closeMemory, local::memoryError, &memory};
    std::unique_ptr<void, local::ZipCloser> zip(unzOpen2_64("", &functions));
    if (!zip) return local::refusal("not a readable zip archive");

    Entries result{true, "", {}};
    uint64_t total = 0;
    size_t count = 0;
    for (int status = unzGoToFirstFile(zip.get()); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(zip.get())) {
        if (status != UNZ_OK) return local::refusal("the archive's directory is damaged");
        // Unlike the unpack's options, zero here is a real limit: it refuses the first entry.
        if (++count > limits.maxEntries) return local::refusal("the archive holds too many entries");
        local::Entry entry;
        std::string refused = local::readEntryInfo(zip.get(), entry);
        if (!refused.empty()) return local::refusal(refused);
        if (entry.isDirectory()) continue;
        const uint64_t size = entry.info.uncompressed_size;
        // `total` stays within its limit, so the subtraction cannot wrap. The check comes before
        // the reserve below, so a large declared size is refused before any memory is set aside
        // for it.
        if (size > limits.maxEntryBytes || size > limits.maxTotalBytes - total) {
            return local::refusal("entry \"" + entry.name + "\" is too large");
        }
        total += size;
        std::string contents;
        contents.reserve(size);
        local::EntryWriter writer(entry, [&contents](const uint8_t* data, size_t length) {
            contents.append(reinterpret_cast<const char*>(data), length);
            return true;
        });
        std::string failed = local::extractEntry(zip.get(), entry, "", writer);
        if (!failed.empty()) return local::refusal(failed);
        // A name given twice keeps the bytes of its last entry, as an unpack would.
        result.entries[entry.name] = std::move(contents);
    }
    return result;
}

}  // namespace vyx::kits
