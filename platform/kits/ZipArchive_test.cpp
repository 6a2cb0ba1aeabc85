/*
 * Checks ZipArchive against archives built by the external zip program, both unpacked to disk and
 * read in memory. The fixture holds three paths that its helpers share: a test writes files under
 * the source, zip() packs them, renameInArchive() or a byte edit may then spoil the archive, and
 * the unpacked folder is compared with what was there or what was packed. Failure cases look at
 * the folder as well as the result, because an unpack has to be whole or leave nothing behind.
 * Tables that reuse one fixture have to clear the leftovers of the previous case first.
 */
#include "platform/kits/ZipArchive.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::kits {
namespace zip_archive_test_cpp {

namespace fs = std::filesystem;

// Archives come from the `zip` program, the peer whose archives the app downloads.
class ZipArchiveTest : public testing::AppTest {
protected:
    // Only names the paths under the test's home folder; each test makes the files it needs. The
    // base class runs first because home() is used right after it.
    void SetUp() override {
        AppTest::SetUp();
        source = home() / "source";
        destination = home() / "Documents";
        archive = home() / "package.zip";
    }

    // Zips `names` (relative to `source`) into `archive`; an empty password makes a plain archive.
    void zip(const std::vector<std::string>& names, const std::string& password = "secret",
             const std::string& extra = "") {
        // The cd makes the stored names relative to the source folder. Names and paths stand in
        // single quotes, so none of them may hold one. Zipping into an archive that exists adds to
        // it, which lets a test mix compressed and stored entries by calling this twice.
        std::string command = "cd '" + source.string() + "' && zip -q -r " + extra;
        if (!password.empty()) command += " -P '" + password + "'";
        command += " '" + archive.string() + "'";
        for (const auto& name : names) command += " '" + name + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Every file below `root`, by relative name, with its bytes.
    static std::map<std::string, std::string> tree(const fs::path& root) {
        // Folders are left out, so two trees that differ only by an empty folder compare equal;
        // entries() is the helper that sees folders. A missing root gives an empty map here.
        std::map<std::string, std::string> files;
        if (!fs::exists(root)) return files;
        for (const auto& item : fs::recursive_directory_iterator(root)) {
            if (item.is_regular_file()) files[fs::relative(item.path(), root).string()] = readFile(item.path());
        }
        return files;
    }

    // Writes the archive back with every occurrence of `from` replaced by `to` (same length),
    // which renames an entry in both the local header and the central directory.
    void renameInArchive(const std::string& from, const std::string& to) {
        // The lengths must match because zip headers record the length of each name and the
        // offsets of what follows. A failed ASSERT only leaves this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_EQ(from.size(), to.size());
        std::string bytes = readFile(archive);
        size_t replaced = 0;
        // Searches the raw bytes of the whole archive, file data included. The count of two
        // checked below therefore also shows that the name did not turn up by chance in some
        // entry's data.
        for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1)) {
            bytes.replace(at, to.size(), to);
            ++replaced;
        }
        ASSERT_EQ(replaced, 2u) << "expected one local and one central name";
        writeFile(archive, bytes);
    }

    // Every file and folder below `root`, by relative name.
    static std::set<std::string> entries(const fs::path& root) {
        // Unlike tree(), this throws when the root is missing, so a test that calls it after a
        // failed unpack also relies on the destination folder being there.
        std::set<std::string> names;
        for (const auto& item : fs::recursive_directory_iterator(root)) names.insert(fs::relative(item.path(), root).string());
        return names;
    }

    // No source, no destination, no archive: for the next case of a table.
    void startOver() {
        // Removing a path that does not exist is no error, so this also works before the first
        // case. The archive has to go as well, or the next zip() would add to the old entries.
        fs::remove_all(source);
        fs::remove_all(destination);
        fs::remove(archive);
    }

    // The default password is the one zip() uses. Only the first two options are set here; the
    // limits stay 0, which means none, and tests of the limits fill in Options themselves.
    ZipArchive::Result unzip(const std::string& password = "secret", std::set<std::string> protectedNames = {}) {
        return ZipArchive::unzipFileAtPath(archive, destination, {password, std::move(protectedNames)});
    }

    fs::path source;
    fs::path destination;
    fs::path archive;
};

// Makes bytes that barely compress and are the same on each run, from a linear congruential
// generator with a fixed start. A shorter result is the beginning of a longer one: the 5000 bytes
// of one file open the 7000 of another.
std::string patternedBytes(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    for (auto& byte : bytes) {
        // Unsigned arithmetic wraps at 32 bits, as the generator needs. The top byte is taken
        // because the low bits of such a generator repeat after short periods. From 12345 the
        // first state is 3554416254, whose top byte is 0xD3.
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// Runs the same five files through an encrypted and a plain archive: an empty one, one that barely
// compresses, one that compresses well, one in nested folders, and one added with -0 so that it is
// stored uncompressed.
TEST_F(ZipArchiveTest, UnpacksByteIdenticalFilesWithAndWithoutPassword) {
    struct Case {
        const char* label;
        std::string password;
    };
    const std::vector<Case> cases = {{"encrypted", "secret"}, {"plain", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        writeFile(source / "empty.txt", "");
        writeFile(source / "big.bin", patternedBytes(200 * 1024));
        writeFile(source / "text.txt", std::string(100 * 1024, 'a'));
        // The PNG signature holds a byte above 0x7F, a CR LF pair and a lone LF, so a text-mode
        // read or write that changed line ends would show up in the comparison.
        writeFile(source / "sub" / "deep" / "badge_1.png", "\x89PNG\r\n\x1a\n small");
        writeFile(source / "stored.bin", patternedBytes(70 * 1024));
        ASSERT_NO_FATAL_FAILURE(zip({"empty.txt", "big.bin", "text.txt", "sub"}, c.password));
        ASSERT_NO_FATAL_FAILURE(zip({"stored.bin"}, c.password, "-0"));
        // Puts an older file of the same name in the way; the tree comparison passes only if its
        // contents were replaced.
        writeFile(destination / "text.txt", "old contents to overwrite");

        ZipArchive::Result result = unzip(c.password);

        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(tree(destination), tree(source));
        // Five files are counted although the archive also has entries for the folders sub and
        // sub/deep, since writtenFiles lists files only.
        EXPECT_EQ(result.writtenFiles.size(), 5u);
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a test for the prefix.
        for (const auto& item : fs::directory_iterator(destination)) {
            EXPECT_NE(item.path().filename().string().rfind(".unzip-", 0), 0u) << "staging left behind";
        }
    }
}

TEST_F(ZipArchiveTest, WrongOrMissingPasswordFailsAndWritesNothing) {
    writeFile(source / "a.png", patternedBytes(5000));
    writeFile(source / "b.png", patternedBytes(7000));
    ASSERT_NO_FATAL_FAILURE(zip({"a.png", "b.png"}));

    // One differs from the right password only in case, one merely begins with it, and the empty
    // one stands for no password at all, with which encrypted entries fail.
    for (const std::string password : {"Secret", "secret_but_longer", ""}) {
        SCOPED_TRACE("password \"" + password + "\"");
        ZipArchive::Result result = unzip(password);
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("password"), std::string::npos) << result.error;
        EXPECT_TRUE(result.writtenFiles.empty());
        // is_empty throws for a missing path, so this line needs the folder to exist after the
        // failure as well as to hold nothing.
        EXPECT_TRUE(fs::is_empty(destination));
    }
}

TEST_F(ZipArchiveTest, ATargetThatIsAFileFailsAndKeepsTheFile) {
    writeFile(source / "a.png", patternedBytes(5000));
    ASSERT_NO_FATAL_FAILURE(zip({"a.png"}));
    // Clears any folder already at that path so that a plain file can take its place.
    fs::remove_all(destination);
    writeFile(destination, "the app's own settings");

    ZipArchive::Result result = unzip();

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("destination folder"), std::string::npos) << result.error;
    EXPECT_EQ(readFile(destination), "the app's own settings");
}

TEST_F(ZipArchiveTest, HostileEntryNamesFailTheArchiveAndWriteNothing) {
    // Every name is four bytes so that it can replace "QQQQ" in place.
    const std::vector<std::string> hostile = {"../x", "/abs", "a\\bc", "C:zz", "a/..", "..\\x"};
    // The destination is not cleared between names, since each refused archive has to leave it
    // empty for the next. The harmless fine.png is zipped first, so an unpack that wrote entries
    // as it met them would leave that file behind.
    for (const auto& name : hostile) {
        SCOPED_TRACE(name);
        fs::remove_all(source);
        fs::remove(archive);
        writeFile(source / "fine.png", "fine");
        writeFile(source / "QQQQ", "escaped");
        ASSERT_NO_FATAL_FAILURE(zip({"fine.png", "QQQQ"}));
        ASSERT_NO_FATAL_FAILURE(renameInArchive("QQQQ", name));

        ZipArchive::Result result = unzip();

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("refused"), std::string::npos) << result.error;
        EXPECT_TRUE(fs::is_empty(destination));
        // Where "../x" would land if it were followed from the Documents folder; the next check
        // does the same for the absolute name.
        EXPECT_FALSE(fs::exists(home() / "x"));
        EXPECT_FALSE(fs::exists("/abs"));
    }
}

TEST_F(ZipArchiveTest, AnArchivePastItsEntryOrByteLimitFailsAndWritesNothing) {
    writeFile(source / "a.bin", patternedBytes(1000));
    writeFile(source / "b.bin", patternedBytes(1000));
    writeFile(source / "zeros.bin", std::string(1024 * 1024, '\0'));  // packs to a few hundred bytes
    ASSERT_NO_FATAL_FAILURE(zip({"a.bin", "b.bin", "zeros.bin"}));
    // The sum of the unpacked sizes: 1000 + 1000 + 1048576 = 1050576. The limit counts these and
    // not the packed sizes, so a total of 1050575 is refused, while 1050576 with exactly three
    // entries passes.
    constexpr uint64_t kAll = 2000 + 1024 * 1024;
    struct Case {
        const char* what;
        size_t maxEntries;
        uint64_t maxTotalBytes;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"one entry too many", 2, 0, false},
        {"one byte too many", 0, kAll - 1, false},
        {"a small archive that inflates large", 0, 64 * 1024, false},
        {"exactly the limits", 3, kAll, true},
        {"no limits", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases that succeed leave three files, which would spoil the count of a later case
        // that must leave none.
        fs::remove_all(destination);
        ZipArchive::Options options;
        options.password = "secret";
        options.maxEntries = c.maxEntries;
        options.maxTotalBytes = c.maxTotalBytes;
        ZipArchive::Result result = ZipArchive::unzipFileAtPath(archive, destination, options);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        EXPECT_EQ(entries(destination).size(), c.ok ? 3u : 0u);
    }
}

TEST_F(ZipArchiveTest, AnArchiveHeldToOneFolderRefusesEveryEntryBesideIt) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        bool ok;
    };
    // The entries are zipped by file name, so no separate folder entries are stored. The last case
    // packs a plain file called 1001: its name equals the folder's but it does not lie inside it,
    // so it is refused.
    const std::vector<Case> cases = {
        {"all inside", {"1001/config.ini", "1001/img/a.png"}, true},
        {"one file beside the folder", {"1001/config.ini", "resources.json"}, false},
        {"another top folder", {"1001/config.ini", "1002/config.ini"}, false},
        {"a file named as the folder", {"1001"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        for (const auto& file : c.files) writeFile(source / file, "x");
        ASSERT_NO_FATAL_FAILURE(zip(c.files));
        ZipArchive::Options options;
        options.password = "secret";
        options.onlyInFolder = "1001";
        ZipArchive::Result result = ZipArchive::unzipFileAtPath(archive, destination, options);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        // In the mixed cases 1001/config.ini is acceptable by itself, yet it must not appear
        // either, because one entry outside the folder fails the whole archive.
        EXPECT_EQ(fs::exists(destination / "1001"), c.ok);
        EXPECT_EQ(entries(destination).empty(), !c.ok);
    }
}

TEST_F(ZipArchiveTest, EntryThroughALinkLeadingOutsideIsRefused) {
    writeFile(source / "link" / "f.png", "through the link");
    ASSERT_NO_FATAL_FAILURE(zip({"link"}));
    // The entry name link/f.png is harmless to read. Only the link planted in the destination
    // makes it lead elsewhere, so the refusal has to come from resolving the path on disk and not
    // from checking the name.
    fs::create_directories(destination);
    fs::create_directories(home() / "outside");
    fs::create_directory_symlink(home() / "outside", destination / "link");

    ZipArchive::Result result = unzip();

    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(fs::is_empty(home() / "outside"));
}

TEST_F(ZipArchiveTest, ProtectedTopLevelNameIsRefusedAndKept) {
    writeFile(source / "resources.json", "from the package");
    writeFile(source / "badge.png", "badge");
    // badge.png comes before the protected name, so the last check shows that an acceptable entry
    // ahead of the refused one is held back too.
    ASSERT_NO_FATAL_FAILURE(zip({"badge.png", "resources.json"}));
    writeFile(destination / "resources.json", "the app's own");

    ZipArchive::Result result = unzip("secret", {"APPConfig.data", "APPH5URL.data", "resources.json"});

    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("resources.json"), std::string::npos) << result.error;
    EXPECT_EQ(readFile(destination / "resources.json"), "the app's own");
    EXPECT_FALSE(fs::exists(destination / "badge.png"));
}

// A name that is valid UTF-8 keeps its bytes. In the second case the byte 0x82 replaces the Q;
// alone it is a UTF-8 continuation byte, so the name is not valid UTF-8 and is read as code page
// 437, where 0x82 is é.
TEST_F(ZipArchiveTest, NamesWithoutTheUtf8FlagReadAsUtf8WhenTheyAreElseAsCodePage437) {
    struct Case {
        const char* label;
        std::string zipped;    // the name given to `zip`
        std::string patched;   // the same name's bytes after patching ("" to keep them)
        std::string unpacked;  // the name in the folder
    };
    const std::vector<Case> cases = {
        {"UTF-8 as zip writes it", "徽章_1.png", "", "徽章_1.png"},
        {"code page 437", "cafQ.png", "caf\x82.png", "café.png"},
        {"plain ASCII", "level_3.png", "", "level_3.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        writeFile(source / c.zipped, "badge");
        ASSERT_NO_FATAL_FAILURE(zip({c.zipped}));
        if (!c.patched.empty()) {
            // The raw byte is patched into the archive afterwards, so no file with a name that is
            // not UTF-8 has to exist on the disk. Both names are eight bytes long.
            ASSERT_NO_FATAL_FAILURE(renameInArchive(c.zipped, c.patched));
        }

        ZipArchive::Result result = unzip();

        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(tree(destination), (std::map<std::string, std::string>{{c.unpacked, "badge"}}));
    }
}

TEST_F(ZipArchiveTest, AMoveThatFailsHalfWayPutsTheFolderBackAsItWas) {
    struct Case {
        const char* label;
        std::string blocked;  // the entry whose move fails
        std::function<void()> block;
    };
    // Each obstacle is made by a function and not at once, because startOver() wipes the
    // destination at the beginning of each case.
    const std::vector<Case> cases = {
        {"a folder where a file goes", "z.png", [this] { fs::create_directories(destination / "z.png" / "kept"); }},
        {"a file where a folder goes", "z/inner.png", [this] { writeFile(destination / "z", "a plain file"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        writeFile(source / "a.png", "new a");
        writeFile(source / "new" / "deep" / "b.png", "new b");
        writeFile(source / c.blocked, "blocked");
        // In this order: a.png replaces a file, new/deep/ is made, then the blocked entry fails.
        ASSERT_NO_FATAL_FAILURE(zip({"a.png", "new", c.blocked}));
        writeFile(destination / "a.png", "old a");
        writeFile(destination / "other.png", "untouched");
        c.block();
        // Both views are needed. tree() would notice that a.png no longer reads "old a"; entries()
        // would notice a leftover new/deep folder, or the loss of the empty folder z.png/kept,
        // which tree() does not list.
        const auto before = tree(destination);
        const auto entriesBefore = entries(destination);

        ZipArchive::Result result = unzip();

        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find("z"), std::string::npos) << result.error;
        EXPECT_TRUE(result.writtenFiles.empty());
        EXPECT_EQ(tree(destination), before);
        EXPECT_EQ(entries(destination), entriesBefore) << "no folder made, no staging left";
    }
}

TEST_F(ZipArchiveTest, TruncatedOrCorruptArchivesFailCleanly) {
    writeFile(source / "big.bin", patternedBytes(100 * 1024));
    writeFile(source / "small.txt", "small");
    // Stored without compression, so that a changed byte inside big.bin is still a well-formed
    // entry and has to be caught by its checksum and not by the inflater.
    ASSERT_NO_FATAL_FAILURE(zip({"big.bin", "small.txt"}, "secret", "-0"));
    const std::string whole = readFile(archive);

    struct Case {
        const char* label;
        std::string bytes;
    };
    std::string flipped = whole;
    // Offset 5000 lies within the 102400 data bytes of big.bin, the first entry. XOR with a value
    // other than zero is certain to change the byte.
    flipped[5000] = static_cast<char>(flipped[5000] ^ 0x5A);
    // The end record of a zip without a comment takes 22 bytes, so cutting 10 leaves a partial
    // one. Cutting the archive in half removes the central directory altogether and ends inside
    // big.bin.
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"first bytes only", whole.substr(0, 30)},
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"end record cut", whole.substr(0, whole.size() - 10)},
        {"flipped data byte", flipped},
        {"not a zip", std::string(4096, 'z')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(archive, c.bytes);
        ZipArchive::Result result = unzip();
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        EXPECT_TRUE(fs::is_empty(destination));
    }
    // An archive that is not there at all has to give a failed result as well, not an exception.
    fs::remove(archive);
    EXPECT_FALSE(unzip().ok);
}

// In field order: 16 entries, 1 MiB for one entry and 4 MiB for all of them together, far above
// what the tests that use it pack.
constexpr ZipArchive::Limits kRoomyLimits{16, 1024 * 1024, 4 * 1024 * 1024};

// Mixes compressed and stored entries and zips img as a folder, so the archive holds an entry for
// the folder itself. The expected map has no such key, while the empty file is present with an
// empty value.
TEST_F(ZipArchiveTest, ReadsAnArchiveInMemoryWithoutItsFolders) {
    writeFile(source / "movie.spec", "{\"ver\": \"1.1\"}");
    writeFile(source / "img" / "a.png", patternedBytes(30 * 1024));
    writeFile(source / "empty.txt", "");
    ASSERT_NO_FATAL_FAILURE(zip({"movie.spec", "img", "empty.txt"}, ""));
    writeFile(source / "stored.bin", patternedBytes(9000));
    ASSERT_NO_FATAL_FAILURE(zip({"stored.bin"}, "", "-0"));

    ZipArchive::Entries read = ZipArchive::readEntries(readFile(archive), kRoomyLimits);

    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.entries, (std::map<std::string, std::string>{{"empty.txt", ""},
                                                                {"img/a.png", patternedBytes(30 * 1024)},
                                                                {"movie.spec", "{\"ver\": \"1.1\"}"},
                                                                {"stored.bin", patternedBytes(9000)}}));
}

TEST_F(ZipArchiveTest, ReadingInMemoryRefusesWhatAnUnpackRefusesAndWhatPassesItsLimits) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        ZipArchive::Limits limits;
        const char* error;
    };
    // The files are 5000 and 7000 bytes. With 6000 allowed per entry the second is too large; with
    // 10000 in total each one fits alone but their 12000 together do not. Three entries against a
    // limit of two give the count case.
    const std::vector<Case> cases = {
        {"an encrypted entry", [&] { zip({"a.png", "b.png"}); }, kRoomyLimits, "encrypted"},
        {"a hostile name", [&] { zip({"a.png", "QQQQ"}, ""); renameInArchive("QQQQ", "../x"); }, kRoomyLimits,
         "refused"},
        {"too many entries", [&] { zip({"a.png", "b.png", "QQQQ"}, ""); }, {2, 1024 * 1024, 4 * 1024 * 1024},
         "too many"},
        {"an entry past its limit", [&] { zip({"a.png", "b.png"}, ""); }, {16, 6000, 4 * 1024 * 1024}, "too large"},
        {"entries past the total", [&] { zip({"a.png", "b.png"}, ""); }, {16, 1024 * 1024, 10000}, "too large"},
        {"no zip", [&] { writeFile(archive, std::string(4096, 'z')); }, kRoomyLimits, "zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        startOver();
        writeFile(source / "a.png", patternedBytes(5000));
        writeFile(source / "b.png", patternedBytes(7000));
        writeFile(source / "QQQQ", "x");
        // The arranging functions call helpers that use ASSERT, which would only return from the
        // helper; this stops the test if one of them failed.
        ASSERT_NO_FATAL_FAILURE(c.arrange());

        ZipArchive::Entries read = ZipArchive::readEntries(readFile(archive), c.limits);

        EXPECT_FALSE(read.ok);
        // Entries read before the failing one must not be handed out, just as a failed unpack
        // leaves no files.
        EXPECT_TRUE(read.entries.empty());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST_F(ZipArchiveTest, ReadingInMemoryFailsCleanlyOnEveryCutOfAnArchive) {
    writeFile(source / "big.bin", patternedBytes(20 * 1024));
    writeFile(source / "small.txt", "small");
    ASSERT_NO_FATAL_FAILURE(zip({"big.bin", "small.txt"}, ""));
    const std::string whole = readFile(archive);
    // Tries each length that is a multiple of 97, from 0 up to just short of the whole, some two
    // hundred cuts through headers, data and directory. The view points into the string, so
    // nothing is copied for a cut.
    for (size_t size = 0; size < whole.size(); size += 97) {
        EXPECT_FALSE(ZipArchive::readEntries(std::string_view(whole).substr(0, size), kRoomyLimits).ok) << size;
    }
    // The control: with the same limits the uncut archive reads, so the failures above come from
    // the cutting.
    EXPECT_TRUE(ZipArchive::readEntries(whole, kRoomyLimits).ok);
}

}  // namespace zip_archive_test_cpp
}  // namespace vyx::kits
