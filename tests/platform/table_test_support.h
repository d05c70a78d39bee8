#pragma once

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

// A small table with one field of each kind and indexes with every option, in the test's own
// home folder.
inline TableSchema sampleSchema() {
    return {{
                {"RecNo", FieldType::AutoIncrement, 0},
                {"Name", FieldType::Alpha, 10},
                {"Num", FieldType::Integer, 0},
                {"Flag", FieldType::Logical, 0},
                {"When", FieldType::Timestamp, 0},
                {"Note", FieldType::Memo, 100},
            },
            {
                {"", "RecNo", IndexPrimary | IndexUnique},
                {"Name", "Name", 0},
                {"NameNoCase", "Name", IndexCaseInsensitive},
                {"NameDown", "Name", IndexCaseInsensitive | IndexDescending},
                {"NumName", "Num;Name", 0},
            }};
}

inline QString samplePath(const char* fileName = "Sample.DB") {
    return QDir::home().filePath(QString::fromLatin1(fileName));
}

inline AnsiString sjis(const char* utf8) {
    return ansiFromUtf8(utf8);
}

inline void appendRecord(TableCursor& cursor, const AnsiString& name, int num = 0) {
    cursor.append();
    cursor.field("Name").setString(name);
    cursor.field("Num").setInteger(num);
    cursor.post();
}

// The values of one text field along the whole index, first to last.
inline std::vector<std::string> namesInOrder(TableCursor& cursor, const char* field = "Name") {
    std::vector<std::string> names;
    for (cursor.first(); !cursor.eof(); cursor.next())
        names.push_back(cursor.field(field).asString().bytes());
    return names;
}

inline std::vector<int> recNosInOrder(TableCursor& cursor) {
    std::vector<int> numbers;
    for (cursor.first(); !cursor.eof(); cursor.next())
        numbers.push_back(cursor.field("RecNo").asInteger());
    return numbers;
}

// Runs SQL on a table file behind the layer's back, as another program could.
inline void runSql(const QString& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
}

// The key of the case-insensitive indexes of a file of format 1: ASCII letters upper-cased, every
// other byte as it is (trail bytes of double-byte characters included).
inline void registerOlderFormatFold(sqlite3* db) {
    const auto letterCaseOnly = [](sqlite3_context* context, int, sqlite3_value** arguments) {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
        std::string bytes(data ? data : "",
                          static_cast<std::size_t>(sqlite3_value_bytes(arguments[0])));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (isCp932LeadByte(byte))
                ++i;
            else if (byte >= 'a' && byte <= 'z')
                bytes[i] = static_cast<char>(byte - 'a' + 'A');
        }
        sqlite3_result_blob(context, bytes.data(), static_cast<int>(bytes.size()),
                            SQLITE_TRANSIENT);
    };
    sqlite3_create_function_v2(db, "ansi_nocase", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               letterCaseOnly, nullptr, nullptr, nullptr);
}

// Turns a closed table file into one written before the indexes folded the width of kana: its
// indexes in the order of the old keys, its version 1.
inline void rebuildInTheOlderFormat(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    registerOlderFormatFold(db);
    EXPECT_EQ(sqlite3_exec(db, "REINDEX; PRAGMA user_version = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}
