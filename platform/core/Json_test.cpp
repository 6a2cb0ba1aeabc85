/*
 * Checks the JSON helpers mostly through tables of cases, each traced by its name or value so that
 * a failure tells which row broke. The tests cover reading keys, what counts as valid text,
 * malformed and deeply nested input, parsing with a list limit, and printing. A malformed document
 * shows as a discarded value, not as an exception.
 */
#include "platform/core/Json.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::core::json_test_cpp {

TEST(Json, KeysReadAsPresentAndAsTextTellNullFromAbsent) {
    const Json record = json::parse(R"json({
        "nickname": "Ann", "uid": 1024, "score": 2.5, "vip": true, "avatar": null,
        "tags": [1], "extra": {}, "sign": "(null)", "empty": ""
    })json");
    struct Case {
        std::string key;
        bool present;
        std::string text;
    };
    // A key can be present and still read as "": lists and dictionaries have no text. "(null)" is
    // returned as it stands, since only isValidText treats it as empty, and true reads as "1".
    const std::vector<Case> cases = {
        {"nickname", true, "Ann"},
        {"uid", true, "1024"},
        {"score", true, "2.5"},
        {"vip", true, "1"},
        {"avatar", false, ""},
        {"missing", false, ""},
        {"tags", true, ""},
        {"extra", true, ""},
        {"sign", true, "(null)"},
        {"empty", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(json::isPresent(record, c.key), c.present);
        EXPECT_EQ(json::textOrEmpty(record, c.key), c.text);
    }
    EXPECT_FALSE(record.contains("missing"));  // reading never inserts
}

TEST(Json, ReadingKeysOfSomethingThatIsNotADictionaryGivesNothing) {
    for (const Json& notObject : {Json(nullptr), Json("uid"), Json(7), Json::array({"uid"})}) {
        EXPECT_FALSE(json::isPresent(notObject, "uid"));
        EXPECT_EQ(json::textOrEmpty(notObject, "uid"), "");
    }
}

TEST(Json, ValidTextExcludesEmptyAndNullSpellings) {
    struct Case {
        Json value;
        bool valid;
    };
    // The match is exact, so "NULL" and a single space are valid. Numbers and booleans count by
    // their printed text, which makes 0 and false valid too.
    const std::vector<Case> cases = {
        {nullptr, false},     {"", false},  {"(null)", false},     {"null", false},
        {"Ann", true},        {" ", true},  {"NULL", true},        {0, true},
        {false, true},        {1.5, true},  {Json::array(), false}, {Json::object(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(json::isValidText(c.value), c.valid);
        // Strings go through the std::string overload as well, which must agree with the Json one.
        if (c.value.is_string()) {
            EXPECT_EQ(json::isValidText(c.value.get<std::string>()), c.valid);
        }
    }
    EXPECT_FALSE(json::isValidText("(null)"));
    // The cast selects the const char* overload, which must test for null before it builds a
    // string_view.
    EXPECT_FALSE(json::isValidText(static_cast<const char*>(nullptr)));
}

TEST(Json, BadInputParsesToADiscardedValueWithoutThrowing) {
    // Besides broken syntax, the list holds a string with a byte that is not valid UTF-8, and a
    // valid value followed by a second one.
    for (const std::string bad : {"", "{\"a\":", "[1,]", "nul", "{'a':1}", "\"\xFF\"", "1 2"}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(json::parse(bad).is_discarded());
    }
    EXPECT_EQ(json::parse(R"({"a":[1,"x"]})"), Json({{"a", {1, "x"}}}));
}

TEST(Json, DocumentsNestedDeeperThan128LevelsAreMalformed) {
    const auto nested = [](std::size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    struct Case {
        std::string what;
        std::string text;
        bool parses;
    };
    // The limit counts levels open at the same time. One dictionary around 128 lists makes 129 and
    // fails, while two closed runs of 100 inside one list never exceed 101. In the text case the
    // escaped quote keeps the later bracket inside the string.
    const std::vector<Case> cases = {
        {"128 lists", nested(128, '[', ']'), true},
        {"129 lists", nested(129, '[', ']'), false},
        {"100,000 lists", nested(100000, '[', ']'), false},
        {"129 mixed levels", "{\"a\":" + nested(128, '[', ']') + "}", false},
        {"brackets inside text do not count", "[\"" + std::string(500, '[') + "\\\"[\"]", true},
        {"closed levels do not add up", "[" + nested(100, '[', ']') + "," + nested(100, '[', ']') + "]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(!json::parse(c.text).is_discarded(), c.parses);
    }
}

TEST(Json, ACappedParseKeepsTheFirstElementsOfEveryList) {
    const auto list = [](std::size_t count, const std::string& element) {
        std::string text = "[";
        for (std::size_t i = 0; i < count; ++i) text += (i ? "," : "") + element;
        return text + "]";
    };
    struct Case {
        std::string what;
        std::string text;
        Json expected;  // discarded when the document is malformed
    };
    const Json discarded(Json::value_t::discarded);
    // The limit is 3 elements per list. Dropped elements still have to be well formed: the lone
    // comma inside the fourth element spoils the whole document, and so do 200 lists within the
    // outer one, which pass 128 levels.
    const std::vector<Case> cases = {
        {"a long list of records", list(100000, "{}"), Json::array({Json::object(), Json::object(), Json::object()})},
        {"scalars and a short list", R"({"a":[1,2,3,4,5],"b":[7],"c":"x"})",
         {{"a", {1, 2, 3}}, {"b", {7}}, {"c", "x"}}},
        {"lists inside kept elements are cut too", R"([[1,2,3,4],{"k":[5,6,7,8]}])",
         Json::array({Json::array({1, 2, 3}), {{"k", {5, 6, 7}}}})},
        {"a dropped element goes with all it holds", R"([1,2,3,{"a":[[{"b":1}]],"c":2},4])", Json::array({1, 2, 3})},
        {"dictionaries are not lists", R"({"a":1,"b":2,"c":3,"d":4})", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}},
        {"a dropped element is still read", "[1,2,3,[" + std::string(1, ',') + "]]", discarded},
        {"a dropped element too deep is still refused",
         "[1,2,3," + std::string(200, '[') + std::string(200, ']') + "]", discarded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Json parsed = json::parse(c.text, 3);
        // Tested by is_discarded() because the library does not treat two discarded values as
        // equal.
        if (c.expected.is_discarded()) {
            EXPECT_TRUE(parsed.is_discarded());
        } else {
            EXPECT_EQ(parsed, c.expected);
        }
    }
}

TEST(Json, DumpReplacesInvalidUtf8InsteadOfThrowing) {
    // The bad byte becomes U+FFFD, three bytes in UTF-8, and the text around it is kept.
    EXPECT_EQ(json::dump(Json{{"name", "a\xFFz"}}), "{\"name\":\"a\xEF\xBF\xBDz\"}");
    EXPECT_EQ(json::dump(Json::array({1}), 2), "[\n  1\n]");
}

}  // namespace vyx::core::json_test_cpp
