#include "tests/support/test_platform.h"

#include <cstdlib>

// Windows without a screen: the tests of forms, which see no window frames.
std::shared_ptr<void> prepareTestPlatform() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return nullptr;
}
