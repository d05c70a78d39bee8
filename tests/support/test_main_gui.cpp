#include "tests/support/modal_dialogs.h"
#include "tests/support/test_application.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_platform.h"
#include "tests/support/test_printers.h"

#include <gtest/gtest.h>

namespace {

// Far below ctest's limit, far above what any dialog of a test needs.
constexpr std::chrono::seconds ModalWindowLimit{20};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    isolateTestEnvironment();
    keepTestsOffSystemPrinters();
    const std::shared_ptr<void> platform = prepareTestPlatform();
    const std::unique_ptr<QApplication> application = createTestApplication(argc, argv);
    startModalWindowWatchdog(ModalWindowLimit);
    return RUN_ALL_TESTS();
}
