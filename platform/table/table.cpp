#include "platform/table/table.h"

#include "base/ansi_string.h"
#include "platform/table/sqlite_statement.h"
#include "platform/table/table_cursor.h"
#include "platform/table/table_error.h"
#include "platform/table/table_sql.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sqlite3.h>

namespace {

// Marks a file as a table of this system ("ZTBL").
constexpr int ApplicationId = 0x5A54424C;
// 2: the case-insensitive indexes also fold the width of kana (IndexFold); a file of version 1
// has them in the order of ASCII letter case alone until an open can build them again.
constexpr int FormatVersion = 2;
constexpr int BusyTimeoutMs = 1000;
// The upgrade of an older file can wait for a later open, and while its commit waits for a reader
// to finish no one else can start to read: it waits only briefly.
constexpr int UpgradeBusyTimeoutMs = 200;
constexpr int MaxAlphaSize = 255;
constexpr unsigned KnownIndexOptions =
    IndexPrimary | IndexUnique | IndexCaseInsensitive | IndexDescending;

// Every open table of the process by file, so that exclusive use is refused while the file is
// open elsewhere and a write can release the read positions of every user of the file.
struct OpenTables {
    std::mutex mutex;
    std::map<QString, std::vector<Table*>> byFile;
};

OpenTables& openTables() {
    static OpenTables tables;
    return tables;
}

IndexFold foldOfVersion(std::int64_t version) {
    return version >= FormatVersion ? CurrentIndexFold : IndexFold::LetterCase;
}

// Field names are found without regard to ASCII letter case, whatever the format of the file.
std::string foldedFieldName(std::string_view name) {
    return foldIndexKey(name, IndexFold::LetterCase);
}

[[noreturn]] void failDefinition(const QString& filePath, const QString& reason) {
    throw ETableError(QStringLiteral("Table %1: %2").arg(filePath, reason));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int fieldIndexIn(const TableSchema& schema, std::string_view name) {
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        if (equalsAnsiNoCase(schema.fields[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

void validateFields(const QString& filePath, const TableSchema& schema) {
    if (schema.fields.empty())
        failDefinition(filePath, QStringLiteral("a table needs at least one field"));
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& field = schema.fields[i];
        if (field.name.empty() || fieldIndexIn(schema, field.name) != static_cast<int>(i))
            failDefinition(
                filePath,
                QStringLiteral("empty or repeated field name \"%1\"").arg(fromUtf8(field.name)));
        if (field.type == FieldType::Alpha && (field.size < 1 || field.size > MaxAlphaSize))
            failDefinition(filePath, QStringLiteral("alpha field \"%1\" needs a size of 1 to %2")
                                         .arg(fromUtf8(field.name))
                                         .arg(MaxAlphaSize));
        if (field.type == FieldType::Memo && (field.size < 0 || field.size > MaxAlphaSize))
            failDefinition(filePath, QStringLiteral("memo field \"%1\" needs a size of 0 to %2")
                                         .arg(fromUtf8(field.name))
                                         .arg(MaxAlphaSize));
        if (field.type != FieldType::Alpha && field.type != FieldType::Memo && field.size != 0)
            failDefinition(
                filePath,
                QStringLiteral("field \"%1\" of its kind has no size").arg(fromUtf8(field.name)));
        if (field.type == FieldType::AutoIncrement && rowidField(schema) != static_cast<int>(i))
            failDefinition(filePath,
                           QStringLiteral("autoincrement field \"%1\" must be the primary index")
                               .arg(fromUtf8(field.name)));
    }
}

void validateIndexes(const QString& filePath, const TableSchema& schema) {
    int primaries = 0;
    std::vector<std::string> names;
    for (const IndexDef& index : schema.indexes) {
        if ((index.options & ~KnownIndexOptions) != 0)
            failDefinition(
                filePath,
                QStringLiteral("index \"%1\" has unknown options").arg(fromUtf8(index.name)));
        const auto fields = index.fieldNames();
        if (fields.empty())
            failDefinition(filePath,
                           QStringLiteral("index \"%1\" names no field").arg(fromUtf8(index.name)));
        for (const std::string& name : fields) {
            const int field = fieldIndexIn(schema, name);
            if (field < 0 || schema.fields[static_cast<std::size_t>(field)].type == FieldType::Memo)
                failDefinition(filePath, QStringLiteral("index \"%1\" cannot use field \"%2\"")
                                             .arg(fromUtf8(index.name), fromUtf8(name)));
        }
        if (index.has(IndexPrimary)) {
            if (++primaries > 1 || rowidField(schema) < 0 || !index.name.empty())
                failDefinition(filePath, QStringLiteral("the primary index must be one unnamed "
                                                        "index on one integer field"));
            continue;
        }
        const bool repeated = std::any_of(names.begin(), names.end(), [&](const auto& name) {
            return equalsAnsiNoCase(name, index.name);
        });
        if (index.name.empty() || repeated)
            failDefinition(
                filePath,
                QStringLiteral("empty or repeated index name \"%1\"").arg(fromUtf8(index.name)));
        names.push_back(index.name);
    }
}

std::string columnSql(const TableSchema& schema, std::size_t field) {
    const FieldDef& def = schema.fields[field];
    std::string sql = quoteIdentifier(def.name);
    if (static_cast<int>(field) == rowidField(schema))
        return sql + (def.type == FieldType::AutoIncrement ? " INTEGER PRIMARY KEY AUTOINCREMENT"
                                                           : " INTEGER PRIMARY KEY");
    // Blank values are stored as zero values, never as NULL, so that every key compares.
    switch (def.type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return sql + " BLOB NOT NULL DEFAULT X''";
    case FieldType::Timestamp:
        return sql + " REAL NOT NULL DEFAULT 0.0";
    default:
        return sql + " INTEGER NOT NULL DEFAULT 0";
    }
}

std::vector<std::string> creationSql(const TableSchema& schema) {
    std::vector<std::string> sql{
        "PRAGMA application_id = " + std::to_string(ApplicationId),
        "PRAGMA user_version = " + std::to_string(FormatVersion),
        "CREATE TABLE table_fields(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
        "type TEXT NOT NULL, size INTEGER NOT NULL)",
        "CREATE TABLE table_indexes(position INTEGER PRIMARY KEY, name TEXT NOT NULL, "
        "fields TEXT NOT NULL, options INTEGER NOT NULL)",
    };
    std::string records = "CREATE TABLE " + std::string(RecordsTable) + "(";
    for (std::size_t i = 0; i < schema.fields.size(); ++i)
        records += (i ? ", " : "") + columnSql(schema, i);
    sql.push_back(records + ")");
    for (const IndexDef& index : schema.indexes) {
        if (index.has(IndexPrimary))
            continue;
        std::string terms;
        for (const std::string& name : index.fieldNames())
            terms += (terms.empty() ? "" : ", ") + indexTermSql(schema, fieldIndexIn(schema, name),
                                                                index.has(IndexCaseInsensitive));
        sql.push_back(
            std::string(index.has(IndexUnique) ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
            sqlIndexName(index.name) + " ON " + std::string(RecordsTable) + "(" + terms + ")");
    }
    return sql;
}

void writeDefinitions(sqlite3* db, const QString& filePath, const TableSchema& schema) {
    SqliteStatement field(db, "INSERT INTO table_fields VALUES(?, ?, ?, ?)", filePath);
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
        const FieldDef& def = schema.fields[i];
        field.bindInteger(1, static_cast<std::int64_t>(i));
        field.bindText(2, def.name);
        field.bindText(3, fieldTypeName(def.type));
        field.bindInteger(4, def.size);
        field.step();
        field.reset();
    }
    SqliteStatement index(db, "INSERT INTO table_indexes VALUES(?, ?, ?, ?)", filePath);
    for (std::size_t i = 0; i < schema.indexes.size(); ++i) {
        const IndexDef& def = schema.indexes[i];
        index.bindInteger(1, static_cast<std::int64_t>(i));
        index.bindText(2, def.name);
        index.bindText(3, def.fields);
        index.bindInteger(4, def.options);
        index.step();
        index.reset();
    }
}

// Every connection is opened, used and closed on the one thread that opened it (the program's
// only worker thread searches the phone book and never touches a table), so SQLite's lock
// around every step and column read of a connection guards nothing and is left out.
sqlite3* openDatabase(const QString& filePath, int flags) {
    sqlite3* db = nullptr;
    if (const int code = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db,
                                         flags | SQLITE_OPEN_NOMUTEX, nullptr);
        code != SQLITE_OK) {
        const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        throw ETableError(QStringLiteral("Table %1: cannot open: %2").arg(filePath, reason), code);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    return db;
}

std::int64_t singleInteger(sqlite3* db, const std::string& sql, const QString& filePath) {
    SqliteStatement statement(db, sql, filePath);
    return statement.step() ? statement.columnInteger(0) : 0;
}

} // namespace

Table::Table(QString filePath) : filePath_(std::move(filePath)) {}

Table::~Table() {
    close();
    for (TableCursor* cursor : cursors_)
        cursor->tableGone();
}

void Table::create(const QString& filePath, const TableSchema& schema) {
    validateFields(filePath, schema);
    validateIndexes(filePath, schema);
    if (QFileInfo::exists(filePath))
        failDefinition(filePath, QStringLiteral("the file already exists"));
    const QString building = filePath + QStringLiteral(".new");
    QFile::remove(building);
    sqlite3* db = openDatabase(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    try {
        // A file being built is no table until it is renamed into place and is removed when
        // its building fails, so it needs no journal: the whole file is written and synced
        // once at the commit. The journal mode is not stored in the file.
        executeSql(db, "PRAGMA journal_mode = OFF", filePath);
        if (registerFoldFunction(db, CurrentIndexFold) != SQLITE_OK)
            throwSqliteError(db, filePath, "creating the table");
        executeSql(db, "BEGIN", filePath);
        for (const std::string& sql : creationSql(schema))
            executeSql(db, sql, filePath);
        writeDefinitions(db, filePath, schema);
        executeSql(db, "COMMIT", filePath);
    } catch (...) {
        sqlite3_close(db);
        QFile::remove(building);
        throw;
    }
    sqlite3_close(db);
    if (!QFile::rename(building, filePath)) {
        QFile::remove(building);
        failDefinition(filePath, QStringLiteral("the file cannot be written"));
    }
}

void Table::open(TableAccess access) {
    if (isOpen())
        return;
    if (!QFileInfo(filePath_).isFile())
        throw ETableError(QStringLiteral("Table %1 does not exist").arg(filePath_));
    canonicalPath_ = QFileInfo(filePath_).canonicalFilePath();
    auto& tables = openTables();
    std::lock_guard lock(tables.mutex);
    auto& users = tables.byFile[canonicalPath_];
    const bool exclusiveElsewhere = std::any_of(users.begin(), users.end(), [](Table* table) {
        return table->access() == TableAccess::Exclusive;
    });
    if (exclusiveElsewhere || (access == TableAccess::Exclusive && !users.empty()))
        throw ETableError(QStringLiteral("Table %1 is in use").arg(filePath_));
    openConnection(access, users.empty());
    users.push_back(this);
}

void Table::openConnection(TableAccess access, bool alone) {
    db_ = openDatabase(filePath_, SQLITE_OPEN_READWRITE);
    access_ = access;
    try {
        executeSql(db_,
                   std::string("PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL; ") +
                       TableCachePragma,
                   filePath_);
        if (access == TableAccess::Exclusive)
            executeSql(db_, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT", filePath_);
        // The definitions are read under one lock: each statement on its own would take and
        // drop the file's lock and look for a journal again. Closing the connection after a
        // refused definition ends the read as well.
        executeSql(db_, "BEGIN", filePath_);
        readSchema();
        const std::int64_t version = fileVersion();
        executeSql(db_, "COMMIT", filePath_);
        useFold(foldOfVersion(version));
        // Another table of this process on the file goes on with the keys it opened with: the
        // upgrade waits for an open that has the file to itself.
        if (alone)
            upgradeIndexKeys(version);
    } catch (...) {
        closeConnection();
        throw;
    }
    ++generation_;
}

std::int64_t Table::fileVersion() {
    return singleInteger(db_, "PRAGMA user_version", filePath_);
}

void Table::useFold(IndexFold fold) {
    if (registerFoldFunction(db_, fold) != SQLITE_OK)
        throwSqliteError(db_, filePath_, "choosing the order of the keys");
    fold_ = fold;
}

bool Table::keepsOlderKeys() const {
    return fold_ != CurrentIndexFold;
}

void Table::upgradeIndexKeys(std::int64_t version) {
    if (version >= FormatVersion || sqlite3_db_readonly(db_, "main") == 1)
        return;
    sqlite3_busy_timeout(db_, UpgradeBusyTimeoutMs);
    const bool upgraded = upgradeInTransaction();
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // A file that stays as it was is read and written in its own order; the next open tries
    // again.
    if (!upgraded)
        useFold(foldOfVersion(fileVersion()));
}

// The indexes hold the keys of the old fold until they are built again from the records; the
// new version is written with them, so a file is never marked without its indexes. The version is
// read again under the write lock: another program may have upgraded the file meanwhile.
bool Table::upgradeInTransaction() {
    try {
        executeSql(db_, "BEGIN IMMEDIATE", filePath_);
        useFold(CurrentIndexFold);
        if (fileVersion() < FormatVersion)
            executeSql(db_, "REINDEX; PRAGMA user_version = " + std::to_string(FormatVersion),
                       filePath_);
        executeSql(db_, "COMMIT", filePath_);
        return true;
    } catch (const ETableError&) {
        // A reader of another program keeps the commit waiting, another writer the start.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (sqlite3_get_autocommit(db_) == 0)
            throw;
        return false;
    }
}

void Table::requireFileOfOwnFold() {
    if (foldOfVersion(fileVersion()) != fold_)
        throw ETableError(QStringLiteral("Table %1 was rebuilt by another program: open it again")
                              .arg(filePath_));
}

void Table::readSchema() {
    if (singleInteger(db_, "PRAGMA application_id", filePath_) != ApplicationId)
        throw ETableError(QStringLiteral("%1 is not a table file").arg(filePath_));
    schema_ = {};
    fieldByName_.clear();
    fieldByStoredName_.clear();
    SqliteStatement fields(db_, "SELECT name, type, size FROM table_fields ORDER BY position",
                           filePath_);
    while (fields.step()) {
        const std::int64_t size = fields.columnInteger(2);
        FieldDef def{std::string(fields.columnBytes(0)), FieldType::Alpha,
                     static_cast<int>(std::clamp<std::int64_t>(size, -1, MaxAlphaSize + 1))};
        if (!fieldTypeFromName(fields.columnBytes(1), def.type))
            throw ETableError(QStringLiteral("Table %1: unknown kind of field \"%2\"")
                                  .arg(filePath_, fromUtf8(def.name)));
        fieldByName_[foldedFieldName(def.name)] = static_cast<int>(schema_.fields.size());
        fieldByStoredName_[def.name] = static_cast<int>(schema_.fields.size());
        schema_.fields.push_back(std::move(def));
    }
    SqliteStatement indexes(
        db_, "SELECT name, fields, options FROM table_indexes ORDER BY position", filePath_);
    while (indexes.step()) {
        const std::int64_t options = indexes.columnInteger(2);
        if (options < 0 || options > KnownIndexOptions)
            throw ETableError(QStringLiteral("Table %1: index \"%2\" has unknown options")
                                  .arg(filePath_, fromUtf8(indexes.columnBytes(0))));
        schema_.indexes.push_back({std::string(indexes.columnBytes(0)),
                                   std::string(indexes.columnBytes(1)),
                                   static_cast<unsigned>(options)});
    }
    // The definitions are read from a file that other programs can write: they must be ones
    // this layer could have created before any cursor relies on them.
    validateFields(filePath_, schema_);
    validateIndexes(filePath_, schema_);
    // The columns are listed once: asking for each field runs the whole listing every time.
    std::set<std::string, std::less<>> columnNames;
    SqliteStatement columns(db_, "SELECT name FROM pragma_table_info('records')", filePath_);
    while (columns.step())
        columnNames.emplace(columns.columnBytes(0));
    for (const FieldDef& def : schema_.fields) {
        if (!columnNames.contains(def.name))
            throw ETableError(QStringLiteral("Table %1 lacks its field \"%2\"")
                                  .arg(filePath_, fromUtf8(def.name)));
    }
}

void Table::close() {
    if (!isOpen())
        return;
    for (TableCursor* cursor : cursors_)
        cursor->unbind();
    {
        auto& tables = openTables();
        std::lock_guard lock(tables.mutex);
        auto& users = tables.byFile[canonicalPath_];
        users.erase(std::remove(users.begin(), users.end(), this), users.end());
        if (users.empty())
            tables.byFile.erase(canonicalPath_);
    }
    closeConnection();
}

void Table::closeConnection() {
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
    inBatch_ = false;
    schema_ = {};
    fieldByName_.clear();
    fieldByStoredName_.clear();
}

int Table::findField(std::string_view name) const {
    if (const auto stored = fieldByStoredName_.find(name); stored != fieldByStoredName_.end())
        return stored->second;
    const auto found = fieldByName_.find(foldedFieldName(name));
    return found == fieldByName_.end() ? -1 : found->second;
}

const IndexDef* Table::findIndex(std::string_view name) const {
    for (const IndexDef& index : schema_.indexes) {
        if (name.empty() ? index.has(IndexPrimary) : equalsAnsiNoCase(index.name, name))
            return &index;
    }
    return nullptr;
}

void Table::requireOpen() const {
    if (!isOpen())
        throw ETableError(QStringLiteral("Table %1 is not open").arg(filePath_));
}

SqliteStatement& Table::statement(const std::string& sql) {
    auto& slot = statements_[sql];
    if (!slot)
        slot = std::make_unique<SqliteStatement>(db_, sql, filePath_);
    return *slot;
}

std::int64_t Table::recordCount() {
    requireOpen();
    SqliteStatement& count = statement("SELECT count(*) FROM " + std::string(RecordsTable));
    const std::int64_t result = count.step() ? count.columnInteger(0) : 0;
    count.reset();
    return result;
}

void Table::attachCursor(TableCursor* cursor) {
    cursors_.push_back(cursor);
}

void Table::detachCursor(TableCursor* cursor) {
    cursors_.erase(std::remove(cursors_.begin(), cursors_.end(), cursor), cursors_.end());
}

void Table::releaseReaders() {
    std::vector<Table*> users;
    {
        auto& tables = openTables();
        std::lock_guard lock(tables.mutex);
        users = tables.byFile[canonicalPath_];
    }
    for (Table* table : users) {
        for (TableCursor* cursor : table->cursors_)
            cursor->releaseReadPosition();
    }
}

void Table::beginBatch() {
    requireOpen();
    if (inBatch_)
        throw ETableError(QStringLiteral("Table %1: a batch is already open").arg(filePath_));
    releaseReaders();
    executeSql(db_, "BEGIN IMMEDIATE", filePath_);
    inBatch_ = true;
}

void Table::commitBatch() {
    requireOpen();
    releaseReaders();
    try {
        executeSql(db_, "COMMIT", filePath_);
    } catch (const ETableError&) {
        // A COMMIT that fails for a full disc or a failed write has rolled the batch back; one
        // that found the file busy leaves it open. Either way the batch ends here, so that the
        // table goes on taking posts, batches and copies.
        endBatchRolledBack();
        throw;
    }
    inBatch_ = false;
}

void Table::rollbackBatch() {
    requireOpen();
    releaseReaders();
    inBatch_ = false;
    // SQLite may have rolled the batch back itself already (see endBatchIfRolledBack).
    if (!sqlite3_get_autocommit(db_))
        executeSql(db_, "ROLLBACK", filePath_);
    for (TableCursor* cursor : cursors_)
        cursor->refreshAfterRollback();
}

void Table::probeWrite() {
    requireOpen();
    if (postsRefused_)
        throw ETableError(QStringLiteral("Table %1 refuses the write").arg(filePath_),
                          SQLITE_READONLY);
    releaseReaders();
    executeSql(db_, "BEGIN IMMEDIATE", filePath_);
    try {
        // Writing the header page as it is makes SQLite open the journal beside the file and
        // reach the file itself, as the first post would.
        const std::int64_t version = singleInteger(db_, "PRAGMA user_version", filePath_);
        executeSql(db_, "PRAGMA user_version = " + std::to_string(version), filePath_);
    } catch (const ETableError&) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    executeSql(db_, "ROLLBACK", filePath_);
}

void Table::endBatchRolledBack() {
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inBatch_ = false;
    for (TableCursor* cursor : cursors_)
        cursor->refreshAfterRollback();
}

void Table::endBatchIfRolledBack() {
    if (inBatch_ && sqlite3_get_autocommit(db_))
        endBatchRolledBack();
}

void Table::setPageLimit(std::int64_t pages) {
    requireOpen();
    executeSql(db_, "PRAGMA max_page_count = " + std::to_string(pages), filePath_);
}

void Table::pack() {
    requireOpen();
    releaseReaders();
    // VACUUM builds every index again with this connection's keys and cannot run in a
    // transaction: the file's format is checked just before.
    if (keepsOlderKeys())
        requireFileOfOwnFold();
    executeSql(db_, "VACUUM", filePath_);
}

namespace {

bool passesQuickCheck(sqlite3* db, const QString& filePath) {
    SqliteStatement check(db, "PRAGMA quick_check", filePath);
    return check.step() && check.columnBytes(0) == "ok" && !check.step();
}

bool storesFieldsOf(sqlite3* db, const QString& filePath, const TableSchema& expected) {
    SqliteStatement fields(db, "SELECT name FROM table_fields ORDER BY position", filePath);
    for (const FieldDef& def : expected.fields) {
        if (!fields.step() || fields.columnBytes(0) != def.name)
            return false;
    }
    return !fields.step();
}

} // namespace

bool Table::isSoundFile(const QString& filePath, const TableSchema& expected) {
    if (!QFileInfo(filePath).isFile())
        return false;
    sqlite3* db = nullptr;
    bool sound = false;
    try {
        db = openDatabase(filePath, SQLITE_OPEN_READONLY);
        sound = passesQuickCheck(db, filePath) &&
                singleInteger(db, "PRAGMA application_id", filePath) == ApplicationId &&
                storesFieldsOf(db, filePath, expected);
    } catch (const ETableError&) {
        sound = false;
    }
    sqlite3_close(db);
    return sound;
}

void Table::repairIndexes() {
    requireOpen();
    releaseReaders();
    KeyOrderWrite rebuild(*this);
    executeSql(db_, "REINDEX", filePath_);
    rebuild.commit();
    SqliteStatement check(db_, "PRAGMA integrity_check", filePath_);
    QStringList problems;
    while (check.step()) {
        const auto line = check.columnBytes(0);
        if (line != "ok")
            problems << fromUtf8(line);
    }
    if (!problems.isEmpty())
        throw ETableError(QStringLiteral("Table %1 is damaged: %2")
                              .arg(filePath_, problems.join(QStringLiteral("; "))));
}

namespace {

// Outside a batch the file in rollback-journal mode holds exactly the committed table, and a
// read lock keeps every writer out while its bytes are copied: a copy of the file then costs
// no more than the bytes, where a copy page by page fills the open book's large cache.
// Inside one the file may hold pages of the open batch, so there is no consistent copy.
void copyCommittedFile(sqlite3* db, const QString& filePath, const QString& building) {
    SqliteStatement readLock(db, "SELECT 1 FROM sqlite_master", filePath);
    readLock.step();
    std::error_code error;
    std::filesystem::copy_file(std::filesystem::path(filePath.toStdString()),
                               std::filesystem::path(building.toStdString()), error);
    if (error)
        throw ETableError(QString::fromStdString(error.message()));
}

} // namespace

void Table::copyTo(const QString& destinationPath) {
    requireOpen();
    const QString building = destinationPath + QStringLiteral(".new");
    QFile::remove(building);
    try {
        if (inBatch_)
            throw ETableError(QStringLiteral("a batch of changes is open"));
        copyCommittedFile(db_, filePath_, building);
    } catch (const ETableError& error) {
        QFile::remove(building);
        throw ETableError(QStringLiteral("Table %1: copy to %2 failed: %3")
                              .arg(filePath_, destinationPath, error.message()));
    }
    QFile::remove(destinationPath);
    if (!QFile::rename(building, destinationPath)) {
        QFile::remove(building);
        throw ETableError(QStringLiteral("Table %1: copy to %2 cannot be written")
                              .arg(filePath_, destinationPath));
    }
}

Table::KeyOrderWrite::KeyOrderWrite(Table& table) : table_(table) {
    if (!table_.keepsOlderKeys())
        return;
    if (!table_.inBatch_) {
        executeSql(table_.db_, "BEGIN IMMEDIATE", table_.filePath_);
        ownTransaction_ = true;
    }
    try {
        table_.requireFileOfOwnFold();
    } catch (...) {
        if (ownTransaction_)
            sqlite3_exec(table_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

Table::KeyOrderWrite::~KeyOrderWrite() {
    // A write that failed leaves nothing of itself; one that failed in SQLite may have ended the
    // transaction already.
    if (ownTransaction_)
        sqlite3_exec(table_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Table::KeyOrderWrite::commit() {
    if (!ownTransaction_)
        return;
    executeSql(table_.db_, "COMMIT", table_.filePath_);
    ownTransaction_ = false;
}

TableBatch::~TableBatch() {
    if (done_ || !table_.isOpen() || !table_.inBatch())
        return;
    try {
        table_.rollbackBatch();
    } catch (const ETableError&) {
        // Closing the connection rolls the transaction back in any case.
    }
}

void TableBatch::commit() {
    table_.commitBatch();
    done_ = true;
}
