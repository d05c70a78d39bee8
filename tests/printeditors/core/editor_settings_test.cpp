#include "printeditors/core/editor_settings.h"

#include "base/cp932_codec.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TScreenMetrics Screen{QRect(0, 0, 1920, 1040), 1.0, 30};

class EditorSettings : public testing::Test {
protected:
    QString iniPath() const { return dir.filePath(QStringLiteral("Zelmot215.ini")); }
    QString layoutFolder() const { return dir.filePath(QStringLiteral("Layout")) + "/"; }
    QTemporaryDir dir;
};

TEST_F(EditorSettings, MissingWindowKeysGiveTheDefaultSizeCentred) {
    IniFile ini(iniPath());
    ini.WriteInteger("LAYOUT", "Left", 10); // one key alone is not a position
    const TEditorSettings settings =
        loadEditorSettings(ini, editorTwin(TPrintDataKind::AddressLayout), layoutFolder(), Screen);
    EXPECT_EQ(settings.bounds.size(), QSize(690, 680));
    EXPECT_EQ(settings.bounds.center(), Screen.workArea.center());

    // A work area too low for the tall window gets the short one.
    const TScreenMetrics small{QRect(0, 0, 1024, 600), 1.0, 30};
    EXPECT_EQ(
        loadEditorSettings(ini, editorTwin(TPrintDataKind::AddressLayout), layoutFolder(), small)
            .bounds.size(),
        QSize(690, 550));
}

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
        const TEditorSettings settings =
            loadEditorSettings(ini, editorTwin(c.kind), layoutFolder(), Screen);
        EXPECT_EQ(settings.bounds, QRect(40, 50, c.width, 500 + Screen.captionHeight));
    }
}

TEST_F(EditorSettings, HugeStoredGeometryIsCappedBeforeItIsScaled) {
    const TScreenMetrics doubled{QRect(0, 0, 3840, 2080), 2.0, 60};
    struct Case {
        std::int32_t left, top, width, height;
        QRect bounds;
    };
    const Case cases[] = {
        {2147483000, -2147483000, 2147483000, 2147483000,
         QRect(32767, -32767, 65534, 65534 + doubled.captionHeight)},
        {-5, 7, 40000, 600, QRect(-5, 7, 65534, 1200 + doubled.captionHeight)},
        {0, 0, 800, 32767, QRect(0, 0, 1600, 65534 + doubled.captionHeight)},
    };
    for (const Case& c : cases) {
        IniFile ini(iniPath());
        ini.WriteInteger("LABEL", "Left", c.left);
        ini.WriteInteger("LABEL", "Top", c.top);
        ini.WriteInteger("LABEL", "Width", c.width);
        ini.WriteInteger("LABEL", "Height", c.height);
        EXPECT_EQ(
            loadEditorSettings(ini, editorTwin(TPrintDataKind::LabelSheet), layoutFolder(), doubled)
                .bounds,
            c.bounds)
            << c.left << " " << c.width;
    }
}

TEST_F(EditorSettings, HistoryKeepsOneEntryPerFileOfTheEditorsFolder) {
    const QString file = layoutFolder() + QStringLiteral("年賀.gpl");
    {
        IniFile ini(iniPath());
        ini.WriteString("LAYOUT", "History1", toAnsi(file));
        ini.WriteString("LAYOUT", "History2", toAnsi(file.toUpper()));
        ini.WriteString("LAYOUT", "History3", toAnsi(dir.filePath("Other/x.gpl")));
        ini.WriteString("LAYOUT", "History5", toAnsi(layoutFolder() + "after-gap.gpl"));
        ini.UpdateFile();
    }
    IniFile ini(iniPath());
    const TEditorTwin& twin = editorTwin(TPrintDataKind::AddressLayout);
    TEditorSettings settings = loadEditorSettings(ini, twin, layoutFolder(), Screen);
    // The folder is compared without letter case; an entry of another folder is dropped, and the
    // list ends at the first missing key.
    EXPECT_EQ(settings.recentFiles, QStringList({file, file.toUpper()}));
    EXPECT_EQ(distinctRecentFiles(settings.recentFiles), QStringList{file});

    saveEditorSettings(ini, twin, settings, Screen);
    ini.UpdateFile();
    IniFile reread(iniPath());
    EXPECT_EQ(toWide(reread.ReadString("LAYOUT", "History1", AnsiString())), file);
    for (const char* key : {"History2", "History3", "History4", "History5"})
        EXPECT_FALSE(reread.ValueExists("LAYOUT", key)) << key;
}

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
        const TEditorSettings settings = loadEditorSettings(
            ini, editorTwin(TPrintDataKind::AddressLayout), layoutFolder(), Screen);
        EXPECT_EQ(settings.ratio, c.expectedRatio);
        EXPECT_EQ(settings.gridIndex, c.expectedGrid);
    }
}

TEST_F(EditorSettings, MaximisedWindowStoresItsNormalGeometry) {
    IniFile ini(iniPath());
    const TEditorTwin& twin = editorTwin(TPrintDataKind::LabelSheet);
    TEditorSettings settings;
    settings.bounds = QRect(15, 25, 700, 630);
    settings.maximised = true;
    saveEditorSettings(ini, twin, settings, Screen);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Left", 0), 15);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Top", 0), 25);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Width", 0), 700);
    EXPECT_EQ(ini.ReadInteger("LABEL", "Height", 0), 600);
    EXPECT_EQ(toWide(ini.ReadString("LABEL", "Max", AnsiString())), QStringLiteral("1"));
    const TEditorSettings reread = loadEditorSettings(ini, twin, layoutFolder(), Screen);
    EXPECT_EQ(reread.bounds, settings.bounds);
    EXPECT_TRUE(reread.maximised);
}

TEST_F(EditorSettings, DesignerSharesTheViewOptionsWithTheAddressLayoutEditor) {
    IniFile ini(iniPath());
    TEditorSettings design;
    design.ratio = 3;
    design.showMenu = false;
    design.printRange = false;
    design.gridIndex = 2;
    design.adjustGrid = true;
    design.toolBar = false;
    saveEditorSettings(ini, editorTwin(TPrintDataKind::Design), design, Screen);
    EXPECT_EQ(ini.ReadInteger("DESIGN", "Ratio", -1), 3);
    for (const char* key : {"Menu", "PrintRange", "Grid", "AdjustGrid", "ToolBar"}) {
        EXPECT_TRUE(ini.ValueExists("LAYOUT", key)) << key;
        EXPECT_FALSE(ini.ValueExists("DESIGN", key)) << key;
    }
    const TEditorSettings layout =
        loadEditorSettings(ini, editorTwin(TPrintDataKind::AddressLayout), layoutFolder(), Screen);
    EXPECT_EQ(layout.ratio, 0);
    EXPECT_FALSE(layout.showMenu);
    EXPECT_FALSE(layout.printRange);
    EXPECT_EQ(layout.gridIndex, 2);
    EXPECT_TRUE(layout.adjustGrid);
    EXPECT_FALSE(layout.toolBar);
}

} // namespace
