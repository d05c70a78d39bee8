/*
 * Entry of non-GUI test programs: isolated folders, no application object.
 */
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    isolateTestEnvironment();
    return RUN_ALL_TESTS();
}
