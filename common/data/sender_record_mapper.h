#pragma once

#include "common/data/sender_record.h"
#include "common/data/table_definitions.h"
#include "platform/table/table_cursor.h"

// The one place where a sender record meets a row of Sender.DB, field by field through
// SenderField; every text travels in its stored form both ways.

TableField senderField(TableCursor& cursor, SenderField field);

// The cursor's current record as stored.
TSenderRecord ReadSenderRecord(TableCursor& cursor);

// Writes every field, RecNo included (the sender editor numbers its records), into the
// cursor's edit buffer; the caller has called edit() or append() and posts.
void WriteSenderRecord(const TSenderRecord& record, TableCursor& cursor);
