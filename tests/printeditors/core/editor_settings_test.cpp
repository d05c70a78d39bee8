/*
 * Tests how an editor's window frame, recent files and view options are read from and written to
 * its ini section. Each test opens an IniFile on a path inside its own temporary folder. It writes
 * keys with WriteInteger or WriteString, then reads them back through the same calls an editor
 * makes. editorFrame chains editorProfile, editorPlaceFormat and readStoredFrame, so one set of
 * keys can give different frames on different work areas or dpi values. Most tests loop over
 * cases, and SCOPED_TRACE names the failing one.
 */
#include "printeditors/core/editor_settings.h"

#include "base/cp932_codec.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The 1920×1040 screen at 96 dpi used by most frame tests; it is tall enough for the editor's tall
// default window.
const QRect WorkArea(0, 0, 1920, 1040);
// Stored Height leaves out the caption, so every frame read back is this much taller than its key
// (600 stored reads as 630).
constexpr int CaptionHeight = 30;

class EditorSettings : public testing::Test {
protected:
    QString iniPath() const { return dir.filePath(QStringLiteral("Zelmot215.ini")); }
    // The trailing slash matters: tests append file names straight onto it, and loadEditorSettings
    // is given this folder to filter history entries.
    QString layoutFolder() const { return dir.filePath(QStringLiteral("Layout")) + "/"; }
    QTemporaryDir dir;
};

// The frame an editor's keys give on a screen of `dpi`.
StoredFrame editorFrame(const IniFile& ini, TPrintDataKind kind, const QRect& workArea, int dpi) {
    // The place format is built from the work area and dpi first, so the default size and
    // placement depend on the screen passed in.
    return readStoredFrame(ini, editorPlaceFormat(editorProfile(kind), workArea, dpi), QSize(), dpi,
                           CaptionHeight);
}

TEST_F(EditorSettings, MissingWindowKeysGiveTheDefaultSize) {
    IniFile ini(iniPath());
    ini.WriteInteger("LAYOUT", "Left", 10); // one key alone is not a position
    const StoredFrame frame = editorFrame(ini, TPrintDataKind::AddressLayout, WorkArea, 96);
    // With only Left present the four keys are incomplete, so the frame is not taken as stored and
    // the default size applies.
    EXPECT_FALSE(frame.stored);
    EXPECT_EQ(frame.frame.size(), QSize(690, 680));
    EXPECT_EQ(
        editorPlaceFormat(editorProfile(TPrintDataKind::AddressLayout), WorkArea, 96).defaultPlace,
        DefaultPlace::CentredInWorkArea);

    // A work area too low for the tall window gets the short one.
    EXPECT_EQ(
        editorFrame(ini, TPrintDataKind::AddressLayout, QRect(0, 0, 1024, 600), 96).frame.size(),
        QSize(690, 550));
}

// A stored 100×100 window is widened to 529 (address layout, design) or 498 (label) and raised to
// 500 high plus the caption, while Left and Top stay as stored.
TEST_F(EditorSettings, SmallWindowsAreRaisedToTheEditorsMinimum) {
    struct Case {
        TPrintDataKind kind;
        const char* section;
        int width;
    };
    for (const Case& c : {Case{TPrintDataKind::AddressLayout, "LAYOUT", 529},
                          Case{TPrintDataKind::LabelSheet, "LABEL", 498},
                          Case{TPrintDataKind::Design, "DESIGN", 529}}) {
        SCOPED_TRACE(c.section);
        IniFile ini(iniPath());
        ini.WriteInteger(c.section, "Left", 40);
        ini.WriteInteger(c.section, "Top", 50);
        ini.WriteInteger(c.section, "Width", 100);
        ini.WriteInteger(c.section, "Height", 100);
        EXPECT_EQ(editorFrame(ini, c.kind, WorkArea, 96).frame,
                  QRect(40, 50, c.width, 500 + CaptionHeight));
    }
}

// At 192 dpi sizes are doubled, but each value is first held to ±32767. For example, width 40000
// becomes 32767 and then 65534, while height 600 becomes 1200. Left and Top are capped but not
// doubled. The height gets the caption only after scaling.
TEST_F(EditorSettings, HugeStoredGeometryIsCappedBeforeItIsScaled) {
    struct Case {
        std::int32_t left, top, width, height;
        QRect bounds;
    };
    const Case cases[] = {
        {2147483000, -2147483000, 2147483000, 2147483000,
         QRect(32767, -32767, 65534, 65534 + CaptionHeight)},
        {-5, 7, 40000, 600, QRect(-5, 7, 65534, 1200 + CaptionHeight)},
        {0, 0, 800, 32767, QRect(0, 0, 1600, 65534 + CaptionHeight)},
    };
    for (const Case& c : cases) {
        IniFile ini(iniPath());
        ini.WriteInteger("LABEL", "Left", c.left);
        ini.WriteInteger("LABEL", "Top", c.top);
        ini.WriteInteger("LABEL", "Width", c.width);
        ini.WriteInteger("LABEL", "Height", c.height);
        // The 3840×2080 work area is WorkArea doubled, matching the 192 dpi.
        EXPECT_EQ(editorFrame(ini, TPrintDataKind::LabelSheet, QRect(0, 0, 3840, 2080), 192).frame,
                  c.bounds)
            << c.left << " " << c.width;
    }
}

TEST_F(EditorSettings, HistoryKeepsOneEntryPerFileOfTheEditorsFolder) {
    // A Japanese name checks that toAnsi and toWide carry the path through the ANSI ini file and
    // back.
    const QString file = layoutFolder() + QStringLiteral("年賀.gpl");
    {
        IniFile ini(iniPath());
        ini.WriteString("LAYOUT", "History1", toAnsi(file));
        ini.WriteString("LAYOUT", "History2", toAnsi(file.toUpper()));
        ini.WriteString("LAYOUT", "History3", toAnsi(dir.filePath("Other/x.gpl")));
        // History4 is absent, so this entry past the gap is never read.
        ini.WriteString("LAYOUT", "History5", toAnsi(layoutFolder() + "after-gap.gpl"));
        // Writes the keys to disk so the IniFile opened below starts from the file.
        EXPECT_TRUE(ini.UpdateFile());
    }
    IniFile ini(iniPath());
    const TEditorProfile& profile = editorProfile(TPrintDataKind::AddressLayout);
    TEditorSettings settings = loadEditorSettings(ini, profile, layoutFolder());
    // The folder is compared without letter case; an entry of another folder is dropped, and the
    // list ends at the first missing key.
    EXPECT_EQ(settings.recentFiles, QStringList({file, file.toUpper()}));
    // distinctRecentFiles also ignores letter case: the upper-cased copy is dropped as a
    // duplicate.
    EXPECT_EQ(distinctRecentFiles(settings.recentFiles), QStringList{file});

    // Only the distinct entry is written back, and the stale History2 to History5 keys, including
    // the one past the gap, are removed.
    saveEditorSettings(ini, profile, settings);
    EXPECT_TRUE(ini.UpdateFile());
    IniFile reread(iniPath());
    EXPECT_EQ(toWide(reread.ReadString("LAYOUT", "History1", AnsiString())), file);
    for (const char* key : {"History2", "History3", "History4", "History5"})
        EXPECT_FALSE(reread.ValueExists("LAYOUT", key)) << key;
}

// Ratio 7 and grid 3 are kept; ratio 8, grid 7 and negative values each read as 0.
TEST_F(EditorSettings, OutOfRangeChoicesReadAsZero) {
    struct Case {
        int ratio;
        int grid;
        int expectedRatio;
        int expectedGrid;
    };
    for (const Case& c : {Case{7, 3, 7, 3}, Case{8, 7, 0, 0}, Case{-1, -1, 0, 0}}) {
        SCOPED_TRACE(c.ratio);
        IniFile ini(iniPath());
        ini.WriteInteger("LAYOUT", "Ratio", c.ratio);
        ini.WriteInteger("LAYOUT", "Grid", c.grid);
        const TEditorSettings settings =
            loadEditorSettings(ini, editorProfile(TPrintDataKind::AddressLayout), layoutFolder());
        EXPECT_EQ(settings.ratio, c.expectedRatio);
        EXPECT_EQ(settings.gridIndex, c.expectedGrid);
    }
}

TEST_F(EditorSettings, KeepsTheCornerInScreenPixelsAndTheHeightWithoutTheCaption) {
    IniFile ini(iniPath());
    const TEditorProfile& profile = editorProfile(TPrintDataKind::LabelSheet);
    // The frame is given in screen pixels at 96 dpi, so the corner is kept as 15,25 and the height
    // is stored as 630 − 30 = 600.
    writeStoredFrame(ini, editorPlaceFormat(profile, WorkArea, 96), QRect(15, 25, 700, 630), 96,
                     CaptionHeight);
    TEditorSettings settings;
    settings.maximised = true;
    // Saving the other settings leaves the frame keys written just before in place and stores
    // maximised as the string "1".
    saveEditorSettings(ini, profile, settings);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Left", 0), 15);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Top", 0), 25);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Width", 0), 700);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Height", 0), 600);
    EXPECT_EQ(toWide(ini.ReadString("LABEL", "Max", AnsiString())), QStringLiteral("1"));
    EXPECT_EQ(editorFrame(ini, TPrintDataKind::LabelSheet, WorkArea, 96).frame,
              QRect(15, 25, 700, 630));
    EXPECT_TRUE(loadEditorSettings(ini, profile, layoutFolder()).maximised);
}

// The designer keeps Ratio in its own DESIGN section but writes the five other view keys to
// LAYOUT. The address layout editor then reads them as its own, while its Ratio, never written to
// LAYOUT, reads as 0.
TEST_F(EditorSettings, DesignerSharesTheViewOptionsWithTheAddressLayoutEditor) {
    IniFile ini(iniPath());
    TEditorSettings design;
    design.ratio = 3;
    design.showMenu = false;
    design.printRange = false;
    design.gridIndex = 2;
    design.adjustGrid = true;
    design.toolBar = false;
    saveEditorSettings(ini, editorProfile(TPrintDataKind::Design), design);
    EXPECT_EQ(ini.ReadInteger("DESIGN", "Ratio", -1), 3);
    for (const char* key : {"Menu", "PrintRange", "Grid", "AdjustGrid", "ToolBar"}) {
        EXPECT_TRUE(ini.ValueExists("LAYOUT", key)) << key;
        EXPECT_FALSE(ini.ValueExists("DESIGN", key)) << key;
    }
    const TEditorSettings layout =
        loadEditorSettings(ini, editorProfile(TPrintDataKind::AddressLayout), layoutFolder());
    EXPECT_EQ(layout.ratio, 0);
    EXPECT_FALSE(layout.showMenu);
    EXPECT_FALSE(layout.printRange);
    EXPECT_EQ(layout.gridIndex, 2);
    EXPECT_TRUE(layout.adjustGrid);
    EXPECT_FALSE(layout.toolBar);
}

} // namespace
