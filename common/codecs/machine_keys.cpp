/*
 * Reads the key texts and the table password from the machine-wide settings file through one
 * helper that raises EMissingKeyValue, naming the value and the file, when a value is absent or
 * empty. TFieldKeyReader caches the field key after its first successful read.
 */
#include "common/codecs/machine_keys.h"

#include "platform/machine_registry.h"

#include <optional>

namespace {

AnsiString requiredValue(std::string_view name) {
    const std::optional<AnsiString> value = MachineRegistry::readValue(name);
    // An empty value is refused like a missing one, so no key is ever empty.
    if (!value || value->empty()) {
        throw EMissingKeyValue(
            QStringLiteral("マシン共通の設定ファイルに「%1」の値がありません  \r\n%2  ")
                .arg(QLatin1StringView(name.data(), qsizetype(name.size())),
                     MachineRegistry::filePath()));
    }
    return *value;
}

} // namespace

AnsiString FieldKeyText() {
    return requiredValue(MachineValueNames::FieldKey);
}

const AnsiString& TFieldKeyReader::Text() {
    // A read that throws leaves text_ empty, so the next call tries the file again.
    if (!text_)
        text_ = FieldKeyText();
    return *text_;
}

AnsiString AdminKeyText() {
    return requiredValue(MachineValueNames::AdminKey);
}

AnsiString TablePassword() {
    return requiredValue(MachineValueNames::TablePassword);
}
