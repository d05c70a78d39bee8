/*
 * Plain QApplication for platform tests, without seams, resets or per-test checks.
 */
#include "tests/support/test_application.h"

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}
