#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

// The registry, read only. A key stands as an ini-format file: a local-machine key
// SOFTWARE\A\B\C is the file "A/B/C.ini" in the first folder of XDG_CONFIG_DIRS (default
// /etc/xdg), a current-user key Software\A\B\C the same below XDG_CONFIG_HOME (default
// ~/.config); the file's section is the key's full name, its keys the values. The subkeys of a
// key are the ini files and folders in "A/B/C/". The program never writes a key.
enum class RegistryRoot { LocalMachine, CurrentUser };

class RegistryKey {
public:
    // The key, or nothing when neither its file nor its folder of subkeys exists (or its name
    // cannot stand for a file).
    static std::optional<RegistryKey> open(RegistryRoot root, std::string_view keyName);

    // The value, or nothing when it is missing or the key's file is unreadable.
    std::optional<AnsiString> readValue(std::string_view valueName) const;
    // The names of the subkeys, sorted; at most MaxSubkeys of them.
    QStringList subkeyNames() const;

    static constexpr int MaxSubkeys = 1000;

private:
    RegistryKey(std::string keyName, QString filePath);

    std::string keyName_;
    QString filePath_; // the key's ini file; its subkeys lie in the folder of the same name
};

// The file that stands for a key; empty when the name cannot stand for a file.
QString registryKeyFilePath(RegistryRoot root, std::string_view keyName);

// The value as text: empty when the key or the value is missing or unreadable.
AnsiString readRegistryText(RegistryRoot root, std::string_view keyName,
                            std::string_view valueName);

// The machine-wide values of the system's own key SOFTWARE\QWX\Zelmot\21.5 under the local
// machine, written only by the administrator tool.
namespace MachineRegistry {

inline constexpr std::string_view KeyName = "SOFTWARE\\QWX\\Zelmot\\21.5";

// The file that stands for the key.
QString filePath();

// The value, or nothing when the file, the key or the value is missing or unreadable.
std::optional<AnsiString> readValue(std::string_view valueName);

} // namespace MachineRegistry
