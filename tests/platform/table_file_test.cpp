#include "platform/table/table_error.h"
#include "tests/platform/table_test_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void writeTableFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void fillSample(Table& table, int count) {
    TableCursor cursor(table);
    TableBatch batch(table);
    for (int i = 0; i < count; ++i) {
        cursor.append();
        cursor.field("Name").setString(AnsiString::fromAscii("name" + std::to_string(i)));
        cursor.field("Num").setInteger(i);
        cursor.field("Note").setString(AnsiString::fromAscii(std::string(200, 'n')));
        cursor.post();
    }
    batch.commit();
}

// A new sample table of `count` records, no copy of it beside it.
void makeFilledSample(int count) {
    QFile::remove(samplePath());
    QFile::remove(samplePath("Copy.DB"));
    Table::create(samplePath(), sampleSchema());
    Table table(samplePath());
    table.open();
    fillSample(table, count);
}

} // namespace

TEST(TableFile, APostIsOnDiskWhenItReturns) {
    Table::create(samplePath(), sampleSchema());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child posts, reports, and waits to be killed without closing anything.
        Table table(samplePath());
        table.open();
        TableCursor cursor(table);
        appendRecord(cursor, AnsiString::fromAscii("durable"), 7);
        const char done = 1;
        (void)!write(ready[1], &done, 1);
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    Table table(samplePath());
    table.open();
    TableCursor cursor(table);
    ASSERT_FALSE(cursor.eof());
    EXPECT_EQ(cursor.field("Name").asString(), AnsiString::fromAscii("durable"));
    EXPECT_EQ(cursor.field("Num").asInteger(), 7);
}

// A new file is built without a journal, but is the same kind of file as any table: its header
// says rollback journal, nothing is left beside it, and an open table journals its writes.
TEST(TableFile, ANewTableIsAPlainFileThatJournalsItsWrites) {
    Table::create(samplePath(), sampleSchema());
    QFile file(samplePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(100);
    ASSERT_EQ(header.size(), 100);
    EXPECT_EQ(header[18], 1) << "written with a rollback journal";
    EXPECT_EQ(header[19], 1) << "read with a rollback journal";
    file.close();
    for (const char* beside : {"-journal", "-wal", ".new"})
        EXPECT_FALSE(QFile::exists(samplePath() + beside)) << beside;

    Table table(samplePath());
    table.open();
    TableCursor cursor(table);
    TableBatch batch(table);
    appendRecord(cursor, AnsiString::fromAscii("journaled"));
    EXPECT_TRUE(QFile::exists(samplePath() + "-journal")) << "a write in progress";
    batch.commit();
    EXPECT_FALSE(QFile::exists(samplePath() + "-journal"));
    EXPECT_EQ(table.recordCount(), 1);
}

TEST(TableFile, DamagedOrForeignFilesGiveAClearError) {
    Table::create(samplePath(), sampleSchema());
    {
        Table table(samplePath());
        table.open();
        fillSample(table, 300);
    }
    QFile source(samplePath());
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray good = source.readAll();
    ASSERT_GT(good.size(), 8192);

    QByteArray scribbled = good;
    for (qsizetype i = 4096; i < scribbled.size(); i += 7)
        scribbled[i] = static_cast<char>(0xA5);
    QByteArray noHeader = good;
    noHeader.replace(0, 16, QByteArray(16, 'x'));

    const std::vector<std::pair<const char*, QByteArray>> files{
        {"text", "not a table at all\n"},
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"scribbled", scribbled},
        {"no header", noHeader},
    };
    for (const auto& [name, bytes] : files) {
        const QString path = samplePath("Damaged.DB");
        writeTableFile(path, bytes);
        // Opening or reading fails with ETableError; nothing crashes.
        EXPECT_THROW(
            {
                Table table(path);
                table.open();
                TableCursor cursor(table);
                cursor.setIndexName("NameNoCase");
                for (cursor.first(); !cursor.eof(); cursor.next())
                    cursor.field("Name").asString();
                table.repairIndexes();
            },
            ETableError)
            << name;
        QFile::remove(path);
    }

    Table missing(samplePath("Missing.DB"));
    EXPECT_THROW(missing.open(), ETableError);
    EXPECT_FALSE(QFile::exists(samplePath("Missing.DB")));
}

TEST(TableFile, AnSQLiteFileOfAnotherKindIsNoTable) {
    runSql(samplePath("Foreign.DB"), "CREATE TABLE people(name TEXT)");
    Table foreign(samplePath("Foreign.DB"));
    EXPECT_THROW(foreign.open(), ETableError);

    // A table whose records lost a field its definitions name.
    Table::create(samplePath(), sampleSchema());
    runSql(samplePath(), "ALTER TABLE records DROP COLUMN Flag");
    Table table(samplePath());
    EXPECT_THROW(table.open(), ETableError);
    EXPECT_FALSE(table.isOpen());
}

TEST(TableFile, ExclusiveUseExcludesEveryOtherOpen) {
    Table::create(samplePath(), sampleSchema());
    Table shared(samplePath());
    Table second(samplePath());
    shared.open();
    second.open();
    Table exclusive(samplePath());
    EXPECT_THROW(exclusive.open(TableAccess::Exclusive), ETableError);
    shared.close();
    second.close();
    exclusive.open(TableAccess::Exclusive);
    EXPECT_THROW(shared.open(), ETableError);
    exclusive.close();
    shared.open();

    // Two shared handles on one file: a write through one while the other walks.
    second.open();
    fillSample(shared, 5);
    TableCursor walker(second);
    walker.first();
    TableCursor writer(shared);
    appendRecord(writer, AnsiString::fromAscii("zz"), 99);
    int seen = 0;
    for (; !walker.eof(); walker.next())
        ++seen;
    EXPECT_EQ(seen, 6);
}

// Opening reads the definitions under a lock of its own: when it returns, another program can
// write to the file at once.
TEST(TableFile, AnOpenTableLeavesItsFileFreeForOtherWriters) {
    Table::create(samplePath(), sampleSchema());
    Table table(samplePath());
    table.open();
    runSql(samplePath(), "BEGIN EXCLUSIVE; COMMIT");
    EXPECT_EQ(table.schema().fields.size(), sampleSchema().fields.size());
}

// A copy holds the committed records only: never the open batch of another handle on the same
// file, whatever access the copying handle has; a handle in a batch of its own makes none.
TEST(TableFile, ACopyHoldsWhatIsCommitted) {
    struct Case {
        const char* name;
        TableAccess access;
        bool otherHandleInBatch;
        bool ownBatch;
        std::int64_t copied; // -1: refused
    };
    const Case cases[] = {
        {"shared, nothing open", TableAccess::Shared, false, false, 30},
        {"exclusive, nothing open", TableAccess::Exclusive, false, false, 30},
        {"shared, another handle's batch", TableAccess::Shared, true, false, 30},
        {"shared, its own batch", TableAccess::Shared, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFilledSample(30);
        Table table(samplePath());
        table.open(c.access);
        Table other(samplePath());
        std::unique_ptr<TableBatch> pending;
        std::unique_ptr<TableCursor> writer;
        if (c.otherHandleInBatch || c.ownBatch) {
            Table& writing = c.ownBatch ? table : other;
            if (!writing.isOpen())
                writing.open();
            pending = std::make_unique<TableBatch>(writing);
            writer = std::make_unique<TableCursor>(writing);
            for (int i = 0; i < 5; ++i)
                appendRecord(*writer, AnsiString::fromAscii("pending"), 100 + i);
        }
        if (c.copied < 0) {
            EXPECT_THROW(table.copyTo(samplePath("Copy.DB")), ETableError);
            EXPECT_FALSE(QFile::exists(samplePath("Copy.DB")));
            continue;
        }
        ASSERT_NO_THROW(table.copyTo(samplePath("Copy.DB")));
        writer.reset();
        pending.reset();
        Table copy(samplePath("Copy.DB"));
        copy.open();
        EXPECT_EQ(copy.recordCount(), c.copied);
    }
}

TEST(TableFile, PackRepairAndCopyKeepTheRecords) {
    Table::create(samplePath(), sampleSchema());
    Table table(samplePath());
    table.open();
    fillSample(table, 200);
    TableCursor cursor(table);
    cursor.setIndexName("NumName");
    cursor.setRange({0}, {149});
    {
        TableBatch batch(table);
        while (!cursor.eof())
            cursor.deleteRecord();
        batch.commit();
    }
    const qint64 before = QFileInfo(samplePath()).size();
    table.pack();
    EXPECT_LT(QFileInfo(samplePath()).size(), before);
    table.repairIndexes();

    cursor.cancelRange();
    cursor.first();
    table.copyTo(samplePath("Copy.DB")); // while a cursor stands in the table
    EXPECT_EQ(cursor.field("Num").asInteger(), 150);
    Table copy(samplePath("Copy.DB"));
    copy.open();
    EXPECT_EQ(copy.recordCount(), 50);
    TableCursor copied(copy);
    copied.setIndexName("NumName");
    copied.last();
    EXPECT_EQ(copied.field("Num").asInteger(), 199);
    appendRecord(copied, AnsiString::fromAscii("next"));
    EXPECT_EQ(copied.field("RecNo").asInteger(), 201) << "numbering goes on in the copy";
}

// A batch that the store cannot commit ends all the same, its posts rolled back, so that the
// table goes on taking posts, batches and copies: SQLite leaves the batch of a COMMIT that found
// the file busy open, and rolls back by itself the batch of a post that found the disc full.
// The failure says its cause in the user's words, whatever SQLite's own text.
TEST(TableFile, ABatchTheStoreCannotCommitEndsRolledBack) {
    enum class Failure { BusyCommit, FullDisc };
    struct Case {
        const char* name;
        Failure failure;
        const char* cause;
    };
    const Case cases[] = {
        {"a post beyond the room of the disc", Failure::FullDisc,
         "ディスクの空き容量が足りません  "},
        {"a COMMIT another reader keeps waiting", Failure::BusyCommit,
         "ファイルがほかのプログラムで使用されています  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeFilledSample(30);
        Table table(samplePath());
        table.open();
        TableCursor cursor(table);
        table.beginBatch();
        appendRecord(cursor, AnsiString::fromAscii("batched"), 100);
        if (c.failure == Failure::BusyCommit) {
            sqlite3* reader = nullptr;
            ASSERT_EQ(sqlite3_open(QFile::encodeName(samplePath()).constData(), &reader),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM records", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            try {
                table.commitBatch();
                ADD_FAILURE() << "a COMMIT through a reader's lock";
            } catch (const ETableError& error) {
                EXPECT_EQ(error.cause().toStdString(), c.cause);
            }
            sqlite3_close(reader);
        } else {
            table.setPageLimit(1);
            bool refused = false;
            for (int i = 0; i < 1000 && !refused; ++i) {
                try {
                    appendRecord(cursor, AnsiString::fromAscii(std::string(10, 'f')), 200 + i);
                } catch (const ETableError& error) {
                    refused = true;
                    EXPECT_EQ(error.cause().toStdString(), c.cause);
                    cursor.cancel();
                }
            }
            ASSERT_TRUE(refused) << "the disc never filled";
            EXPECT_FALSE(table.inBatch());
            EXPECT_THROW(table.commitBatch(), ETableError);
            table.setPageLimit(1'000'000);
        }
        EXPECT_FALSE(table.inBatch());
        EXPECT_EQ(table.recordCount(), 30) << "the batch's posts are rolled back";
        ASSERT_NO_THROW(table.copyTo(samplePath("Copy.DB")));
        ASSERT_NO_THROW(table.beginBatch());
        appendRecord(cursor, AnsiString::fromAscii("after"), 300);
        ASSERT_NO_THROW(table.commitBatch());
        EXPECT_EQ(table.recordCount(), 31);
        EXPECT_EQ(cursor.field("Num").asInteger(), 300);
    }
}
