/*
 * Runs xmlNestingWithin over small XML texts with a limit of 2 and compares the verdicts. Each
 * text is shaped so that miscounting a level, or misreading where markup ends, would flip its
 * result.
 */
#include "platform/store/PropertyListNesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::store::property_list_nesting_test {

TEST(PropertyListNestingTest, OnlyContainersTheReaderBuildsCountAndMarkupMustClose) {
    struct Case {
        const char* what;
        std::string xml;
        bool within;  // a limit of 2
    };
    // In "three levels" the dict and the outer array are open when the inner "<array/>" arrives,
    // and 2 + 1 exceeds the limit. In "siblings" each array or dict closes before the next opens,
    // so the count falls back to 1. "<dictionary>" opens nothing, because the character after
    // "dict" does not end a tag name.
    const std::vector<Case> cases = {
        {"two levels", "<plist><dict><key>a</key><array><string>x</string></array></dict></plist>", true},
        {"three levels", "<plist><dict><array><array/></array></dict></plist>", false},
        {"an empty container is a level", "<dict><array><dict/></array></dict>", false},
        {"siblings do not add up", "<dict><array></array><array/><dict></dict></dict>", true},
        {"tags with spaces and attributes", "<dict ><array\n a=\"1\"><dict\t/></array></dict>", false},
        {"a quoted \"/>\" does not close the tag", "<dict><array a=\"/>\"><dict/></array></dict>", false},
        {"closing tags in a comment close nothing", "<dict><!-- </array></dict> --></dict>", true},
        {"closing tags in CDATA close nothing", "<dict><string><![CDATA[</array>]]></string></dict>", true},
        {"containers in a comment open nothing", "<!-- <dict><dict><dict> --><dict><array/></dict>", true},
        {"prolog and declaration",
         "<?xml version=\"1.0\"?><!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"x.dtd\"><dict/>", true},
        {"a close of the other kind", "<dict></array>", false},
        {"a close of nothing", "</dict>", false},
        {"an unterminated comment", "<dict><!-- </dict>", false},
        {"an unterminated tag", "<dict><array", false},
        {"names that only begin like containers", "<dictionary><arrays><dicts></dicts></arrays></dictionary>", true},
    };
    // EXPECT lets the remaining cases run after a failure, and `what` names the one that failed.
    for (const auto& c : cases) EXPECT_EQ(xmlNestingWithin(c.xml, 2), c.within) << c.what;
}

}  // namespace vyx::store::property_list_nesting_test
