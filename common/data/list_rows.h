#pragma once

#include <QVector>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The record numbers of the list's rows, in list order. Rows that follow an index unfiltered
// may come in two steps: the first screens' worth and the number of records at once, the rest
// the first time anything asks beyond them. A book of any size then opens, and takes a new
// order, as fast as its first screen reads; a reader of every row (a search, a print, an
// export) waits for one walk of the index, as it would have at the opening.
//
// The rest comes from a walk of the whole index. Its first rows are normally those already
// held; where the table changed in between (another user, or a write before anyone looked
// further), the rows already held stay where they are, the walk adds only the records it did
// not hold, and the number of rows stays the one announced: extra records are left for the
// next rebuild, missing ones are rows without a record (-1), as a row whose record was deleted
// since is.
class TListRows {
public:
    // Every record number of the list in its order, the rows already held among them at its
    // head; nothing while the table cannot be read (closed for a while): the rows beyond those
    // held then read as rows without a record, and the next ask walks again.
    using TWalk = std::function<std::optional<std::vector<std::int64_t>>()>;

    TListRows() = default;
    // Every row at once.
    explicit TListRows(QVector<std::int32_t> Rows);
    // The first rows of Count; Walk gives the rest when it is asked for.
    TListRows(QVector<std::int32_t> First, int Count, TWalk Walk);

    int Count() const { return count_; }
    // The record number of the row, -1 outside the rows (or a row without a record).
    std::int32_t At(int Row) const;
    // The rows held at least up to and including Row (every row when Row lies beyond those
    // held): what a reader of a few rows asks for.
    const QVector<std::int32_t>& Through(int Row) const;
    // Every row (those held only, while the table cannot be read).
    const QVector<std::int32_t>& All() const;
    // The lowest row showing RecNo, -1 for none; the rest is collected only when the rows held
    // do not show it.
    int Find(std::int32_t RecNo) const;
    // Whether rows beyond those held are still to come.
    bool RestPending() const { return static_cast<bool>(rest_); }

private:
    void collectRest() const;
    void appendWalked(const std::vector<std::int64_t>& walked) const;

    mutable QVector<std::int32_t> rows_;
    int count_ = 0;
    mutable TWalk rest_;
};
