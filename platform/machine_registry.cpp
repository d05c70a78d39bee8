#include "platform/machine_registry.h"

#include "platform/ini_file.h"

#include <QDir>

namespace MachineRegistry {

QString filePath() {
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    QString first = dirs.section(QLatin1Char(':'), 0, 0);
    if (first.isEmpty())
        first = QStringLiteral("/etc/xdg");
    return QDir(first).filePath(QStringLiteral("QWX/Zelmot/21.5.ini"));
}

std::optional<AnsiString> readValue(std::string_view valueName) {
    const IniFile file(filePath());
    if (!file.ValueExists(KeyName, valueName))
        return std::nullopt;
    return file.ReadString(KeyName, valueName, {});
}

} // namespace MachineRegistry
