/*
 * Reads and writes one table's records by their key field through a private cursor. Lookups clear
 * the index name and search the key with findKey. Each change runs through post or Delete, where a
 * std::exception cancels the cursor and returns Refused.
 */
#include "common/data/record_service.h"

#include "common/data/data_module.h"

TRecordService::TRecordService(Table& table, std::string keyField)
    : cursor_(table), keyField_(std::move(keyField)) {}

std::vector<std::int32_t> TRecordService::RecNos() {
    std::vector<std::int32_t> recNos;
    // Clears the index name before walking, so the walk and findKey work without a named index.
    cursor_.setIndexName("");
    for (cursor_.first(); !cursor_.eof(); cursor_.next())
        recNos.push_back(cursor_.field(keyField_).asInteger());
    return recNos;
}

std::int64_t TRecordService::Count() {
    return cursor_.recordCount();
}

bool TRecordService::locate(std::int32_t recNo) {
    cursor_.setIndexName("");
    return cursor_.findKey({TableValue(recNo)});
}

bool TRecordService::Find(std::int32_t recNo, const std::function<void(TableCursor&)>& read) {
    if (!locate(recNo))
        return false;
    read(cursor_);
    return true;
}

// A std::exception thrown by the start, the write, the post or the flush cancels the pending
// change.
TRecordService::Outcome TRecordService::post(void (TableCursor::*start)(),
                                             const std::function<void(TableCursor&)>& write) {
    try {
        (cursor_.*start)();
        write(cursor_);
        cursor_.post();
        TDMZelmot215::FlushAfterPost(cursor_);
        return Outcome::Done;
    } catch (const std::exception&) {
        cursor_.cancel();
        return Outcome::Refused;
    }
}

TRecordService::Outcome TRecordService::Edit(std::int32_t recNo,
                                             const std::function<void(TableCursor&)>& write) {
    if (!locate(recNo))
        return Outcome::Gone;
    return post(&TableCursor::edit, write);
}

TRecordService::Outcome TRecordService::Append(const std::function<void(TableCursor&)>& write) {
    // Append also clears the index name, as every lookup does.
    cursor_.setIndexName("");
    return post(&TableCursor::append, write);
}

TRecordService::Outcome TRecordService::Delete(std::int32_t recNo) {
    if (!locate(recNo))
        return Outcome::Gone;
    try {
        // A deletion has no write step; it is flushed the same way as a post.
        cursor_.deleteRecord();
        TDMZelmot215::FlushAfterPost(cursor_);
        return Outcome::Done;
    } catch (const std::exception&) {
        cursor_.cancel();
        return Outcome::Refused;
    }
}
