#pragma once

#include "tests/shell/addresslist/placed_windows.h"
#include "tests/support/private_desktop.h"

#include <gtest/gtest.h>

// The address-book window's fixture on the test process's own desktop; without one, the test
// is skipped with the reason.
class DesktopFixture : public PlacedWindowsFixture {
protected:
    void SetUp() override {
        if (!onPrivateDesktop())
            GTEST_SKIP() << "no desktop of the test's own: "
                         << privateDesktopMissingReason().toStdString();
        PlacedWindowsFixture::SetUp();
    }
};
