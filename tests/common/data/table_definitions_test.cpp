/*
 * Tests that the address-book and sender table files are created from their schemas.
 * EnsureAdrsTableFile makes Adrs.DB only inside a book folder that already exists, and leaves an
 * existing file byte for byte as it was. EnsureSenderTableFile also creates its own folder. Each
 * test opens the new table and compares its fields and indexes with AdrsTableSchema or
 * SenderTableSchema, first by sample and then in full.
 */
#include "common/data/table_definitions.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"
#include "platform/table/table_error.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// EXPECT_TRUE is used rather than ASSERT_TRUE because gtest's fatal assertions need a void
// function; if the open fails, readAll yields empty content, which is what gets hashed.
QByteArray fileHash(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// One field expected by name, type and size, where size is 0 for the types that take no size here.
struct ExpectedField {
    const char* name;
    FieldType type;
    int size;
};

} // namespace

TEST(TableDefinitions, AddressBookTableIsCreatedWithItsFieldsAndIndexes) {
    const QString book = QDir::home().filePath("Data/Adrs/Book1/");
    ASSERT_TRUE(QDir().mkpath(book));
    // The book folder has to exist first, because EnsureAdrsTableFile never creates it.
    ASSERT_TRUE(EnsureAdrsTableFile(book));
    const QString path = book + "Adrs.DB";
    ASSERT_TRUE(QFile::exists(path));

    Table table(path);
    table.open();
    const auto& fields = table.schema().fields;
    ASSERT_EQ(fields.size(), 85u);
    // A sample of every kind and both ends; the whole list is compared with the definitions.
    const ExpectedField samples[] = {
        {"RecNo", FieldType::AutoIncrement, 0}, {"Group", FieldType::Integer, 0},
        {"CustomCode", FieldType::Alpha, 20},   {"PrivCorp", FieldType::Logical, 0},
        {"CorpKanji", FieldType::Alpha, 120},   {"NameKana", FieldType::Alpha, 25},
        {"Joint5", FieldType::Alpha, 55},       {"JointMyNumber1", FieldType::Alpha, 34},
        {"JointPrint5", FieldType::Logical, 0}, {"Keyword8", FieldType::Alpha, 100},
        {"Note", FieldType::Memo, 100},         {"ProtectMemo10", FieldType::Alpha, 130},
        {"ExtLink", FieldType::Memo, 100},      {"AddDateTime", FieldType::Timestamp, 0},
        {"CodeGenre", FieldType::Integer, 0},
    };
    for (const ExpectedField& sample : samples) {
        const int index = table.findField(sample.name);
        ASSERT_GE(index, 0) << sample.name;
        // FieldDef equality covers name, type and size together.
        EXPECT_EQ(fields[index], (FieldDef{sample.name, sample.type, sample.size}));
    }
    EXPECT_EQ(fields.front().name, "RecNo");
    EXPECT_EQ(fields[65].name, "Note");
    EXPECT_EQ(fields.back().name, "CodeGenre");
    EXPECT_EQ(fields, AdrsTableSchema().fields);

    const auto& indexes = table.schema().indexes;
    ASSERT_EQ(indexes.size(), 22u);
    // The primary index has an empty name, so selecting the empty index name gives RecNo order.
    EXPECT_EQ(indexes[0], (IndexDef{"", "RecNo", IndexPrimary | IndexUnique}));
    EXPECT_EQ(indexes[1], (IndexDef{"Group", "Group", 0}));
    // A composite index lists its fields separated by semicolons.
    EXPECT_EQ(indexes[8], (IndexDef{"Adrs", "JisCode;Adrs2;Adrs3", IndexCaseInsensitive}));
    EXPECT_EQ(indexes[12], (IndexDef{"NameKana", "NameKana", IndexCaseInsensitive}));
    EXPECT_EQ(indexes[20], (IndexDef{"Keyword8", "Keyword8", IndexCaseInsensitive}));
    EXPECT_EQ(indexes[21],
              (IndexDef{"Category", "CodeMain;CodeSub;CodeGenre", IndexCaseInsensitive}));
    EXPECT_EQ(indexes, AdrsTableSchema().indexes);

    // Every index can be chosen by its name.
    TableCursor cursor(table);
    // The new table is empty, so every index chosen by name leaves the cursor at eof.
    for (const IndexDef& index : indexes) {
        cursor.setIndexName(index.name);
        EXPECT_TRUE(cursor.eof());
    }
    table.close();

    // The hashes taken before and after a second EnsureAdrsTableFile must match, showing the
    // existing file was not rewritten.
    const QByteArray before = fileHash(path);
    EXPECT_TRUE(EnsureAdrsTableFile(book));
    EXPECT_EQ(fileHash(path), before) << "an existing table is left as it is";
}

TEST(TableDefinitions, SenderTableCreatesItsFolder) {
    const QString other = QDir::home().filePath("Data/Other/");
    // The folder must not exist beforehand, so this call is seen creating it.
    ASSERT_FALSE(QDir(other).exists());
    ASSERT_TRUE(EnsureSenderTableFile(other));

    Table table(other + "Sender.DB");
    table.open();
    const auto& fields = table.schema().fields;
    ASSERT_EQ(fields.size(), 42u);
    // RecNo here is a plain Integer, not AutoIncrement, so the caller supplies the numbers.
    EXPECT_EQ(fields.front(), (FieldDef{"RecNo", FieldType::Integer, 0}));
    EXPECT_EQ(fields[1], (FieldDef{"Title", FieldType::Alpha, 30}));
    EXPECT_EQ(fields[21], (FieldDef{"NamePrint", FieldType::Logical, 0}));
    EXPECT_EQ(fields.back(), (FieldDef{"AdditionPrint4", FieldType::Logical, 0}));
    EXPECT_EQ(fields, SenderTableSchema().fields);
    ASSERT_EQ(table.schema().indexes.size(), 1u);
    EXPECT_EQ(table.schema().indexes[0], (IndexDef{"", "RecNo", IndexPrimary | IndexUnique}));

    // The sender editor numbers its records; a number in use is a key violation.
    TableCursor cursor(table);
    cursor.append();
    cursor.field("RecNo").setInteger(7);
    cursor.post();
    cursor.append();
    cursor.field("RecNo").setInteger(7);
    // The second 7 breaks the unique primary index, so post throws ETableError; cancel then drops
    // the pending row, leaving one record.
    EXPECT_THROW(cursor.post(), ETableError);
    cursor.cancel();
    EXPECT_EQ(table.recordCount(), 1);
}

TEST(TableDefinitions, MissingBookFolderFails) {
    const QString book = QDir::home().filePath("Data/Adrs/Missing/");
    // With no book folder, the call returns false and does not create the folder.
    EXPECT_FALSE(EnsureAdrsTableFile(book));
    EXPECT_FALSE(QDir(book).exists()) << "an address-book folder is never created here";
}

TEST(TableDefinitions, EachTableIsOneFile) {
    // Each table's file list holds exactly one file name.
    EXPECT_EQ(AdrsTableFiles.size(), 1u);
    EXPECT_EQ(AdrsTableFiles[0], "Adrs.DB");
    EXPECT_EQ(SenderTableFiles.size(), 1u);
    EXPECT_EQ(SenderTableFiles[0], "Sender.DB");
}
