/*
 * Tests how window frames are kept on screen, stored in and read from an ini section, and restored
 * when a window opens again. The three formats differ in whether a size is stored, in the default
 * size and placement, and in whether the caption height is removed from the height. Pure functions
 * take the dpi and caption height as arguments, so their unit conversion can be traced. The
 * fixture's tests open real widgets against a temporary ini, so restoreWindowPlace and
 * storeWindowPlace are exercised the way the program calls them.
 */
#include "common/app/window_place.h"

#include "platform/ini_file.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Passed as ReadInteger's default, so a key that is not stored reads as -1.
constexpr int MissingSize = -1;
constexpr WindowPlaceFormat PlaceOnly{"PLACE ONLY"};
// Stores a size as well, and opens at 400×300 when none is stored.
constexpr WindowPlaceFormat WithSize{"WITH SIZE", true, QSize(400, 300)};
// Opens centred in the work area by default. Its width has a minimum of 300 at 96 dpi, as the
// damaged-file test shows.
constexpr WindowPlaceFormat EditorLike{
    "EDITOR", true, QSize(400, 300), DefaultPlace::CentredInWorkArea, QSize(300, 200), true, true};

QRect workArea() {
    return QApplication::primaryScreen()->availableGeometry();
}

// Each test gets its own QTemporaryDir, so the ini starts out absent.
class WindowPlace : public ::testing::Test {
protected:
    QString iniPath() const { return dir_.filePath(QStringLiteral("Zelmot215.ini")); }

    // Opens a window as the program's windows do, and closes it again writing its place.
    QRect openAndClose(const WindowPlaceFormat& format) {
        QWidget window;
        window.resize(320, 200);
        // The place is restored before show, from an ini read fresh from disk.
        restoreWindowPlace(window, IniFile(iniPath()), format);
        window.show();
        // Lets the show take effect, so frameGeometry gives the frame the window opened with.
        QApplication::processEvents();
        const QRect frame = window.frameGeometry();
        IniFile ini(iniPath());
        // A new IniFile is used for writing, and UpdateFile puts the section on disk for the next
        // open.
        storeWindowPlace(window, ini, format);
        EXPECT_TRUE(ini.UpdateFile());
        return frame;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST(KeptOnScreen, MovesAndShrinksTheFrameIntoTheWorkAreaThatHoldsMostOfIt) {
    const QRect left(0, 0, 800, 600);
    const QRect right(800, 0, 1024, 768);
    struct Case {
        QRect frame;
        QRect expected;
    };
    // The frame at (700,100) overlaps the left area by 100×200 and the right one by 200×200, so it
    // moves into the right one. The frame on no screen goes to the fallback and ends at its
    // corner: 800−300=500 and 600−200=400. The 2000×900 frame overlaps the right area most
    // (1024×668 against 700×500), so it takes that area's whole rectangle.
    const Case cases[] = {
        {{100, 100, 300, 200}, {100, 100, 300, 200}},   // inside: unchanged
        {{-50, -20, 300, 200}, {0, 0, 300, 200}},       // past the top-left corner
        {{600, 500, 150, 200}, {600, 400, 150, 200}},   // past the bottom edge
        {{850, 100, 300, 200}, {850, 100, 300, 200}},   // wholly on the second screen
        {{700, 100, 300, 200}, {800, 100, 300, 200}},   // mostly on the second screen
        {{5000, 5000, 300, 200}, {500, 400, 300, 200}}, // on no screen: the fallback
        {{100, 100, 2000, 900}, {800, 0, 1024, 768}},   // larger than any: bounded by its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(keptOnScreen(c.frame, {left, right}, left), c.expected)
            << c.frame.x() << "," << c.frame.y();
}

TEST(StoredFrame, ReadsAndWritesTheKeysAsEachFormatKeepsThem) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Zelmot215.ini")));
    const QRect frame(150, 90, 500, 400);
    struct Case {
        WindowPlaceFormat format;
        int left, top, width, height; // as stored at 144 dpi, caption 30
    };
    // At 144 dpi a stored value is the pixel value ×96/144, rounded. PlaceOnly keeps 150,90 as
    // 100,60 and stores no size. WithSize stores 500→333 and 400→267. EditorLike keeps Left and
    // Top unscaled and drops the caption first: (400−30)×2/3 gives 247.
    const Case cases[] = {
        {PlaceOnly, 100, 60, MissingSize, MissingSize},
        {WithSize, 100, 60, 333, 267},
        {EditorLike, 150, 90, 333, 247},
    };
    for (const Case& c : cases) {
        writeStoredFrame(ini, c.format, frame, 144, 30);
        const std::string_view section = c.format.section;
        EXPECT_EQ(ini.ReadInteger(section, "Left", MissingSize), c.left) << section;
        EXPECT_EQ(ini.ReadInteger(section, "Top", MissingSize), c.top) << section;
        EXPECT_EQ(ini.ReadInteger(section, "Width", MissingSize), c.width) << section;
        EXPECT_EQ(ini.ReadInteger(section, "Height", MissingSize), c.height) << section;
        // Read back at the same dpi and caption height, so the default size passed here is not
        // used.
        const StoredFrame read = readStoredFrame(ini, c.format, QSize(500, 400), 144, 30);
        EXPECT_TRUE(read.stored) << section;
        // Sizes come back within the rounding of one 96-dpi unit.
        EXPECT_EQ(read.frame.topLeft(), frame.topLeft()) << section;
        EXPECT_NEAR(read.frame.width(), frame.width(), 1) << section;
        EXPECT_NEAR(read.frame.height(), frame.height(), 1) << section;
    }
}

TEST(StoredFrame, BoundsWhatADamagedFileHolds) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Zelmot215.ini")));
    ini.WriteInteger("EDITOR", "Left", INT32_MIN);
    ini.WriteInteger("EDITOR", "Top", INT32_MAX - 1);
    ini.WriteInteger("EDITOR", "Width", -5);
    ini.WriteInteger("EDITOR", "Height", INT32_MAX - 1);
    const StoredFrame read = readStoredFrame(ini, EditorLike, QSize(10, 10), 144, 30);
    // Both coordinates are bounded to ±32767. The height is bounded to 32767 before scaling:
    // 32767×1.5 rounds to 49151, and then the caption is added.
    EXPECT_EQ(read.frame.topLeft(), QPoint(-32767, 32767));
    // The width of −5 gives way to the minimum of 300, which is 450 at 144 dpi.
    EXPECT_EQ(read.frame.width(), 450); // the minimum, 300 at 96 dpi
    EXPECT_EQ(read.frame.height(), 49151 + 30);
}

TEST(StoredFrame, AMissingKeyGivesNoPlaceAndTheDefaultSize) {
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("Zelmot215.ini")));
    ini.WriteInteger("WITH SIZE", "Left", 10);
    ini.WriteInteger("WITH SIZE", "Width", 10);
    // Top and Height are missing, so nothing counts as stored and the format's 400×300 is used.
    // PlaceOnly has no size of its own, so the given 70×50 stands.
    const StoredFrame read = readStoredFrame(ini, WithSize, QSize(10, 10), 96, 0);
    EXPECT_FALSE(read.stored);
    EXPECT_EQ(read.frame.size(), QSize(400, 300));
    EXPECT_EQ(readStoredFrame(ini, PlaceOnly, QSize(70, 50), 96, 0).frame.size(), QSize(70, 50));
}

TEST_F(WindowPlace, AWindowOpenedAgainFindsTheSameFrame) {
    for (const WindowPlaceFormat& format : {PlaceOnly, WithSize, EditorLike}) {
        const QRect first = openAndClose(format);
        // Three further rounds must give the first frame again, so the conversions between storing
        // and restoring do not drift.
        for (int round = 0; round < 3; ++round)
            EXPECT_EQ(openAndClose(format), first) << format.section << " round " << round;
    }
}

TEST_F(WindowPlace, ANewSettingsFileCentresTheWindow) {
    const QRect screen = QApplication::primaryScreen()->geometry();
    // A fresh directory holds no keys. WithSize centres on the whole screen, EditorLike on the
    // work area.
    const QRect centredOnScreen = openAndClose(WithSize);
    EXPECT_EQ(centredOnScreen.size(), QSize(400, 300));
    EXPECT_LE(std::abs(centredOnScreen.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(centredOnScreen.center().y() - screen.center().y()), 1);
    const QRect centredInWorkArea = openAndClose(EditorLike);
    EXPECT_LE(std::abs(centredInWorkArea.center().x() - workArea().center().x()), 1);
    EXPECT_LE(std::abs(centredInWorkArea.center().y() - workArea().center().y()), 1);
}

TEST_F(WindowPlace, AStoredPlaceOffTheScreenOrLargerThanItOpensInsideIt) {
    struct Case {
        int left, top, width, height;
    };
    // Far off the top-left, far off the bottom-right, and larger than any screen.
    const Case cases[] = {{-3000, -3000, 400, 300}, {9000, 9000, 400, 300}, {0, 0, 20000, 20000}};
    for (const Case& c : cases) {
        IniFile ini(iniPath());
        ini.WriteInteger("WITH SIZE", "Left", c.left);
        ini.WriteInteger("WITH SIZE", "Top", c.top);
        ini.WriteInteger("WITH SIZE", "Width", c.width);
        ini.WriteInteger("WITH SIZE", "Height", c.height);
        EXPECT_TRUE(ini.UpdateFile());
        const QRect frame = openAndClose(WithSize);
        EXPECT_TRUE(workArea().contains(frame)) << c.left << "," << c.width;
    }
}

// Centred on its owner, also when it was given its stored place first: the place given last is
// the one the window keeps once it is framed.
TEST_F(WindowPlace, ACentredWindowOpensOnItsOwnersCentre) {
    QWidget owner;
    owner.setGeometry(100, 80, 500, 400);
    owner.show();
    QApplication::processEvents();
    IniFile stored(iniPath());
    stored.WriteInteger("PLACE ONLY", "Left", 0);
    stored.WriteInteger("PLACE ONLY", "Top", 0);
    EXPECT_TRUE(stored.UpdateFile());
    for (const bool restoredFirst : {false, true}) {
        QWidget window;
        window.resize(200, 100);
        if (restoredFirst)
            restoreWindowPlace(window, IniFile(iniPath()), PlaceOnly);
        // Called after restoring, and the last placement is the one the window keeps.
        placeCentredOnOwner(window, &owner);
        window.show();
        QApplication::processEvents();
        const QPoint offset = window.frameGeometry().center() - owner.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 1) << "restored first: " << restoredFirst;
    }
}

TEST_F(WindowPlace, AMaximisedWindowKeepsItsNormalFrame) {
    const QRect normal = openAndClose(WithSize);
    {
        QWidget window;
        restoreWindowPlace(window, IniFile(iniPath()), WithSize);
        window.show();
        QApplication::processEvents();
        window.showMaximized();
        QApplication::processEvents();
        IniFile ini(iniPath());
        // Stored while maximised; the next open must still match the normal frame.
        storeWindowPlace(window, ini, WithSize);
        EXPECT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(openAndClose(WithSize), normal);
}
