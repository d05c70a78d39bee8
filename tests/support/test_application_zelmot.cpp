#include "tests/support/test_application.h"

#include "common/app/application.h"

std::unique_ptr<QApplication> createTestApplication(int& argc, char** argv) {
    return std::make_unique<TZelmotApplication>(argc, argv);
}
