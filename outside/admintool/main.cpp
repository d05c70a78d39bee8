// Stand-in of the maker's administrator-mode settings tool: writes the start-up password
// ("Type") and the administrator password ("Point") into the machine-wide settings file in
// the forms the program reads. Passwords come from standard input, never from the command
// line, so they do not show in process lists.

#include "base/cp932_codec.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "platform/ini_file.h"
#include "platform/machine_registry.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int MaxPasswordCharacters = 16;

constexpr const char* Usage =
    "usage: zelmot215-admin COMMAND\n"
    "  set-start-password    read the start-up password from standard input and store it\n"
    "  clear-start-password  remove the start-up password\n"
    "  set-admin-password    read the administrator password from standard input and store it\n"
    "  clear-admin-password  remove the administrator password\n"
    "Passwords: 1 to 16 characters. The file written is the first folder of XDG_CONFIG_DIRS\n"
    "+ QWX/Zelmot/21.5.ini.\n";

class ToolError {
public:
    explicit ToolError(std::string message) : message(std::move(message)) {}
    std::string message;
};

// One line of standard input; typed without echo when it is a terminal.
std::string readPasswordLine() {
    const bool terminal = isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::cerr << "Password: " << std::flush;
        tcgetattr(STDIN_FILENO, &saved);
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::cerr << '\n';
    }
    if (!read)
        throw ToolError("no password on standard input");
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

// The typed password as CP932 text; every character must be one CP932 holds.
AnsiString readPassword() {
    const QString typed = QString::fromUtf8(readPasswordLine());
    if (typed.isEmpty() || typed.size() > MaxPasswordCharacters)
        throw ToolError("a password has 1 to 16 characters");
    const AnsiString password = toAnsi(typed);
    if (toWide(password) != typed)
        throw ToolError("the password has characters the program cannot hold");
    return password;
}

AnsiString storedStartPassword(const AnsiString& password) {
    const std::optional<AnsiString> stored = EncodeStoredPassword(password);
    if (!stored)
        throw ToolError("the start-up password cannot be stored: use letters, digits and "
                        "symbols other than + - * /");
    return *stored;
}

AnsiString storedAdminPassword(const AnsiString& password) {
    // The program compares what is typed without its outer blanks, so such a password could
    // never be entered.
    if (password.trimmed() != password)
        throw ToolError("the administrator password cannot start or end with a blank");
    const AnsiString key = AdminKeyText();
    const AnsiString stored = EncryptText(password, key);
    // A blank password stores as no password, and one of 256 bytes or more never decodes.
    try {
        if (DecryptText(stored, key) == password)
            return stored;
    } catch (const EAbort&) {
    }
    throw ToolError("the administrator password must not be blank or longer than 255 bytes");
}

IniFile openMachineFile() {
    const QString path = MachineRegistry::filePath();
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw ToolError("cannot create the folder of " + path.toStdString());
    return IniFile(path);
}

void writeValue(std::string_view name, const AnsiString& value) {
    IniFile file = openMachineFile();
    file.WriteString(MachineRegistry::KeyName, name, value);
    if (!file.UpdateFile())
        throw ToolError("cannot write " + file.fileName().toStdString());
}

void deleteValue(std::string_view name) {
    IniFile file = openMachineFile();
    file.DeleteKey(MachineRegistry::KeyName, name);
    if (!file.UpdateFile())
        throw ToolError("cannot write " + file.fileName().toStdString());
}

int run(const std::string& command) {
    if (command == "set-start-password")
        writeValue(MachineValueNames::StartPassword, storedStartPassword(readPassword()));
    else if (command == "clear-start-password")
        deleteValue(MachineValueNames::StartPassword);
    else if (command == "set-admin-password")
        writeValue(MachineValueNames::AdminPassword, storedAdminPassword(readPassword()));
    else if (command == "clear-admin-password")
        deleteValue(MachineValueNames::AdminPassword);
    else if (command == "--help")
        std::cout << Usage;
    else {
        std::cerr << Usage;
        return 2;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << Usage;
        return 2;
    }
    try {
        return run(argv[1]);
    } catch (const ToolError& error) {
        std::cerr << "zelmot215-admin: " << error.message << '\n';
    } catch (const Exception& error) {
        std::cerr << "zelmot215-admin: " << error.message().toStdString() << '\n';
    }
    return 1;
}
