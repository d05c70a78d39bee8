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
    // Opened in the table layer's threading mode, so that the floor pays for the same locks.
    if (sqlite3_open_v2(QFile::encodeName(tablePath).constData(), &db_,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the book");
    registerFoldFunction(db_);
}

BareWalk::~BareWalk() {
    sqlite3_close(db_);
}

double BareWalk::walk(std::string_view indexName, bool ascending,
                      const std::vector<std::string>& fields) {
    rowids_.clear();
    return run("SELECT " + columnList(fields) + orderOf(indexName, ascending),
               static_cast<int>(fields.size()) + 1, nullptr);
}

double BareWalk::readRecords(int count, const std::vector<std::string>& fields) {
    const std::vector<std::int64_t> rowids(
        rowids_.begin(), rowids_.begin() + std::min<std::size_t>(count, rowids_.size()));
    return run("SELECT " + columnList(fields) + " FROM " + std::string(RecordsTable) +
                   " WHERE rowid = ?",
               static_cast<int>(fields.size()) + 1, &rowids);
}

std::vector<std::string> BareWalk::shownFields() {
    return {"Group", "Tel",   "TelDiv",   "Tdfkn",     "Adrs1",
            "Adrs2", "Adrs3", "MyNumber", "CorpKanji", "NameKanji"};
}

// Every column of every row is read, as the layer reads what it carries; a walk keeps its
// rowids.
double BareWalk::run(const std::string& sql, int columns, const std::vector<std::int64_t>* rowids) {
    QElapsedTimer timer;
    timer.start();
    SqliteStatement statement(db_, sql, QStringLiteral("benchmark"));
    const auto takeRow = [&] {
        for (int column = 1; column < columns; ++column)
            bytesRead_ += statement.columnBytes(column).size();
    };
    if (rowids) {
        for (const std::int64_t rowid : *rowids) {
            statement.reset();
            statement.bindInteger(1, rowid);
            if (statement.step())
                takeRow();
        }
    } else {
        while (statement.step()) {
            rowids_.push_back(statement.columnInteger(0));
            takeRow();
        }
    }
    statement.reset();
    return timer.nsecsElapsed() / 1e6;
}
