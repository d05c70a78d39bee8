/*
 * Applies a batch change to address records through a table cursor. Run finds each record number
 * and opens the record for edit, and writeItems writes each ticked item. It uses writeText,
 * writeInteger or writeBoolean, which compare first and report whether the value differed. Only a
 * record with some difference gets its update time set and is posted; the rest are cancelled. The
 * municipality codes come from a caller-supplied lookup over the record's joined address.
 * BatchChangeItems holds the sixteen ticks, and the remaining helpers shape keyword values and
 * list captions for the dialog.
 */
#include "shell/maintenance/batch_change_rules.h"

#include "common/controls/stored_byte_limit.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/text_helpers.h"
#include "platform/table/table_cursor.h"

namespace {

// Writes the field when it differs; true when it did.
bool writeText(TableCursor& cursor, AdrsField field, const AnsiString& value) {
    TableField f = adrsField(cursor, field);
    if (f.asString() == value)
        return false;
    f.setString(value);
    return true;
}

// Follows the same compare-then-write rule as writeText, for integer fields.
bool writeInteger(TableCursor& cursor, AdrsField field, std::int32_t value) {
    TableField f = adrsField(cursor, field);
    if (f.asInteger() == value)
        return false;
    f.setInteger(value);
    return true;
}

bool writeBoolean(TableCursor& cursor, AdrsField field, bool value) {
    TableField f = adrsField(cursor, field);
    if (f.asBoolean() == value)
        return false;
    f.setBoolean(value);
    return true;
}

// Reads the field with surrounding blanks removed, so a blank-only field adds nothing to the
// joined address.
AnsiString trimmedText(TableCursor& cursor, AdrsField field) {
    return adrsField(cursor, field).asString().trimmed();
}

// Joins the four address fields, and an empty result clears both codes. Otherwise lookup returns
// the codes, trimmed before writing, or nothing, which leaves the record's codes as they are.
// target then takes the record's codes as they now stand, so onChanged sees this record's codes
// and not the previous record's.
bool writeCodes(TableCursor& cursor, const MunicipalityLookup& lookup, BatchChangeTarget& target) {
    const AnsiString address =
        trimmedText(cursor, AdrsField::Tdfkn) + trimmedText(cursor, AdrsField::Adrs1) +
        trimmedText(cursor, AdrsField::Adrs2) + trimmedText(cursor, AdrsField::Adrs3);
    bool changed = false;
    if (!address.empty()) {
        if (const std::optional<MunicipalityCodes> codes = lookup(address.trimmed())) {
            changed |= writeText(cursor, AdrsField::JisCode, codes->JisCode.trimmed());
            changed |= writeText(cursor, AdrsField::KajoCode, codes->KajoCode.trimmed());
        }
    } else {
        changed |= writeText(cursor, AdrsField::JisCode, AnsiString());
        changed |= writeText(cursor, AdrsField::KajoCode, AnsiString());
    }
    target.JisCode = adrsField(cursor, AdrsField::JisCode).asString();
    target.KajoCode = adrsField(cursor, AdrsField::KajoCode).asString();
    return changed;
}

bool writeItems(TableCursor& cursor, const BatchChangeItems& items,
                const MunicipalityLookup& lookup, BatchChangeTarget& target) {
    bool changed = false;
    // Each item is written only when ticked; changed records whether any write altered the record.
    if (items.Group)
        changed |= writeInteger(cursor, AdrsField::Group, target.Group);
    if (items.GetJisCode)
        changed |= writeCodes(cursor, lookup, target);
    if (items.PrivCorp)
        changed |= writeBoolean(cursor, AdrsField::PrivCorp, target.PrivCorp);
    if (items.IgnoreName)
        changed |= writeBoolean(cursor, AdrsField::IgnoreName, target.IgnoreName);
    if (items.PrintTarget)
        changed |= writeInteger(cursor, AdrsField::PrintTarget, target.PrintTarget);
    if (items.Sender)
        changed |= writeInteger(cursor, AdrsField::Sender, target.Sender);
    // Keyword i goes to AdrsKeywordFields[i], so the field list and Keywords must share their
    // order.
    for (std::size_t i = 0; i < AdrsKeywordFields.size(); ++i)
        if (items.Keywords[i])
            changed |= writeText(cursor, AdrsKeywordFields[i], target.Keywords[i]);
    if (items.SymbolMark)
        changed |= writeText(cursor, AdrsField::SymbolMark, target.SymbolMark);
    if (items.SymbolColor)
        changed |= writeInteger(cursor, AdrsField::SymbolColor,
                                static_cast<std::int32_t>(target.SymbolColor));
    return changed;
}

} // namespace

// True when any of the sixteen ticks in asArray is set; the dialog enables Start on this.
bool BatchChangeItems::any() const {
    const auto all = asArray();
    return std::find(all.begin(), all.end(), true) != all.end();
}

// The order is fixed: the six main and sub items, the eight keywords, then symbol mark and colour.
// The record editor receives this array along with the changed values.
std::array<bool, 16> BatchChangeItems::asArray() const {
    return {Group,       GetJisCode,  PrivCorp,    IgnoreName,  PrintTarget, Sender,
            Keywords[0], Keywords[1], Keywords[2], Keywords[3], Keywords[4], Keywords[5],
            Keywords[6], Keywords[7], SymbolMark,  SymbolColor};
}

// Trims the text, then cuts it to KeywordMaxBytes with TruncateMbcs; the dialog writes this value.
AnsiString TBatchChangeRules::KeywordValue(const AnsiString& typed) {
    return TruncateMbcs(typed.trimmed(), KeywordMaxBytes);
}

// Only ticked keywords are measured, by StoredLineBytes, and unticked ones may be any length.
// Returns the lowest overlong index, or nothing.
std::optional<int> TBatchChangeRules::FirstOverlongKeyword(const BatchChangeItems& items,
                                                           const std::array<QString, 8>& typed) {
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (items.Keywords[i] && StoredLineBytes(typed[i]) > KeywordMaxBytes)
            return static_cast<int>(i);
    return std::nullopt;
}

QString TBatchChangeRules::GroupItem(int group, const QString& name) {
    // Right-aligns the group number in two places: group 3 becomes a space, 3 and "： " followed by
    // the name.
    return QString("%1： %2").arg(group, 2).arg(name);
}

void TBatchChangeRules::Run(
    TableCursor& cursor, const QVector<std::int32_t>& recNos, const BatchChangeItems& items,
    BatchChangeTarget target, const MunicipalityLookup& lookup, TDateTime now,
    BatchChangeOutcome& outcome,
    const std::function<void(std::int32_t, const BatchChangeTarget&)>& onChanged) {
    // Clears the index name before any lookup; findKey is then given only the record number.
    cursor.setIndexName("");
    for (const std::int32_t recNo : recNos) {
        // A record number that is not found ends the run at once with MissingRecord set. The
        // records before it stay changed and listed in Changed.
        if (!cursor.findKey({TableValue(recNo)})) {
            outcome.MissingRecord = true;
            return;
        }
        cursor.edit();
        bool changed = false;
        try {
            changed = writeItems(cursor, items, lookup, target);
        } catch (...) {
            // Only post() writes: the record keeps every value it had.
            cursor.cancel();
            throw;
        }
        // Only a record that actually changed gets the update time, the same now for all, and is
        // posted. A post that throws std::exception is cancelled and counted in Failed, and the
        // run goes on with the next record.
        if (changed) {
            adrsField(cursor, AdrsField::UpdDateTime).setDateTime(now);
            try {
                cursor.post();
            } catch (const std::exception&) {
                cursor.cancel();
                changed = false;
                ++outcome.Failed;
            }
        } else {
            cursor.cancel();
        }
        // Only posted records are listed in Changed and passed to onChanged, with target holding
        // this record's codes.
        if (!changed)
            continue;
        outcome.Changed << recNo;
        if (onChanged)
            onChanged(recNo, target);
    }
}

QString TBatchChangeRules::FailedPostsMessage(int count) {
    return QString("%1 件のデータが変更できませんでした  ").arg(count);
}
