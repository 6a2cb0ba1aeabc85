/*
 * Checks PropertyList through real files and through bytes in memory: what survives a round trip,
 * which records are refused for writing, and which inputs read as nothing. Refused writes are
 * judged by an older file that must still be there, and the nesting tests build their XML by hand
 * with nestedList, since they need an exact number of levels.
 */
#include "platform/store/PropertyList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::store::property_list_test {

class PropertyListTest : public testing::AppTest {
protected:
    std::filesystem::path file() const { return home() / "Documents" / "resources.json"; }
};

TEST_F(PropertyListTest, ADictionaryRoundTripsThroughAnXmlPropertyList) {
    // The length is given because the literal holds a NUL, where a plain C string would end after
    // four bytes.
    const std::string raw("\x89PNG\0\r\n", 7);
    // The address holds "&", "<" and ">", which must be escaped in XML and come back unchanged.
    // The empty list, text and dictionary must not vanish, and `precise` shows whether a real
    // keeps its digits.
    const core::Json record = {
        {"sys", {{"level_icon", {{"v", "1.10"}, {"package", "https://cdn.example/level.zip?a=1&b=<2>"}}}}},
        {"gift_list", core::Json::array()},
        {"skin", {"冬季", "", {{"order", 3}}}},
        {"count", 9223372036854775807LL},
        {"negative", -42},
        {"ratio", 0.1},
        {"precise", 1.2345678901234567},
        {"on", true},
        {"off", false},
        {"blob", core::Json::binary(std::vector<uint8_t>(raw.begin(), raw.end()))},
        {"empty", core::Json::object()},
    };
    ASSERT_TRUE(PropertyList::writeToFile(record, file()));

    const std::string written = readFile(file());
    // rfind with position 0 matches only at the start of the text.
    EXPECT_EQ(written.rfind("<?xml", 0), 0u) << written.substr(0, 40);
    EXPECT_NE(written.find("<plist"), std::string::npos);
    EXPECT_EQ(PropertyList::readDictionary(file()), record);
}

TEST_F(PropertyListTest, ARecordWithoutAPropertyListFormIsNotWritten) {
    // This earlier file is the witness: after each refused write below it must still read back the
    // same.
    ASSERT_TRUE(PropertyList::writeToFile({{"kept", "old"}}, file()));
    // Both nulls lie below the root, so the refusal has to pass up through the enclosing
    // dictionary or list. The last number is beyond the signed 64-bit range.
    const std::vector<core::Json> unwritable = {
        {{"data", {{"note", nullptr}}}},
        {{"list", {1, nullptr}}},
        {{"text", std::string("a\0b", 3)}},
        {{"huge", 18446744073709551615ULL}},
    };
    for (const auto& record : unwritable) {
        SCOPED_TRACE(record.dump());
        EXPECT_FALSE(PropertyList::writeToFile(record, file()));
        EXPECT_EQ(PropertyList::readDictionary(file()), (core::Json{{"kept", "old"}}));
    }
}

TEST_F(PropertyListTest, FilesThatHoldNoPropertyListDictionaryReadAsNothing) {
    ASSERT_TRUE(PropertyList::writeToFile({{"sys", {{"v", "1"}}}}, file()));
    const std::string good = readFile(file());
    using namespace std::string_literals;
    // Works on a copy, so `good` serves every case. `from` must occur in the file: replace()
    // throws when find() returns npos. The s suffix on the replacements keeps the text after their
    // NUL.
    auto goodWith = [&good](const std::string& from, const std::string& to) {
        std::string changed = good;
        return changed.replace(changed.find(from), from.size(), to);
    };
    struct Case {
        const char* what;
        std::string contents;
    };
    // The array and text roots are well-formed lists that fail only on the type of the root.
    // "binary noise" holds neither a NUL nor a "<", so it passes the checks made beforehand and it
    // is libplist that finds nothing in it. The two longer binary lists do contain NUL bytes and
    // are refused before libplist sees them.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"JSON of an earlier build", R"({"sys": {"fav_icon": {"v": "1"}}})"},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"an array at the root", *PropertyList::xml(core::Json::array({"a"}))},
        {"text at the root", *PropertyList::xml("just text")},
        {"binary noise", std::string("bplist00\x01\x02\x03", 11)},
        {"XML, a NUL byte in a key", goodWith("<key>v</key>", "<key>v\0w</key>"s)},
        {"XML, a NUL byte in a text", goodWith("<string>1</string>", "<string>1\0 2</string>"s)},
        {"binary, a key holding U+0000",
         "bplist00\xd1\x01\x02" "\x62\x00\x61\x00\x00" "\x51\x78" "\x08\x0b\x10"
         "\x00\x00\x00\x00\x00\x00\x01\x01" "\x00\x00\x00\x00\x00\x00\x00\x03"
         "\x00\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x00\x00\x00\x00\x12"s},
        {"binary, a text holding U+0000",
         "bplist00\xd1\x01\x02" "\x51\x61" "\x62\x00\x78\x00\x00" "\x08\x0b\x0d"
         "\x00\x00\x00\x00\x00\x00\x01\x01" "\x00\x00\x00\x00\x00\x00\x00\x03"
         "\x00\x00\x00\x00\x00\x00\x00\x00" "\x00\x00\x00\x00\x00\x00\x00\x12"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file(), c.contents);
        EXPECT_EQ(PropertyList::readDictionary(file()), std::nullopt);
    }
    // The loop leaves a file behind, so it is removed first to test a missing one.
    std::filesystem::remove(file());
    EXPECT_EQ(PropertyList::readDictionary(file()), std::nullopt);
}

// A dictionary holding {"deep": [[...[]...]]} with `levels` containers in all, the root
// dictionary included.
std::string nestedList(std::size_t levels) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>deep</key>";
    // Counting starts at 1 because the root dictionary is the first level: nestedList(3) gives a
    // dictionary around two arrays.
    for (std::size_t i = 1; i < levels; ++i) xml += "<array>";
    for (std::size_t i = 1; i < levels; ++i) xml += "</array>";
    return xml + "</dict></plist>";
}

TEST_F(PropertyListTest, ListsNestedPastTheJsonLimitAreRefusedBeforeAnyNodeIsBuilt) {
    core::Json deepest = core::Json::array();
    // Starts at 2 because the dictionary and the innermost empty array already make two levels.
    // With the limit at 128 the loop wraps 126 times, giving 127 arrays inside the dictionary.
    for (std::size_t i = 2; i < core::json::kMaxNesting; ++i) deepest = core::Json::array({deepest});
    const auto read = PropertyList::dictionaryFromData(nestedList(core::json::kMaxNesting));
    ASSERT_TRUE(read) << "128 levels read";
    EXPECT_EQ(*read, (core::Json{{"deep", deepest}}));

    // One level more than the list just read, which pins the limit from both sides.
    EXPECT_FALSE(PropertyList::dictionaryFromData(nestedList(core::json::kMaxNesting + 1)));
    // 0.7 MB: within the atlas lists' size cap, and deep enough to overflow a recursive reader.
    const std::string hostile = nestedList(50000);
    // The list is well formed, so only its depth can refuse it. Both ways in are tried, bytes here
    // and a file below.
    EXPECT_FALSE(PropertyList::dictionaryFromData(hostile));
    writeFile(file(), hostile);
    EXPECT_FALSE(PropertyList::readDictionary(file()));
    // Unclosed, as a reader that builds before it fails would see it.
    EXPECT_FALSE(PropertyList::dictionaryFromData(hostile.substr(0, hostile.size() / 2)));
}

}  // namespace vyx::store::property_list_test
