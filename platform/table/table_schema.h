#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The field kinds a table can hold. Alpha and memo fields hold CP932 bytes; an alpha field's
// size counts those bytes, a memo field's size is only its declared in-record part.
enum class FieldType { Alpha, Integer, Logical, Timestamp, Memo, AutoIncrement };

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Alpha;
    int size = 0; // bytes for alpha and memo fields, 0 for the others

    friend bool operator==(const FieldDef&, const FieldDef&) = default;
};

// Index options as flags. An index without options is a maintained, ascending,
// case-sensitive secondary index.
enum IndexOption : unsigned {
    IndexPrimary = 1u << 0,
    IndexUnique = 1u << 1,
    IndexCaseInsensitive = 1u << 2,
    IndexDescending = 1u << 3,
};

struct IndexDef {
    std::string name;   // empty for the primary index
    std::string fields; // field names separated by ";"
    unsigned options = 0;

    std::vector<std::string> fieldNames() const;
    bool has(IndexOption option) const { return (options & option) != 0; }

    friend bool operator==(const IndexDef&, const IndexDef&) = default;
};

struct TableSchema {
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
};

// Names used in the table files for the field kinds and index options.
std::string_view fieldTypeName(FieldType type);
bool fieldTypeFromName(std::string_view name, FieldType& type);
