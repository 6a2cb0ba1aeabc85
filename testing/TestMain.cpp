/*
 * Installs the common test environment, then runs the linked GoogleTest suites.
 */
#include <gtest/gtest.h>

#include "testing/TestEnvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vyx::testing::installTestEnvironment();
    return RUN_ALL_TESTS();
}
