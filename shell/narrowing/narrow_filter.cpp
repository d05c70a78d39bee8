/*
 * Decides for each record whether the address list shows it. A TNarrowFilter is built once per
 * walk from the conditions, the group choice and the program state, and its constructor reads the
 * protected-field key only when a text condition on MyNumberItem will actually run. Matches
 * applies the group filter first, then evaluates conditions one by one through MatchesCondition,
 * which dispatches on the condition kind to the choice, range or text matcher. Text conditions
 * compare code-page bytes from ComparedValue, and MatchesText rejects any match that would split a
 * double-byte character. evaluations_ counts every condition evaluated over the filter's life.
 */
#include "shell/narrowing/narrow_filter.h"

#include "base/cp932_codec.h"
#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "platform/table/table_cursor.h"

#include <algorithm>
#include <array>

namespace {

constexpr int MyNumberItem = 10;

// The text item -> field table; the items without a single field are handled before it.
constexpr std::array<std::pair<int, AdrsField>, 27> TextItemFields = {{
    {0, AdrsField::CustomCode},  {1, AdrsField::Tel},        {3, AdrsField::Fax},
    {5, AdrsField::Portable1},   {6, AdrsField::Portable2},  {7, AdrsField::Pos},
    {11, AdrsField::CorpKanji},  {12, AdrsField::Dptmnt},    {13, AdrsField::Post},
    {14, AdrsField::EmployeeNo}, {15, AdrsField::NameKanji}, {16, AdrsField::URL},
    {17, AdrsField::EMail1},     {18, AdrsField::EMail2},    {19, AdrsField::Joint1},
    {20, AdrsField::Joint2},     {21, AdrsField::Joint3},    {22, AdrsField::Joint4},
    {23, AdrsField::Joint5},     {24, AdrsField::Keyword1},  {25, AdrsField::Keyword2},
    {26, AdrsField::Keyword3},   {27, AdrsField::Keyword4},  {28, AdrsField::Keyword5},
    {29, AdrsField::Keyword6},   {30, AdrsField::Keyword7},  {31, AdrsField::Keyword8},
}};

// Every single-field text comparison goes through this, so values are compared without their
// surrounding blanks.
AnsiString trimmedField(TableCursor& cursor, AdrsField field) {
    return adrsField(cursor, field).asString().trimmed();
}

// A key that cannot be read opens no number, as each record would find on its own.
std::optional<AnsiString> readFieldKey() {
    try {
        return FieldKeyText();
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// True when at least one text condition targets MyNumberItem; a choice or range condition with
// that item number does not count.
bool comparesMyNumbers(const TNarrowConditions& conditions) {
    return std::any_of(
        conditions.Items.begin(), conditions.Items.end(), [](const TNarrowCondition& condition) {
            return condition.ValueKind == NarrowKind::Text && condition.Item == MyNumberItem;
        });
}

// Walks the bytes from the start, stepping two over each lead byte and one over any other, and
// reports whether the walk lands exactly on position. With a lead byte at 0, positions 0 and 2 are
// boundaries and 1 is not.
bool isCharacterBoundary(const AnsiString& text, std::size_t position) {
    std::size_t at = 0;
    while (at < position)
        at += isCp932LeadByte(text.byteAt(at)) ? 2 : 1;
    return at == position;
}

} // namespace

// Example: viewGroup 3 passes only group 2, viewGroup 1 passes only group 0, and 0 or any negative
// value passes every group.
bool PassesGroupFilter(int viewGroup, int group) {
    if (viewGroup <= 0)
        return true;
    return viewGroup == 1 ? group == 0 : group == viewGroup - 1;
}

TNarrowFilter::TNarrowFilter(TNarrowConditions conditions, int viewGroup, bool suspended,
                             const ProgramState& state)
    : conditions_(std::move(conditions)), viewGroup_(viewGroup), suspended_(suspended),
      protectedOpen_(state.ProtectedDataAccessible()) {
    // The key is needed only when protected data is open, the conditions are applied and one of
    // them compares MyNumberItem; otherwise fieldKey_ stays empty and no settings are read.
    if (protectedOpen_ && !suspended_ && comparesMyNumbers(conditions_))
        fieldKey_ = readFieldKey();
}

bool TNarrowFilter::PassesAll() const {
    // True exactly when Matches would return true for every record, so the answer needs no field
    // of any record.
    return viewGroup_ <= 0 && (conditions_.Items.empty() || suspended_);
}

bool TNarrowFilter::Matches(TableCursor& cursor) {
    // "All groups" needs no field of the record: the walk then stays inside its index.
    if (viewGroup_ > 0 &&
        !PassesGroupFilter(viewGroup_, adrsField(cursor, AdrsField::Group).asInteger()))
        return false;
    if (conditions_.Items.empty() || suspended_)
        return true;
    // result is replaced on each pass, and the loop breaks once a condition disagrees with
    // MatchAll. With MatchAll true (AND) and three conditions where the second fails, two are
    // evaluated and false is returned; with MatchAll false (OR), the first true ends the loop.
    bool result = conditions_.MatchAll;
    for (const TNarrowCondition& condition : conditions_.Items) {
        ++evaluations_;
        result = MatchesCondition(condition, cursor);
        if (result != conditions_.MatchAll)
            break;
    }
    return result;
}

bool TNarrowFilter::MatchesCondition(const TNarrowCondition& condition, TableCursor& cursor) const {
    switch (condition.ValueKind) {
    case NarrowKind::Choice:
        // Only choice conditions honour Negate; range and text conditions ignore it.
        return MatchesChoice(condition, cursor) != condition.Negate;
    case NarrowKind::YearMonthRange:
        return MatchesRange(condition, cursor);
    case NarrowKind::Text:
        // Without access to protected data a My Number condition never matches, even one with an
        // empty text.
        if (condition.Item == MyNumberItem && !protectedOpen_)
            return false;
        return MatchesText(ComparedValue(condition.Item, cursor), condition.Text, condition.Match);
    default:
        return false;
    }
}

bool TNarrowFilter::MatchesChoice(const TNarrowCondition& condition, TableCursor& cursor) const {
    switch (condition.Item) {
    case 2: {
        // Value1 0 keeps the records whose TelDiv is 3, and any other Value1 keeps the rest; item
        // 9 below follows the same pattern with PrivCorp.
        const bool representative = adrsField(cursor, AdrsField::TelDiv).asInteger() == 3;
        return condition.Value1 == 0 ? representative : !representative;
    }
    case 9: {
        const bool personal = adrsField(cursor, AdrsField::PrivCorp).asBoolean();
        return condition.Value1 == 0 ? personal : !personal;
    }
    case 33: {
        // Value1 indexes the choice list for item 33; an index outside it matches nothing instead
        // of reaching past the list.
        const std::vector<std::string_view> marks = NarrowChoices(33);
        if (condition.Value1 < 0 || static_cast<std::size_t>(condition.Value1) >= marks.size())
            return false;
        return adrsField(cursor, AdrsField::SymbolMark).asString() ==
               ansiFromUtf8(marks[static_cast<std::size_t>(condition.Value1)]);
    }
    default:
        return false;
    }
}

bool TNarrowFilter::MatchesRange(const TNarrowCondition& condition, TableCursor& cursor) {
    const std::string text = trimmedField(cursor, AdrsField::PubDate).bytes();
    // Accepts an optional leading sign followed only by digits, at most nine bytes in all, so
    // std::stol gets a parsable number that fits a long; a lone sign or any other text fails the
    // record. Example: " 15 " trims to "15", which passes Value1 10 and Value2 20.
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789", text[0] == '-' || text[0] == '+' ? 1 : 0) !=
            std::string::npos ||
        text == "-" || text == "+")
        return false;
    const long value = std::stol(text);
    return condition.Value1 <= value && value <= condition.Value2;
}

// A protected value that cannot be opened (damaged, another key) counts as empty for this
// record only: one damaged record must not end the whole walk.
AnsiString TNarrowFilter::OpenedMyNumber(TableCursor& cursor) const {
    const AnsiString stored = adrsField(cursor, AdrsField::MyNumber).asString();
    // An empty stored value or a missing key gives the empty value without any decryption attempt,
    // so such a record matches only an empty text.
    if (stored.empty() || !fieldKey_)
        return {};
    try {
        return DecryptText(stored, *fieldKey_).trimmed();
    } catch (const Exception&) {
        return {};
    }
}

AnsiString TNarrowFilter::ComparedValue(int item, TableCursor& cursor) const {
    // Item 8 joins four trimmed address fields with no separator, so a text that spans two of them
    // can still match.
    if (item == 8)
        return trimmedField(cursor, AdrsField::Tdfkn) + trimmedField(cursor, AdrsField::Adrs1) +
               trimmedField(cursor, AdrsField::Adrs2) + trimmedField(cursor, AdrsField::Adrs3);
    if (item == MyNumberItem)
        return OpenedMyNumber(cursor);
    if (item == 32)
        return trimmedField(cursor, AdrsField::Note);
    // Linear search of the 27-entry table; an item found nowhere yields the empty value, which
    // only an empty text matches.
    for (const auto& [textItem, field] : TextItemFields)
        if (textItem == item)
            return trimmedField(cursor, field);
    return {};
}

bool TNarrowFilter::MatchesText(const AnsiString& value, const AnsiString& text, int match) {
    // An empty text short-circuits every match kind: it matches the empty value only.
    if (text.empty())
        return value.empty();
    switch (match) {
    case NarrowMatch::Prefix:
        // Example: for a value starting with a double-byte character, a one-byte text equal to its
        // lead byte passes startsWith but fails the boundary check at position 1.
        return value.startsWith(text) && isCharacterBoundary(value, text.size());
    case NarrowMatch::Contains: {
        // Each occurrence is tried in turn, so an occurrence whose end splits a character does not
        // stop a later one from matching.
        for (std::size_t at = value.find(text); at != std::string::npos;
             at = value.find(text, at + 1))
            if (isCharacterBoundary(value, at + text.size()))
                return true;
        return false;
    }
    case NarrowMatch::Suffix:
        // The size check comes first so the subtraction below cannot wrap; the boundary check then
        // rejects a suffix that would start on a trail byte.
        return value.size() >= text.size() &&
               isCharacterBoundary(value, value.size() - text.size()) &&
               value.view().substr(value.size() - text.size()) == text.view();
    default:
        return false;
    }
}
