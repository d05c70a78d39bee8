#pragma once

#include "base/ansi_string.h"
#include "base/exceptions.h"

#include <optional>
#include <string_view>

// The key texts of the protected values and the table password are machine-wide settings,
// not part of the program: they are read from the machine-wide settings file
// (platform/machine_registry.h), which the build ships with the values existing data was
// written under. Nothing falls back to a built-in or empty key.

// A key value that is missing or empty; its message names the value and the file.
class EMissingKeyValue : public Exception {
public:
    using Exception::Exception;
};

// The value names of the machine-wide settings file.
namespace MachineValueNames {
inline constexpr std::string_view FieldKey = "FieldKey";
inline constexpr std::string_view AdminKey = "AdminKey";
inline constexpr std::string_view TablePassword = "TablePassword";
// Written by the administrator tool: the start-up password in the form DecodeStoredPassword
// reads, the administrator password as EncryptText under AdminKeyText.
inline constexpr std::string_view StartPassword = "Type";
inline constexpr std::string_view AdminPassword = "Point";
} // namespace MachineValueNames

// The key text of the address book's protected fields and the shared My Number.
AnsiString FieldKeyText();
// The field key for a run of protected values (the cells of a list): the machine-wide file is
// read at the first value that needs the key, not once per value. A key that cannot be read
// raises as FieldKeyText does, at every value that asks for it.
class TFieldKeyReader {
public:
    const AnsiString& Text();
    // The next value reads the file again (a new run).
    void Forget() { text_.reset(); }

private:
    std::optional<AnsiString> text_;
};
// The key text of the administrator password ("Point").
AnsiString AdminKeyText();
// The password of the address-book and sender tables.
AnsiString TablePassword();

// The lock the administrator tool holds while it runs; the program does not start meanwhile.
inline constexpr const char* AdminToolLockName = "Zelmot215.AdminTool";
