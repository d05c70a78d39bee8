/*
 * Gives access to one open Table's records through a position of its own: TableField reads and
 * writes one field of the cursor's current record and checks the field's kind first. TableCursor
 * binds to the table's current opening, recorded by its generation, and binds again on first use
 * after the table was closed and opened. It walks the chosen index through phased SQL queries, and
 * the current record lives either in the walk's statement (live_) or as a copied row (row_) whose
 * missing fields are read by rowid on demand. Fields that are read are noted, so that later walks
 * carry their columns. Edits and appends fill a buffer whose changed fields post() writes through
 * the table's shared statements, wrapped in Table::KeyOrderWrite.
 */
#include "platform/table/table_cursor.h"

#include "platform/table/sqlite_statement.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/table/table_sql.h"

#include <algorithm>
#include <iterator>
#include <sqlite3.h>

namespace {

// The length is passed explicitly, so the view need not end in a NUL byte.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Alpha and Memo fields are the ones stored, read and blanked as std::string values.
bool isText(FieldType type) {
    return type == FieldType::Alpha || type == FieldType::Memo;
}

// These three kinds are held as 64-bit integers; Logical holds 0 or 1, as setBoolean writes it.
bool isWholeNumber(FieldType type) {
    return type == FieldType::Integer || type == FieldType::AutoIncrement ||
           type == FieldType::Logical;
}

// Serves both record values and key tuple elements: a string binds as bytes, a 64-bit integer as
// an integer, and any other alternative is taken as the double.
template <typename V> void bindValue(SqliteStatement& statement, int position, const V& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        statement.bindBytes(position, *text);
    else if (const auto* number = std::get_if<std::int64_t>(&value))
        statement.bindInteger(position, *number);
    else
        statement.bindReal(position, std::get<double>(value));
}

// Returned rather than thrown, so callers write `throw recordDeleted(...)` and the throw stays
// visible where it happens.
ETableError recordDeleted(const QString& filePath) {
    return ETableError(
        QStringLiteral("Table %1: the record was deleted by another user").arg(filePath));
}

// Uses only operator<, so two doubles that compare neither way (such as a NaN) count as equal.
template <typename T> int compareOrdered(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Kept out of the field readers, which every cell of a walk goes through.
[[noreturn]] void throwWrongKind(const FieldDef& field, const char* kindName) {
    throw ETableError(QStringLiteral("Field \"%1\" is not %2 field")
                          .arg(fromUtf8(field.name), QString::fromLatin1(kindName)));
}

} // namespace

// ---- TableField ----

const FieldDef& TableField::def() const {
    // requireBound comes first, so a cursor whose table was reopened binds again before its
    // position is checked against the current field list.
    cursor_->requireBound();
    return cursor_->fieldDef(index_);
}

const FieldDef& TableField::ofKind(std::initializer_list<FieldType> kinds,
                                   const char* kindName) const {
    // Returns the definition, so setters can use its size without looking it up twice; a kind not
    // in the list raises.
    const FieldDef& field = def();
    if (std::find(kinds.begin(), kinds.end(), field.type) == kinds.end()) [[unlikely]]
        throwWrongKind(field, kindName);
    return field;
}

AnsiString TableField::asString() const {
    // Copies the bytes out of the view, so the result stays valid after the cursor moves on.
    return AnsiString::fromBytes(std::string(asStringView()));
}

// The view may point into the live statement's column or into row_, so it is valid only until the
// cursor steps or reloads its row.
std::string_view TableField::asStringView() const {
    return cursor_->textOf(index_);
}

std::int32_t TableField::asInteger() const {
    return cursor_->integerOf(index_);
}

// Any nonzero stored value reads as true.
bool TableField::asBoolean() const {
    ofKind({FieldType::Logical}, "a logical");
    return cursor_->readWholeNumber(index_) != 0;
}

double TableField::asDateTime() const {
    ofKind({FieldType::Timestamp}, "a timestamp");
    // Timestamps are read as doubles (readColumn uses columnReal for them), so std::get<double>
    // matches.
    return std::get<double>(cursor_->readField(index_));
}

// Splits on CR, LF or CRLF, with CRLF counting as one break. A final break yields no empty last
// line, and empty text yields no lines. Example: "a\n\nb" gives "a", "" and "b".
std::vector<AnsiString> TableField::asLines() const {
    const std::string text = asString().bytes();
    std::vector<AnsiString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(AnsiString::fromBytes(text.substr(start, end - start)));
        // Only a CR directly followed by LF is one break; "a\n\rb" is two breaks and gives "a", ""
        // and "b".
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

void TableField::setString(const AnsiString& value) {
    const FieldDef& field = ofKind({FieldType::Alpha, FieldType::Memo}, "a text");
    // An Alpha value longer than the field is cut to field.size before it is buffered, so the post
    // never holds more than the field takes. A Memo value is stored whole.
    if (field.type == FieldType::Alpha && value.size() > static_cast<std::size_t>(field.size))
        cursor_->setValue(index_, value.truncated(static_cast<std::size_t>(field.size)).bytes());
    else
        cursor_->setValue(index_, value.bytes());
}

void TableField::setInteger(std::int32_t value) {
    // AutoIncrement passes this kind check, but setValue then refuses it because the table numbers
    // that field.
    ofKind({FieldType::Integer, FieldType::AutoIncrement}, "an integer");
    cursor_->setValue(index_, std::int64_t{value});
}

void TableField::setBoolean(bool value) {
    ofKind({FieldType::Logical}, "a logical");
    cursor_->setValue(index_, std::int64_t{value ? 1 : 0});
}

void TableField::setDateTime(double value) {
    ofKind({FieldType::Timestamp}, "a timestamp");
    cursor_->setValue(index_, value);
}

// Every line, the last included, gets a CRLF, so asLines gives the same lines back. The text goes
// through setString, so an Alpha field cuts it to its size.
void TableField::setLines(const std::vector<AnsiString>& lines) {
    AnsiString text;
    for (const AnsiString& line : lines)
        text += line + AnsiString::fromAscii("\r\n");
    setString(text);
}

void TableField::clear() {
    // Writes the field's blank (empty text, 0.0 or 0) as a change; setValue still refuses this in
    // browse state or on an AutoIncrement field.
    cursor_->setValue(index_, cursor_->blankValue(index_));
}

// ---- TableCursor: binding to the open table ----

TableCursor::TableCursor(Table& table) : table_(&table) {
    // Binding reads the table and fails on a file locked or damaged elsewhere; the table learns
    // of the cursor only once it exists, so a failed construction leaves no pointer behind.
    if (table_->isOpen())
        bind();
    // A cursor made while the table is closed is attached all the same; binding it is then left to
    // requireBound once the table is open.
    table_->attachCursor(this);
}

TableCursor::~TableCursor() {
    // unbind runs first while the table may still exist; table_ is null after tableGone, so no
    // detach reaches a table that is gone.
    unbind();
    if (table_)
        table_->detachCursor(this);
}

Table& TableCursor::table() const {
    return *table_;
}

void TableCursor::bind() {
    // The generation is set first so that the requireBound inside first() sees the cursor as
    // bound; otherwise it would call bindAgain, which unbinds and binds again.
    generation_ = table_->generation();
    blankRecord_.clear();
    // blankRecord_ is the template that append() copies for each new record.
    for (int i = 0; i < static_cast<int>(table_->schema().fields.size()); ++i)
        blankRecord_.push_back(blankValue(i));
    selectIndex("");
    first();
}

void TableCursor::unbind() {
    // live_ is cleared before stopWalk, so stopWalk does not copy columns out of a statement that
    // is about to be dropped.
    live_ = nullptr;
    stopWalk();
    // The prepared statements belong to the old connection, so all of them go. Generation 0 below
    // marks the cursor as unbound.
    statements_.clear();
    hasRecord_ = false;
    bof_ = eof_ = true;
    row_.clear();
    state_ = TableState::Browse;
    buffer_.clear();
    changed_.clear();
    rangeStart_.reset();
    rangeEnd_.reset();
    generation_ = 0;
}

void TableCursor::tableGone() {
    // From then on every use raises through bindAgain, because table_ is null.
    unbind();
    table_ = nullptr;
}

inline void TableCursor::requireBound() {
    // Every step of a walk and every field read asks: a cursor bound to its open table answers
    // at once, without a call.
    if (table_ && table_->isOpen() && generation_ == table_->generation()) [[likely]]
        return;
    bindAgain();
}

void TableCursor::bindAgain() {
    // Raises when the table is destroyed or closed. A rebind loses the position, the chosen index,
    // the range and any pending edit.
    if (!table_)
        throw ETableError(QStringLiteral("The table of this cursor no longer exists"));
    table_->requireOpen();
    // A table closed and opened again starts its cursors afresh on the primary index.
    if (generation_ != table_->generation()) {
        unbind();
        bind();
    }
}

void TableCursor::releaseReadPosition() {
    // Resetting the walk's statement ends its read, so a write on the file can commit. stopWalk
    // copies the columns the walk carried, so the current record stays known.
    stopWalk();
}

void TableCursor::refreshAfterRollback() {
    // Pending edits are dropped and the record is read again by rowid. When it no longer exists
    // (an insert rolled back, for instance), positionOn fails and the cursor goes to the first
    // record.
    discardPending();
    live_ = nullptr;
    stopWalk();
    if (hasRecord_ && !positionOn(rowid_))
        first();
}

inline const FieldDef& TableCursor::fieldDef(int field) const {
    const auto& fields = table_->schema().fields;
    // A position past the current field list means that the table's fields changed after the
    // position was taken.
    if (field < 0 || static_cast<std::size_t>(field) >= fields.size()) [[unlikely]]
        throwFieldsChanged();
    return fields[static_cast<std::size_t>(field)];
}

void TableCursor::throwFieldsChanged() const {
    throw ETableError(QStringLiteral("Table %1 has changed its fields").arg(table_->filePath()));
}

int TableCursor::fieldCount() {
    requireBound();
    return static_cast<int>(table_->schema().fields.size());
}

TableField TableCursor::field(std::string_view name) {
    return TableField(*this, fieldPosition(name));
}

// Fast path for callers that cache positions: when the field at expectedPosition still bears
// exactly that name, it is used without a lookup. Example: position 3 holding "Code" with name
// "Code" gives 3 at once, while "code" falls back to the case-blind findField.
TableField TableCursor::field(std::string_view name, int expectedPosition) {
    requireBound();
    const auto& fields = table_->schema().fields;
    const auto at = static_cast<std::size_t>(expectedPosition);
    if (expectedPosition >= 0 && at < fields.size() && fields[at].name == name)
        return TableField(*this, expectedPosition);
    return field(name);
}

int TableCursor::fieldPosition(std::string_view name) {
    // Unlike Table::findField, a missing name raises here instead of giving -1.
    requireBound();
    const int index = table_->findField(name);
    if (index < 0)
        throw ETableError(
            QStringLiteral("Table %1 has no field \"%2\"").arg(table_->filePath(), fromUtf8(name)));
    return index;
}

inline int TableCursor::checkedPosition(int position) {
    requireBound();
    if (position < 0 || static_cast<std::size_t>(position) >= table_->schema().fields.size())
        [[unlikely]]
        throwNoFieldAt(position);
    return position;
}

void TableCursor::throwNoFieldAt(int position) const {
    throw ETableError(QStringLiteral("Table %1 has no field at position %2")
                          .arg(table_->filePath())
                          .arg(position));
}

TableField TableCursor::fieldAt(int position) {
    return TableField(*this, checkedPosition(position));
}

std::string_view TableCursor::textAt(int position) {
    return textOf(checkedPosition(position));
}

std::int32_t TableCursor::integerAt(int position) {
    return integerOf(checkedPosition(position));
}

SqliteStatement& TableCursor::statement(const std::string& sql) {
    // Statements are cached by SQL text and prepared on the table's connection when first asked
    // for; unbind drops them all together.
    auto& slot = statements_[sql];
    if (!slot)
        slot = std::make_unique<SqliteStatement>(table_->connection(), sql, table_->filePath());
    return *slot;
}

// ---- Index selection and key values ----

void TableCursor::setIndexName(std::string_view name) {
    // A pending edit is dropped, and the range goes too, since selectIndex resets it; the cursor
    // then stands on the new index's first record.
    requireBound();
    discardPending();
    selectIndex(name);
    first();
}

// Rebuilds all the per-index state. Example: a case-insensitive index on (Name, Code) gives terms
// Name (folded), Code and then rowid, with keyTerms_ = 2. A term on the rowid alias gets field -1
// and is read from rowid_. An empty name selects the primary index, or no index terms at all when
// findIndex finds none.
void TableCursor::selectIndex(std::string_view name) {
    const TableSchema& schema = table_->schema();
    const IndexDef* index = table_->findIndex(name);
    if (!index && !name.empty())
        throw ETableError(
            QStringLiteral("Table %1 has no index \"%2\"").arg(table_->filePath(), fromUtf8(name)));
    live_ = nullptr;
    stopWalk();
    terms_.clear();
    const int rowidAlias = rowidField(schema);
    rowidAlias_ = rowidAlias;
    if (index) {
        for (const std::string& fieldName : index->fieldNames()) {
            const int field = table_->findField(fieldName);
            if (field < 0)
                throw ETableError(
                    QStringLiteral("Table %1: index \"%2\" names no field \"%3\"")
                        .arg(table_->filePath(), fromUtf8(index->name), fromUtf8(fieldName)));
            // Only Alpha text is folded; keyFromValues and currentKey fold the same terms with the
            // table's fold, so compareKeys compares text as folded.
            const bool fold =
                index->has(IndexCaseInsensitive) && fieldDef(field).type == FieldType::Alpha;
            terms_.push_back({field == rowidAlias ? -1 : field,
                              indexTermSql(schema, field, index->has(IndexCaseInsensitive)), fold});
        }
    }
    // Counted before the rowid tiebreak is added, so a caller's key can address only the index's
    // own fields.
    keyTerms_ = terms_.size();
    // Equal keys keep record-number order.
    if (terms_.empty() || terms_.back().field != -1)
        terms_.push_back({-1, "rowid", false});
    descending_ = index && index->has(IndexDescending);
    indexName_ = index ? index->name : std::string();

    std::string columns = "SELECT rowid";
    for (const FieldDef& def : schema.fields)
        columns += ", " + quoteIdentifier(def.name);
    rowSql_ = columns + " FROM " + std::string(RecordsTable) + " WHERE rowid = ?";
    fromSql_ = " FROM " + std::string(RecordsTable);
    // INDEXED BY makes SQLite use the named index; the primary index needs no hint.
    if (index && !index->has(IndexPrimary))
        fromSql_ += " INDEXED BY " + sqlIndexName(index->name);
    // No field is wanted yet, so walks carry only the rowid until fields are read (see
    // noteFieldRead).
    wanted_.assign(schema.fields.size(), false);
    rebuildSelect();
    rangeStart_.reset();
    rangeEnd_.reset();
}

// Column 0 is the rowid, the wanted fields follow, and then the key fields not already wanted,
// which only keyedSelectSql_ carries. Example: wanted {2} with terms on fields 0 and 2 gives
// "SELECT rowid, f2" with columnOf_[2] = 1, while the keyed form adds f0 with keyColumnOf_[0] = 2.
void TableCursor::rebuildSelect() {
    selectSql_ = "SELECT rowid";
    columnOf_.assign(wanted_.size(), -1);
    keyColumnOf_.assign(wanted_.size(), -1);
    int column = 1;
    for (std::size_t i = 0; i < wanted_.size(); ++i) {
        if (!wanted_[i])
            continue;
        selectSql_ += ", " + quoteIdentifier(fieldDef(static_cast<int>(i)).name);
        columnOf_[i] = column++;
    }
    std::string keyColumns;
    for (const Term& term : terms_) {
        if (term.field < 0)
            continue;
        const auto field = static_cast<std::size_t>(term.field);
        if (columnOf_[field] >= 0 || keyColumnOf_[field] >= 0)
            continue;
        keyColumns += ", " + quoteIdentifier(fieldDef(term.field).name);
        keyColumnOf_[field] = column++;
    }
    keyedSelectSql_ = selectSql_ + keyColumns + fromSql_;
    selectSql_ += fromSql_;
    columnsStale_ = false;
}

// Turns a caller's key into a tuple of the term kinds; fewer values than index fields is a partial
// key. Alpha text is cut to the field size and folded where the term folds, so it compares as
// stored: a size-5 field takes "ABCDEFG" as "ABCDE". A rowid term takes an integer, and any other
// pairing raises, naming "RecNo" for the rowid.
TableCursor::KeyTuple TableCursor::keyFromValues(const TableKey& key) const {
    if (key.size() > keyTerms_)
        throw ETableError(
            QStringLiteral("Table %1: more key values than index fields").arg(table_->filePath()));
    KeyTuple tuple;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const Term& term = terms_[i];
        const FieldDef* def = term.field >= 0 ? &fieldDef(term.field) : nullptr;
        const FieldType type = def ? def->type : FieldType::Integer;
        const auto& value = key[i].value();
        if (type == FieldType::Alpha && std::holds_alternative<AnsiString>(value)) {
            const std::string bytes =
                std::get<AnsiString>(value).truncated(static_cast<std::size_t>(def->size)).bytes();
            tuple.emplace_back(term.fold ? foldIndexKey(bytes, table_->indexFold()) : bytes);
        } else if (isWholeNumber(type) && std::holds_alternative<std::int64_t>(value)) {
            tuple.emplace_back(std::get<std::int64_t>(value));
        } else if (type == FieldType::Timestamp && std::holds_alternative<double>(value)) {
            tuple.emplace_back(std::get<double>(value));
        } else {
            throw ETableError(
                QStringLiteral("Table %1: key value of the wrong kind for \"%2\"")
                    .arg(table_->filePath(), def ? fromUtf8(def->name) : QStringLiteral("RecNo")));
        }
    }
    return tuple;
}

// Built from the stored record, not the edit buffer, so the key is where the record sits in the
// index; a rowid term takes rowid_.
TableCursor::KeyTuple TableCursor::currentKey(std::size_t termCount) {
    KeyTuple key;
    for (std::size_t i = 0; i < termCount && i < terms_.size(); ++i) {
        const Term& term = terms_[i];
        if (term.field < 0)
            key.emplace_back(rowid_);
        else if (term.fold)
            key.emplace_back(
                foldIndexKey(std::get<std::string>(storedValue(term.field)), table_->indexFold()));
        else
            key.push_back(storedValue(term.field));
    }
    return key;
}

// Compares only the shared prefix, so a shorter bound matches every row with that prefix. Both
// tuples must hold the same kind at each position. The sign flips on a descending index, so -1
// always means earlier in walk order: descending, row 5 against bound 7 gives 1.
int TableCursor::compareKeys(const KeyTuple& row, const KeyTuple& bound) const {
    for (std::size_t i = 0; i < bound.size() && i < row.size(); ++i) {
        int order = 0;
        if (const auto* text = std::get_if<std::string>(&row[i]))
            order = text->compare(std::get<std::string>(bound[i]));
        else if (const auto* number = std::get_if<std::int64_t>(&row[i]))
            order = compareOrdered(*number, std::get<std::int64_t>(bound[i]));
        else
            order = compareOrdered(std::get<double>(row[i]), std::get<double>(bound[i]));
        if (order != 0)
            return (order < 0) != descending_ ? -1 : 1;
    }
    return 0;
}

// Both ends are inclusive and compared on the prefix their own length sets, so an end key ("M")
// admits every "M" record.
bool TableCursor::withinRange() {
    if (rangeStart_ && compareKeys(currentKey(rangeStart_->size()), *rangeStart_) < 0)
        return false;
    return !rangeEnd_ || compareKeys(currentKey(rangeEnd_->size()), *rangeEnd_) <= 0;
}

// ---- Walking ----
//
// A walk streams records in index order from a seek position. The seek is split into phases
// that each use the index as an equality prefix plus one range, the shape SQLite's planner
// turns into a direct index search; a row-value comparison would scan equal keys instead.

std::vector<TableCursor::Phase> TableCursor::seekPhases(const std::string& select, bool sqlForward,
                                                        const KeyTuple& bound,
                                                        bool inclusive) const {
    // Example: forward, inclusive, bound (a, b) over terms t0, t1, rowid. The phases are "t0 = a
    // AND t1 = b ORDER BY rowid", then "t0 = a AND t1 > b ORDER BY t1, rowid", then "t0 > a ORDER
    // BY t0, t1, rowid"; one after another they list every row from (a, b) on. A non-inclusive
    // seek drops the first phase. An empty bound gives one phase over the whole index when
    // inclusive, and none otherwise.
    const std::string direction = sqlForward ? "" : " DESC";
    const std::string comparison = sqlForward ? " > ?" : " < ?";
    const auto orderFrom = [&](std::size_t from) {
        std::string order;
        for (std::size_t j = from; j < terms_.size(); ++j)
            order += (order.empty() ? " ORDER BY " : ", ") + terms_[j].sql + direction;
        return order;
    };
    const auto equalPrefix = [&](std::size_t count, Phase& phase) {
        std::string where;
        for (std::size_t j = 0; j < count; ++j) {
            where += (where.empty() ? " WHERE " : " AND ") + terms_[j].sql + " = ?";
            phase.parameters.push_back(bound[j]);
        }
        return where;
    };
    std::vector<Phase> phases;
    if (inclusive) {
        Phase phase;
        phase.sql = select + equalPrefix(bound.size(), phase) + orderFrom(bound.size());
        phases.push_back(std::move(phase));
    }
    // Each phase orders only from its range term on, since the terms before it are fixed by
    // equality.
    for (std::size_t j = bound.size(); j-- > 0;) {
        Phase phase;
        std::string where = equalPrefix(j, phase);
        where += (where.empty() ? " WHERE " : " AND ") + terms_[j].sql + comparison;
        phase.parameters.push_back(bound[j]);
        phase.sql = select + where + orderFrom(j);
        phases.push_back(std::move(phase));
    }
    return phases;
}

// A walk that compares keys (a key search, a range) carries the fields of the index terms; any
// other walk finds its place in the index without them.
void TableCursor::startWalk(bool indexForward, const KeyTuple& bound, bool inclusive, bool keyed) {
    stopWalk();
    if (columnsStale_)
        rebuildSelect();
    // The SQL direction is the index direction flipped by a descending index: prior() on a
    // descending index reads ascending.
    const bool sqlForward = indexForward != descending_;
    walk_ = Walk{sqlForward, keyed,
                 seekPhases(keyed ? keyedSelectSql_ : selectSql_, sqlForward, bound, inclusive)};
}

// Each phase's statement is prepared or taken from the cache and bound only when the walk reaches
// it. A finished phase is reset and dropped. withinPhase stops at the end of the first phase, for
// whole-key lookups. Once every phase is gone the walk stays present but empty, and it keeps
// answering false.
bool TableCursor::stepWalk(bool withinPhase) {
    while (walk_ && !walk_->phases.empty()) {
        if (!walk_->statement) {
            const Phase& phase = walk_->phases.front();
            SqliteStatement& next = statement(phase.sql);
            next.reset();
            for (std::size_t i = 0; i < phase.parameters.size(); ++i)
                bindValue(next, static_cast<int>(i) + 1, phase.parameters[i]);
            walk_->statement = &next;
        }
        if (walk_->statement->step())
            return true;
        walk_->statement->reset();
        walk_->statement = nullptr;
        walk_->phases.erase(walk_->phases.begin());
        if (withinPhase)
            return false;
    }
    return false;
}

void TableCursor::stopWalk() {
    if (!walk_)
        return;
    // Reset drops the row, so a current record still held by this statement first keeps its
    // carried columns.
    if (walk_->statement) {
        if (live_ == walk_->statement)
            keepCarriedColumns();
        walk_->statement->reset();
    }
    walk_.reset();
}

// The current record keeps what its walk carried (its index key among it); a field it did not
// carry is read by rowid only when someone asks for it.
void TableCursor::keepCarriedColumns() {
    const int count = static_cast<int>(table_->schema().fields.size());
    // Fields the walk did not carry stay empty (nullopt); settleField reads them by rowid when
    // someone asks for one.
    row_.assign(static_cast<std::size_t>(count), std::nullopt);
    for (int field = 0; field < count; ++field) {
        const int column = liveColumn(field);
        if (column >= 0)
            row_[static_cast<std::size_t>(field)] = readColumn(*live_, field, column);
    }
    live_ = nullptr;
}

inline int TableCursor::liveColumn(int field) const {
    const auto at = static_cast<std::size_t>(field);
    if (columnOf_[at] >= 0)
        return columnOf_[at];
    // Key columns exist only in the keyed select, so they count only on a keyed walk.
    return walk_ && walk_->keyed ? keyColumnOf_[at] : -1;
}

bool TableCursor::rowKnown() const {
    // Complete only when every field is present; edit() needs the whole row for its buffer.
    return !row_.empty() &&
           std::all_of(row_.begin(), row_.end(),
                       [](const std::optional<Value>& value) { return value.has_value(); });
}

void TableCursor::takeWalkRow() {
    // The rowid is column 0 of every walk select. row_ is cleared because values now come from
    // live_.
    live_ = walk_->statement;
    rowid_ = live_->columnInteger(0);
    hasRecord_ = true;
    row_.clear();
}

bool TableCursor::seekFirstMatch(bool indexForward, const KeyTuple& bound, bool inclusive,
                                 std::size_t matchTerms) {
    // matchTerms leading terms must equal the bound; 0 accepts any row at or after it, so then
    // only the range decides. Key columns are carried only when there is something to compare.
    startWalk(indexForward, bound, inclusive, matchTerms > 0 || hasRange());
    // A search for the whole key is answered by the walk's first phase, the equal keys: the
    // later phases hold greater keys only, and an import asking after each new record's code
    // would pay a second query for every code not yet in the book.
    const bool wholeKey = inclusive && matchTerms > 0 && matchTerms == bound.size();
    if (!stepWalk(wholeKey)) {
        stopWalk();
        return false;
    }
    // Look at the candidate without giving up the current record yet.
    const bool keepRecord = hasRecord_;
    const std::int64_t keptRowid = rowid_;
    std::vector<std::optional<Value>> keptRow = std::move(row_);
    takeWalkRow();
    // With matchTerms 0 both tuples are empty and compare equal.
    if (compareKeys(currentKey(matchTerms), KeyTuple(bound.begin(), bound.begin() + matchTerms)) ==
            0 &&
        withinRange())
        return true;
    live_ = nullptr;
    stopWalk();
    hasRecord_ = keepRecord;
    rowid_ = keptRowid;
    row_ = std::move(keptRow);
    return false;
}

// Without a record both flags are set. Otherwise the walk restarts from the full current key,
// non-inclusive, when there is no walk, its direction differs, or new fields are wanted. The key
// ends in the rowid, so the record itself is skipped while equal keys go on: from ("Smith", 12),
// next() gives Smith records with rowid above 12, then greater names.
bool TableCursor::advance(bool indexForward) {
    requireBound();
    discardPending();
    if (!hasRecord_) {
        bof_ = eof_ = true;
        return false;
    }
    const std::int64_t current = rowid_;
    const bool sqlForward = indexForward != descending_;
    if (!walk_ || walk_->sqlForward != sqlForward || columnsStale_)
        startWalk(indexForward, currentKey(terms_.size()), false, hasRange());
    // The step below overwrites the statement that may still hold the current record.
    live_ = nullptr;
    if (stepWalk()) {
        takeWalkRow();
        if (withinRange()) {
            bof_ = eof_ = false;
            return true;
        }
        live_ = nullptr;
    }
    // At the end, or outside the range, the cursor returns to the record it was on, with eof_ set
    // going forward (bof_ going back) and the other flag cleared.
    stopWalk();
    positionOn(current);
    (indexForward ? eof_ : bof_) = true;
    (indexForward ? bof_ : eof_) = false;
    return false;
}

bool TableCursor::positionOn(std::int64_t rowid) {
    live_ = nullptr;
    stopWalk();
    rowid_ = rowid;
    hasRecord_ = true;
    // loadFullRow clears hasRecord_ when the rowid no longer exists, which the return reports.
    loadFullRow();
    return hasRecord_;
}

void TableCursor::clearPosition() {
    live_ = nullptr;
    stopWalk();
    hasRecord_ = false;
    row_.clear();
    bof_ = eof_ = true;
}

void TableCursor::first() {
    requireBound();
    discardPending();
    // Starts at the range start, inclusive, or at the index's beginning; an empty table or range
    // leaves no record, with both flags set.
    if (seekFirstMatch(true, rangeStart_.value_or(KeyTuple{}), true, 0)) {
        bof_ = true;
        eof_ = false;
    } else {
        clearPosition();
    }
}

void TableCursor::last() {
    requireBound();
    discardPending();
    // Walks back from the range end. An inclusive partial end key takes its equal-prefix phase
    // first, so the last record with that prefix is found.
    if (seekFirstMatch(false, rangeEnd_.value_or(KeyTuple{}), true, 0)) {
        bof_ = false;
        eof_ = true;
    } else {
        clearPosition();
    }
}

void TableCursor::next() {
    advance(true);
}

void TableCursor::prior() {
    advance(false);
}

bool TableCursor::findKey(const TableKey& key) {
    requireBound();
    discardPending();
    const KeyTuple tuple = keyFromValues(key);
    // Matches on the given prefix only and must lie in the range; a miss leaves the cursor
    // unmoved.
    if (!seekFirstMatch(true, tuple, true, tuple.size()))
        return false;
    bof_ = eof_ = false;
    return true;
}

bool TableCursor::gotoRecord(std::int64_t rowid) {
    requireBound();
    discardPending();
    stopWalk();
    const bool keepRecord = hasRecord_;
    const std::int64_t keptRowid = rowid_;
    std::vector<std::optional<Value>> keptRow = std::move(row_);
    // A record that is missing or outside the range restores the old position.
    if (positionOn(rowid) && withinRange()) {
        bof_ = eof_ = false;
        return true;
    }
    hasRecord_ = keepRecord;
    rowid_ = keptRowid;
    row_ = std::move(keptRow);
    return false;
}

std::int64_t TableCursor::rowid() {
    requireBound();
    // 0 when there is no current record.
    return hasRecord_ ? rowid_ : 0;
}

// Gathers up to limit record numbers in index order. Without a range the walk is unkeyed and reads
// only column 0, with no row fetched. With a range each record's key is checked, as advance does.
// Both ways end with no current record.
std::vector<std::int64_t> TableCursor::rowidsInOrder(bool indexForward, std::size_t limit) {
    requireBound();
    discardPending();
    std::vector<std::int64_t> rowids;
    if (hasRange()) {
        // The range's ends are checked on each record's key, as the walk does.
        for (indexForward ? first() : last();
             rowids.size() < limit && hasRecord_ && !(indexForward ? eof_ : bof_);
             advance(indexForward))
            rowids.push_back(rowid_);
    } else {
        live_ = nullptr;
        startWalk(indexForward, {}, true, false);
        while (rowids.size() < limit && stepWalk())
            rowids.push_back(walk_->statement->columnInteger(0));
    }
    clearPosition();
    return rowids;
}

void TableCursor::findNearest(const TableKey& key) {
    requireBound();
    discardPending();
    KeyTuple tuple = keyFromValues(key);
    // A key before the range start is moved up to it. Example: with range start ("B"), key ("A")
    // seeks from "B".
    if (rangeStart_ && compareKeys(tuple, *rangeStart_) < 0)
        tuple = *rangeStart_;
    if (seekFirstMatch(true, tuple, true, 0)) {
        bof_ = eof_ = false;
        return;
    }
    // Nothing at or after the key: the cursor goes to the last record, or to none.
    last();
}

void TableCursor::setRange(const TableKey& start, const TableKey& end) {
    requireBound();
    discardPending();
    // Both keys are converted before either is stored, so a key of the wrong kind raises and
    // leaves the old range. An empty key leaves that end open, because an empty prefix compares
    // equal.
    KeyTuple startKey = keyFromValues(start);
    KeyTuple endKey = keyFromValues(end);
    rangeStart_ = std::move(startKey);
    rangeEnd_ = std::move(endKey);
    first();
}

void TableCursor::cancelRange() {
    requireBound();
    discardPending();
    // The position stays; the walk stops, so the next step starts afresh without the range's key
    // columns.
    stopWalk();
    rangeStart_.reset();
    rangeEnd_.reset();
}

std::int64_t TableCursor::recordCount() {
    requireBound();
    // Without a range the table counts all its records.
    if (!rangeStart_ && !rangeEnd_)
        return table_->recordCount();
    // A count needs no order, so row-value comparisons serve here, unlike in walks. On a
    // descending index the start becomes "<=" and the end ">=". A partial bound compares only its
    // prefix: ("M") as the end counts every "M" record.
    std::string sql = "SELECT count(*) FROM " + std::string(RecordsTable);
    KeyTuple parameters;
    const auto limit = [&](const KeyTuple& bound, bool lower) {
        if (bound.empty())
            return;
        std::string terms;
        std::string marks;
        for (std::size_t i = 0; i < bound.size(); ++i) {
            terms += (i ? ", " : "") + terms_[i].sql;
            marks += i ? ", ?" : "?";
        }
        sql += std::string(parameters.empty() ? " WHERE (" : " AND (") + terms +
               ((lower != descending_) ? ") >= (" : ") <= (") + marks + ")";
        parameters.insert(parameters.end(), bound.begin(), bound.end());
    };
    limit(rangeStart_.value_or(KeyTuple{}), true);
    limit(rangeEnd_.value_or(KeyTuple{}), false);
    SqliteStatement& count = statement(sql);
    count.reset();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        bindValue(count, static_cast<int>(i) + 1, parameters[i]);
    const std::int64_t result = count.step() ? count.columnInteger(0) : 0;
    count.reset();
    return result;
}

// ---- Values ----

TableCursor::Value TableCursor::readColumn(const SqliteStatement& statement, int field,
                                           int column) const {
    // The kind comes from the field's type, so text, timestamps and whole numbers each read their
    // own column form.
    const FieldType type = fieldDef(field).type;
    if (isText(type))
        return std::string(statement.columnBytes(column));
    if (type == FieldType::Timestamp)
        return statement.columnReal(column);
    return statement.columnInteger(column);
}

TableCursor::Value TableCursor::blankValue(int field) const {
    const FieldType type = fieldDef(field).type;
    if (isText(type))
        return std::string();
    if (type == FieldType::Timestamp)
        return 0.0;
    return std::int64_t{0};
}

// Where the current record's value of a field can be read: the column of the statement that
// still holds the row, the known row (KnownRow, read by rowid first when it lacks the field), or
// nowhere (NoRecord: there is none, or it was deleted meanwhile and reads as blank).
inline int TableCursor::settleField(int field) {
    if (!hasRecord_)
        return NoRecord;
    const auto at = static_cast<std::size_t>(field);
    if (live_) {
        const int column = liveColumn(field);
        if (column >= 0)
            return column;
        // A field the live statement does not carry: the whole row is read by rowid, which also
        // clears live_.
        loadFullRow();
    } else if (at >= row_.size() || !row_[at]) {
        loadFullRow();
    }
    return hasRecord_ ? KnownRow : NoRecord;
}

TableCursor::Value TableCursor::storedValue(int field) {
    // The value as stored, ignoring any edit buffer; a record deleted meanwhile reads as blank.
    const int column = settleField(field);
    if (column == NoRecord)
        return blankValue(field);
    if (column == KnownRow)
        return *row_[static_cast<std::size_t>(field)];
    return readColumn(*live_, field, column);
}

TableCursor::Value TableCursor::currentValue(int field) {
    // While editing or appending, reads come from the buffer.
    if (state_ != TableState::Browse)
        return buffer_[static_cast<std::size_t>(field)];
    return storedValue(field);
}

// A field read while browsing is marked wanted. columnsStale_ makes the next advance restart its
// walk with that column, so a loop reading "Name" fetches the first record by rowid and later ones
// from the walk itself.
inline void TableCursor::noteFieldRead(int field) {
    auto wanted = wanted_.begin() + field;
    if (state_ == TableState::Browse && hasRecord_ && !*wanted) {
        *wanted = true;
        columnsStale_ = true;
    }
}

TableCursor::Value TableCursor::readField(int field) {
    noteFieldRead(field);
    // A row its statement still holds exists, and its record number is the rowid taken with it:
    // a walk that collects record numbers reads no column for them.
    if (field == rowidAlias_ && live_ && state_ == TableState::Browse)
        return rowid_;
    return currentValue(field);
}

// An integer, autoincrement or logical field as readField gives it, taken from the statement that
// still holds the row without making a value of it: a walk reads one for every record.
inline std::int64_t TableCursor::readWholeNumber(int field) {
    noteFieldRead(field);
    if (state_ == TableState::Browse && hasRecord_ && live_ && field != rowidAlias_) {
        const int column = liveColumn(field);
        if (column >= 0)
            return live_->columnInteger(column);
    }
    return std::get<std::int64_t>(readField(field));
}

inline std::string_view TableCursor::textOf(int field) {
    requireBound();
    const FieldDef& def = fieldDef(field);
    if (!isText(def.type)) [[unlikely]]
        throwWrongKind(def, "a text");
    return readText(field);
}

inline std::int32_t TableCursor::integerOf(int field) {
    requireBound();
    const FieldDef& def = fieldDef(field);
    if (def.type != FieldType::Integer && def.type != FieldType::AutoIncrement) [[unlikely]]
        throwWrongKind(def, "an integer");
    // The stored 64-bit integer is narrowed to 32 bits by static_cast.
    return static_cast<std::int32_t>(readWholeNumber(field));
}

// A text field as readField gives it, pointing into the edit buffer, the known row or the
// statement's own copy of the column instead of copying it.
inline std::string_view TableCursor::readText(int field) {
    noteFieldRead(field);
    if (state_ != TableState::Browse)
        return std::get<std::string>(buffer_[static_cast<std::size_t>(field)]);
    const int column = settleField(field);
    if (column == NoRecord)
        return {};
    if (column == KnownRow)
        return std::get<std::string>(*row_[static_cast<std::size_t>(field)]);
    // Points into the statement's column, valid until the statement steps or resets.
    return live_->columnBytes(column);
}

// The whole current row, read again by its rowid, so that the walk can go on or stop.
void TableCursor::loadFullRow() {
    SqliteStatement& select = statement(rowSql_);
    select.reset();
    select.bindInteger(1, rowid_);
    row_.clear();
    if (select.step()) {
        const int count = static_cast<int>(table_->schema().fields.size());
        for (int i = 0; i < count; ++i)
            row_.push_back(readColumn(select, i, i + 1));
    } else {
        hasRecord_ = false;
    }
    select.reset();
    live_ = nullptr;
}

void TableCursor::setValue(int field, Value value) {
    if (state_ == TableState::Browse)
        throw ETableError(
            QStringLiteral("Table %1 is not in edit or append mode").arg(table_->filePath()));
    // AutoIncrement fields are numbered by the table and never take a value from the buffer.
    if (fieldDef(field).type == FieldType::AutoIncrement)
        throw ETableError(QStringLiteral("Field \"%1\" is numbered by the table")
                              .arg(fromUtf8(fieldDef(field).name)));
    buffer_[static_cast<std::size_t>(field)] = std::move(value);
    // Only fields marked here enter the post's SQL.
    changed_[static_cast<std::size_t>(field)] = true;
}

// ---- Editing ----

void TableCursor::discardPending() {
    // Moving or selecting drops an unposted edit; nothing posts by itself.
    if (state_ != TableState::Browse)
        cancel();
}

void TableCursor::edit() {
    requireBound();
    // A second edit() keeps the buffer it already has.
    if (state_ != TableState::Browse)
        return;
    // As in the class library, editing an empty table starts a new record.
    if (!hasRecord_) {
        append();
        return;
    }
    // The buffer needs the complete row: a record still held by its statement, or one partly
    // known, is read again by rowid, and that also shows whether another user deleted it.
    if (live_ || !rowKnown())
        loadFullRow();
    if (!hasRecord_)
        throw recordDeleted(table_->filePath());
    buffer_.clear();
    for (const std::optional<Value>& value : row_)
        buffer_.push_back(*value);
    changed_.assign(buffer_.size(), false);
    state_ = TableState::Edit;
}

void TableCursor::append() {
    requireBound();
    discardPending();
    // All fields start blank and unchanged, so the insert names only the fields the caller set.
    buffer_ = blankRecord_;
    changed_.assign(buffer_.size(), false);
    state_ = TableState::Insert;
}

void TableCursor::clearFields() {
    requireBound();
    if (state_ == TableState::Browse)
        throw ETableError(
            QStringLiteral("Table %1 is not in edit or append mode").arg(table_->filePath()));
    // Every field but AutoIncrement is blanked and marked changed, so the post writes those
    // blanks.
    for (int i = 0; i < static_cast<int>(buffer_.size()); ++i) {
        if (fieldDef(i).type == FieldType::AutoIncrement)
            continue;
        buffer_[static_cast<std::size_t>(i)] = blankValue(i);
        changed_[static_cast<std::size_t>(i)] = true;
    }
}

void TableCursor::cancel() {
    // The position is left as it was.
    state_ = TableState::Browse;
    buffer_.clear();
    changed_.clear();
}

void TableCursor::flushBuffers() {
    requireBound();
    discardPending();
}

void TableCursor::executeWrite(SqliteStatement& write, const std::vector<const Value*>& values,
                               std::optional<std::int64_t> rowid) {
    // Readers go first, so this process's open reads do not hold back the commit. KeyOrderWrite
    // then checks that the file still has the keys this connection writes, in a transaction of its
    // own outside a batch.
    table_->releaseReaders();
    Table::KeyOrderWrite keyOrder(*table_);
    write.reset();
    // The values stay in the buffer until the step is done, so the statement reads them in
    // place: an import would otherwise copy every field of every record once more.
    int position = 1;
    for (const Value* value : values) {
        if (const auto* bytes = std::get_if<std::string>(value))
            write.bindBytesInPlace(position++, *bytes);
        else
            bindValue(write, position++, *value);
    }
    // The rowid binds after the values as the last parameter, for WHERE rowid = ?. A delete has no
    // values, so it binds at position 1.
    if (rowid)
        write.bindInteger(position, *rowid);
    try {
        write.step();
    } catch (...) {
        write.reset();
        // The statement is left bound to nothing, so no pointer into the buffer outlives the step.
        // The table then learns whether SQLite rolled the batch back.
        write.forgetBindings();
        table_->endBatchIfRolledBack();
        throw;
    }
    write.reset();
    write.forgetBindings();
    // Reached only after a successful step; a throw above skips this commit.
    keyOrder.commit();
}

// The statement that posts the fields changed now, the insert or the update by rowid.
std::string TableCursor::buildWriteSql() const {
    const bool insert = state_ == TableState::Insert;
    std::string columns;
    std::string marks;
    for (std::size_t i = 0; i < changed_.size(); ++i) {
        if (!changed_[i])
            continue;
        const char* separator = columns.empty() ? "" : ", ";
        columns += separator + quoteIdentifier(fieldDef(static_cast<int>(i)).name);
        if (insert)
            marks += std::string(separator) + "?";
        else
            columns += " = ?";
    }
    const std::string table(RecordsTable);
    if (!insert)
        return "UPDATE " + table + " SET " + columns + " WHERE rowid = ?";
    return columns.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                           : "INSERT INTO " + table + "(" + columns + ") VALUES(" + marks + ")";
}

// An import posts the same fields record after record: the statement is looked up again only
// when the fields, the kind of post or the opened table differ from the last post's.
SqliteStatement& TableCursor::writeStatement() {
    // The generation is compared because a cached statement belongs to the connection of the
    // opening it was prepared on.
    if (!lastWrite_ || lastWrite_->state != state_ || lastWrite_->changed != changed_ ||
        lastWrite_->generation != generation_)
        lastWrite_ = LastWrite{state_, changed_, generation_, &table_->statement(buildWriteSql())};
    return *lastWrite_->statement;
}

void TableCursor::post() {
    requireBound();
    if (state_ == TableState::Browse)
        return;
    // A refused post raises before anything is written, and the edit stays pending.
    if (table_->postsRefused())
        throw ETableError(QStringLiteral("The table refuses the write"));
    std::vector<const Value*> values;
    for (std::size_t i = 0; i < buffer_.size(); ++i) {
        if (changed_[i])
            values.push_back(&buffer_[i]);
    }
    std::int64_t posted = rowid_;
    const bool inserted = state_ == TableState::Insert;
    if (inserted) {
        executeWrite(writeStatement(), values, std::nullopt);
        // The rowid of the most recent insert on this connection is the number the new record was
        // given.
        posted = sqlite3_last_insert_rowid(table_->connection());
    } else if (!values.empty()) {
        executeWrite(writeStatement(), values, rowid_);
        // No row changed means another user deleted the record; the edit stays pending when this
        // raises.
        if (sqlite3_changes(table_->connection()) == 0)
            throw recordDeleted(table_->filePath());
        // A changed primary key moves the record to its new number.
        const int alias = rowidField(table_->schema());
        if (alias >= 0 && changed_[static_cast<std::size_t>(alias)])
            posted = std::get<std::int64_t>(buffer_[static_cast<std::size_t>(alias)]);
    }
    if (inserted) {
        // A new record holds the buffer as it stands: the fields not given took their blanks,
        // which the buffer holds already, and its number is the one the table gave it. Reading
        // it back would cost a look-up per record of an import.
        std::vector<Value> written = std::move(buffer_);
        if (rowidAlias_ >= 0)
            written[static_cast<std::size_t>(rowidAlias_)] = posted;
        cancel();
        clearPosition();
        rowid_ = posted;
        hasRecord_ = true;
        row_.assign(std::make_move_iterator(written.begin()),
                    std::make_move_iterator(written.end()));
    } else {
        // An edit wrote only its changed fields; another user may have changed the rest.
        cancel();
        // Read again by rowid, so fields changed by others are shown.
        positionOn(posted);
    }
    bof_ = eof_ = false;
}

void TableCursor::deleteRecord() {
    requireBound();
    // An unposted append is only dropped; nothing is written.
    if (state_ == TableState::Insert) {
        cancel();
        return;
    }
    discardPending();
    if (!hasRecord_)
        throw ETableError(QStringLiteral("Table %1: no record to delete").arg(table_->filePath()));
    // The key is taken before the delete, so a non-inclusive seek from it finds the record after
    // the deleted one in index order, or the cursor falls back to the last record when none
    // follows.
    const KeyTuple key = currentKey(terms_.size());
    executeWrite(table_->statement("DELETE FROM " + std::string(RecordsTable) + " WHERE rowid = ?"),
                 {}, rowid_);
    hasRecord_ = false;
    row_.clear();
    if (seekFirstMatch(true, key, false, 0))
        bof_ = eof_ = false;
    else
        last();
}
