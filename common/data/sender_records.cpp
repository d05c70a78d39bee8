/*
 * Gives the record service's cursor callbacks whole sender records: reads go through
 * ReadSenderRecord, writes go through WriteSenderRecord into the buffer the service opens, and
 * each Outcome comes back from the service unchanged.
 */
#include "common/data/sender_records.h"

#include "common/data/sender_record_mapper.h"

std::optional<TSenderRecord> TSenderRecords::Find(std::int32_t recNo) {
    std::optional<TSenderRecord> found;
    service_.Find(recNo, [&found](TableCursor& cursor) { found = ReadSenderRecord(cursor); });
    return found;
}

std::vector<TSenderRecord> TSenderRecords::All() {
    std::vector<TSenderRecord> senders;
    // A RecNo whose Find comes back empty is skipped, so All can hold fewer senders than RecNos
    // lists.
    for (const std::int32_t recNo : RecNos())
        if (std::optional<TSenderRecord> sender = Find(recNo))
            senders.push_back(std::move(*sender));
    return senders;
}

TSenderRecords::Outcome TSenderRecords::Save(std::int32_t recNo, const TSenderRecord& record) {
    return service_.Edit(recNo,
                         [&record](TableCursor& cursor) { WriteSenderRecord(record, cursor); });
}

TSenderRecords::Outcome TSenderRecords::Add(const TSenderRecord& record) {
    return service_.Append([&record](TableCursor& cursor) { WriteSenderRecord(record, cursor); });
}
