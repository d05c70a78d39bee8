/*
 * Rewrites telephone numbers into the current numbering: the book's Tel, Fax and two portable
 * fields, and the sender table's Tel and Fax. Each number passes through ConvertKykbnNumber and
 * then ConvertKykbn0720, and only a changed result is written. A converted sender number also
 * rewrites the contact lines that spell the old number. Book records get a new update time; sender
 * records are left without one.
 */
#include "exchange/maintenance/convert_kykbn_rules.h"

#include "base/date_time.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/area_code_numbers.h"
#include "common/text/text_helpers.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <array>
#include <optional>

namespace {

constexpr std::array<AdrsField, 4> BookNumberFields{AdrsField::Tel, AdrsField::Fax,
                                                    AdrsField::Portable1, AdrsField::Portable2};
constexpr std::array<SenderField, 2> SenderNumberFields{SenderField::Tel, SenderField::Fax};

// The number in the current numbering, or nothing when it is current already.
std::optional<AnsiString> convertedNumber(const AnsiString& number) {
    // Only numbers beginning with '0' are considered. Empty numbers and any others are left alone.
    if (number.empty() || number.byteAt(0) != '0')
        return std::nullopt;
    const AnsiString converted = ConvertKykbn0720(ConvertKykbnNumber(number)).trimmed();
    if (converted == number)
        return std::nullopt;
    return converted;
}

bool convertNumber(TableField field) {
    // Trimmed first, so trailing blanks in a stored field are not taken for a change.
    const std::optional<AnsiString> converted = convertedNumber(field.asString().trimmed());
    if (!converted)
        return false;
    field.setString(*converted);
    return true;
}

// Whether a sender's contact line gives the number: its digits, with hyphens or without, as the
// sender editor stores a line made of the telephone or fax number and as a user types one.
bool givesNumber(const AnsiString& line, const AnsiString& number) {
    const AnsiString text = line.trimmed();
    // Example: "06-1234-5678" gives "0612345678", since it holds only digits and hyphens and its
    // digits match. "TEL 0612345678" fails the first test.
    return FilterNumberChars(text, NumberChars::Digits | NumberChars::Hyphen) == text &&
           FilterNumberChars(text, NumberChars::Digits) == number;
}

// Converts the sender's telephone or fax number, and the contact lines that give the number it
// held, which print it as the sender's.
bool convertSenderNumber(TableCursor& cursor, SenderField field) {
    const AnsiString number = senderField(cursor, field).asString().trimmed();
    const std::optional<AnsiString> converted = convertedNumber(number);
    if (!converted)
        return false;
    senderField(cursor, field).setString(*converted);
    // Lines are matched against the old number, which was read before the field was rewritten.
    for (const SenderField line : SenderAdditionFields) {
        TableField addition = senderField(cursor, line);
        if (givesNumber(addition.asString(), number))
            addition.setString(*converted);
    }
    return true;
}

} // namespace

bool TConvertKykbnRules::MakeSafetyCopy() {
    const AddressBookEntry* book = OpenBookEntry(state_);
    return book && ::MakeSafetyCopy(state_, AreaCodeSafetyFolder, book, true);
}

std::int64_t TConvertKykbnRules::Total(Table& book) {
    std::int64_t total = book.recordCount();
    // With no sender table, only the book's records are counted.
    const SenderTableUse sender;
    if (sender.table())
        total += sender.table()->recordCount();
    return total;
}

std::int64_t TConvertKykbnRules::ConvertBookNumbers(Table& book,
                                                    const std::function<void()>& step) {
    return ConvertEveryRecord(
        book,
        [](TableCursor& cursor) {
            bool changed = false;
            for (const AdrsField field : BookNumberFields)
                changed = convertNumber(adrsField(cursor, field)) || changed;
            if (changed)
                adrsField(cursor, AdrsField::UpdDateTime).setDateTime(currentDateTime());
            return changed;
        },
        step);
}

std::int64_t TConvertKykbnRules::ConvertSenderNumbers(const std::function<void()>& step) {
    const SenderTableUse sender;
    // Without a sender table nothing is converted and 0 is added to the count.
    if (!sender.table())
        return 0;
    return ConvertEveryRecord(
        *sender.table(),
        [](TableCursor& cursor) {
            bool changed = false;
            for (const SenderField field : SenderNumberFields)
                changed = convertSenderNumber(cursor, field) || changed;
            return changed;
        },
        step);
}

QString TConvertKykbnRules::CompletionText(std::int64_t total, std::int64_t converted) {
    return ConversionCompletionText("局番変換が完了しました", total, converted);
}
