#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

// Raises ETableError with SQLite's own message, naming the table file it concerns.
[[noreturn]] void throwSqliteError(sqlite3* db, const QString& filePath, std::string_view action);

// One prepared statement of a table connection; finalized with its owner. Every failure
// becomes an ETableError, so a damaged file never reaches a caller as a crash.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const std::string& sql, const QString& filePath);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bindInteger(int position, std::int64_t value);
    void bindReal(int position, double value);
    void bindBytes(int position, std::string_view bytes);
    void bindText(int position, std::string_view utf8);
    // Binds bytes that stay where they are until the statement has been stepped and
    // forgetBindings() called: the statement reads them in place instead of copying them.
    void bindBytesInPlace(int position, std::string_view bytes);
    void forgetBindings();

    // True when a row is ready, false when the statement has finished.
    bool step();
    // Releases the statement's read position, so it holds no lock and no transaction open.
    void reset();

    std::int64_t columnInteger(int column) const;
    double columnReal(int column) const;
    std::string_view columnBytes(int column) const;

private:
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
    QString filePath_;
};

// Runs statements that return no rows (schema changes, pragmas, transactions).
void executeSql(sqlite3* db, const std::string& sql, const QString& filePath);

// A name as an SQL identifier, quoted.
std::string quoteIdentifier(std::string_view name);
