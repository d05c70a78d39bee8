/*
 * Holds the mode and the 1-based range of a record-range choice and keeps the range inside bounds
 * derived from the list's row count. The choice is turned into a count or a list of 0-based rows
 * through the TRecordRangeRows interface. Edits arrive either as setters that clamp or as texts
 * parsed by readPosition, which fall back to the value remembered at focus-in.
 */
#include "common/controls/record_range_rules.h"

#include <algorithm>

namespace {

// Longer texts than the edits take are never a row number of a list.
constexpr int MaxPositionDigits = 9;

} // namespace

void TRecordRangeRules::Load(int DataSelect, int BeginPos, int EndPos, int RowCount) {
    dataSelect_ = DataSelect >= 0 && DataSelect <= 2 ? static_cast<TDataSelect>(DataSelect)
                                                     : TDataSelect::SelectedRows;
    setBounds(RowCount);
    // Example with 10 rows: begin 0 becomes 1 and end 15 becomes 10, while begin 7 with end 4
    // keeps end 4 and resets begin to 1.
    begin_ = BeginPos < lowest_ || BeginPos > highest_ ? lowest_ : BeginPos;
    end_ = EndPos < lowest_ || EndPos > highest_ ? highest_ : EndPos;
    if (begin_ > end_)
        begin_ = lowest_;
    // Remembering here gives a text refused before any focus-in a value to fall back to.
    RememberBegin();
    RememberEnd();
}

bool TRecordRangeRules::SetDataSelect(TDataSelect Value) {
    if (Value == dataSelect_)
        return false;
    dataSelect_ = Value;
    return true;
}

bool TRecordRangeRules::UpdateDataCount(int RowCount) {
    // highest_ equals the last count given, clamped at 0, so a negative count matches an empty
    // list's 0 and changes nothing.
    if (std::max(RowCount, 0) == highest_)
        return false;
    setBounds(RowCount);
    // A refit discards the chosen range and takes the whole list: 10 rows gives 1 to 10.
    begin_ = lowest_;
    end_ = highest_;
    return true;
}

void TRecordRangeRules::SetRangeBegin(int Value) {
    begin_ = std::clamp(Value, lowest_, highest_);
    end_ = std::max(end_, begin_);
}

void TRecordRangeRules::SetRangeEnd(int Value) {
    end_ = std::clamp(Value, lowest_, highest_);
    begin_ = std::min(begin_, end_);
}

bool TRecordRangeRules::TakeBeginText(const QString& Text) {
    int value = 0;
    const bool taken = readPosition(Text, value);
    SetRangeBegin(taken ? value : rememberedBegin_);
    return taken;
}

bool TRecordRangeRules::TakeEndText(const QString& Text) {
    int value = 0;
    const bool taken = readPosition(Text, value);
    SetRangeEnd(taken ? value : rememberedEnd_);
    return taken;
}

int TRecordRangeRules::TargetCount(const TRecordRangeRows& List) const {
    switch (dataSelect_) {
    case TDataSelect::SelectedRows:
        return std::max(List.GetSelCount(), 0);
    case TDataSelect::NumericRange:
        // An empty list has begin 0 and end 0, which the formula would otherwise count as one row.
        return begin_ == 0 ? 0 : end_ - begin_ + 1;
    case TDataSelect::AllRows:
        break;
    }
    return std::max(List.GetRowCount(), 0);
}

std::vector<int> TRecordRangeRules::Rows(const TRecordRangeRows& List) const {
    const int rowCount = std::max(List.GetRowCount(), 0);
    int first = 0;
    int last = rowCount - 1;
    if (dataSelect_ == TDataSelect::SelectedRows) {
        first = std::max(List.GetFirstSelectedRow(), 0);
        // With no selection GetFirstSelectedRow is -1, so last becomes -1 and the loop below adds
        // nothing.
        last = List.GetFirstSelectedRow() < 0 ? -1 : std::min(List.GetLastSelectedRow(), last);
    } else if (dataSelect_ == TDataSelect::NumericRange) {
        // The list may have shrunk since the range was chosen.
        first = std::max(begin_ - 1, 0);
        // Example: range 3 to 12 in a list that now has 10 rows gives rows 2 to 9.
        last = begin_ == 0 ? -1 : std::min(end_ - 1, last);
    }
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(std::max(last - first + 1, 0)));
    // For selected rows only the span from the first to the last selection is scanned, and each
    // row in it is tested.
    for (int row = first; row <= last; ++row)
        if (dataSelect_ != TDataSelect::SelectedRows || List.IsRowSelected(row))
            rows.push_back(row);
    return rows;
}

void TRecordRangeRules::setBounds(int RowCount) {
    lowest_ = RowCount > 0 ? 1 : 0;
    highest_ = std::max(RowCount, 0);
}

bool TRecordRangeRules::readPosition(const QString& Text, int& Value) const {
    const QString trimmed = Text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > MaxPositionDigits ||
        !std::all_of(trimmed.begin(), trimmed.end(),
                     [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    // At most nine digits, so toInt cannot overflow an int. A value outside the bounds, such as 0
    // in a 10-row list, is refused.
    Value = trimmed.toInt();
    return Value >= lowest_ && Value <= highest_;
}
