#include "exchange/maintenance/convert_kykbn_rules.h"

#include "base/date_time.h"
#include "common/data/address_record_mapper.h"
#include "common/data/data_module.h"
#include "common/data/sender_record_mapper.h"
#include "common/data/table_definitions.h"
#include "common/text/area_code_numbers.h"
#include "platform/table/table.h"
#include "platform/table/table_cursor.h"

#include <array>

namespace {

constexpr std::array<AdrsField, 4> BookNumberFields{AdrsField::Tel, AdrsField::Fax,
                                                    AdrsField::Portable1, AdrsField::Portable2};
constexpr std::array<SenderField, 2> SenderNumberFields{SenderField::Tel, SenderField::Fax};

bool convertNumber(TableField field) {
    const AnsiString number = field.asString().trimmed();
    if (number.empty() || number.byteAt(0) != '0')
        return false;
    const AnsiString converted = ConvertKykbn0720(ConvertKykbnNumber(number)).trimmed();
    if (converted == number)
        return false;
    field.setString(converted);
    return true;
}

} // namespace

bool TConvertKykbnRules::MakeSafetyCopy() {
    const AddressBookEntry* book = OpenBookEntry(state_);
    return book && ::MakeSafetyCopy(state_, AreaCodeSafetyFolder, book, true);
}

std::int64_t TConvertKykbnRules::Total(Table& book) {
    std::int64_t total = book.recordCount();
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
    if (!sender.table())
        return 0;
    return ConvertEveryRecord(
        *sender.table(),
        [](TableCursor& cursor) {
            bool changed = false;
            for (const SenderField field : SenderNumberFields)
                changed = convertNumber(senderField(cursor, field)) || changed;
            return changed;
        },
        step);
}

QString TConvertKykbnRules::CompletionText(std::int64_t total, std::int64_t converted) {
    return ConversionCompletionText("局番変換が完了しました", total, converted);
}
