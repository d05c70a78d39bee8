/*
 * Serves list rows to a caller in row order, reusing the cursor's position along the list's index
 * so that consecutive rows cost a step or two rather than a search.
 */
#include "common/data/list_row_walker.h"

TListRowWalker::TListRowWalker(Table& table, const QVector<std::int32_t>& rows,
                               const TRowsOrder& order)
    : cursor_(table), rows_(rows), ascending_(order.Ascending), walking_(order.FollowsIndex) {
    if (walking_)
        cursor_.setIndexName(order.IndexName);
}

bool TListRowWalker::MoveTo(int row) {
    if (row < 0 || row >= rows_.size())
        return false;
    const std::int32_t recNo = rows_[row];
    // Only the row right after the previous one may walk. nextRow_ starts at -1, so the first
    // MoveTo always looks up: MoveTo(0) looks up, then MoveTo(1) walks.
    const bool next = row == nextRow_;
    nextRow_ = row + 1;
    if (walking_ && next && walkTo(recNo))
        return true;
    ++lookUps_;
    return cursor_.gotoRecord(recNo);
}

bool TListRowWalker::walkTo(std::int32_t recNo) {
    for (int step = 0; step <= WalkBound; ++step) {
        if (ascending_)
            cursor_.next();
        else
            cursor_.prior();
        if (ascending_ ? cursor_.eof() : cursor_.bof())
            return false;
        if (cursor_.rowid() == recNo)
            return true;
    }
    return false;
}
