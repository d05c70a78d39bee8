#include "platform/table/table_sql.h"

#include "base/ansi_string.h"
#include "platform/table/sqlite_statement.h"

#include <sqlite3.h>

namespace {

void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const std::string folded =
        foldAnsiCase(data ? std::string_view(data, static_cast<std::size_t>(size)) : "");
    sqlite3_result_blob(context, folded.empty() ? "" : folded.data(),
                        static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

std::string foldAnsiCase(std::string_view bytes) {
    std::string folded(bytes);
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (isCp932LeadByte(byte))
            ++i;
        else if (byte >= 'a' && byte <= 'z')
            folded[i] = static_cast<char>(byte - 'a' + 'A');
    }
    return folded;
}

void registerFoldFunction(sqlite3* db) {
    sqlite3_create_function_v2(db, FoldFunction.data(), 1,
                               SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                               foldFunction, nullptr, nullptr, nullptr);
}

int rowidField(const TableSchema& schema) {
    for (const IndexDef& index : schema.indexes) {
        if (!index.has(IndexPrimary))
            continue;
        const auto names = index.fieldNames();
        if (names.size() != 1)
            return -1;
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldDef& field = schema.fields[i];
            if (equalsAnsiNoCase(field.name, names.front()) &&
                (field.type == FieldType::Integer || field.type == FieldType::AutoIncrement))
                return static_cast<int>(i);
        }
    }
    return -1;
}

std::string indexTermSql(const TableSchema& schema, int field, bool caseInsensitive) {
    if (field == rowidField(schema))
        return "rowid";
    const FieldDef& def = schema.fields[static_cast<std::size_t>(field)];
    const std::string column = quoteIdentifier(def.name);
    if (caseInsensitive && def.type == FieldType::Alpha)
        return std::string(FoldFunction) + "(" + column + ")";
    return column;
}

std::string sqlIndexName(std::string_view indexName) {
    return quoteIdentifier("index:" + std::string(indexName));
}
