/*
 * Checks that resetSharedInstances() runs the enrolled resets in enrolment order, by having two
 * Kits log their names as they reset, and that an instance without resetForTesting() is assigned a
 * fresh value.
 */
#include "platform/core/SharedInstances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vyx::core::shared_instances_test_cpp {

std::vector<std::string>& resets() {
    static std::vector<std::string> names;
    return names;
}

struct Kit {
    std::string name;
    int calls = 0;
    void resetForTesting() {
        calls = 0;
        resets().push_back(name);
    }
};

TEST(SharedInstancesTest, EnrolledInstancesGoBackToTheirFirstStateInTheOrderTheyWereMade) {
    // The instances are static because enrolShared keeps references to them for the rest of the
    // program; a later reset would touch dead locals.
    static Kit made{"made first"};
    static Kit& first = enrolShared(made);
    static Kit madeLater{"made later"};
    static Kit& later = enrolShared(madeLater);
    static std::vector<int> record;
    static std::vector<int>& plain = enrolShared(record);
    first.calls = 3;
    later.calls = 4;
    plain.push_back(1);
    resets().clear();

    resetSharedInstances();

    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(later.calls, 0);
    EXPECT_TRUE(plain.empty()) << "a plain record takes a fresh value";
    EXPECT_EQ(resets(), (std::vector<std::string>{"made first", "made later"}));
}

}  // namespace vyx::core::shared_instances_test_cpp
