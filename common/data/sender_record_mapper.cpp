/*
 * Copies a sender between a TSenderRecord and the cursor's current record, one SenderField at a
 * time. Reading and writing visit the fields in the same order. The group helpers pair the i-th
 * field name of a field array with the i-th element of the matching record array. Nothing here
 * moves the cursor, starts an edit or posts; the caller positions the cursor and completes any
 * write.
 */
#include "common/data/sender_record_mapper.h"

namespace {

// Count is fixed by both array types, so a field list and its record array must have the same
// length to compile.
template <typename Value, std::size_t Count, typename Read>
void readGroup(const std::array<SenderField, Count>& fields, std::array<Value, Count>& values,
               Read read) {
    for (std::size_t i = 0; i < Count; ++i)
        values[i] = read(fields[i]);
}

template <typename Value, std::size_t Count, typename Write>
void writeGroup(const std::array<SenderField, Count>& fields,
                const std::array<Value, Count>& values, Write write) {
    for (std::size_t i = 0; i < Count; ++i)
        write(fields[i], values[i]);
}

} // namespace

// Looks the field up by name on every call; nothing is cached between fields.
TableField senderField(TableCursor& cursor, SenderField field) {
    return cursor.field(SenderFieldName(field));
}

TSenderRecord ReadSenderRecord(TableCursor& cursor) {
    // The three readers capture the cursor by reference, and readGroup takes the matching reader
    // for each group.
    const auto integer = [&](SenderField field) { return senderField(cursor, field).asInteger(); };
    const auto boolean = [&](SenderField field) { return senderField(cursor, field).asBoolean(); };
    const auto text = [&](SenderField field) { return senderField(cursor, field).asString(); };

    TSenderRecord record;
    record.RecNo = integer(SenderField::RecNo);
    record.Title = text(SenderField::Title);
    record.Name = text(SenderField::Name);
    record.Tel = text(SenderField::Tel);
    record.Fax = text(SenderField::Fax);
    record.Pos = text(SenderField::Pos);
    record.Tdfkn = text(SenderField::Tdfkn);
    record.Adrs1 = text(SenderField::Adrs1);
    record.Adrs2 = text(SenderField::Adrs2);
    record.Adrs3 = text(SenderField::Adrs3);
    record.SelectInfo = integer(SenderField::SelectInfo);
    // Joint names and their notes are read from separate field arrays into the parallel
    // five-element arrays.
    readGroup(SenderJointFields, record.Joint, text);
    readGroup(SenderNoteFields, record.Note, text);
    record.NamePrint = boolean(SenderField::NamePrint);
    readGroup(SenderJointPrintFields, record.JointPrints, boolean);
    record.Corp = text(SenderField::Corp);
    record.Dptmnt = text(SenderField::Dptmnt);
    record.Post = text(SenderField::Post);
    readGroup(SenderHeadFields, record.Head, text);
    readGroup(SenderAdditionFields, record.Addition, text);
    readGroup(SenderAdditionPrintFields, record.AdditionPrints, boolean);
    return record;
}

void WriteSenderRecord(const TSenderRecord& record, TableCursor& cursor) {
    const auto integer = [&](SenderField field, std::int32_t value) {
        senderField(cursor, field).setInteger(value);
    };
    const auto boolean = [&](SenderField field, bool value) {
        senderField(cursor, field).setBoolean(value);
    };
    // Generic over the value type, so one writer serves ShortText of every width and stores each
    // one's text().
    const auto text = [&](SenderField field, const auto& value) {
        senderField(cursor, field).setString(value.text());
    };

    // RecNo is written too, so an appended record carries the RecNo the record holds.
    integer(SenderField::RecNo, record.RecNo);
    text(SenderField::Title, record.Title);
    text(SenderField::Name, record.Name);
    text(SenderField::Tel, record.Tel);
    text(SenderField::Fax, record.Fax);
    text(SenderField::Pos, record.Pos);
    text(SenderField::Tdfkn, record.Tdfkn);
    text(SenderField::Adrs1, record.Adrs1);
    text(SenderField::Adrs2, record.Adrs2);
    text(SenderField::Adrs3, record.Adrs3);
    integer(SenderField::SelectInfo, record.SelectInfo);
    writeGroup(SenderJointFields, record.Joint, text);
    writeGroup(SenderNoteFields, record.Note, text);
    boolean(SenderField::NamePrint, record.NamePrint);
    writeGroup(SenderJointPrintFields, record.JointPrints, boolean);
    text(SenderField::Corp, record.Corp);
    text(SenderField::Dptmnt, record.Dptmnt);
    text(SenderField::Post, record.Post);
    writeGroup(SenderHeadFields, record.Head, text);
    writeGroup(SenderAdditionFields, record.Addition, text);
    // The contact items' print flags are written last, in the same order ReadSenderRecord reads
    // them.
    writeGroup(SenderAdditionPrintFields, record.AdditionPrints, boolean);
}
