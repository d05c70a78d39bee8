#pragma once

#include "platform/table/table_schema.h"

#include <string>
#include <string_view>

struct sqlite3;

// The SQL shape shared by table creation and the cursors: the records live in one table, a
// field is a column of the same name, and a case-insensitive index orders by the field's bytes
// folded by foldIndexKey (an SQL function, because SQLite applies collations only to text, and
// the fields are CP932 bytes). The function's name stands in the index definitions of every
// file, so it stays as it is.
inline constexpr std::string_view RecordsTable = "records";
inline constexpr std::string_view FoldFunction = "ansi_nocase";

// The page cache of a table's connection. A cache large enough for a whole book (up to 100,000
// records, some 50-100 MB) keeps a walk in another index's order from reading each table page
// again for every record on it, and a walk in record order from pushing every index out of a
// smaller cache, after which each change of order reads its whole index from the file again.
// Pages take memory only once they are read.
inline constexpr const char* TableCachePragma = "PRAGMA cache_size = -131072";

// The keys of the case-insensitive indexes, by the file format that builds them: format 1 folds
// ASCII letter case alone; format 2 also widens half-width katakana to full width (a kana with its
// voiced or semi-voiced mark to the one voiced kana), so that a reading orders alike whatever the
// width of its kana. An index is read and written with the fold it was built with: keys of another
// fold are not where SQLite looks for them.
enum class IndexFold { LetterCase, LetterCaseAndKanaWidth };
inline constexpr IndexFold CurrentIndexFold = IndexFold::LetterCaseAndKanaWidth;

// The key of a case-insensitive index under the fold; trail bytes of double-byte characters stay
// as they are.
std::string foldIndexKey(std::string_view bytes, IndexFold fold);

// Makes the fold the one the connection's indexes are read and written with; fails (SQLite's
// result code) while a statement of the connection is running.
int registerFoldFunction(sqlite3* db, IndexFold fold);

// The field that is the record's rowid: the one field of an integer primary index, or -1.
int rowidField(const TableSchema& schema);

// The SQL expression by which an index orders on a field.
std::string indexTermSql(const TableSchema& schema, int field, bool caseInsensitive);

// The name of an index inside the file (index names share one name space with tables there).
std::string sqlIndexName(std::string_view indexName);
