#include "printeditors/core/editor_settings.h"

#include "base/cp932_codec.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"

#include <QFileInfo>
#include <algorithm>
#include <climits>
#include <string>

namespace {

constexpr std::int32_t MissingKey = INT32_MAX;
constexpr int MinimumHeight = 500;
constexpr int DefaultWidth = 690;
constexpr int DefaultTallHeight = 680;
constexpr int DefaultShortHeight = 550;
// No screen comes near this many pixels; a damaged settings file cannot make the window's
// corner or size overflow when they are scaled and added.
constexpr int MaximumCoordinate = 32767;

std::string historyKey(int position) {
    return "History" + std::to_string(position);
}

int toScreen(int length96, double scale) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(length96) * scale));
}

int to96(int screenLength, double scale) {
    return static_cast<int>(RoundHalfAway(static_cast<long double>(screenLength) / scale));
}

int windowLength(std::int32_t stored, int minimum) {
    return std::min(std::max(stored, minimum), MaximumCoordinate);
}

int windowCoordinate(std::int32_t stored) {
    return std::clamp(stored, -MaximumCoordinate, MaximumCoordinate);
}

int inRangeOrZero(std::int32_t value, int count) {
    return value >= 0 && value < count ? value : 0;
}

QRect defaultBounds(const TScreenMetrics& screen) {
    const int width = toScreen(DefaultWidth, screen.dpiScale);
    int height = toScreen(DefaultTallHeight, screen.dpiScale);
    if (width >= screen.workArea.width() || height >= screen.workArea.height())
        height = toScreen(DefaultShortHeight, screen.dpiScale);
    QRect bounds(0, 0, width, height);
    bounds.moveCenter(screen.workArea.center());
    return bounds;
}

bool sameFolder(const QString& path, const QString& folder) {
    const QString own = QFileInfo(path).absolutePath() + QLatin1Char('/');
    QString expected = folder;
    if (!expected.endsWith(QLatin1Char('/')))
        expected += QLatin1Char('/');
    return own.compare(expected, Qt::CaseInsensitive) == 0;
}

QStringList readHistory(const IniFile& ini, std::string_view section, const QString& folder) {
    QStringList files;
    for (int position = 1; position <= MaxRecentFiles; ++position) {
        const QString path = toWide(ini.ReadString(section, historyKey(position), AnsiString()));
        if (path.isEmpty())
            break;
        if (sameFolder(path, folder))
            files.append(path);
    }
    return files;
}

} // namespace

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

TEditorSettings loadEditorSettings(const IniFile& ini, const TEditorTwin& twin,
                                   const QString& editorFolder, const TScreenMetrics& screen) {
    TEditorSettings settings;
    const std::string_view section = twin.section;
    const std::int32_t left = ini.ReadInteger(section, "Left", MissingKey);
    const std::int32_t top = ini.ReadInteger(section, "Top", MissingKey);
    const std::int32_t width = ini.ReadInteger(section, "Width", MissingKey);
    const std::int32_t height = ini.ReadInteger(section, "Height", MissingKey);
    if (left == MissingKey || top == MissingKey || width == MissingKey || height == MissingKey) {
        settings.bounds = defaultBounds(screen);
    } else {
        settings.bounds = QRect(windowCoordinate(left), windowCoordinate(top),
                                toScreen(windowLength(width, twin.minimumWidth), screen.dpiScale),
                                toScreen(windowLength(height, MinimumHeight), screen.dpiScale) +
                                    screen.captionHeight);
    }
    settings.maximised = ini.ReadBool(section, "Max", false);
    settings.recentFiles = readHistory(ini, section, editorFolder);
    // The zoom choice indexes the zoom table: a value outside it reads as the whole page.
    settings.ratio = inRangeOrZero(ini.ReadInteger(section, "Ratio", 0), ZoomChoiceCount);
    const std::string_view options = twin.optionSection;
    settings.showMenu = ini.ReadBool(options, "Menu", true);
    settings.printRange = ini.ReadBool(options, "PrintRange", true);
    settings.gridIndex = inRangeOrZero(ini.ReadInteger(options, "Grid", 0), GridSizeCount);
    settings.adjustGrid = ini.ReadBool(options, "AdjustGrid", false);
    settings.toolBar = ini.ReadBool(options, "ToolBar", true);
    return settings;
}

void saveEditorSettings(IniFile& ini, const TEditorTwin& twin, const TEditorSettings& settings,
                        const TScreenMetrics& screen) {
    const std::string_view section = twin.section;
    ini.WriteInteger(section, "Left", settings.bounds.left());
    ini.WriteInteger(section, "Top", settings.bounds.top());
    ini.WriteInteger(section, "Width", to96(settings.bounds.width(), screen.dpiScale));
    ini.WriteInteger(section, "Height",
                     to96(settings.bounds.height() - screen.captionHeight, screen.dpiScale));
    ini.WriteBool(section, "Max", settings.maximised);
    const QStringList history = distinctRecentFiles(settings.recentFiles);
    for (int position = 1; position <= MaxRecentFiles; ++position) {
        if (position <= history.size())
            ini.WriteString(section, historyKey(position), toAnsi(history.at(position - 1)));
        else
            ini.DeleteKey(section, historyKey(position));
    }
    ini.WriteInteger(section, "Ratio", settings.ratio);
    const std::string_view options = twin.optionSection;
    ini.WriteBool(options, "Menu", settings.showMenu);
    ini.WriteBool(options, "PrintRange", settings.printRange);
    ini.WriteInteger(options, "Grid", settings.gridIndex);
    ini.WriteBool(options, "AdjustGrid", settings.adjustGrid);
    ini.WriteBool(options, "ToolBar", settings.toolBar);
}
