#pragma once

#include "common/data/record_service.h"
#include "common/data/sender_record.h"

#include <optional>
#include <vector>

// The senders of Sender.DB as whole records: found, saved, added and deleted by RecNo through
// the record service, so the windows that show senders never write the table themselves.
class TSenderRecords {
public:
    using Outcome = TRecordService::Outcome;

    explicit TSenderRecords(Table& table) : service_(table) {}

    // The RecNos in table order (ascending).
    std::vector<std::int32_t> RecNos() { return service_.RecNos(); }
    std::optional<TSenderRecord> Find(std::int32_t recNo);
    // Every sender in table order.
    std::vector<TSenderRecord> All();
    // Overwrites the stored sender recNo with record, the record's own RecNo included.
    Outcome Save(std::int32_t recNo, const TSenderRecord& record);
    Outcome Add(const TSenderRecord& record);
    Outcome Delete(std::int32_t recNo) { return service_.Delete(recNo); }

private:
    TRecordService service_;
};
