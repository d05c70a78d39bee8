/*
 * Holds the rules of copying address records from one book's table into another, kept apart from
 * the dialog. Settings are read from and written to one ini section, and a CopyRange is built from
 * the row count and stored positions, then kept ordered as either end moves. Run walks the given
 * record numbers in the source. For each record, copyOne checks the destination's record limit and
 * skips duplicates by phone numbers or by custom code. It then overwrites the record with the same
 * custom code, or appends a new one. The tallies become the closing message, and a run ends early
 * at the limit or on a file-level error.
 */
#include "shell/maintenance/address_copy_rules.h"

#include "base/cp932_codec.h"
#include "common/data/address_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/text_helpers.h"
#include "platform/ini_file.h"
#include "platform/table/table_cursor.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace {

// Every key that LoadSettings and SaveSettings use lives under this one section.
constexpr const char* Section = "ADRS COPY";
// NumberFields, NumberKeys and settings.Numbers run in parallel: tick i selects field
// NumberFields[i] and is stored under key NumberKeys[i].
constexpr std::array<AdrsField, 4> NumberFields = {AdrsField::Tel, AdrsField::Fax,
                                                   AdrsField::Portable1, AdrsField::Portable2};
constexpr std::array<const char*, 4> NumberKeys = {"Tel", "Fax", "Portable1", "Portable2"};

// A stored choice outside 0..max (read as unsigned, so negatives too) takes the default.
int choice(const IniFile& ini, const char* key, int defaultValue, int max) {
    const std::int32_t value = ini.ReadInteger(Section, key, defaultValue);
    // For example, a stored BothType of 2 or -1 with max 1 yields the default 0.
    return value < 0 || value > max ? defaultValue : value;
}

std::string indexOf(AdrsField field) {
    // The destination's index for a field is named after the field, so setIndexName with this
    // orders lookups by that field.
    return std::string(AdrsFieldName(field));
}

// The number items taking part: ticked and not empty in the source.
std::vector<std::pair<AdrsField, AnsiString>> takingPart(TableCursor& source,
                                                         const AddressCopySettings& settings) {
    std::vector<std::pair<AdrsField, AnsiString>> items;
    for (std::size_t i = 0; i < NumberFields.size(); ++i) {
        if (!settings.Numbers[i])
            continue;
        // A ticked number that is empty in the source is left out, so it can neither match nor
        // block a copy.
        const AnsiString value = adrsField(source, NumberFields[i]).asString();
        if (!value.empty())
            items.emplace_back(NumberFields[i], value);
    }
    return items;
}

bool findSameNumberAll(TableCursor& source, TableCursor& destination,
                       const AddressCopySettings& settings) {
    const auto items = takingPart(source, settings);
    // With no ticked, non-empty number there is nothing to compare: no duplicate is reported and
    // the record is copied.
    if (items.empty())
        return false;
    // The first taking-part number is the search key; the scan starts at the nearest key and walks
    // forward only while that key still equals the source's, looking for a row where every other
    // taking-part number matches too.
    const auto& [keyField, keyValue] = items.front();
    destination.setIndexName(indexOf(keyField));
    destination.findNearest({TableValue(keyValue)});
    for (; !destination.eof(); destination.next()) {
        if (adrsField(destination, keyField).asString() != keyValue)
            return false;
        const bool all = std::all_of(items.begin(), items.end(), [&](const auto& item) {
            return adrsField(destination, item.first).asString() == item.second;
        });
        if (all)
            return true;
    }
    return false;
}

bool findSameNumberAny(TableCursor& source, TableCursor& destination,
                       const AddressCopySettings& settings) {
    // Any single number found in its own index counts: with Tel and Fax ticked, a destination row
    // holding the source's Fax is a duplicate even if Tel differs.
    for (const auto& [field, value] : takingPart(source, settings)) {
        destination.setIndexName(indexOf(field));
        if (destination.findKey({TableValue(value)}))
            return true;
    }
    return false;
}

bool findSameCustomCode(TableCursor& source, TableCursor& destination) {
    const AnsiString code = adrsField(source, AdrsField::CustomCode).asString();
    // An empty custom code never matches, so such a record is always appended and never
    // overwrites.
    if (code.empty())
        return false;
    destination.setIndexName(indexOf(AdrsField::CustomCode));
    // On a hit the destination stays on the found record, which copyOne then edits.
    return destination.findKey({TableValue(code)});
}

void copyFields(TableCursor& source, TableCursor& destination, const AddressCopySettings& settings,
                TDateTime now) {
    for (int i = 0; i < AdrsFieldCount; ++i) {
        const auto field = static_cast<AdrsField>(i);
        // RecNo is not copied, so the destination keeps its own numbering; the two timestamps are
        // set after the loop.
        if (field == AdrsField::RecNo || field == AdrsField::AddDateTime ||
            field == AdrsField::UpdDateTime)
            continue;
        TableField from = adrsField(source, field);
        TableField to = adrsField(destination, field);
        // A field of a type not listed here is left as the destination has it.
        switch (from.def().type) {
        case FieldType::Alpha:
        case FieldType::Memo:
            to.setString(from.asString());
            break;
        case FieldType::Integer:
        case FieldType::AutoIncrement:
            to.setInteger(from.asInteger());
            break;
        case FieldType::Logical:
            to.setBoolean(from.asBoolean());
            break;
        case FieldType::Timestamp:
            to.setDateTime(from.asDateTime());
            break;
        }
    }
    TableField added = adrsField(destination, AdrsField::AddDateTime);
    TableField updated = adrsField(destination, AdrsField::UpdDateTime);
    // The source's update time is kept only when its add time is kept too. Otherwise both times
    // come from now, with the add time cut to whole seconds.
    if (settings.SameAddDateTime) {
        added.setDateTime(adrsField(source, AdrsField::AddDateTime).asDateTime());
        updated.setDateTime(settings.SameUpdDateTime
                                ? adrsField(source, AdrsField::UpdDateTime).asDateTime()
                                : now);
    } else {
        added.setDateTime(TruncateToSeconds(now));
        updated.setDateTime(now);
    }
}

// The counts of a run, one line each, as its closing message lists them.
QString copyCountLines(int targetCount, const AddressCopyCounts& counts) {
    // The target and added lines always appear; the others only when non-zero, so 5 targets, 3
    // added and 2 skipped give three lines.
    QString text =
        QString("対象件数 : \t%1 件  \r\n登録件数 : \t%2 件  ").arg(targetCount).arg(counts.Added);
    if (counts.Overwritten > 0)
        text += QString("\r\n上書き件数 : \t%1 件  ").arg(counts.Overwritten);
    if (counts.Skipped > 0)
        text += QString("\r\n未処理件数 : \t%1 件  ").arg(counts.Skipped);
    if (counts.Failed > 0)
        text += QString("\r\n失敗件数 : \t%1 件  ").arg(counts.Failed);
    return text;
}

// One result per record; LimitReached and Stopped end the run, the rest are tallied.
enum class Outcome { Added, Overwritten, Skipped, Failed, LimitReached, Stopped };

Outcome copyOne(TableCursor& source, TableCursor& destination, const AddressCopySettings& settings,
                std::int64_t& destCount, TDateTime now, QString& stopCause) {
    // destCount grows only on Added, since an overwrite adds no row; the check comes first, so the
    // record at the limit is left untouched.
    if (destCount >= TAddressCopyRules::MaxRecords)
        return Outcome::LimitReached;
    try {
        // The number check runs only with at least one number ticked and SameNumCheck 1; BothType
        // 0 needs every number to match, 1 any one.
        if (settings.TargetNumberCount() > 0 && settings.SameNumCheck == 1) {
            const bool same = settings.BothType == 0
                                  ? findSameNumberAll(source, destination, settings)
                                  : findSameNumberAny(source, destination, settings);
            if (same)
                return Outcome::Skipped;
        }
        const bool overwrite = findSameCustomCode(source, destination);
        // SameCustomCheck 1 turns a custom-code match into a skip; 0 lets it overwrite.
        if (overwrite && settings.SameCustomCheck == 1)
            return Outcome::Skipped;
        if (overwrite)
            destination.edit();
        else
            destination.append();
        copyFields(source, destination, settings, now);
        destination.post();
        if (overwrite)
            return Outcome::Overwritten;
        ++destCount;
        return Outcome::Added;
    } catch (const ETableError& error) {
        // cancel drops the pending edit or append before the next record. A store code of 0 marks
        // a failure of this record alone, counted as Failed while the run goes on.
        destination.cancel();
        // A failure the store reports is one of the file (a full disc, a failed write, a
        // read-only file): every further record would fail alike, so the run stops and says why.
        if (error.storeCode() == 0)
            return Outcome::Failed;
        stopCause = error.cause();
        return Outcome::Stopped;
    } catch (const std::exception&) {
        // Only post() writes: the destination keeps no half record.
        destination.cancel();
        return Outcome::Failed;
    }
}

} // namespace

int AddressCopySettings::TargetNumberCount() const {
    // Counts the ticked numbers, 0 to 4.
    return static_cast<int>(std::count(Numbers.begin(), Numbers.end(), true));
}

AddressCopySettings TAddressCopyRules::LoadSettings(const IniFile& ini) {
    AddressCopySettings settings;
    // DataSelect 0 copies the selection, 1 the range and 2 all rows, as TargetCount reads it;
    // BeginPos and EndPos are taken unchecked and clamped later by InitialRange.
    settings.DataSelect = choice(ini, "DataSelect", 0, 2);
    settings.BeginPos = ini.ReadInteger(Section, "BeginPos", 0);
    settings.EndPos = ini.ReadInteger(Section, "EndPos", 0);
    for (std::size_t i = 0; i < NumberKeys.size(); ++i)
        settings.Numbers[i] = ini.ReadBool(Section, NumberKeys[i], false);
    settings.BothType = choice(ini, "BothType", 0, 1);
    settings.SameNumCheck = choice(ini, "SameNumCheck", 0, 1);
    // Unless stored otherwise, a record whose custom code exists in the destination is skipped.
    settings.SameCustomCheck = choice(ini, "SameCustomCheck", 1, 1);
    settings.SameAddDateTime = ini.ReadBool(Section, "SameAddDateTime", true);
    settings.SameUpdDateTime = ini.ReadBool(Section, "SameUpdDateTime", true);
    return settings;
}

void TAddressCopyRules::SaveSettings(IniFile& ini, const AddressCopySettings& settings) {
    ini.WriteInteger(Section, "DataSelect", settings.DataSelect);
    ini.WriteInteger(Section, "BeginPos", settings.BeginPos);
    ini.WriteInteger(Section, "EndPos", settings.EndPos);
    for (std::size_t i = 0; i < NumberKeys.size(); ++i)
        ini.WriteBool(Section, NumberKeys[i], settings.Numbers[i]);
    ini.WriteInteger(Section, "BothType", settings.BothType);
    ini.WriteInteger(Section, "SameNumCheck", settings.SameNumCheck);
    ini.WriteInteger(Section, "SameCustomCheck", settings.SameCustomCheck);
    ini.WriteBool(Section, "SameAddDateTime", settings.SameAddDateTime);
    ini.WriteBool(Section, "SameUpdDateTime", settings.SameUpdDateTime);
}

CopyRange TAddressCopyRules::ResetRange(int rowCount) {
    CopyRange range;
    // An empty list gives 0..0 with both positions 0; 10 rows give the full range 1..10.
    range.BeginMin = range.EndMin = rowCount > 0 ? 1 : 0;
    range.BeginMax = range.EndMax = rowCount;
    range.BeginPos = range.BeginMin;
    range.EndPos = range.EndMax;
    return range;
}

CopyRange TAddressCopyRules::InitialRange(int rowCount, int storedBegin, int storedEnd) {
    CopyRange range = ResetRange(rowCount);
    // A stored end outside 1..rowCount falls back to the last row, and a stored begin there to the
    // first; crossed values reset begin, so rows 10 with stored 8 and 3 give 1..3.
    range.BeginPos = storedBegin <= 0 || storedBegin > range.EndMax ? range.BeginMin : storedBegin;
    range.EndPos = storedEnd <= 0 || storedEnd > range.EndMax ? range.EndMax : storedEnd;
    if (range.EndPos < range.BeginPos)
        range.BeginPos = range.BeginMin;
    return range;
}

void TAddressCopyRules::ApplyBegin(CopyRange& range) {
    // Moving begin past end drags end along; ApplyEnd below drags begin down instead, so BeginPos
    // never exceeds EndPos.
    if (range.EndPos < range.BeginPos)
        range.EndPos = range.BeginPos;
}

void TAddressCopyRules::ApplyEnd(CopyRange& range) {
    if (range.EndPos < range.BeginPos)
        range.BeginPos = range.EndPos;
}

std::optional<int> TAddressCopyRules::RangeText(const QString& text, int minimum, int maximum) {
    const AnsiString trimmed = toAnsi(text).trimmed();
    // Only plain digits after trimming, at most 9 of them so stoi cannot overflow; "12a" is
    // rejected, and " 7 " within 1..10 gives 7.
    if (trimmed.empty() || trimmed != FilterNumberChars(trimmed, NumberChars::Digits) ||
        trimmed.size() > 9)
        return std::nullopt;
    const int value = std::stoi(trimmed.bytes());
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

int TAddressCopyRules::SteppedPosition(int position, int step, int minimum, int maximum) {
    // The max keeps the bounds ordered for std::clamp when maximum is below minimum; position 10
    // stepped +1 with max 10 stays 10.
    return std::clamp(position + step, minimum, std::max(minimum, maximum));
}

int TAddressCopyRules::TargetCount(int dataSelect, const CopyRange& range, int selCount,
                                   int rowCount) {
    switch (dataSelect) {
    case 0:
        return selCount;
    case 1:
        // BeginPos 0 only occurs with an empty list; a range 3..7 gives 5.
        return range.BeginPos == 0 ? 0 : range.EndPos - range.BeginPos + 1;
    default:
        return rowCount;
    }
}

AddressCopyCounts TAddressCopyRules::Run(TableCursor& source, TableCursor& destination,
                                         const QVector<std::int32_t>& recNos,
                                         const AddressCopySettings& settings,
                                         std::int64_t destCount,
                                         const std::function<TDateTime()>& now,
                                         const std::function<void()>& limitReached,
                                         const std::function<void()>& step) {
    AddressCopyCounts counts;
    // The empty index name leaves findKey searching by record number.
    source.setIndexName("");
    for (const std::int32_t recNo : recNos) {
        // A record number no longer present is passed over with no tally and no step.
        if (!source.findKey({TableValue(recNo)}))
            continue;
        // now() is asked once per record, so each copy carries its own time.
        switch (copyOne(source, destination, settings, destCount, now(), counts.StopCause)) {
        case Outcome::LimitReached:
            counts.LimitReached = true;
            // The remaining record numbers are neither tried nor tallied, and no step follows.
            if (limitReached)
                limitReached();
            return counts;
        case Outcome::Added:
            ++counts.Added;
            break;
        case Outcome::Overwritten:
            ++counts.Overwritten;
            break;
        case Outcome::Skipped:
            ++counts.Skipped;
            break;
        case Outcome::Failed:
            ++counts.Failed;
            break;
        case Outcome::Stopped:
            // copyOne has already put the cause into counts.StopCause for StoppedMessage.
            return counts;
        }
        if (step)
            step();
    }
    return counts;
}

QString TAddressCopyRules::CompletionMessage(int targetCount, const AddressCopyCounts& counts) {
    // Heads the count lines with the completion notice.
    return QStringLiteral("アドレス帳のコピーが完了しました  \r\n\r\n") +
           copyCountLines(targetCount, counts);
}

QString TAddressCopyRules::StoppedMessage(int targetCount, const AddressCopyCounts& counts) {
    // Puts the store's own cause last, after the counts done before the stop.
    return QStringLiteral("アドレス帳のコピー中にエラーが発生したため  \r\n"
                          "コピーを中止しました  \r\n\r\n") +
           copyCountLines(targetCount, counts) + QStringLiteral("\r\n\r\n") + counts.StopCause;
}
