// The windows the address-book window opens that keep their place in Zelmot215.ini: opened and
// closed again they come back at the same frame, a new settings file opens them where they
// belong, and a damaged place (off every screen, larger than the screen) opens inside the
// screen.

#include "platform/ini_file.h"
#include "tests/shell/addresslist/placed_windows.h"

#include <QScreen>
#include <gtest/gtest.h>

namespace {

class WindowPlaces : public PlacedWindowsFixture {
protected:
    void SetUp() override {
        PlacedWindowsFixture::SetUp();
        openListWithRecords();
    }
};

QRect screenArea() {
    return QApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST_F(WindowPlaces, EachWindowOpensAgainAtTheFrameItWasClosedAt) {
    for (const PlacedWindow& placed : placedWindows()) {
        const QRect first = placed.openAndClose(*window);
        ASSERT_FALSE(first.isEmpty()) << placed.section;
        // A new settings file opens the window centred on the screen, as far as it fits.
        EXPECT_LE(std::abs(first.center().x() - screenArea().center().x()), 1) << placed.section;
        EXPECT_LE(std::abs(first.center().y() - screenArea().center().y()), 1) << placed.section;
        EXPECT_TRUE(IniFile(programSettingsFile()).ValueExists(placed.section, "Left"))
            << placed.section;
        for (int round = 1; round <= 3; ++round)
            EXPECT_EQ(placed.openAndClose(*window), first)
                << placed.section << " opened again, round " << round;
    }
}

TEST_F(WindowPlaces, APlaceOffTheScreenOrLargerThanItOpensInsideTheScreen) {
    {
        IniFile ini(programSettingsFile());
        for (const PlacedWindow& placed : placedWindows()) {
            ini.WriteInteger(placed.section, "Left", -5000);
            ini.WriteInteger(placed.section, "Top", 9000);
            ini.WriteInteger(placed.section, "Width", 30000);
            ini.WriteInteger(placed.section, "Height", 30000);
        }
        EXPECT_TRUE(ini.UpdateFile());
    }
    for (const PlacedWindow& placed : placedWindows()) {
        const QRect frame = placed.openAndClose(*window);
        ASSERT_FALSE(frame.isEmpty()) << placed.section;
        EXPECT_TRUE(screenArea().contains(frame)) << placed.section;
    }
}
