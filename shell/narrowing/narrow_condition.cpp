/*
 * Reads and writes narrowing conditions in the little-endian layout of Search.lst and Search.ptn,
 * and decides which conditions are sound. A condition block is a count byte, the conditions and a
 * match-all byte. Each condition is an item byte, a kind byte, a value whose shape follows the
 * kind, a match byte and a negate byte. Search.lst holds one block. Search.ptn holds a count byte
 * and then, for each pattern, a name with a one-byte length followed by a block. The writers
 * delete the file when there is nothing to store.
 */
#include "shell/narrowing/narrow_condition.h"

#include "base/binary_document.h"
#include "base/little_endian.h"
#include "common/data/address_fields.h"

#include <QFile>

namespace {

// Positions in FilterFields of the items whose fixed lists NarrowChoices returns.
constexpr int TelDivItem = 2;
constexpr int PrivCorpItem = 9;
constexpr int SymbolMarkItem = 33;

// A condition's text length as the file stores it: four signed bytes, bounded by what remains.
std::optional<AnsiString> readConditionText(LittleEndianReader& reader) {
    // A negative length, or one longer than the bytes left, refuses the condition before any bytes
    // are copied; e.g. a length of 1,000 with 20 bytes left fails here.
    const std::optional<std::int32_t> length = reader.readInt32();
    if (!length || *length < 0 || static_cast<std::size_t>(*length) > reader.remaining())
        return std::nullopt;
    const std::optional<std::string_view> bytes =
        reader.readBytes(static_cast<std::size_t>(*length));
    if (!bytes)
        return std::nullopt;
    return AnsiString::fromBytes(std::string(*bytes));
}

std::optional<TNarrowCondition> readCondition(LittleEndianReader& reader) {
    TNarrowCondition condition;
    const auto item = reader.readUInt8();
    const auto kind = reader.readUInt8();
    if (!item || !kind)
        return std::nullopt;
    condition.Item = *item;
    condition.ValueKind = *kind;
    // An unknown kind byte reads no value here and is then refused by IsSoundCondition, since
    // NarrowKindOfItem returns only 0, 1, 11 or -1.
    if (condition.ValueKind == NarrowKind::Text) {
        std::optional<AnsiString> text = readConditionText(reader);
        if (!text)
            return std::nullopt;
        condition.Text = std::move(*text);
    } else if (condition.ValueKind == NarrowKind::Choice) {
        // value_or hides a short read here; the shortRead check below catches it, so the condition
        // is refused.
        condition.Value1 = reader.readInt32().value_or(0);
    } else if (condition.ValueKind == NarrowKind::YearMonthRange) {
        condition.Value1 = reader.readInt32().value_or(0);
        condition.Value2 = reader.readInt32().value_or(0);
    }
    // Match is read as a signed byte so that None (-1) round-trips through the 0xFF that
    // WriteConditionBlock stores.
    condition.Match = reader.readInt8().value_or(0);
    const std::uint8_t negate = reader.readUInt8().value_or(0);
    // A negate byte other than 0 or 1 is refused rather than taken as true.
    if (reader.shortRead() || negate > 1)
        return std::nullopt;
    condition.Negate = negate == 1;
    if (!IsSoundCondition(condition))
        return std::nullopt;
    return condition;
}

// A file that does not exist counts as already removed.
bool removeIfPresent(const QString& path) {
    return !QFile::exists(path) || QFile::remove(path);
}

} // namespace

std::vector<std::string_view> NarrowChoices(int item) {
    switch (item) {
    case TelDivItem:
        return {"代表"};
    case PrivCorpItem:
        return {"個人", "会社"};
    case SymbolMarkItem:
        return {SymbolMarks.begin(), SymbolMarks.end()};
    default:
        return {};
    }
}

int NarrowKindOfItem(int item) {
    // Out-of-range items give -1, which matches no ValueKind, so IsSoundCondition rejects them
    // before FilterFields is indexed.
    if (item < 0 || item >= NarrowItemCount)
        return -1;
    switch (FilterFields[item].Kind) {
    case FilterFieldKind::Choice:
        return NarrowKind::Choice;
    case FilterFieldKind::YearMonthRange:
        return NarrowKind::YearMonthRange;
    case FilterFieldKind::Text:
    case FilterFieldKind::TextWithHistory:
        break;
    }
    return NarrowKind::Text;
}

bool IsWideNarrowItem(int item) {
    return item == 15 || (item >= 19 && item <= 23);
}

bool IsNumberNarrowItem(int item) {
    return item == 1 || item == 3 || item == 5 || item == 6 || item == 7;
}

bool IsSoundCondition(const TNarrowCondition& condition) {
    if (NarrowKindOfItem(condition.Item) != condition.ValueKind)
        return false;
    if (condition.Match < NarrowMatch::None || condition.Match > NarrowMatch::Suffix)
        return false;
    // e.g. item 9 with Value1 2 fails, because its list has two entries, 0 and 1.
    if (condition.ValueKind == NarrowKind::Choice)
        return condition.Value1 >= 0 &&
               static_cast<std::size_t>(condition.Value1) < NarrowChoices(condition.Item).size();
    return true;
}

std::optional<TNarrowConditions> ReadConditionBlock(LittleEndianReader& reader) {
    const std::optional<std::uint8_t> count = reader.readUInt8();
    if (!count)
        return std::nullopt;
    TNarrowConditions conditions;
    for (int i = 0; i < *count; ++i) {
        std::optional<TNarrowCondition> condition = readCondition(reader);
        // One bad condition discards the whole block; no partial list is returned.
        if (!condition)
            return std::nullopt;
        conditions.Items.push_back(std::move(*condition));
    }
    const std::optional<std::uint8_t> matchAll = reader.readUInt8();
    if (!matchAll)
        return std::nullopt;
    // Any nonzero byte reads as match-all.
    conditions.MatchAll = *matchAll != 0;
    return conditions;
}

void WriteConditionBlock(LittleEndianWriter& writer, const TNarrowConditions& conditions) {
    // The count, item and kind each go out as one byte, the layout that readCondition reads back.
    writer.writeUInt8(static_cast<std::uint8_t>(conditions.Items.size()));
    for (const TNarrowCondition& condition : conditions.Items) {
        writer.writeUInt8(static_cast<std::uint8_t>(condition.Item));
        writer.writeUInt8(static_cast<std::uint8_t>(condition.ValueKind));
        if (condition.ValueKind == NarrowKind::Text) {
            // The text length is its byte count, stored as the four-byte prefix that
            // readConditionText expects.
            writer.writeInt32(static_cast<std::int32_t>(condition.Text.size()));
            writer.writeBytes(condition.Text.view());
        } else if (condition.ValueKind == NarrowKind::Choice) {
            writer.writeInt32(condition.Value1);
        } else if (condition.ValueKind == NarrowKind::YearMonthRange) {
            writer.writeInt32(condition.Value1);
            writer.writeInt32(condition.Value2);
        }
        writer.writeInt8(static_cast<std::int8_t>(condition.Match));
        writer.writeUInt8(condition.Negate ? 1 : 0);
    }
    writer.writeUInt8(conditions.MatchAll ? 1 : 0);
}

std::optional<TNarrowConditions> ReadSearchList(const QString& path) {
    const std::optional<std::string> bytes = readDocumentFile(path);
    if (!bytes)
        return std::nullopt;
    LittleEndianReader reader(*bytes);
    return ReadConditionBlock(reader);
}

bool WriteSearchList(const QString& path, const TNarrowConditions& conditions) {
    if (conditions.Items.empty())
        return removeIfPresent(path);
    LittleEndianWriter writer;
    WriteConditionBlock(writer, conditions);
    return writeWholeFile(path, writer.bytes());
}

std::vector<TSearchPattern> ReadSearchPatterns(const QString& path) {
    std::vector<TSearchPattern> patterns;
    const std::optional<std::string> bytes = readDocumentFile(path);
    if (!bytes)
        return patterns;
    LittleEndianReader reader(*bytes);
    // A file too short to hold even the count byte yields no patterns.
    const std::uint8_t count = reader.readUInt8().value_or(0);
    for (int i = 0; i < count; ++i) {
        const std::optional<std::uint8_t> nameLength = reader.readUInt8();
        // The name length is one byte, and readBytes fails when fewer bytes than that remain,
        // which ends the reading.
        const std::optional<std::string_view> name =
            nameLength ? reader.readBytes(*nameLength) : std::nullopt;
        if (!name)
            break;
        std::optional<TNarrowConditions> conditions = ReadConditionBlock(reader);
        if (!conditions)
            break;
        patterns.push_back({AnsiString::fromBytes(std::string(*name)), std::move(*conditions)});
    }
    return patterns;
}

bool WriteSearchPatterns(const QString& path, const std::vector<TSearchPattern>& patterns) {
    if (patterns.empty())
        return removeIfPresent(path);
    // More patterns than the count byte can hold means nothing is written, and the earlier file
    // stays as it was.
    if (patterns.size() > MaxSearchPatterns)
        return false;
    LittleEndianWriter writer;
    writer.writeUInt8(static_cast<std::uint8_t>(patterns.size()));
    for (const TSearchPattern& pattern : patterns) {
        // truncated(255) keeps the name's size within its one-byte length.
        const AnsiString name = pattern.Name.truncated(255);
        writer.writeUInt8(static_cast<std::uint8_t>(name.size()));
        writer.writeBytes(name.view());
        WriteConditionBlock(writer, pattern.Conditions);
    }
    return writeWholeFile(path, writer.bytes());
}
