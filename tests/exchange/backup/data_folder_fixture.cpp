/*
 * Helpers shared by the backup tests. They write and read files, produce table file bytes holding
 * one marker record, snapshot a folder tree as relative paths mapped to contents, and build a
 * sample data folder with books, print data and single files. The sample also includes files the
 * backup must leave out.
 */
#include "tests/exchange/backup/data_folder_fixture.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

// Missing parent folders are made first. A failed ASSERT only returns from this helper, but it
// still marks the test failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A missing or unreadable file gives an empty array, so comparisons against it simply fail.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray tableBytes(const QByteArray& marker, bool senderTable) {
    // Made once per marker, so that every call gives the same bytes.
    static std::map<std::pair<QByteArray, bool>, QByteArray> made;
    const auto known = made.find({marker, senderTable});
    if (known != made.end())
        return known->second;
    const QTemporaryDir scratch;
    const QString path = scratch.filePath("table.DB");
    const TableSchema& schema = senderTable ? SenderTableSchema() : AdrsTableSchema();
    Table::create(path, schema);
    {
        Table table(path);
        table.open();
        // The marker goes into the first Alpha field at least 20 characters long. The schema must
        // have such a field, because text is used unchecked.
        const auto text =
            std::find_if(schema.fields.begin(), schema.fields.end(), [](const FieldDef& def) {
                return def.type == FieldType::Alpha && def.size >= 20;
            });
        TableCursor cursor(table);
        cursor.append();
        cursor.field(text->name).setString(AnsiString::fromBytes(marker.toStdString()));
        cursor.post();
    }
    return made[{marker, senderTable}] = readFile(path);
}

std::map<QString, QByteArray> treeOf(const QString& folder) {
    std::map<QString, QByteArray> tree;
    // Hidden files are included, and each key is the path relative to the given folder.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return tree;
}

void makeDataFolder(const QString& root, ProgramState& state) {
    state.setDataFolder(root + "/");
    // Book1 lives in folder Book1 and 友人 in Book2. The nameless third entry in Old, marked 1 and
    // listed under DELETE in AdrsOp.ini, is the one the backup tests expect to be left out.
    state.AddressBooks = {
        {AnsiString::fromAscii("Book1"), AnsiString::fromAscii("Book1"), 0},
        {toAnsi(QStringLiteral("友人")), AnsiString::fromAscii("Book2"), 0},
        {AnsiString(), AnsiString::fromAscii("Old"), 1},
    };
    // This caption is the name the report shows for the keyword file.
    state.KeywordCaptions[5] = toAnsi(QStringLiteral("趣味"));
    const QString adrs = state.AdrsFolder;
    writeFile(adrs + "Book1/Adrs.DB", tableBytes("book one table"));
    writeFile(adrs + "Book1/Group.dat", "groups of one");
    writeFile(adrs + "Book2/Adrs.DB", tableBytes("book two table"));
    writeFile(adrs + "Old/Adrs.DB", tableBytes("deleted book"));
    writeFile(adrs + "AdrsMng.ini", "[SORT]\r\n1=Book1\r\n");
    writeFile(adrs + "AdrsOp.ini", "[DELETE]\r\nCount=1\r\n1=Old\r\n");
    writeFile(state.OtherFolder + "Sender.DB", tableBytes("senders", true));
    writeFile(state.LayoutFolder + "a.gpl", "layout a");
    writeFile(state.LayoutFolder + "B.GPL", "layout b");
    // notes.txt here and AdrsList.ini below are files the backup tests expect to stay out of the
    // copy.
    writeFile(state.LayoutFolder + "notes.txt", "not print data");
    writeFile(state.DesignFolder + "d.gpd", "design");
    writeFile(state.HistoryFolder + "Honor.mtd", "honorifics");
    writeFile(state.HistoryFolder + "Keyword1.mtd", "keywords");
    writeFile(state.DataFolder + "Sender.ini", "[SENDER]\r\n");
    writeFile(state.DataFolder + "CstmL.fmt", "formats");
    writeFile(state.DataFolder + "AdrsList.ini", "list settings stay behind");
}
