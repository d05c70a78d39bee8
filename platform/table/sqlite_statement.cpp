/*
 * Wraps SQLite's C calls for the table layer and turns each failure into an ETableError carrying
 * SQLite's message and extended code with the table file's path. A SqliteStatement is prepared
 * once as persistent, then bound, stepped until done and reset before reuse. Its byte column reads
 * return views into SQLite's own buffers, valid only until the next step, reset or finalize.
 */
#include "platform/table/sqlite_statement.h"

#include "platform/table/table_error.h"

#include <sqlite3.h>

void throwSqliteError(sqlite3* db, const QString& filePath, std::string_view action) {
    // A null connection means SQLite could not allocate one, so the message and code fall back to
    // out of memory.
    const char* reason = db ? sqlite3_errmsg(db) : "out of memory";
    throw ETableError(QStringLiteral("Table %1: %2 failed: %3")
                          .arg(filePath, QString::fromUtf8(action.data(), action.size()),
                               QString::fromUtf8(reason)),
                      db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}

SqliteStatement::SqliteStatement(sqlite3* db, const std::string& sql, const QString& filePath)
    : db_(db), filePath_(filePath) {
    // The length is passed so SQLite reads exactly the bytes of sql.
    if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()),
                           SQLITE_PREPARE_PERSISTENT, &statement_, nullptr) != SQLITE_OK)
        throwSqliteError(db_, filePath_, "reading the table");
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

void SqliteStatement::bindInteger(int position, std::int64_t value) {
    sqlite3_bind_int64(statement_, position, value);
}

void SqliteStatement::bindReal(int position, double value) {
    sqlite3_bind_double(statement_, position, value);
}

void SqliteStatement::bindBytes(int position, std::string_view bytes) {
    // A non-null pointer keeps an empty text an empty blob instead of NULL.
    sqlite3_bind_blob(statement_, position, bytes.empty() ? "" : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBytesInPlace(int position, std::string_view bytes) {
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the caller's bytes must
    // outlive every step that uses them.
    sqlite3_bind_blob(statement_, position, bytes.empty() ? "" : bytes.data(),
                      static_cast<int>(bytes.size()), SQLITE_STATIC);
}

void SqliteStatement::forgetBindings() {
    sqlite3_clear_bindings(statement_);
}

void SqliteStatement::bindText(int position, std::string_view utf8) {
    sqlite3_bind_text(statement_, position, utf8.data(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

bool SqliteStatement::step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    // The statement is reset before the throw, so it gives up its read position and can be stepped
    // again later.
    sqlite3_reset(statement_);
    throwSqliteError(db_, filePath_, "accessing the table");
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
}

std::int64_t SqliteStatement::columnInteger(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double SqliteStatement::columnReal(int column) const {
    return sqlite3_column_double(statement_, column);
}

// The column is looked up once for its bytes and their count. Its value is read without the
// connection's lock, which the connections of the table layer do not have (each is used on one
// thread), so SQLite draws no line there between a value read under the lock and one read
// without it.
std::string_view SqliteStatement::columnBytes(int column) const {
    sqlite3_value* value = sqlite3_column_value(statement_, column);
    const void* data = sqlite3_value_blob(value);
    const int size = sqlite3_value_bytes(value);
    // A NULL or empty value gives an empty view rather than a null pointer paired with a size.
    if (!data || size <= 0)
        return {};
    return {static_cast<const char*>(data), static_cast<std::size_t>(size)};
}

void executeSql(sqlite3* db, const std::string& sql, const QString& filePath) {
    char* error = nullptr;
    if (const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        code != SQLITE_OK) {
        // The message from sqlite3_exec is preferred over the connection's; SQLite allocated it,
        // so it is released with sqlite3_free.
        const QString reason = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw ETableError(QStringLiteral("Table %1: %2").arg(filePath, reason), code);
    }
}

// Doubles every double quote inside the name and wraps the result in quotes, so a"b becomes
// "a""b".
std::string quoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (const char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    quoted += '"';
    return quoted;
}
