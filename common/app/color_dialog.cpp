/*
 * Sends each colour request to the installed responder or, when none is installed, to a real
 * non-native QColorDialog, and keeps the 16 custom colours in an INI file of the settings folder.
 * The responder pointer is file-wide state that setColorDialogResponder replaces and
 * ShowColorDialog reads. chooseColorOverOwner reads the stored colours, asks through
 * ShowColorDialog, and writes the colours back only when a colour came back.
 */
#include "common/app/color_dialog.h"

#include "common/app/window_helpers.h"
#include "platform/ini_file.h"

#include <QColorDialog>
#include <string>
#include <utility>

namespace {

ColorDialogResponder* installedColorResponder = nullptr;

constexpr const char* CustomColorsFile = "CstmClr.ini";
constexpr const char* CustomColorsSection = "COMMON";

// The custom colours are read back from Qt after exec whatever the outcome, so the answer carries
// the user's edits even after Cancel, while color stays empty.
ColorDialogAnswer showRealDialog(const ColorDialogRequest& request) {
    // Qt keeps the custom colours program-wide; they are loaded for each use.
    for (int i = 0; i < static_cast<int>(request.customColors.size()); ++i)
        QColorDialog::setCustomColor(i, colorFromColorRef(request.customColors[i]));
    QColorDialog dialog(colorFromColorRef(request.color), request.owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (request.position)
        dialog.move(*request.position);
    ColorDialogAnswer answer;
    if (dialog.exec() == QDialog::Accepted)
        answer.color = colorRefFromColor(dialog.selectedColor());
    for (int i = 0; i < static_cast<int>(answer.customColors.size()); ++i)
        answer.customColors[i] = colorRefFromColor(QColorDialog::customColor(i));
    return answer;
}

QString customColorsPath(const QString& settingsFolder) {
    return settingsFolder + QLatin1String(CustomColorsFile);
}

// Gives 0 unless the whole text reads as hexadecimal: "12G" stops with used 2 of 3, and empty or
// non-hex text throws invalid_argument, a logic_error like the out_of_range of a too-large value.
// The mask keeps 24 bits, so "1FFFFFF" gives 0xFFFFFF.
COLORREF parseHexColor(const std::string& text) {
    std::size_t used = 0;
    try {
        const unsigned long value = std::stoul(text, &used, 16);
        return used == text.size() ? static_cast<COLORREF>(value & 0xFFFFFF) : 0;
    } catch (const std::logic_error&) {
        return 0;
    }
}

} // namespace

ColorDialogResponder* setColorDialogResponder(ColorDialogResponder* responder) {
    return std::exchange(installedColorResponder, responder);
}

ColorDialogAnswer ShowColorDialog(const ColorDialogRequest& request) {
    return installedColorResponder ? installedColorResponder->chooseColor(request)
                                   : showRealDialog(request);
}

CustomColors readCustomColors(const QString& settingsFolder) {
    const IniFile ini(customColorsPath(settingsFolder));
    CustomColors colors{};
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const std::string key = std::to_string(i);
        colors[i] = parseHexColor(
            ini.ReadString(CustomColorsSection, key, AnsiString::fromAscii("000000")).bytes());
    }
    return colors;
}

bool writeCustomColors(const QString& settingsFolder, const CustomColors& colors) {
    IniFile ini(customColorsPath(settingsFolder));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // Six upper-case digits with leading zeros, as readCustomColors expects: 0xFF becomes
        // "0000FF".
        const QString value =
            QStringLiteral("%1").arg(colors[i] & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        ini.WriteString(CustomColorsSection, std::to_string(i),
                        AnsiString::fromAscii(value.toUpper().toStdString()));
    }
    return ini.UpdateFile();
}

std::optional<COLORREF> chooseColorOverOwner(QWidget& owner, const QString& settingsFolder,
                                             COLORREF start) {
    ColorDialogRequest request;
    request.owner = &owner;
    request.color = start;
    request.customColors = readCustomColors(settingsFolder);
    request.position = CornerDialogPosition(owner);
    const ColorDialogAnswer answer = ShowColorDialog(request);
    // On Cancel the custom colours the user edited are dropped and the file stays as it was.
    if (answer.color)
        writeCustomColors(settingsFolder, answer.customColors);
    return answer.color;
}
