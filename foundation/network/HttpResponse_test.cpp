/*
 * Checks how reply bodies of many shapes become status, message and payload. One table drives the
 * whole test: each row is parsed and its three fields are compared.
 */
#include "foundation/network/HttpResponse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::http_response_test {

// Builds empty lists inside one another: depth 3 gives "[[[]]]".
std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(HttpResponseTest, UnpacksTheEnvelopeAndRefusesAnythingButADictionary) {
    struct Case {
        const char* what;
        std::string body;
        int64_t status;
        std::string message;
        core::Json data;
    };
    // The last two rows pin the nesting limit. The envelope adds one level, so 127 lists make 128
    // levels and still parse, while 100,000 must come back as an ordinary -101.
    const std::vector<Case> cases = {
        {"a whole envelope", R"({"code": 200, "msg": "好", "data": {"list": [1]}})", 200, "好", {{"list", {1}}}},
        {"a code sent as text", R"({"code": "455", "msg": "x"})", 455, "x", nullptr},
        {"no code", R"({"msg": "x", "data": "text"})", 0, "x", "text"},
        {"a list as payload", R"({"code": 200, "data": [1, 2]})", 200, "", {1, 2}},
        {"a number as message", R"({"code": 500, "msg": 12})", 500, "12", nullptr},
        {"an empty dictionary", "{}", 0, "", nullptr},
        {"a JSON array", R"([{"code": 200}])", -101, "", nullptr},
        {"a JSON text", R"("ok")", -101, "", nullptr},
        {"truncated", R"({"code": 200, "data": {)", -101, "", nullptr},
        {"empty", "", -101, "", nullptr},
        {"nested 100,000 deep", R"({"code": 200, "data": )" + nested(100000) + "}", -101, "", nullptr},
        {"128 levels with the envelope", R"({"code": 200, "data": )" + nested(127) + "}", 200, "",
         core::json::parse(nested(127))},
    };
    // Rows go through without a list limit; the trace names the row when one fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpResponse response = HttpResponse::responseWithReplyBody(c.body);
        EXPECT_EQ(response.status, c.status);
        EXPECT_EQ(response.message, c.message);
        EXPECT_EQ(response.response, c.data);
    }
}

}  // namespace vyx::http_response_test
