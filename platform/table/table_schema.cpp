/*
 * Splits an index's ";"-separated field list into names, and converts field kinds to and from the
 * names the table files use. Both conversions search the same six-entry table.
 */
#include "platform/table/table_schema.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<FieldType, std::string_view>, 6> FieldTypeNames{{
    {FieldType::Alpha, "alpha"},
    {FieldType::Integer, "integer"},
    {FieldType::Logical, "logical"},
    {FieldType::Timestamp, "timestamp"},
    {FieldType::Memo, "memo"},
    {FieldType::AutoIncrement, "autoincrement"},
}};

} // namespace

std::vector<std::string> IndexDef::fieldNames() const {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Running until start passes the size lets the piece after the last ";" be taken, and min
    // clamps npos to the end. Empty pieces are dropped, so "a;;b;" gives {"a", "b"} and an empty
    // list gives no names.
    while (start <= fields.size()) {
        const std::size_t end = std::min(fields.find(';', start), fields.size());
        if (end > start)
            names.push_back(fields.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

std::string_view fieldTypeName(FieldType type) {
    for (const auto& [kind, name] : FieldTypeNames) {
        if (kind == type)
            return name;
    }
    // A kind missing from the table gives an empty name.
    return {};
}

// The match is exact and case-sensitive, and type is left untouched when no name matches.
bool fieldTypeFromName(std::string_view name, FieldType& type) {
    for (const auto& [kind, text] : FieldTypeNames) {
        if (text == name) {
            type = kind;
            return true;
        }
    }
    return false;
}
