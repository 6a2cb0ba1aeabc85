/*
 * Saves records through KeyedArchive in the test's home folder and reads them back, then feeds the
 * reader spoiled files. Both tests use the same path, and each write replaces what the step before
 * left there.
 */
#include "platform/store/KeyedArchive.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::store::keyed_archive_test {

class KeyedArchiveTest : public testing::AppTest {
protected:
    std::filesystem::path file() const { return home() / "Documents" / "APPConfig.data"; }
};

core::Json bytes(const std::string& raw) {
    return core::Json::binary(core::Json::binary_t::container_type(raw.begin(), raw.end()));
}

TEST_F(KeyedArchiveTest, RoundTripKeepsEveryKindOfValue) {
    // Covers the largest signed 64-bit integer, data with a NUL inside and data of no length. The
    // "lookalike dict" entry is wrapped at both of its levels, so its value is stored as {"$dict":
    // {"$dict": {"$dict": {"$data": {"$data": "eA=="}}}}}.
    core::Json record = {
        {"chat_add", "wss://127.0.0.1:9000/"},
        {"money_name", "钻石"},
        {"count", 9223372036854775807LL},
        {"negative", -42},
        {"ratio", 0.1},
        {"on", true},
        {"nothing", nullptr},
        {"avatar", bytes(std::string("\x89PNG\0\r\n", 7))},
        {"empty", bytes("")},
        {"urls", {{{"key", "helpurl"}, {"url", "https://m.vyxlive.example/help"}}, core::Json::array()}},
        {"lookalike data", {{"$data", "AP8B"}}},
        {"lookalike dict", {{"$dict", {{"$data", bytes("x")}}}}},
        {"nested", {{"list", {1, "two", {{"three", 3.5}}}}}},
    };
    ASSERT_TRUE(KeyedArchive::archiveRootObject(record, file()));
    EXPECT_EQ(KeyedArchive::unarchiveObjectWithFile(file()), record);

    // The root need not be a dictionary.
    ASSERT_TRUE(KeyedArchive::archiveRootObject("just text", file()));
    EXPECT_EQ(KeyedArchive::unarchiveObjectWithFile(file()), core::Json("just text"));
}

TEST_F(KeyedArchiveTest, MissingDamagedOrForeignFilesReadAsNothing) {
    ASSERT_TRUE(KeyedArchive::archiveRootObject({{"chat_add", "wss://x/"}, {"blob", bytes("abc")}}, file()));
    const std::string good = readFile(file());
    // The brackets balance, so only the depth of 2000 can make this file fail, not its syntax.
    std::string deep = R"({"format": "vyx-keyed-archive", "version": 1, "root": )" + std::string(2000, '[') +
                       std::string(2000, ']') + "}";
    struct Case {
        const char* what;
        std::string contents;
    };
    // The envelope cases each spoil one part and keep the others right, so a check dropped from
    // the reader shows up as one named failure.
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not JSON", "\x01\x02 bplist00"},
        {"another format", R"({"format": "plist", "version": 1, "root": {}})"},
        {"a later version", R"({"format": "vyx-keyed-archive", "version": 2, "root": {}})"},
        {"no root", R"({"format": "vyx-keyed-archive", "version": 1})"},
        {"data that is not text", R"({"format": "vyx-keyed-archive", "version": 1, "root": {"$data": 5}})"},
        {"nested too deep", deep},
    };
    EXPECT_EQ(KeyedArchive::unarchiveObjectWithFile(home() / "missing.data"), std::nullopt);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.contents);
        EXPECT_EQ(KeyedArchive::unarchiveObjectWithFile(file()), std::nullopt);
    }
}

}  // namespace vyx::store::keyed_archive_test
