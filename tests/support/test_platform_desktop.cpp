#include "tests/support/private_desktop.h"
#include "tests/support/test_platform.h"

#include <cstdlib>
#include <gtest/gtest.h>

// The tests of windows as a user's desktop shows them run on a desktop of the process's own;
// where none can start, the windows still get an application (offscreen) and the tests skip
// with the reason. Listing the tests starts nothing.
std::shared_ptr<void> prepareTestPlatform() {
    std::shared_ptr<PrivateDesktop> desktop;
    if (!GTEST_FLAG_GET(list_tests)) {
        QString why;
        desktop = PrivateDesktop::start(why);
        markPrivateDesktop(desktop != nullptr, why);
    }
    if (!desktop) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return nullptr;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("DISPLAY", desktop->display().toLocal8Bit().constData(), 1);
    return desktop;
}
