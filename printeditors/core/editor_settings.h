#pragma once

#include "printeditors/core/editor_twins.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class IniFile;

// The number of recent files an editor keeps, and of its zoom choices and grid sizes.
inline constexpr int MaxRecentFiles = 5;
inline constexpr int ZoomChoiceCount = 8;
inline constexpr int GridSizeCount = 4;

// What an editor window keeps in Zelmot215.ini. Geometry is in screen pixels; the file holds
// widths and heights in 96-dpi units and the height without the caption bar.
struct TEditorSettings {
    QRect bounds; // the window's normal (not maximised) frame
    bool maximised = false;
    QStringList recentFiles; // full paths, newest first
    int ratio = 0;           // 0 whole page, 1-7 the fixed zooms
    bool showMenu = true;
    bool printRange = true;
    int gridIndex = 0; // 0 off, 1-3 small to big
    bool adjustGrid = false;
    bool toolBar = true;
};

// The screen facts the geometry needs.
struct TScreenMetrics {
    QRect workArea;
    double dpiScale = 1.0; // screen dpi / 96
    int captionHeight = 0;
};

// Reads an editor's settings. Missing window keys give the default size centred in the work
// area; a width or height below the minimum is raised to it; the stored corner and size are
// capped at 32767 either way; recent files outside the editor's folder (compared without
// letter case) are dropped; a zoom choice or grid size out of range reads as 0.
TEditorSettings loadEditorSettings(const IniFile& ini, const TEditorTwin& twin,
                                   const QString& editorFolder, const TScreenMetrics& screen);

// Writes them back: the recent files without repeats (letter case ignored), at most five, and the
// History keys past the last entry deleted. The caller saves the file.
void saveEditorSettings(IniFile& ini, const TEditorTwin& twin, const TEditorSettings& settings,
                        const TScreenMetrics& screen);

// The recent files without an entry equal (letter case ignored) to an earlier one, at most five.
QStringList distinctRecentFiles(const QStringList& files);
