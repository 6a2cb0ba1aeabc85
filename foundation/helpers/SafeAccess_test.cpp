/*
 * Checks the accessors with good, missing and wrongly typed input, the reads and the list cut as
 * tables of named rows. The JSON tests are plain TESTs, while the path test uses AppTest for a
 * home folder it can write into. Several cases separate a JSON null, which is a value and gets
 * stored, from std::nullopt, which means nothing was given.
 */
#include "foundation/helpers/SafeAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/TestEnvironment.h"

namespace vyx::safe_access_test {

TEST(SafeAccessTest, ArrayReadsOutOfRangeGiveNoElement) {
    // The null in the middle shows that a stored null at index 1 and a read past the end look the
    // same to the caller.
    const core::Json three = core::Json::array({"a", nullptr, "c"});
    struct Case {
        const char* what;
        core::Json array;
        std::size_t index;
        core::Json element;
    };
    // Index 3 is the boundary, one past the last element. The object with the key "0" makes sure
    // that an index is not taken for a key.
    const std::vector<Case> cases = {
        {"the third element", three, 2, "c"},
        {"past the end", three, 5, nullptr},
        {"at the count", three, 3, nullptr},
        {"a stored null", three, 1, nullptr},
        {"an empty array", core::Json::array(), 0, nullptr},
        {"not an array", {{"0", "a"}}, 0, nullptr},
        {"null", nullptr, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeAccess::objectAtIndex(c.array, c.index), c.element);
    }
}

TEST(SafeAccessTest, DictionaryReadsOfMissingKeysAndStoredNullsGiveNoValue) {
    // The 0 under "b" guards against treating a falsy value as a missing one.
    const core::Json parsed = core::json::parse(R"({"a": null, "b": 0, "c": {"d": "x"}})");
    struct Case {
        const char* what;
        core::Json dictionary;
        const char* key;
        core::Json value;
    };
    const std::vector<Case> cases = {
        {"a stored null", parsed, "a", nullptr},
        {"a missing key", parsed, "z", nullptr},
        {"a value", parsed, "b", 0},
        {"a nested dictionary", parsed, "c", {{"d", "x"}}},
        {"not a dictionary", core::Json::array({"a"}), "a", nullptr},
        {"null", nullptr, "a", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeAccess::objectForKey(c.dictionary, c.key), c.value);
    }
    // Reads chain without checks in between.
    EXPECT_EQ(SafeAccess::objectForKey(SafeAccess::objectForKey(parsed, "c"), "d"), "x");
    // "a" holds a null, so the inner read gives null and the outer one treats that as no
    // dictionary.
    EXPECT_EQ(SafeAccess::objectForKey(SafeAccess::objectForKey(parsed, "a"), "d"), nullptr);
}

TEST(SafeAccessTest, ACutCopyKeepsTheFirstElementsOfItsListAndEverythingElse) {
    struct Case {
        const char* what;
        core::Json dictionary;
        core::Json cut;
    };
    // The limit is 2 in each row. Four elements are cut to two and a single one stays, while
    // "other" keeps all three because its key does not match. A string under "list" is copied
    // whole.
    const std::vector<Case> cases = {
        {"a long list", core::json::parse(R"({"list": [1, {}, 3, 4], "other": [5, 6, 7], "n": 1})"),
         core::json::parse(R"({"list": [1, {}], "other": [5, 6, 7], "n": 1})")},
        {"a short list", core::json::parse(R"({"list": [1]})"), core::json::parse(R"({"list": [1]})")},
        {"no list there", core::json::parse(R"({"list": "x", "n": null})"), core::json::parse(R"({"list": "x", "n": null})")},
        {"no dictionary", core::Json::array({1, 2, 3}), core::Json::object()},
        {"null", nullptr, core::Json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SafeAccess::dictionaryWithListCut(c.dictionary, "list", 2), c.cut);
    }
}

TEST(SafeAccessTest, WritesOfNothingOrUnderNoKeyAreIgnored) {
    core::Json dictionary = {{"a", 1}};
    SafeAccess::setObject(dictionary, std::nullopt, "b");
    SafeAccess::setObject(dictionary, 2, std::nullopt);
    EXPECT_EQ(dictionary, core::Json({{"a", 1}}));
    SafeAccess::setObject(dictionary, nullptr, "b");  // a JSON null is a value
    // The key exists already, so its 1 is replaced by 3.
    SafeAccess::setObject(dictionary, 3, "a");
    EXPECT_EQ(dictionary, core::json::parse(R"({"a": 3, "b": null})"));

    core::Json array = core::Json::array({1});
    SafeAccess::addObject(array, std::nullopt);
    SafeAccess::addObject(array, "x");
    EXPECT_EQ(array, core::Json::array({1, "x"}));

    // A default-constructed value is null, so this first write has to turn it into a dictionary.
    core::Json fresh;
    SafeAccess::setObject(fresh, "v", "k");
    EXPECT_EQ(fresh, core::Json({{"k", "v"}}));
    // A string is neither a container nor null; operator[] or push_back on it would throw, so both
    // calls have to return before reaching them.
    core::Json text = "not a container";
    SafeAccess::setObject(text, 1, "k");
    SafeAccess::addObject(text, 1);
    EXPECT_EQ(text, "not a container");
}

TEST(SafeAccessTest, AnArrayWithAMissingSlotIsNoArrayAtAll) {
    // Dropping the missing slot would give a two-element array with 3 moved from index 2 to 1; the
    // whole array is refused instead.
    EXPECT_EQ(SafeAccess::arrayWithObjects({1, std::nullopt, 3}), std::nullopt);
    EXPECT_EQ(SafeAccess::arrayWithObjects({1, nullptr, 3}), core::Json::array({1, nullptr, 3}));
    // An empty list has no missing slot, so the result is an empty array and not std::nullopt.
    EXPECT_EQ(SafeAccess::arrayWithObjects({}), core::Json::array());
}

class SafeAccessFileTest : public testing::AppTest {};

TEST_F(SafeAccessFileTest, FileURLsAndWalksFromNoPathGiveNothing) {
    EXPECT_EQ(SafeAccess::fileURLWithPath(""), std::nullopt);
    EXPECT_EQ(SafeAccess::enumeratorAtURL(std::nullopt), std::nullopt);
    // The empty path gives std::nullopt, which goes into the walk without a check in between.
    EXPECT_EQ(SafeAccess::enumeratorAtURL(SafeAccess::fileURLWithPath("")), std::nullopt);
    EXPECT_EQ(SafeAccess::enumeratorAtURL(home() / "missing"), std::nullopt);

    // The test creates no such file: making a path absolute does not ask whether it exists.
    const auto url = SafeAccess::fileURLWithPath("relative/gift.svga");
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->is_absolute());
    EXPECT_EQ(url->filename(), "gift.svga");

    // Two files on two levels should give three entries, because the folder "1" is listed too.
    writeFile(home() / "gifts" / "1" / "gift.svga", "x");
    writeFile(home() / "gifts" / "top.png", "y");
    auto entries = SafeAccess::enumeratorAtURL(home() / "gifts");
    ASSERT_TRUE(entries);
    std::vector<std::string> names;
    for (const auto& entry : *entries) names.push_back(entry.lexically_relative(home() / "gifts").string());
    // The order of directory iteration is unspecified, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"1", "1/gift.svga", "top.png"}));
}

}  // namespace vyx::safe_access_test
