#pragma once

#include "common/data/address_record.h"
#include "common/data/table_definitions.h"
#include "platform/table/table_cursor.h"

// The one place where an address record meets a row of Adrs.DB. Fields are addressed through
// AdrsField; the protected fields (My Number, joint My Numbers, protected memos) and the
// wide-text names travel in their stored forms both ways, decoding is the reader's business.

// The field of the cursor's current record (or edit buffer).
TableField adrsField(TableCursor& cursor, AdrsField field);

// The current record as the windows hold it: texts without blanks at either end, cut to the
// record's capacities; the telephone, fax and mobile numbers hyphenated for display when the
// hyphenation library is loaded (the bare digits otherwise); the symbol mark and the protected
// note as stored; the memo lists absent when their memo is empty.
TAddressRecord ReadAddressRecord(TableCursor& cursor);

// Writes every field of the record but RecNo (the table gives a new record its number) into
// the cursor's edit buffer; the caller has called edit() or append() and posts. The numbers go
// back to the bare digits the table keeps, so a record read and written again is unchanged.
void WriteAddressRecord(const TAddressRecord& record, TableCursor& cursor);
