/*
 * Implements the live record sources of the fills: the open address book, read by row and RecNo,
 * and the sender table, read whole.
 */
#include "printeditors/core/fill/fill_sources.h"

#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/open_book.h"
#include "common/data/record_service.h"
#include "common/data/sender_records.h"
#include "platform/table/table.h"

int TOpenBookRecipients::RowCount() const {
    return book_.GetRowCount();
}

std::int32_t TOpenBookRecipients::FirstSelectedRecNo() const {
    const int row = book_.GetFirstSelectedRow();
    // A negative row means nothing is selected; it maps to -1 without asking for a RecNo.
    return row < 0 ? -1 : book_.GetRowRecNo(row);
}

std::optional<TAddressRecord> TOpenBookRecipients::Record(std::int32_t recNo) {
    // Without the data module or an open address table, the result is the same as for a missing
    // record.
    if (!DMZelmot215 || !DMZelmot215->AdrsTable || !DMZelmot215->AdrsTable->isOpen())
        return std::nullopt;
    std::optional<TAddressRecord> record;
    TRecordService(*DMZelmot215->AdrsTable).Find(recNo, [&record](TableCursor& cursor) {
        record = ReadAddressRecord(cursor);
    });
    return record;
}

std::optional<std::vector<TSenderRecord>> TSenderTable::Senders() {
    // The sender table stays open only while use is in scope.
    const SenderTableUse use;
    if (!use.table())
        return std::nullopt;
    return TSenderRecords(*use.table()).All();
}
