/*
 * Runs two tables of named cases through the converters. The first compares the text, and then the
 * binary form of the same value, with one expected string, so the two writers cannot drift apart.
 * The second covers parsing, where null is the expected result of each failed parse.
 */
#include "foundation/helpers/JsonConversion.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace vyx::json_conversion_test {

TEST(JsonConversionTest, WritesDictionariesAndListsAsPrettyUtf8) {
    struct Case {
        const char* what;
        core::Json value;
        std::string text;
    };
    // The frame lists type, msg, status but is expected as msg, status, type: objects keep their
    // members sorted by key, so the output does not follow the order of insertion.
    const std::vector<Case> cases = {
        {"a frame", {{"type", "b"}, {"msg", "你好"}, {"status", 1}},
         "{\n  \"msg\": \"你好\",\n  \"status\": 1,\n  \"type\": \"b\"\n}"},
        {"a list", core::Json::array({1, core::Json::array({"a"})}), "[\n  1,\n  [\n    \"a\"\n  ]\n]"},
        {"an empty dictionary", core::Json::object(), "{}"},
        {"a text is not a JSON object", "abc", ""},
        {"null", nullptr, ""},
        {"a number", 5, ""},
        {"a number JSON cannot hold", {{"ratio", std::numeric_limits<double>::infinity()}}, ""},
        {"binary data", core::Json::array({core::Json::binary({1, 2})}), ""},
        {"text that is not UTF-8", core::Json::array({"a\xFF"}), "[\n  \"a\xEF\xBF\xBD\"\n]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonConversion::conversionReadableJSONString(c.value), c.text);
        const core::Json data = JsonConversion::conversionJSONData(c.value);
        // Fatal on failure, because get_binary() below throws for a value of another type.
        ASSERT_TRUE(data.is_binary());
        EXPECT_EQ(std::string(data.get_binary().begin(), data.get_binary().end()), c.text) << "the same JSON as data";
    }
}

TEST(JsonConversionTest, ParsesTextAndBytesAndPassesOtherValuesThrough) {
    struct Case {
        const char* what;
        core::Json value;
        core::Json object;
    };
    // The bare word ping is parsed and fails, while the number 7 is never parsed and comes back as
    // it went in.
    const std::vector<Case> cases = {
        {"text", "{\"type\": \"ping\"}", {{"type", "ping"}}},
        {"bytes", core::Json::binary({'[', '1', ']'}), core::Json::array({1})},
        {"truncated text", "{\"type\": \"pi", nullptr},
        {"empty text", "", nullptr},
        {"text that is not JSON", "ping", nullptr},
        {"a dictionary passes through", {{"a", 1}}, {{"a", 1}}},
        {"a number passes through", 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonConversion::coversionObject(c.value), c.object);
    }
}

}  // namespace vyx::json_conversion_test
