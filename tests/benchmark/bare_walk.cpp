#include "tests/benchmark/bare_walk.h"

#include "common/data/table_definitions.h"
#include "platform/table/sqlite_statement.h"
#include "platform/table/table_sql.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <sqlite3.h>
#include <stdexcept>

namespace {

int fieldIndex(const TableSchema& schema, std::string_view name) {
    for (std::size_t i = 0; i < schema.fields.size(); ++i)
        if (schema.fields[i].name == name)
            return static_cast<int>(i);
    throw std::runtime_error("no field " + std::string(name));
}

// Whether each field holds text (CP932 bytes) rather than a number.
std::vector<bool> textFields(const std::vector<std::string>& fields) {
    const TableSchema& schema = AdrsTableSchema();
    std::vector<bool> text;
    for (const std::string& field : fields) {
        const FieldType type =
            schema.fields[static_cast<std::size_t>(fieldIndex(schema, field))].type;
        text.push_back(type == FieldType::Alpha || type == FieldType::Memo);
    }
    return text;
}

std::string columnList(const std::vector<std::string>& fields) {
    std::string columns = "rowid";
    for (const std::string& field : fields)
        columns += ", " + quoteIdentifier(field);
    return columns;
}

// The index's order as the table layer walks it: its terms, then the rowid.
std::string orderOf(std::string_view indexName, bool ascending) {
    const TableSchema& schema = AdrsTableSchema();
    const std::string direction = ascending ? "" : " DESC";
    std::string from = " FROM " + std::string(RecordsTable);
    std::string order;
    if (!indexName.empty()) {
        for (const IndexDef& index : schema.indexes) {
            if (index.name != indexName)
                continue;
            from += " INDEXED BY " + sqlIndexName(index.name);
            for (const std::string& field : index.fieldNames())
                order += indexTermSql(schema, fieldIndex(schema, field),
                                      index.has(IndexCaseInsensitive)) +
                         direction + ", ";
        }
    }
    return from + " ORDER BY " + order + "rowid" + direction;
}

} // namespace

BareWalk::BareWalk(const QString& tablePath) {
    // Opened in the table layer's threading mode and with its cache, so that the floor pays for
    // the same locks and keeps the same pages.
    if (sqlite3_open_v2(QFile::encodeName(tablePath).constData(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, TableCachePragma, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    registerFoldFunction(db_, CurrentIndexFold);
}

BareWalk::~BareWalk() {
    sqlite3_close(db_);
}

double BareWalk::walk(std::string_view indexName, bool ascending,
                      const std::vector<std::string>& fields) {
    rowids_.clear();
    return run("SELECT " + columnList(fields) + orderOf(indexName, ascending), fields, nullptr);
}

double BareWalk::readRecords(int count, const std::vector<std::string>& fields) {
    const std::vector<std::int64_t> rowids(
        rowids_.begin(), rowids_.begin() + std::min<std::size_t>(count, rowids_.size()));
    return run("SELECT " + columnList(fields) + " FROM " + std::string(RecordsTable) +
                   " WHERE rowid = ?",
               fields, &rowids);
}

double BareWalk::search(std::string_view indexName, bool ascending,
                        const std::vector<std::string>& fields, std::string_view bytes) {
    rowids_.clear();
    return run("SELECT " + columnList(fields) + orderOf(indexName, ascending), fields, nullptr,
               bytes);
}

std::vector<std::string> BareWalk::shownFields() {
    return {"Group", "Tel",   "TelDiv",   "Tdfkn",     "Adrs1",
            "Adrs2", "Adrs3", "MyNumber", "CorpKanji", "NameKanji"};
}

// Every column of every row is read, as the layer reads what it carries, each in its own kind (a
// number as a number: text made of it is work no reader of the book does), and the texts are
// searched for the bytes when there are any; a walk keeps its rowids.
double BareWalk::run(const std::string& sql, const std::vector<std::string>& fields,
                     const std::vector<std::int64_t>* rowids, std::string_view searched) {
    const std::vector<bool> isText = textFields(fields);
    const int columns = static_cast<int>(fields.size()) + 1;
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db_));
    const auto takeRow = [&] {
        for (int column = 1; column < columns; ++column) {
            if (!isText[static_cast<std::size_t>(column - 1)]) {
                bytesRead_ += static_cast<std::size_t>(sqlite3_column_int64(statement, column));
                continue;
            }
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            const std::string_view value(
                bytes ? bytes : "",
                static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            bytesRead_ += value.size();
            if (!searched.empty() && value.find(searched) != std::string_view::npos)
                ++hits_;
        }
    };
    if (rowids) {
        for (const std::int64_t rowid : *rowids) {
            sqlite3_reset(statement);
            sqlite3_bind_int64(statement, 1, rowid);
            if (sqlite3_step(statement) == SQLITE_ROW)
                takeRow();
        }
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            rowids_.push_back(sqlite3_column_int64(statement, 0));
            takeRow();
        }
    }
    sqlite3_finalize(statement);
    return timer.nsecsElapsed() / 1e6;
}
