#pragma once

#include "common/app/window_place.h"
#include "printeditors/core/editor_profiles.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

class IniFile;

// What an editor window keeps in Zelmot215.ini: its place, the recent files and its view options,
// read and written by the profile of its kind.

// The number of recent files an editor keeps, and of its zoom choices and grid sizes.
inline constexpr int MaxRecentFiles = 5;
inline constexpr int ZoomChoiceCount = 8;
inline constexpr int GridSizeCount = 4;

// What an editor window keeps in Zelmot215.ini besides its place (editorPlaceFormat).
struct TEditorSettings {
    bool maximised = false;
    QStringList recentFiles; // full paths, newest first
    int ratio = 0;           // 0 whole page, 1-7 the fixed zooms
    bool showMenu = true;
    bool printRange = true;
    int gridIndex = 0; // 0 off, 1-3 small to big
    bool adjustGrid = false;
    bool toolBar = true;
};

// How an editor keeps its place: Left and Top in screen pixels, Width and Height at 96 dpi,
// the height without the caption bar, never below the editor's minimum; without a place,
// 690 x 680 (690 x 550 where that does not fit the work area of a screen of `dpi`) centred in
// the work area.
WindowPlaceFormat editorPlaceFormat(const TEditorProfile& profile, const QRect& workArea, int dpi);

// Reads an editor's settings. Recent files outside the editor's folder (compared without
// letter case) are dropped; a zoom choice or grid size out of range reads as 0.
TEditorSettings loadEditorSettings(const IniFile& ini, const TEditorProfile& profile,
                                   const QString& editorFolder);

// Writes them back: the recent files without repeats (letter case ignored), at most five, and the
// History keys past the last entry deleted. The caller saves the file.
void saveEditorSettings(IniFile& ini, const TEditorProfile& profile,
                        const TEditorSettings& settings);

// The recent files without an entry equal (letter case ignored) to an earlier one, at most five.
QStringList distinctRecentFiles(const QStringList& files);
