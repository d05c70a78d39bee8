/*
 * Converts the dialog's condition input into stored narrowing conditions and back, formats each
 * condition as a list row, and keeps the working condition list and the named patterns.
 * BuildCondition packs the values each kind needs, InputOf unpacks them for the controls, and
 * RowTexts uses InputOf for the text it shows. Add and Replace refuse a condition equal to one
 * already listed, and every pattern operation finds its pattern by the trimmed name converted to
 * code-page text.
 */
#include "shell/narrowing/address_search_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/text_codecs.h"
#include "common/data/address_fields.h"

#include <algorithm>

namespace {

// Items 24 onward, KeywordCount of them, are the keyword items.
constexpr int FirstKeywordItem = 24;

// Names are trimmed before conversion, so " A " and "A" find the same pattern.
AnsiString patternName(const QString& name) {
    return toAnsi(name.trimmed());
}

} // namespace

QString TAddressSearchRules::ItemCaption(int item, const ProgramState& state) {
    // Keyword captions come from the program state and are checked before the range test.
    if (item >= FirstKeywordItem && item < FirstKeywordItem + KeywordCount)
        return toWide(state.KeywordCaptions[item - FirstKeywordItem]);
    if (item < 0 || item >= NarrowItemCount)
        return {};
    const std::string_view caption = FilterFields[item].Caption;
    return QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
}

TNarrowCondition TAddressSearchRules::BuildCondition(const TConditionInput& input) {
    TNarrowCondition condition;
    condition.Item = input.Item;
    condition.ValueKind = NarrowKindOfItem(input.Item);
    if (condition.ValueKind == NarrowKind::Choice) {
        condition.Value1 = input.Choice;
        condition.Negate = input.Negate;
    } else if (condition.ValueKind == NarrowKind::YearMonthRange) {
        // Year and month are packed as year*100+month: March 2019 becomes 201903, so comparing
        // packed values compares dates.
        condition.Value1 = input.FromYear * 100 + input.FromMonth;
        condition.Value2 = input.ToYear * 100 + input.ToMonth;
        // Swapping makes Value1 the earlier end whichever way round the range was entered.
        if (condition.Value1 > condition.Value2)
            std::swap(condition.Value1, condition.Value2);
    } else {
        QString text = input.Text;
        // Hyphens are removed from number items, so "03-1234" is stored as "031234".
        if (IsNumberNarrowItem(input.Item))
            text.remove(QLatin1Char('-'));
        condition.Text = IsWideNarrowItem(input.Item) ? EncodeWideText(text) : toAnsi(text);
        // Empty text gets NarrowMatch::None rather than the chosen match.
        condition.Match = condition.Text.empty() ? NarrowMatch::None : input.MatchIndex;
    }
    return condition;
}

bool TAddressSearchRules::KeepsTextAsAnsi(const TConditionInput& input) {
    const int kind = NarrowKindOfItem(input.Item);
    return kind != NarrowKind::Choice && kind != NarrowKind::YearMonthRange &&
           !IsWideNarrowItem(input.Item);
}

TConditionInput TAddressSearchRules::InputOf(const TNarrowCondition& condition) {
    TConditionInput input;
    input.Item = condition.Item;
    if (condition.ValueKind == NarrowKind::Choice) {
        input.Choice = condition.Value1;
        input.Negate = condition.Negate;
    } else if (condition.ValueKind == NarrowKind::YearMonthRange) {
        // Unpacks year*100+month: 201903 gives year 2019 and month 3.
        input.FromYear = condition.Value1 / 100;
        input.FromMonth = condition.Value1 % 100;
        input.ToYear = condition.Value2 / 100;
        input.ToMonth = condition.Value2 % 100;
    } else {
        input.Text = IsWideNarrowItem(condition.Item) ? DecodeWideText(condition.Text)
                                                      : toWide(condition.Text);
        // A negative Match is shown as the first match caption.
        input.MatchIndex = std::max(condition.Match, 0);
    }
    return input;
}

QStringList TAddressSearchRules::RowTexts(const TNarrowCondition& condition,
                                          const ProgramState& state) {
    QString value;
    QString match;
    if (condition.ValueKind == NarrowKind::Choice) {
        const std::vector<std::string_view> choices = NarrowChoices(condition.Item);
        // A choice index outside the item's choices shows an empty value.
        if (condition.Value1 >= 0 && static_cast<std::size_t>(condition.Value1) < choices.size()) {
            const std::string_view choice = choices[static_cast<std::size_t>(condition.Value1)];
            value = QString::fromUtf8(choice.data(), static_cast<qsizetype>(choice.size()));
        }
        if (condition.Negate)
            match = "以外";
    } else if (condition.ValueKind == NarrowKind::YearMonthRange) {
        // Zero-padded, so 201903 and 201912 read 2019年03月～2019年12月.
        value = QString::asprintf("%.4d年%.2d月～%.4d年%.2d月", condition.Value1 / 100,
                                  condition.Value1 % 100, condition.Value2 / 100,
                                  condition.Value2 % 100);
    } else {
        value = InputOf(condition).Text;
        if (value.isEmpty())
            value = EmptyValueText;
        if (condition.Match >= 0 && condition.Match < static_cast<int>(MatchCaptions.size()))
            match = MatchCaptions[static_cast<std::size_t>(condition.Match)];
    }
    return {ItemCaption(condition.Item, state), value, match};
}

int TAddressSearchRules::Add(const TNarrowCondition& condition) {
    std::vector<TNarrowCondition>& items = Conditions.Items;
    // Returns -1 when CanAdd refuses or an equal condition is listed; otherwise the new row's
    // index.
    if (!CanAdd() || std::find(items.begin(), items.end(), condition) != items.end())
        return -1;
    items.push_back(condition);
    return static_cast<int>(items.size()) - 1;
}

bool TAddressSearchRules::Replace(int row, const TNarrowCondition& condition) {
    std::vector<TNarrowCondition>& items = Conditions.Items;
    // Refuses a row out of range or a condition equal to any listed one, the row itself included.
    if (row < 0 || row >= static_cast<int>(items.size()) ||
        std::find(items.begin(), items.end(), condition) != items.end())
        return false;
    items[static_cast<std::size_t>(row)] = condition;
    return true;
}

int TAddressSearchRules::Delete(QList<int> rows) {
    std::vector<TNarrowCondition>& items = Conditions.Items;
    // The sorted, unique rows are erased from the highest down, so each erase leaves the lower
    // indexes valid and first ends as the lowest row erased; deleting rows 1 and 3 of five returns
    // 1, and deleting row 4 of five returns 3, the new last row.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    int first = -1;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (*row < 0 || *row >= static_cast<int>(items.size()))
            continue;
        items.erase(items.begin() + *row);
        first = *row;
    }
    // -1 when nothing is left; 0 when none of the given rows was valid.
    if (items.empty())
        return -1;
    if (first < 0)
        first = 0;
    return std::min(first, static_cast<int>(items.size()) - 1);
}

int TAddressSearchRules::FindPattern(const QString& name) const {
    const AnsiString wanted = patternName(name);
    for (std::size_t i = 0; i < Patterns.size(); ++i)
        if (Patterns[i].Name == wanted)
            return static_cast<int>(i);
    return -1;
}

TPatternOutcome TAddressSearchRules::ViewPattern(const QString& name) {
    if (name.trimmed().isEmpty())
        return {false, ViewNameMissing};
    const int index = FindPattern(name);
    if (index < 0)
        return {false, PatternNotSaved};
    // The pattern's conditions, join choice included, replace the working list.
    Conditions = Patterns[static_cast<std::size_t>(index)].Conditions;
    return {true, nullptr};
}

TPatternOutcome TAddressSearchRules::SavePattern(const QString& name) {
    if (name.trimmed().isEmpty())
        return {false, SaveNameMissing};
    const int index = FindPattern(name);
    // An existing name is overwritten, even when the list is at its limit.
    if (index >= 0) {
        Patterns[static_cast<std::size_t>(index)].Conditions = Conditions;
        return {true, nullptr};
    }
    // The file counts its patterns in one byte: a pattern beyond that could not be kept.
    if (Patterns.size() >= MaxSearchPatterns)
        return {false, PatternSaveFailed};
    Patterns.push_back({patternName(name), Conditions});
    return {true, nullptr};
}

TPatternOutcome TAddressSearchRules::DeletePattern(const QString& name) {
    if (name.trimmed().isEmpty())
        return {false, DeleteNameMissing};
    const int index = FindPattern(name);
    // An unknown name is not treated as an error.
    if (index >= 0)
        Patterns.erase(Patterns.begin() + index);
    return {true, nullptr};
}
