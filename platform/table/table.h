#pragma once

#include "platform/table/table_schema.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
class TableCursor;
class SqliteStatement;
enum class IndexFold;

// A shared table may be open several times; an exclusive one only once, and only while no
// one else has it open.
enum class TableAccess { Shared, Exclusive };

// One table file: an SQLite database holding one table, its field and index definitions,
// kept in rollback-journal mode so that a closed table is exactly one file. Records are read
// and written through cursors (TableCursor), one per user, so that no user moves another
// user's position. Every post is a transaction of its own and is on disk when post() returns,
// unless the caller groups posts in a batch.
class Table {
public:
    explicit Table(QString filePath);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Creates the file from the definitions; an existing file is never replaced. The file
    // appears only once it is complete.
    static void create(const QString& filePath, const TableSchema& schema);

    const QString& filePath() const { return filePath_; }

    void open(TableAccess access = TableAccess::Shared);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    TableAccess access() const { return access_; }

    // The definitions as stored in the file (valid while open).
    const TableSchema& schema() const { return schema_; }
    // Field position by name without regard to ASCII letter case; -1 when missing.
    int findField(std::string_view name) const;
    // Index definition by name (empty: the primary index); nullptr when missing.
    const IndexDef* findIndex(std::string_view name) const;

    std::int64_t recordCount();

    // Posts between beginBatch and commitBatch form one transaction. A commit that fails ends
    // the batch all the same, its posts rolled back. A post that fails for a full disc or a
    // failed write may have rolled the whole batch back: the batch is then over, which
    // inBatch() tells.
    void beginBatch();
    void commitBatch();
    void rollbackBatch();
    bool inBatch() const { return inBatch_; }

    // Raises, with the store's cause, when a write could not reach the file now (a read-only
    // file or folder, a full disc, a file another program holds); changes nothing. Outside a
    // batch only.
    void probeWrite();

    // Test hook: while set, every post on this table fails as a write the store refuses.
    void setPostsRefused(bool refused) { postsRefused_ = refused; }
    bool postsRefused() const { return postsRefused_; }
    // Test hook: the file may grow to this many pages through this table (never fewer than it
    // has), as a disc with room for no more would hold it: a write beyond fails as on a full
    // disc, and SQLite rolls back the batch it was part of.
    void setPageLimit(std::int64_t pages);

    // Gives back the space of deleted records.
    void pack();
    // Rebuilds every index and checks the whole file; a file that stays damaged raises.
    void repairIndexes();
    // A consistent copy of the open table in a new file (replacing one that exists).
    void copyTo(const QString& destinationPath);

    // Whether the file, read without changing it, is one of our tables whose pages SQLite finds
    // sound (its quick check), with the fields of `expected` in their order: a cut-off, damaged
    // or foreign file is never taken for that table.
    static bool isSoundFile(const QString& filePath, const TableSchema& expected);

private:
    friend class TableCursor;

    // alone: no other table of this process has the file open.
    void openConnection(TableAccess access, bool alone);
    void readSchema();
    std::int64_t fileVersion();
    // Builds the indexes of a file of an older format again with today's keys, where nothing
    // keeps it from it; a file that stays as it was is read and written with its own keys.
    void upgradeIndexKeys(std::int64_t version);
    bool upgradeInTransaction();
    void useFold(IndexFold fold);
    IndexFold indexFold() const { return fold_; }
    bool keepsOlderKeys() const;
    // Raises when the file is no longer of the format whose keys this connection writes: another
    // program has rebuilt its indexes meanwhile.
    void requireFileOfOwnFold();
    void closeConnection();
    void attachCursor(TableCursor* cursor);
    void detachCursor(TableCursor* cursor);
    // Cursors of every open table on this file give up their read positions, so that a
    // write commits at once.
    void releaseReaders();
    // A failed write or COMMIT inside a batch: the batch is over, rolled back by SQLite or here.
    void endBatchRolledBack();
    // After a failed write inside a batch: SQLite rolls the whole batch back when the disc is
    // full or a write to the file fails, and keeps it open after a refused post.
    void endBatchIfRolledBack();
    void requireOpen() const;
    sqlite3* connection() const { return db_; }
    std::uint64_t generation() const { return generation_; }
    SqliteStatement& statement(const std::string& sql);

    QString filePath_;
    QString canonicalPath_;
    sqlite3* db_ = nullptr;
    TableAccess access_ = TableAccess::Shared;
    IndexFold fold_{};
    bool inBatch_ = false;
    bool postsRefused_ = false;
    std::uint64_t generation_ = 0;
    TableSchema schema_;
    std::vector<TableCursor*> cursors_;
    std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
    // Names as stored, so that a name spelt as the table spells it (every caller in the
    // program) is found without folding it into a new string; then any other spelling.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> fieldByStoredName_;
    std::unordered_map<std::string, int> fieldByName_; // names with ASCII letters folded

    // One write of a cursor through a connection that keeps an older format's keys: the file must
    // still be of that format when the write reaches it, or the write would put keys of the old
    // order into indexes another program has rebuilt in the new one. Outside a batch the write
    // gets a transaction of its own for the check; on a connection of today's format it costs
    // nothing.
    class KeyOrderWrite {
    public:
        explicit KeyOrderWrite(Table& table);
        ~KeyOrderWrite();
        KeyOrderWrite(const KeyOrderWrite&) = delete;
        KeyOrderWrite& operator=(const KeyOrderWrite&) = delete;
        void commit();

    private:
        Table& table_;
        bool ownTransaction_ = false;
    };
};

// Groups posts into one transaction; rolls back unless committed.
class TableBatch {
public:
    explicit TableBatch(Table& table) : table_(table) { table_.beginBatch(); }
    ~TableBatch();
    TableBatch(const TableBatch&) = delete;
    TableBatch& operator=(const TableBatch&) = delete;
    void commit();

private:
    Table& table_;
    bool done_ = false;
};
