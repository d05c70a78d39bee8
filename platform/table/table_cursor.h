#pragma once

#include "base/ansi_string.h"
#include "platform/table/table_schema.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Table;
class TableCursor;
class SqliteStatement;

// A key value as a caller gives it: a number for integer, logical and autoincrement fields, a
// date-time (days since 1899-12-30) for timestamps, CP932 text for alpha fields.
class TableValue {
public:
    TableValue(int value) : value_(std::int64_t{value}) {}
    TableValue(std::int64_t value) : value_(value) {}
    TableValue(bool value) : value_(std::int64_t{value ? 1 : 0}) {}
    TableValue(double value) : value_(value) {}
    TableValue(AnsiString value) : value_(std::move(value)) {}

    const std::variant<std::int64_t, double, AnsiString>& value() const { return value_; }

private:
    std::variant<std::int64_t, double, AnsiString> value_;
};

// Values for the fields of an index, in its order; fewer values than fields is a partial key.
using TableKey = std::vector<TableValue>;

enum class TableState { Browse, Edit, Insert };

// One field of a cursor's record. Reading a field that has no value gives the blank of its
// kind; each accessor accepts only its own kinds of field and raises ETableError otherwise.
class TableField {
public:
    const FieldDef& def() const;

    AnsiString asString() const;    // alpha and memo
    std::int32_t asInteger() const; // integer and autoincrement
    bool asBoolean() const;         // logical
    double asDateTime() const;      // timestamp
    // A memo's lines, split at CR LF, LF or CR; a final line break adds no empty line.
    std::vector<AnsiString> asLines() const;
    // asString() without a copy, for a reader of many cells that converts each at once. It
    // stays valid only until the next call on the cursor (a read of another field included).
    std::string_view asStringView() const;

    // Alpha text longer than the field is cut at its size without splitting a character.
    void setString(const AnsiString& value);
    void setInteger(std::int32_t value);
    void setBoolean(bool value);
    void setDateTime(double value);
    // Each line followed by CR LF.
    void setLines(const std::vector<AnsiString>& lines);
    void clear();

private:
    friend class TableCursor;
    TableField(TableCursor& cursor, int index) : cursor_(&cursor), index_(index) {}
    const FieldDef& ofKind(std::initializer_list<FieldType> kinds, const char* kindName) const;

    TableCursor* cursor_;
    int index_;
};

// A position in an open table: the index it walks, an optional range, the current record and
// its edit buffer. Each user keeps a cursor of its own. Navigation follows the class library's
// rules: first() sets bof(), last() sets eof(), next() at the last record sets eof() and stays
// there, prior() at the first sets bof(); an empty table is bof() and eof() at once.
//
// Only post() writes. A pending edit or append is discarded, never stored, when the cursor
// moves, searches, changes its index or starts another edit.
class TableCursor {
public:
    explicit TableCursor(Table& table);
    ~TableCursor();
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;

    Table& table() const;

    // Selects an index by name; an empty name is the primary order. Ends a range; the cursor
    // moves to the first record.
    void setIndexName(std::string_view name);
    const std::string& indexName() const { return indexName_; }

    void first();
    void last();
    void next();
    void prior();
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }

    // Goes to the first record whose index fields equal the key; false leaves the cursor where
    // it was.
    bool findKey(const TableKey& key);
    // Goes to the record of this rowid (the record number of a table the table numbers) in the
    // current index, so that next() and prior() go on from it in the index's order; false, and
    // the cursor where it was, when there is no such record or it lies outside the range.
    bool gotoRecord(std::int64_t rowid);
    // The rowid of the record the cursor is on (0 on none), read without a field: for a table
    // the table numbers, its record number. A walk that collects record numbers takes them so.
    std::int64_t rowid();
    // The rowids of every record the cursor can reach (the first `limit` of them), in the
    // index's order (forward) or its reverse, read in one pass that takes no field; the cursor
    // is then on no record.
    std::vector<std::int64_t>
    rowidsInOrder(bool indexForward, std::size_t limit = std::numeric_limits<std::size_t>::max());
    // Goes to the first record at or after the key; past the last key the cursor stays on the
    // last record with eof() set.
    void findNearest(const TableKey& key);
    // Limits the cursor to the records whose keys lie between start and end (inclusive, in
    // index order; a partial key covers every record it begins), then goes to the first.
    void setRange(const TableKey& start, const TableKey& end);
    void cancelRange();
    // Records the cursor can reach (within the range).
    std::int64_t recordCount();

    TableState state() const { return state_; }
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Blanks every field of the edit buffer.
    void clearFields();
    // Leaves edit or append mode without writing; posted records are on disk already.
    void flushBuffers();

    // By name without regard to ASCII letter case; a missing field raises ETableError.
    TableField field(std::string_view name);
    // The same, looked for first at the position where the caller's table definition puts it:
    // a whole record read or written field by field needs no look-up by name.
    TableField field(std::string_view name, int expectedPosition);
    // The position of a field in the table's record (0 to fieldCount() - 1), by name as field()
    // finds it; a missing field raises ETableError. A reader of many records looks its fields up
    // once and reads them by position; positions hold while the table stays open.
    int fieldPosition(std::string_view name);
    // The field at a position; one outside the record raises ETableError.
    TableField fieldAt(int position);
    // fieldAt(position).asStringView() and fieldAt(position).asInteger() in one call each: a
    // reader that goes through every record reads every cell of it.
    std::string_view textAt(int position);
    std::int32_t integerAt(int position);
    int fieldCount();

private:
    friend class Table;
    friend class TableField;

    using Value = std::variant<std::int64_t, double, std::string>;
    using KeyTuple = std::vector<Value>;
    struct Term {
        int field; // -1: the rowid
        std::string sql;
        bool fold;
    };
    struct Phase {
        std::string sql;
        KeyTuple parameters;
    };
    struct Walk {
        bool sqlForward;
        bool keyed;                // carries the fields of the case-insensitive index terms too
        std::vector<Phase> phases; // the phase in progress first
        SqliteStatement* statement = nullptr;
    };

    void bind();
    void unbind();
    void tableGone();
    void releaseReadPosition();
    void refreshAfterRollback();
    // The helpers declared inline are defined in table_cursor.cpp, the only file that calls them:
    // every step of a walk and every read of a field takes them, without a call. The check of
    // the binding is always put in place, as the compiler stops inlining in a file of this size.
    [[gnu::always_inline]] inline void requireBound();
    [[gnu::cold]] void bindAgain();
    void discardPending();

    void selectIndex(std::string_view name);
    std::vector<Phase> seekPhases(const std::string& select, bool sqlForward, const KeyTuple& bound,
                                  bool inclusive) const;
    void startWalk(bool indexForward, const KeyTuple& bound, bool inclusive, bool keyed);
    // withinPhase: stops at the end of the current phase instead of going on to the next.
    bool stepWalk(bool withinPhase = false);
    void stopWalk();
    void keepCarriedColumns();
    inline int liveColumn(int field) const;
    bool hasRange() const { return rangeStart_ || rangeEnd_; }
    bool rowKnown() const;
    void takeWalkRow();
    bool withinRange();
    bool seekFirstMatch(bool indexForward, const KeyTuple& bound, bool inclusive,
                        std::size_t matchTerms);
    bool advance(bool indexForward);
    bool positionOn(std::int64_t rowid);
    void clearPosition();
    void executeWrite(SqliteStatement& write, const std::vector<const Value*>& values,
                      std::optional<std::int64_t> rowid);
    std::string buildWriteSql() const;
    SqliteStatement& writeStatement();

    KeyTuple currentKey(std::size_t termCount);
    KeyTuple keyFromValues(const TableKey& key) const;
    int compareKeys(const KeyTuple& row, const KeyTuple& bound) const;

    Value readColumn(const SqliteStatement& statement, int field, int column) const;
    static constexpr int NoRecord = -2;
    static constexpr int KnownRow = -1;
    inline int settleField(int field);
    Value storedValue(int field);
    Value currentValue(int field);
    inline void noteFieldRead(int field);
    Value readField(int field);
    inline std::int64_t readWholeNumber(int field);
    inline std::string_view readText(int field);
    // The readers of TableField's asStringView() and asInteger(), kinds checked.
    inline std::string_view textOf(int field);
    inline std::int32_t integerOf(int field);
    inline int checkedPosition(int position);
    [[noreturn]] void throwNoFieldAt(int position) const;
    void rebuildSelect();
    void loadFullRow();
    Value blankValue(int field) const;
    void setValue(int field, Value value);
    inline const FieldDef& fieldDef(int field) const;
    [[noreturn]] void throwFieldsChanged() const;
    SqliteStatement& statement(const std::string& sql);

    Table* table_;
    std::uint64_t generation_ = 0;
    std::string indexName_;
    std::vector<Term> terms_; // the index's order, ending with the rowid
    std::size_t keyTerms_ = 0;
    bool descending_ = false;
    std::string fromSql_;   // the records, through the index
    std::string selectSql_; // the fields a walk carries, through the index
    // The same with the fields of the case-insensitive terms, for walks that compare keys.
    std::string keyedSelectSql_;
    std::string rowSql_; // every field of one record by rowid
    std::optional<KeyTuple> rangeStart_;
    std::optional<KeyTuple> rangeEnd_;

    bool hasRecord_ = false;
    bool bof_ = true;
    bool eof_ = true;
    std::int64_t rowid_ = 0;
    int rowidAlias_ = -1;             // the field that is the rowid (the record number), if any
    SqliteStatement* live_ = nullptr; // the statement that still holds the current row
    // What is known of the current row once it left its statement: the fields its walk carried,
    // or every field once one was asked for that it did not carry.
    std::vector<std::optional<Value>> row_;
    // A walk carries only the fields its user reads, learnt as they are read, so that walking a
    // large table does not decode every field of every record. A plain walk compares no keys:
    // it carries an index's fields only when asked for them (a walk that restarts reads them
    // by rowid), so that SQLite walks the index alone and copies nothing but the rowid.
    std::vector<bool> wanted_;
    std::vector<int> columnOf_;    // field -> result column of selectSql_, or -1
    std::vector<int> keyColumnOf_; // field -> extra result column of keyedSelectSql_, or -1
    bool columnsStale_ = false;
    std::optional<Walk> walk_;

    TableState state_ = TableState::Browse;
    std::vector<Value> buffer_;
    // Every field's blank, which a new record starts from.
    std::vector<Value> blankRecord_;
    std::vector<bool> changed_;
    struct LastWrite {
        TableState state;
        std::vector<bool> changed;
        std::uint64_t generation;
        // The table's own statement, which lives until the table is closed.
        SqliteStatement* statement;
    };
    std::optional<LastWrite> lastWrite_;

    std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};
