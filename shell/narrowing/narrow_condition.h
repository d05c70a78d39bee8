#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// How a narrowing condition holds its value.
namespace NarrowKind {
inline constexpr int Text = 0;
inline constexpr int Choice = 1;
inline constexpr int YearMonthRange = 11;
} // namespace NarrowKind

// How a text condition compares: none (empty text), from the start, anywhere, at the end.
namespace NarrowMatch {
inline constexpr int None = -1;
inline constexpr int Prefix = 0;
inline constexpr int Contains = 1;
inline constexpr int Suffix = 2;
} // namespace NarrowMatch

inline constexpr int NarrowItemCount = 34;
inline constexpr int MaxNarrowConditions = 10;

// One narrowing condition: an item of FilterFields and what its value must be.
struct TNarrowCondition {
    int Item = 0;
    int ValueKind = NarrowKind::Text;
    // Code-page text; the name items keep the "@" form of their wide text, the number items
    // have no "-".
    AnsiString Text;
    // Choice: the entry of the item's list; range: lower and upper year * 100 + month.
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
    int Match = NarrowMatch::None;
    bool Negate = false;

    friend bool operator==(const TNarrowCondition&, const TNarrowCondition&) = default;
};

// The conditions in force and how they join: all (AND) or any (OR).
struct TNarrowConditions {
    std::vector<TNarrowCondition> Items;
    bool MatchAll = true;

    friend bool operator==(const TNarrowConditions&, const TNarrowConditions&) = default;
};

// A named set of conditions kept in Search.ptn.
struct TSearchPattern {
    AnsiString Name;
    TNarrowConditions Conditions;

    friend bool operator==(const TSearchPattern&, const TSearchPattern&) = default;
};

inline constexpr const char* SearchListFileName = "Search.lst";
inline constexpr const char* SearchPatternFileName = "Search.ptn";

// The fixed choices of a choice item (UTF-8 captions); empty for the other items.
std::vector<std::string_view> NarrowChoices(int item);
// The value kind a condition on this item must have.
int NarrowKindOfItem(int item);
// Items whose text is wide text kept in its "@" form (名前, 連名1..5).
bool IsWideNarrowItem(int item);
// Items compared without "-" (the telephone numbers and the postal code).
bool IsNumberNarrowItem(int item);
// Whether the condition is one the program itself could have made: a known item, the value
// kind of that item, a choice inside the item's list, a known match. Files are outside input.
bool IsSoundCondition(const TNarrowCondition& condition);

// One condition block: the count, the conditions, the match-all byte. Nothing (and the reader
// wherever it stopped) for a block that is short or holds an unsound condition; no length
// read from the bytes is trusted beyond what remains.
std::optional<TNarrowConditions> ReadConditionBlock(LittleEndianReader& reader);
void WriteConditionBlock(LittleEndianWriter& writer, const TNarrowConditions& conditions);

// Search.lst: nothing when the file is missing, unreadable or damaged in any way.
std::optional<TNarrowConditions> ReadSearchList(const QString& path);
// No conditions deletes the file; otherwise it is written anew. False when that failed (the
// earlier file is then left as it was).
bool WriteSearchList(const QString& path, const TNarrowConditions& conditions);

// Search.ptn: the patterns up to the first one that cannot be read whole.
std::vector<TSearchPattern> ReadSearchPatterns(const QString& path);
// No patterns deletes the file. False when it could not be written (or deleted).
bool WriteSearchPatterns(const QString& path, const std::vector<TSearchPattern>& patterns);
// The file keeps the pattern count and each name's length in one byte.
inline constexpr std::size_t MaxSearchPatterns = 255;
