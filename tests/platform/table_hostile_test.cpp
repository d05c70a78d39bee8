/*
 * Drives the table layer against files it cannot fully trust: a second process holding SQLite's
 * exclusive lock, a records page overwritten with filler bytes, and stored definitions edited with
 * raw SQL. Each test expects ETableError from open(), from the cursor constructor or from choosing
 * an index. The message must name the file and, for definitions, the name at fault. After each
 * failure the same Table object is still used, reopened or closed, so state left by a failed
 * cursor would show up as a wrong count, a held lock or a sanitizer report.
 */
#include "platform/table/table_error.h"
#include "tests/platform/table_test_support.h"

#include <QFile>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// Tables as other users and other programs leave them: locked, damaged, or with definitions
// this layer never wrote. Every failure is the layer's error, and whatever the table keeps of
// a cursor that could not be built must not outlive it (the sanitized run checks this).

namespace {

// Appends count records named name0, name1, … with i as the second value, all inside one
// TableBatch that is committed at the end; the Table is destroyed on return, so the file is left
// closed.
void fillSample(int count) {
    Table table(samplePath());
    table.open();
    TableCursor cursor(table);
    TableBatch batch(table);
    for (int i = 0; i < count; ++i)
        appendRecord(cursor, AnsiString::fromAscii("name" + std::to_string(i)), i);
    batch.commit();
}

// Another process holding the table's exclusive lock until it is killed.
class LockingProcess {
public:
    // Two pipes form a handshake: the parent writes one byte on go to let the child start, and the
    // child answers on locked with 1 only if it opened the file and began its exclusive
    // transaction. locked_ is true only when fork succeeded and both bytes passed; if a pipe or
    // the fork fails, child_ stays -1 and locked() is false, so the test's assertion stops it
    // before any cursor is built.
    explicit LockingProcess(const QString& path) {
        int go[2];
        int locked[2];
        if (pipe(go) != 0 || pipe(locked) != 0)
            return;
        child_ = fork();
        // holdLock never returns, so everything after this line runs only in the parent.
        if (child_ == 0)
            holdLock(path, go[0], locked[1]);
        char byte = 1;
        locked_ = child_ > 0 && write(go[1], &byte, 1) == 1 && read(locked[0], &byte, 1) == 1 &&
                  byte == 1;
        // The parent closes every pipe end once the reply is read; the child keeps its own copies
        // until it is killed.
        for (int fd : {go[0], go[1], locked[0], locked[1]})
            close(fd);
    }
    ~LockingProcess() { release(); }
    LockingProcess(const LockingProcess&) = delete;
    LockingProcess& operator=(const LockingProcess&) = delete;

    bool locked() const { return locked_; }
    // The child sits in pause() with its transaction open, so only a signal ends it; waitpid reaps
    // it, so the lock is gone before the caller goes on. Setting child_ to 0 turns a second call,
    // such as the destructor after an explicit release, into nothing.
    void release() {
        if (child_ <= 0)
            return;
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = 0;
    }

private:
    // Runs in the child: waits for the word, takes the lock, reports, and waits to be killed.
    [[noreturn]] static void holdLock(const QString& path, int go, int locked) {
        // Blocks on the parent's byte, so the lock is taken only once the parent is waiting for
        // the reply.
        char byte = 0;
        (void)!read(go, &byte, 1);
        sqlite3* db = nullptr;
        // locking_mode EXCLUSIVE keeps the lock held once taken, and BEGIN EXCLUSIVE takes it at
        // once instead of at a first write.
        const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
                        sqlite3_exec(db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE",
                                     nullptr, nullptr, nullptr) == SQLITE_OK;
        byte = ok ? 1 : 0;
        (void)!write(locked, &byte, 1);
        // Keeps the process, its connection and the lock alive until the parent's SIGKILL.
        pause();
        _exit(0);
    }

    // -1 before or after a failed fork, 0 once released, a child's pid while it may hold the lock.
    pid_t child_ = -1;
    bool locked_ = false;
};

// Overwrites the first page of the records with bytes that are no page at all, leaving the
// definitions readable.
void scribbleRecordsPage(const QString& path) {
    // Reads the records table's root page and the page size through SQLite, then closes that
    // connection before writing the file directly. ASSERT_* here returns only from this helper,
    // and the caller's own expectations then fail.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                                 "FROM sqlite_master WHERE name = 'records'",
                                 -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(query, 0);
    const qint64 pageSize = sqlite3_column_int64(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages are numbered from 1, so page p starts at byte (p - 1) * pageSize: page 3 with
    // 4096-byte pages starts at byte 8192.
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    // Only that one page is filled with a single repeated byte; sqlite_master on page 1 is
    // untouched, so open() succeeds and the damage is met when a cursor reads the records.
    file.write(QByteArray(static_cast<qsizetype>(pageSize), static_cast<char>(0xA5)));
}

// The table stays usable by cursors built after the failure, and closes cleanly.
void expectUsableAfterwards(Table& table, std::int64_t records) {
    // A fresh cursor must count every record, showing that the failed cursor left nothing behind
    // that breaks later ones.
    TableCursor cursor(table);
    EXPECT_EQ(cursor.recordCount(), records);
    table.close();
}

} // namespace

// The lock is taken after open() succeeds, so it is the cursor constructor that meets it. After
// release() the same Table must still count all 3 records.
TEST(TableHostile, ACursorBuiltWhileAnotherProcessLocksTheTableRaisesAndLeavesNothingBehind) {
    Table::create(samplePath(), sampleSchema());
    fillSample(3);
    Table table(samplePath());
    table.open();
    LockingProcess other(samplePath());
    ASSERT_TRUE(other.locked());
    try {
        TableCursor cursor(table);
        ADD_FAILURE() << "a cursor was built on a locked table";
    } catch (const ETableError& error) {
        EXPECT_TRUE(error.message().contains(samplePath())) << error.what();
    }
    other.release();
    expectUsableAfterwards(table, 3);
}

// 300 records are filled before their root page is overwritten.
TEST(TableHostile, ACursorOverADamagedRecordsPageRaisesAndLeavesNothingBehind) {
    Table::create(samplePath(), sampleSchema());
    fillSample(300);
    scribbleRecordsPage(samplePath());
    {
        Table table(samplePath());
        table.open();
        EXPECT_THROW(TableCursor cursor(table), ETableError);
        // A second failure in a row must not trip over leftovers of the first.
        EXPECT_THROW(TableCursor cursor(table), ETableError);
        // Closing and reopening after failed cursors must work; the scope then ends with the table
        // open and one more failed cursor behind it.
        table.close();
        // Destroyed while open too: the table must not reach the cursors that never were.
        table.open();
        EXPECT_THROW(TableCursor cursor(table), ETableError);
    }
}

// Each case corrupts one stored definition of a fresh sample file. The refusal may come from
// open(), from building the cursor or from selecting index Name, since any of the three may be the
// first to read that definition. Afterwards the table must report closed, and a separate
// connection's exclusive transaction must succeed.
TEST(TableHostile, StoredDefinitionsTheLayerCannotUseAreRefusedOnOpen) {
    const struct {
        const char* damage;
        const char* sql;
        const char* named; // what the message names
    } cases[] = {
        {"index on a missing field",
         "UPDATE table_indexes SET fields = 'Missing' WHERE name = 'Name'", "Missing"},
        {"second index field missing",
         "UPDATE table_indexes SET fields = 'Num;Gone' WHERE name = 'NumName'", "Gone"},
        {"unknown field type", "UPDATE table_fields SET type = 'currency' WHERE name = 'Num'",
         "Num"},
        {"alpha without size", "UPDATE table_fields SET size = 0 WHERE name = 'Name'", "Name"},
        {"alpha too long", "UPDATE table_fields SET size = 5000000000 WHERE name = 'Name'", "Name"},
        {"integer with a size", "UPDATE table_fields SET size = 4 WHERE name = 'Num'", "Num"},
        {"memo size negative", "UPDATE table_fields SET size = -3 WHERE name = 'Note'", "Note"},
        {"index on a memo", "UPDATE table_indexes SET fields = 'Note' WHERE name = 'Name'", "Note"},
        {"index without fields", "UPDATE table_indexes SET fields = ';' WHERE name = 'Name'",
         "Name"},
        {"unknown index options", "UPDATE table_indexes SET options = 64 WHERE name = 'Name'",
         "Name"},
        {"negative index options", "UPDATE table_indexes SET options = -1 WHERE name = 'Name'",
         "Name"},
        {"primary index on text", "UPDATE table_indexes SET fields = 'Name' WHERE name = ''",
         "primary"},
        {"repeated field name", "UPDATE table_fields SET name = 'NUM' WHERE name = 'Flag'", "NUM"},
        {"repeated index name", "UPDATE table_indexes SET name = 'name' WHERE name = 'NameNoCase'",
         "name"},
        {"second autoincrement",
         "UPDATE table_fields SET type = 'autoincrement' WHERE name = 'Num'", "Num"},
        {"no fields at all", "DELETE FROM table_fields", "field"},
        {"field without its column", "UPDATE table_fields SET name = 'Ghost' WHERE name = 'Note'",
         "Ghost"},
        {"field named in another case than its column",
         "UPDATE table_fields SET name = 'NOTE' WHERE name = 'Note'", "NOTE"},
    };
    for (const auto& c : cases) {
        // Removed first because Table::create throws on a file that already exists.
        QFile::remove(samplePath());
        Table::create(samplePath(), sampleSchema());
        runSql(samplePath(), c.sql);
        Table table(samplePath());
        try {
            table.open();
            TableCursor cursor(table);
            cursor.setIndexName("Name");
            ADD_FAILURE() << c.damage << ": the table opened";
        } catch (const ETableError& error) {
            EXPECT_TRUE(error.message().contains(samplePath())) << c.damage << ": " << error.what();
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(c.named)))
                << c.damage << ": " << error.what();
        }
        EXPECT_FALSE(table.isOpen()) << c.damage;
        // A refused open keeps no lock on the file.
        runSql(samplePath(), "BEGIN EXCLUSIVE; COMMIT");
    }
}
