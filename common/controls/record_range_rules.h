#pragma once

#include <QString>
#include <vector>

// What a window that works on a range of records reads of the address-book list: rows count
// from 0 in display order; a row outside the list gives the neutral answer (-1, false).
class TRecordRangeRows {
public:
    virtual int GetRowCount() const = 0;
    virtual int GetSelCount() const = 0;
    virtual bool IsRowSelected(int Row) const = 0;
    virtual int GetFirstSelectedRow() const = 0;
    virtual int GetLastSelectedRow() const = 0;

protected:
    ~TRecordRangeRows() = default;
};

// Which rows of the list a range window takes (`DataSelect`).
enum class TDataSelect { SelectedRows = 0, NumericRange = 1, AllRows = 2 };

// The record-range choice of the text export, the list print and the map-mark export: the
// rows selected in the list, a 1-based range of list rows, or every row shown. The range
// stays inside its bounds, 1 to the number of rows (0 to 0 for an empty list), its begin never
// above its end, and is refitted whenever the list reports a new number of rows.
class TRecordRangeRules {
public:
    // The stored choice fitted to a list of RowCount rows: a mode other than 0 to 2 counts as
    // 0; a begin outside the bounds becomes the lowest bound, an end outside them the highest,
    // and a begin above the end the lowest bound.
    void Load(int DataSelect, int BeginPos, int EndPos, int RowCount);

    TDataSelect DataSelect() const { return dataSelect_; }
    // False when the mode is the one already chosen.
    bool SetDataSelect(TDataSelect Value);

    int RangeBegin() const { return begin_; }
    int RangeEnd() const { return end_; }
    int LowestBound() const { return lowest_; }
    int HighestBound() const { return highest_; }

    // The list has RowCount rows now: when that differs from the highest bound, both bounds
    // become 1 to RowCount (0 to 0) and the range the whole list. True when it was refitted.
    bool UpdateDataCount(int RowCount);

    // A new begin (or end), kept within the bounds; a begin above the end raises the end with
    // it, an end below the begin lowers the begin.
    void SetRangeBegin(int Value);
    void SetRangeEnd(int Value);

    // The value an edit held when it got the focus, put back by a text it cannot take.
    void RememberBegin() { rememberedBegin_ = begin_; }
    void RememberEnd() { rememberedEnd_ = end_; }
    // Leaving an edit with Text: taken when it is ASCII digits only (blanks around it aside)
    // and lies within the bounds; otherwise the remembered value comes back. True when taken.
    bool TakeBeginText(const QString& Text);
    bool TakeEndText(const QString& Text);

    // How many rows the choice covers: the selected rows, the range (0 while its begin is 0)
    // or every row.
    int TargetCount(const TRecordRangeRows& List) const;
    // The 0-based rows the choice covers, in list order.
    std::vector<int> Rows(const TRecordRangeRows& List) const;

private:
    void setBounds(int RowCount);
    bool readPosition(const QString& Text, int& Value) const;

    TDataSelect dataSelect_ = TDataSelect::SelectedRows;
    int lowest_ = 0;
    int highest_ = 0;
    int begin_ = 0;
    int end_ = 0;
    int rememberedBegin_ = 0;
    int rememberedEnd_ = 0;
};
