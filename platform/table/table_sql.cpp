/*
 * Builds the SQL pieces the table files rely on: the fold function SQLite calls for
 * case-insensitive indexes, the rowid field, the expression an index orders by, and quoted index
 * names. foldIndexKey upper-cases ASCII letters and, under the current fold, widens half-width
 * katakana through a table built on first use. registerFoldFunction binds one of two template
 * instances under the shared function name. A connection therefore has to register the fold its
 * file was built with before it reads or writes those indexes.
 */
#include "platform/table/table_sql.h"

#include "base/ansi_string.h"
#include "base/cp932_codec.h"
#include "base/kana_width.h"
#include "platform/table/sqlite_statement.h"

#include <array>
#include <sqlite3.h>

namespace {

// Takes one argument and folds a NULL argument as empty bytes. SQLITE_TRANSIENT makes SQLite copy
// the result, because folded is destroyed on return, and "" keeps the pointer non-null for an
// empty key.
template <IndexFold Fold>
void foldFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    const auto* data = static_cast<const char*>(sqlite3_value_blob(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    const std::string folded =
        foldIndexKey(data ? std::string_view(data, static_cast<std::size_t>(size)) : "", Fold);
    sqlite3_result_blob(context, folded.empty() ? "" : folded.data(),
                        static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// CP932 keeps the half-width katakana U+FF61 to U+FF9F in one byte each, 0xA1 to 0xDF, in the
// same order; the voiced mark is 0xDE and the semi-voiced mark 0xDF.
constexpr unsigned char FirstHalfWidthKana = 0xA1;
constexpr unsigned char LastHalfWidthKana = 0xDF;
constexpr unsigned char VoicedMark = 0xDE;
constexpr std::size_t HalfWidthKanaCount = LastHalfWidthKana - FirstHalfWidthKana + 1;
// Ties the kana block's length to the byte range: 0xDF - 0xA1 + 1 gives 63 entries.
static_assert(HalfWidthKanaBlock.size() == HalfWidthKanaCount);

bool isHalfWidthKana(unsigned char byte) {
    return byte >= FirstHalfWidthKana && byte <= LastHalfWidthKana;
}

// The kana's offset from the first code unit of HalfWidthKanaBlock; the kana must lie in that
// block.
std::size_t halfWidthKanaIndex(char16_t kana) {
    return static_cast<std::size_t>(kana - HalfWidthKanaBlock.front());
}

std::string cp932Of(std::u16string_view wide) {
    return toAnsi(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()))).bytes();
}

// The full-width CP932 bytes of each half-width kana, alone and followed by the voiced or the
// semi-voiced mark (empty where the pair makes no single kana).
struct KanaWidening {
    std::array<std::string, HalfWidthKanaCount> alone;
    std::array<std::array<std::string, 2>, HalfWidthKanaCount> marked;

    // HalfWidthVoicedKana holds two code units per voiced kana, so entry i starts at 2 * i. The
    // second index subtracts the voiced mark's offset (0xDE - 0xA1 = 61), so the voiced mark lands
    // at 0 and the semi-voiced mark at 1.
    KanaWidening() {
        for (std::size_t i = 0; i < HalfWidthKanaCount; ++i)
            alone[i] = cp932Of(FullWidthKanaBlock.substr(i, 1));
        for (std::size_t i = 0; i < FullWidthVoicedKana.size(); ++i) {
            const std::u16string_view pair = HalfWidthVoicedKana.substr(2 * i, 2);
            marked[halfWidthKanaIndex(pair[0])]
                  [halfWidthKanaIndex(pair[1]) - (VoicedMark - FirstHalfWidthKana)] =
                      cp932Of(FullWidthVoicedKana.substr(i, 1));
        }
    }
};

const KanaWidening& kanaWidening() {
    // A function-local static, so the table is built once on first use and initialised safely even
    // if two threads reach it together.
    static const KanaWidening widening;
    return widening;
}

// Every half-width kana of the text as its full-width form; a kana with its voiced or
// semi-voiced mark becomes the one voiced kana ("ｶﾞ" as "ガ").
std::string widenHalfWidthKana(std::string_view bytes) {
    const KanaWidening& widening = kanaWidening();
    std::string wide;
    wide.reserve(bytes.size() * 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A lead byte is copied together with its trail byte, so the trail byte is never read as a
        // kana. A lead byte at the very end falls through and is handled as a single byte.
        if (isCp932LeadByte(byte) && i + 1 < bytes.size()) {
            wide.append(bytes.substr(i, 2));
            ++i;
            continue;
        }
        if (!isHalfWidthKana(byte)) {
            wide += bytes[i];
            continue;
        }
        const std::size_t kana = byte - FirstHalfWidthKana;
        const auto next = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        // A pair with no single voiced kana has an empty entry, so both bytes are widened
        // separately: the kana, then on the next pass the mark's own full-width form.
        if (next >= VoicedMark && next <= LastHalfWidthKana &&
            !widening.marked[kana][next - VoicedMark].empty()) {
            wide += widening.marked[kana][next - VoicedMark];
            ++i;
        } else {
            wide += widening.alone[kana];
        }
    }
    return wide;
}

} // namespace

// Only ASCII a-z is upper-cased, and the byte after each lead byte is skipped so trail bytes are
// never altered. Widening runs only when a half-width kana was seen and the fold asks for it, so
// "abｶ" becomes "ABｶ" under LetterCase.
std::string foldIndexKey(std::string_view bytes, IndexFold fold) {
    std::string folded(bytes);
    bool halfWidthKana = false;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        const auto byte = static_cast<unsigned char>(folded[i]);
        if (isCp932LeadByte(byte))
            ++i;
        else if (byte >= 'a' && byte <= 'z')
            folded[i] = static_cast<char>(byte - 'a' + 'A');
        else
            halfWidthKana = halfWidthKana || isHalfWidthKana(byte);
    }
    return halfWidthKana && fold == IndexFold::LetterCaseAndKanaWidth ? widenHalfWidthKana(folded)
                                                                      : folded;
}

int registerFoldFunction(sqlite3* db, IndexFold fold) {
    return sqlite3_create_function_v2(
        db, FoldFunction.data(), 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
        fold == IndexFold::LetterCase ? foldFunction<IndexFold::LetterCase>
                                      : foldFunction<IndexFold::LetterCaseAndKanaWidth>,
        nullptr, nullptr, nullptr);
}

// A primary index of several fields ends the search with -1. A single-field primary index whose
// field is not integer or autoincrement does not end it: the loop moves on to any later primary
// index. Field names are compared with equalsAnsiNoCase.
int rowidField(const TableSchema& schema) {
    for (const IndexDef& index : schema.indexes) {
        if (!index.has(IndexPrimary))
            continue;
        const auto names = index.fieldNames();
        if (names.size() != 1)
            return -1;
        for (std::size_t i = 0; i < schema.fields.size(); ++i) {
            const FieldDef& field = schema.fields[i];
            if (equalsAnsiNoCase(field.name, names.front()) &&
                (field.type == FieldType::Integer || field.type == FieldType::AutoIncrement))
                return static_cast<int>(i);
        }
    }
    return -1;
}

std::string indexTermSql(const TableSchema& schema, int field, bool caseInsensitive) {
    // The rowid field is named as rowid so the index uses SQLite's own row key. Only alpha fields
    // are folded; other fields order by their plain column even in a case-insensitive index. field
    // must index schema.fields.
    if (field == rowidField(schema))
        return "rowid";
    const FieldDef& def = schema.fields[static_cast<std::size_t>(field)];
    const std::string column = quoteIdentifier(def.name);
    if (caseInsensitive && def.type == FieldType::Alpha)
        return std::string(FoldFunction) + "(" + column + ")";
    return column;
}

std::string sqlIndexName(std::string_view indexName) {
    // The prefix keeps index names apart from table names such as "records", so "byName" becomes
    // the quoted "index:byName".
    return quoteIdentifier("index:" + std::string(indexName));
}
