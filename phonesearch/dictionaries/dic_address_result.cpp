/*
 * Writes texts into the fixed char arrays of the address results and formats postal codes.
 * setResultTown uses both to copy a town item, and an optional large-volume office, into a result;
 * it is instantiated here for the two town item types.
 */
#include "phonesearch/dictionaries/dic_address_result.h"

#include "outside/include/tirabo.h"
#include "phonesearch/dictionaries/dictionary_library.h"

#include <cstring>

void setResultField(char* field, std::size_t size, const AnsiString& text) {
    // Cut to size - 1 so the last byte always stays NUL; size must be at least 1.
    const AnsiString cut = text.trimmed().truncated(size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, cut.data(), cut.size());
}

AnsiString formatPostalCode(const AnsiString& digits) {
    if (digits.size() != 5 && digits.size() != 7)
        return digits;
    // "1234567" becomes "123-4567", and "12345" becomes "123-45".
    return digits.mid(0, 3) + AnsiString::fromAscii("-") + digits.mid(3);
}

template <typename TownItem>
void setResultTown(TDicAddressResult& result, const TownItem& town,
                   const TLargeOfficeItem* office) {
    setResultField(result.PostalCode, formatPostalCode(recordFieldText(town.PostalCode)));
    setResultField(result.TownKana, recordFieldText(town.Kana));
    setResultField(result.TownName, recordFieldText(town.Name));
    setResultField(result.TownCode, recordFieldText(town.TownCode));
    if (!office)
        return;
    setResultField(result.OfficeKana, recordFieldText(office->Kana));
    setResultField(result.OfficeName, recordFieldText(office->Name));
}

template void setResultTown(TDicAddressResult&, const TPosTownItem&, const TLargeOfficeItem*);
template void setResultTown(TDicAddressResult&, const TAdrsTownItem&, const TLargeOfficeItem*);
