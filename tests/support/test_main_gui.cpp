#include "tests/support/test_application.h"
#include "tests/support/test_environment.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    isolateTestEnvironment();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::unique_ptr<QApplication> application = createTestApplication(argc, argv);
    return RUN_ALL_TESTS();
}
