/*
 * Reads and writes an editor window's settings through the section names of its profile. The
 * profile's section holds the window's own values: maximised, history and zoom. The option section
 * holds the view options and may be shared between kinds. The recent-file list is filtered to the
 * editor's folder on reading, and made distinct and capped on writing. editorPlaceFormat describes
 * the window's place and size separately, using the profile's minimum width.
 */
#include "printeditors/core/editor_settings.h"

#include "common/app/window_helpers.h"
#include "common/text/stored_path.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <string>

namespace {

// Window sizes in 96-dpi pixels.
constexpr int MinimumHeight = 500;
constexpr int DefaultWidth = 690;
constexpr int DefaultTallHeight = 680;
constexpr int DefaultShortHeight = 550;

// The history keys run from History1 to History5.
std::string historyKey(int position) {
    return "History" + std::to_string(position);
}

// A stored index outside 0..count-1 falls back to 0, so a Ratio of 9 with 8 zoom choices reads as
// 0.
int inRangeOrZero(std::int32_t value, int count) {
    return value >= 0 && value < count ? value : 0;
}

// The comparison scales to the screen's dpi, but the returned size stays at 96 dpi as the place
// format keeps it. Because the test is strict, a tall size that exactly fills the work area falls
// back to the short height.
QSize defaultSize96(const QRect& workArea, int dpi) {
    const bool tallFits = scaleForDpi(DefaultWidth, true, dpi) < workArea.width() &&
                          scaleForDpi(DefaultTallHeight, true, dpi) < workArea.height();
    return {DefaultWidth, tallFits ? DefaultTallHeight : DefaultShortHeight};
}

// A slash is added to the folder so both sides end alike, and the comparison ignores case:
// "C:/A/b.gpl" against "c:/a" compares "C:/A/" with "c:/a/" and matches.
bool sameFolder(const QString& path, const QString& folder) {
    const QString own = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QString expected = folder;
    if (!expected.endsWith(QLatin1Char('/')))
        expected += QLatin1Char('/');
    return own.compare(expected, Qt::CaseInsensitive) == 0;
}

// The first empty entry ends the list, so nothing after a gap is read. Entries from other folders
// are skipped without stopping, so fewer than five may come back.
QStringList readHistory(const IniFile& ini, std::string_view section, const QString& folder) {
    QStringList files;
    for (int position = 1; position <= MaxRecentFiles; ++position) {
        const QString path =
            PathFromStoredText(ini.ReadString(section, historyKey(position), AnsiString()));
        if (path.isEmpty())
            break;
        if (sameFolder(path, folder))
            files.append(path);
    }
    return files;
}

} // namespace

// The first occurrence is kept; the list runs newest first, so the newest copy of a path survives.
QStringList distinctRecentFiles(const QStringList& files) {
    QStringList distinct;
    for (const QString& file : files) {
        if (distinct.size() == MaxRecentFiles)
            break;
        if (!distinct.contains(file, Qt::CaseInsensitive))
            distinct.append(file);
    }
    return distinct;
}

// Only the minimum size, the pixel units and the caption handling are set beyond the defaults.
WindowPlaceFormat editorPlaceFormat(const TEditorProfile& profile, const QRect& workArea, int dpi) {
    WindowPlaceFormat format{profile.section, true, defaultSize96(workArea, dpi),
                             DefaultPlace::CentredInWorkArea};
    format.minimumSize96 = QSize(profile.minimumWidth, MinimumHeight);
    format.positionInScreenPixels = true;
    format.heightWithoutCaption = true;
    return format;
}

TEditorSettings loadEditorSettings(const IniFile& ini, const TEditorProfile& profile,
                                   const QString& editorFolder) {
    TEditorSettings settings;
    const std::string_view section = profile.section;
    settings.maximised = ini.ReadBool(section, "Max", false);
    settings.recentFiles = readHistory(ini, section, editorFolder);
    // The zoom choice indexes the zoom table: a value outside it reads as the whole page.
    settings.ratio = inRangeOrZero(ini.ReadInteger(section, "Ratio", 0), ZoomChoiceCount);
    const std::string_view options = profile.optionSection;
    settings.showMenu = ini.ReadBool(options, "Menu", true);
    settings.printRange = ini.ReadBool(options, "PrintRange", true);
    settings.gridIndex = inRangeOrZero(ini.ReadInteger(options, "Grid", 0), GridSizeCount);
    settings.adjustGrid = ini.ReadBool(options, "AdjustGrid", false);
    settings.toolBar = ini.ReadBool(options, "ToolBar", true);
    return settings;
}

void saveEditorSettings(IniFile& ini, const TEditorProfile& profile,
                        const TEditorSettings& settings) {
    const std::string_view section = profile.section;
    ini.WriteBool(section, "Max", settings.maximised);
    const QStringList history = distinctRecentFiles(settings.recentFiles);
    // Every position up to five is visited: those past the history are deleted so a longer earlier
    // list leaves no stale entries behind.
    for (int position = 1; position <= MaxRecentFiles; ++position) {
        if (position <= history.size())
            ini.WriteString(section, historyKey(position),
                            StoredPathText(history.at(position - 1)));
        else
            ini.DeleteKey(section, historyKey(position));
    }
    ini.WriteInteger(section, "Ratio", settings.ratio);
    const std::string_view options = profile.optionSection;
    ini.WriteBool(options, "Menu", settings.showMenu);
    ini.WriteBool(options, "PrintRange", settings.printRange);
    ini.WriteInteger(options, "Grid", settings.gridIndex);
    ini.WriteBool(options, "AdjustGrid", settings.adjustGrid);
    ini.WriteBool(options, "ToolBar", settings.toolBar);
}
