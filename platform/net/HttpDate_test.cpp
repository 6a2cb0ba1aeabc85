/*
 * Checks both directions against fixed dates, then feeds the parser texts that each break the form
 * in one way, such as the zone, the weekday or the hour.
 */
#include "platform/net/HttpDate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::net::http_date_test_cpp {

TEST(HttpDate, FormatsInGmtWithEnglishNamesAndReadsItBack) {
    // The .9 is dropped, not rounded up to second 38.
    EXPECT_EQ(formatHttpDate(784111777.9), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(formatHttpDate(1'800'000'000), "Fri, 15 Jan 2027 08:00:00 GMT");
    EXPECT_EQ(parseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777.0);
}

TEST(HttpDate, TextInAnyOtherFormIsRefused) {
    const std::vector<std::string> refused = {
        "",
        "Sunday, 06-Nov-94 08:49:37 GMT",
        "Sun Nov  6 08:49:37 1994",
        "Sun, 06 Nov 1994 08:49:37 UTC",
        "Mon, 06 Nov 1994 08:49:37 GMT",  // the wrong weekday
        "Sun, 31 Feb 1994 08:49:37 GMT",
        "Sun, 06 Foo 1994 08:49:37 GMT",
        "Sun, 06 Nov 1994 24:49:37 GMT",
    };
    // The text is printed on a failure, as the loop has one check for all.
    for (const auto& text : refused) EXPECT_FALSE(parseHttpDate(text).has_value()) << text;
}

}  // namespace vyx::net::http_date_test_cpp
