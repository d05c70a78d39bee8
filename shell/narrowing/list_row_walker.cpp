/*
 * Positions a cursor of its own on each list row's record. It steps through the index when rows
 * come in sequence, and otherwise falls back to lookup by record number.
 */
#include "shell/narrowing/list_row_walker.h"

#include "common/data/address_record_mapper.h"

TListRowWalker::TListRowWalker(Table& table, const QVector<std::int32_t>& rows,
                               std::string_view indexName, bool ascending, bool followsIndex)
    : cursor_(table), rows_(rows), ascending_(ascending), walking_(followsIndex) {
    if (walking_)
        cursor_.setIndexName(indexName);
}

bool TListRowWalker::MoveTo(int row) {
    const std::int32_t recNo = rows_[row];
    // nextRow_ starts at -1, so row 0 is found by gotoRecord, and walking goes on from there for
    // row 1. A jump to any other row is also looked up directly.
    const bool next = row == nextRow_;
    nextRow_ = row + 1;
    if (walking_ && next) {
        if (walkTo(recNo))
            return true;
        walking_ = false;
    }
    return cursor_.gotoRecord(recNo);
}

// Records the list does not show (narrowed away) lie between its rows and are passed over.
bool TListRowWalker::walkTo(std::int32_t recNo) {
    for (;;) {
        if (ascending_)
            cursor_.next();
        else
            cursor_.prior();
        if (ascending_ ? cursor_.eof() : cursor_.bof())
            return false;
        if (adrsField(cursor_, AdrsField::RecNo).asInteger() == recNo)
            return true;
    }
}
