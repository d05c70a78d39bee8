/*
 * Three checks on a file name, each adding rules to the one before: a single plain entry, then a
 * code-page round trip without control characters, then the Windows restrictions.
 */
#include "common/app/path_checks.h"

#include "base/cp932_codec.h"

#include <algorithm>

namespace {

bool hasControlCharacter(const QString& name) {
    // Only characters below 0x20 count here; DEL (0x7F) passes.
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool hasWindowsReservedCharacter(const QString& name) {
    return std::any_of(name.begin(), name.end(),
                       [](QChar c) { return QStringView(u"<>:\"/\\|?*").contains(c); });
}

} // namespace

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") &&
           !name.contains(QChar('/')) && !name.contains(QChar('\\')) && !name.contains(QChar(0));
}

bool IsCodePageFileName(const QString& name) {
    return IsPlainFileName(name) && !hasControlCharacter(name) && toWide(toAnsi(name)) == name;
}

bool IsWindowsFileName(const QString& name) {
    // The separators and control characters were already refused by IsCodePageFileName. This step
    // adds the remaining reserved characters and the trailing dot or blank.
    return IsCodePageFileName(name) && !hasWindowsReservedCharacter(name) &&
           !name.endsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char(' '));
}
