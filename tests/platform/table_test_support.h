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
