/*
 * Maps registry-style key names onto ini files under the XDG configuration folders. A name like
 * SOFTWARE\A\B becomes A/B.ini below the first system folder or the user's folder, and the folder
 * A/B beside it holds subkeys. RegistryKey::open succeeds when either exists. readValue reads
 * through IniFile from the section named by the full key name. readRegistryText and
 * MachineRegistry wrap open and readValue.
 */
#include "platform/machine_registry.h"

#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

// A key file larger than this is no key of ours: it is not read.
constexpr qint64 MaxKeyFileBytes = 1 << 20;

QString firstConfigFolder() {
    // Takes the first colon-separated entry. An unset variable or an empty first entry, as in
    // ":/x", falls back to /etc/xdg.
    const QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    const QString first = dirs.section(QLatin1Char(':'), 0, 0);
    return first.isEmpty() ? QStringLiteral("/etc/xdg") : first;
}

QString userConfigFolder() {
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An unset or empty XDG_CONFIG_HOME falls back to ~/.config.
    return home.isEmpty() ? QDir::home().filePath(QStringLiteral(".config")) : home;
}

// The key's path below its root folder: the parts after "SOFTWARE", joined by "/". Nothing
// when a part is empty or could leave the folder.
std::optional<QString> relativeKeyPath(std::string_view keyName) {
    // Latin-1 keeps one character per byte. Example: "SOFTWARE\A\B" gives "A/B", the prefix
    // matched without regard to case. "SOFTWARE" alone leaves no parts, and "A\\B" has an empty
    // part, so both give nothing.
    QStringList parts = QString::fromLatin1(keyName.data(), static_cast<qsizetype>(keyName.size()))
                            .split(QLatin1Char('\\'));
    if (!parts.isEmpty() &&
        parts.front().compare(QLatin1String("SOFTWARE"), Qt::CaseInsensitive) == 0)
        parts.removeFirst();
    if (parts.isEmpty())
        return std::nullopt;
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(QLatin1Char('/')))
            return std::nullopt;
    }
    return parts.join(QLatin1Char('/'));
}

QString withoutIniSuffix(const QFileInfo& file) {
    // Assumes a name ending in ".ini", as the callers check.
    return file.fileName().chopped(4);
}

} // namespace

QString registryKeyFilePath(RegistryRoot root, std::string_view keyName) {
    // A rejected key name gives an empty path, which open treats as no key.
    const std::optional<QString> relative = relativeKeyPath(keyName);
    if (!relative)
        return {};
    const QString folder =
        root == RegistryRoot::LocalMachine ? firstConfigFolder() : userConfigFolder();
    return QDir(folder).filePath(*relative + QStringLiteral(".ini"));
}

RegistryKey::RegistryKey(std::string keyName, QString filePath)
    : keyName_(std::move(keyName)), filePath_(std::move(filePath)) {}

std::optional<RegistryKey> RegistryKey::open(RegistryRoot root, std::string_view keyName) {
    const QString file = registryKeyFilePath(root, keyName);
    if (file.isEmpty())
        return std::nullopt;
    const bool hasFile = QFileInfo(file).isFile();
    // chopped(4) drops ".ini", giving the subkey folder beside the file.
    const bool hasSubkeys = QFileInfo(file.chopped(4)).isDir();
    if (!hasFile && !hasSubkeys)
        return std::nullopt;
    return RegistryKey(std::string(keyName), file);
}

std::optional<AnsiString> RegistryKey::readValue(std::string_view valueName) const {
    const QFileInfo info(filePath_);
    // A missing or oversized file counts as a missing value and is not parsed.
    if (!info.isFile() || info.size() > MaxKeyFileBytes)
        return std::nullopt;
    // This handle shares the Document of the path with other handles in the thread. It only reads,
    // so its end writes nothing.
    const IniFile file(filePath_);
    // Tested first so that a present, empty value gives empty text rather than nothing.
    if (!file.ValueExists(keyName_, valueName))
        return std::nullopt;
    return file.ReadString(keyName_, valueName, {});
}

QStringList RegistryKey::subkeyNames() const {
    QStringList names;
    const QDir folder(filePath_.chopped(4));
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The cap counts raw entries before duplicates are removed, so a key that is both file and
        // folder counts twice here.
        if (names.size() >= MaxSubkeys)
            break;
        if (entry.isDir())
            names.append(entry.fileName());
        else if (entry.fileName().endsWith(QLatin1String(".ini"), Qt::CaseInsensitive) &&
                 entry.fileName().size() > 4)
            names.append(withoutIniSuffix(entry));
    }
    names.removeDuplicates(); // a key with values and subkeys is a file and a folder
    std::sort(names.begin(), names.end());
    return names;
}

AnsiString readRegistryText(RegistryRoot root, std::string_view keyName,
                            std::string_view valueName) {
    const std::optional<RegistryKey> key = RegistryKey::open(root, keyName);
    if (!key)
        return {};
    return key->readValue(valueName).value_or(AnsiString());
}

namespace MachineRegistry {

QString filePath() {
    return registryKeyFilePath(RegistryRoot::LocalMachine, KeyName);
}

// Unlike readRegistryText, tells a missing key or value apart from an empty one.
std::optional<AnsiString> readValue(std::string_view valueName) {
    const std::optional<RegistryKey> key = RegistryKey::open(RegistryRoot::LocalMachine, KeyName);
    if (!key)
        return std::nullopt;
    return key->readValue(valueName);
}

} // namespace MachineRegistry
