/*
 * Tests the store against its real file: values are set, then synchronized or left to the run
 * loop, and read back from disk or after a reload. Because the instance is shared, reload() resets
 * it in place to imitate a new start of the app. Other cases damage the file, block its folder,
 * switch the home folder, or count renames through inotify to learn how many writes a burst of
 * changes costs. Writes made in the background are awaited by turning the main run loop.
 */
#include "platform/store/UserDefaults.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/store/AppFolders.h"
#include "platform/ui/Application.h"
#include "testing/TestEnvironment.h"

namespace vyx::store::user_defaults_test {

class UserDefaultsTest : public testing::AppTest {
protected:
    UserDefaults& defaults = UserDefaults::standard();
    std::filesystem::path file() const { return home() / "Preferences" / "user-defaults.json"; }

    // What a fresh start of the app would read.
    void reload() { defaults.resetForTesting(); }

    // directory_iterator promises no order, so callers expect exactly one name and need no
    // sorting.
    std::vector<std::string> filesBeside() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(file().parent_path()))
            names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(UserDefaultsTest, EveryKindSurvivesAReloadAsPlainJson) {
    defaults.setString("天天", "name");
    // This is one past the range where a double holds every integer; a detour through double would
    // give -9007199254740992.
    defaults.setInteger(-9007199254740993, "count");
    defaults.setBool(true, "agreed");
    defaults.setDouble(0.25, "ratio");
    // The explicit length keeps the leading zero byte, at which a C string would end. The byte ff
    // is not valid UTF-8, so these bytes could not be stored as plain JSON text.
    defaults.setData(std::string("\0\xff\x01", 3), "blob");
    defaults.setObject({{"uid", 1024}, {"tags", {"a", "b"}}}, "user");
    defaults.setString("gone", "removed");
    defaults.removeObjectForKey("removed");

    ASSERT_TRUE(defaults.synchronize());
    auto onDisk = core::json::parse(readFile(file()));
    // The bytes 00 ff 01 split into the six-bit groups 0, 15, 60 and 1, hence "AP8B". Whole
    // objects are compared, so the removed key must be absent, not present as null.
    EXPECT_EQ(onDisk, core::Json::parse(R"({"name": "天天", "count": -9007199254740993, "agreed": true,
        "ratio": 0.25, "blob": "AP8B", "user": {"uid": 1024, "tags": ["a", "b"]}})"));

    reload();
    EXPECT_EQ(defaults.stringForKey("name"), "天天");
    EXPECT_EQ(defaults.integerForKey("count"), -9007199254740993);
    EXPECT_TRUE(defaults.boolForKey("agreed"));
    EXPECT_EQ(defaults.doubleForKey("ratio"), 0.25);
    EXPECT_EQ(defaults.dataForKey("blob"), std::string("\0\xff\x01", 3));
    EXPECT_EQ(defaults.objectForKey("user")["tags"][1], "b");
    EXPECT_TRUE(defaults.objectForKey("removed").is_null());
    EXPECT_EQ(defaults.lastError(), "");
}

TEST_F(UserDefaultsTest, ReadingAnotherKindCoercesAsThePlatformDoes) {
    struct Case {
        core::Json stored;  // null: key absent
        std::optional<std::string> text;
        int64_t integer;
        bool boolean;
        double real;
    };
    // Text is read by its leading number: " -3.75kg" gives -3.75 as a double and -3 as an integer,
    // cut toward zero. "yes" is true although its number is 0. Booleans turn into the text "1" or
    // "0", not "true" or "false".
    const std::vector<Case> cases = {
        {nullptr, std::nullopt, 0, false, 0.0},
        {"12", "12", 12, true, 12.0},
        {" -3.75kg", " -3.75kg", -3, true, -3.75},
        {"yes", "yes", 0, true, 0.0},
        {"no", "no", 0, false, 0.0},
        {12, "12", 12, true, 12.0},
        {2.5, "2.5", 2, true, 2.5},
        {true, "1", 1, true, 1.0},
        {false, "0", 0, false, 0.0},
        {core::Json::array({1}), std::nullopt, 0, false, 0.0},
        {core::Json::object({{"a", 1}}), std::nullopt, 0, false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        // Storing null removes the key, which is how the first case gets its absent key.
        defaults.setObject(c.stored, "key");
        EXPECT_EQ(defaults.stringForKey("key"), c.text);
        EXPECT_EQ(defaults.integerForKey("key"), c.integer);
        EXPECT_EQ(defaults.boolForKey("key"), c.boolean);
        EXPECT_EQ(defaults.doubleForKey("key"), c.real);
    }
}

TEST_F(UserDefaultsTest, AWriteInterruptedBeforeItsRenameLosesNothing) {
    defaults.setInteger(7, "launches");
    ASSERT_TRUE(defaults.synchronize());
    // A crash mid-write leaves the temporary half written beside an intact file.
    writeFile(file().string() + ".tmp-Ab12Cd", R"({"launches": 8, "na)");

    reload();
    // The half-written 8 must not be picked up, nor may the leftover count as damage.
    EXPECT_EQ(defaults.integerForKey("launches"), 7);
    EXPECT_EQ(defaults.lastError(), "");

    defaults.setInteger(8, "launches");
    ASSERT_TRUE(defaults.synchronize());
    // By now the abandoned temporary must be gone as well.
    EXPECT_EQ(filesBeside(), std::vector<std::string>{"user-defaults.json"});
    reload();
    EXPECT_EQ(defaults.integerForKey("launches"), 8);
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideAndReported) {
    // In order: JSON cut off in mid-string, an empty file, valid JSON that is not an object, and
    // bytes that are not UTF-8.
    const std::vector<std::string> damaged = {R"({"launches": 7, "name": "ab)", "", "[1, 2]", "\xff\xfe"};
    for (const auto& contents : damaged) {
        SCOPED_TRACE(contents);
        // Clears away the file set aside in the previous round, since exactly one is expected
        // below.
        std::filesystem::remove_all(file().parent_path());
        writeFile(file(), contents);
        reload();

        EXPECT_TRUE(defaults.objectForKey("launches").is_null());
        EXPECT_NE(defaults.lastError().find("damaged"), std::string::npos) << defaults.lastError();
        auto names = filesBeside();
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 can match only at the start, so this is a prefix test.
        ASSERT_EQ(names[0].rfind("user-defaults.json.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(readFile(file().parent_path() / names[0]), contents);

        // There is no synchronize() here: the reset inside reload() has to write the pending
        // change before it drops the memory.
        defaults.setInteger(1, "launches");
        reload();
        EXPECT_EQ(defaults.integerForKey("launches"), 1);
    }
}

TEST_F(UserDefaultsTest, AFailedWriteIsReportedKeptAndWrittenBySynchronize) {
    defaults.setInteger(1, "launches");
    std::filesystem::remove_all(file().parent_path());
    // With a plain file in the folder's place the store cannot be written, whatever permissions
    // the test runs with.
    writeFile(file().parent_path(), "a file where the folder should be");

    defaults.setInteger(2, "launches");
    EXPECT_EQ(defaults.integerForKey("launches"), 2);
    // The write happens off the main thread, so its error is awaited instead of tested at once.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return !defaults.lastError().empty(); }));
    EXPECT_NE(defaults.lastError().find("Preferences"), std::string::npos) << defaults.lastError();
    EXPECT_FALSE(defaults.synchronize());

    // Only the obstacle goes away and no new change is made, so synchronize() has to write the 2
    // kept in memory.
    std::filesystem::remove(file().parent_path());
    EXPECT_TRUE(defaults.synchronize());
    reload();
    EXPECT_EQ(defaults.integerForKey("launches"), 2);
}

TEST_F(UserDefaultsTest, FollowsTheHomeFolderAfterAReset) {
    defaults.setBool(true, "here");
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_TRUE(std::filesystem::exists(AppFolders::preferences() / "user-defaults.json"));
    auto otherHome = home() / "other";
    ::setenv("VYX_HOME", otherHome.c_str(), 1);
    reload();
    EXPECT_FALSE(defaults.boolForKey("here"));
    // The new home has seen only a reset and a read, yet its folder must already exist.
    EXPECT_TRUE(std::filesystem::is_directory(otherHome / "Preferences"));
}

// Counts the files renamed into a folder, which is how every write of a store ends.
class RenameCounter {
public:
    // Non-blocking, so the read loop below ends when no events are waiting instead of hanging.
    // Renames before this point are not seen, so create the counter after earlier writes are done
    // and the folder exists.
    explicit RenameCounter(const std::filesystem::path& folder) : fd_(::inotify_init1(IN_NONBLOCK)) {
        ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
    }
    ~RenameCounter() { ::close(fd_); }
    // Drains the waiting events and returns the total since construction, not since the last call;
    // the test below therefore expects 1 and then 2.
    int renamesTo(const std::string& name) {
        // The buffer is read through inotify_event pointers, so it needs that type's alignment.
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + got;) {
                auto* event = reinterpret_cast<inotify_event*>(at);
                if (event->len > 0 && name == event->name) ++renames_;
                // Events differ in size: a fixed header is followed by len bytes of name, padding
                // included. Stepping by the header alone would land inside the name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return renames_;
    }

private:
    int fd_;
    int renames_ = 0;
};

TEST_F(UserDefaultsTest, AThousandChangesInOneTurnCostOneWriteWithTheLastState) {
    defaults.setInteger(0, "volume");
    ASSERT_TRUE(defaults.synchronize());
    RenameCounter writes(file().parent_path());
    // The fallback -1 differs from each value awaited below, so a missing key cannot pass for a
    // finished write.
    const auto onDisk = [&] { return core::json::parse(readFile(file())).value("volume", -1); };

    for (int volume = 1; volume <= 1000; ++volume) defaults.setInteger(volume, "volume");
    EXPECT_EQ(onDisk(), 0) << "nothing is written before the turn ends";
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return onDisk() == 1000; }));
    // One rename for a thousand changes: the values between 0 and 1000 never reached the disk.
    EXPECT_EQ(writes.renamesTo("user-defaults.json"), 1);

    // The next turn's changes are the next write.
    defaults.setInteger(7, "volume");
    defaults.setInteger(8, "volume");
    ASSERT_TRUE(core::RunLoop::main().runUntil([&] { return onDisk() == 8; }));
    EXPECT_EQ(writes.renamesTo("user-defaults.json"), 2);
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(writes.renamesTo("user-defaults.json"), 2) << "nothing left to write";
}

// The order matters: the change is made, the app enters the background, and resetting the run loop
// then discards work queued for the end of the turn. A write that was merely queued there would be
// lost.
TEST_F(UserDefaultsTest, EnteringTheBackgroundWritesWithoutWaitingForTheTurnToEnd) {
    defaults.setBool(true, "agreed");
    ui::Application::sharedApplication().launch();
    ui::Application::sharedApplication().enterBackground();
    // Whatever else the turn would have run never comes, as for a suspended app.
    core::RunLoop::main().resetForTesting();
    // The write may still be under way on another thread, so the file is polled until the key
    // appears.
    EXPECT_TRUE(core::RunLoop::main().runUntil([&] { return readFile(file()).find("agreed") != std::string::npos; }));
}

}  // namespace vyx::store::user_defaults_test
