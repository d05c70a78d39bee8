#include "phonesearch/dictionaries/dic_address_result.h"

#include <cstring>

void setResultField(char* field, std::size_t size, const AnsiString& text) {
    const AnsiString cut = text.trimmed().truncated(size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, cut.data(), cut.size());
}

AnsiString formatPostalCode(const AnsiString& digits) {
    if (digits.size() != 5 && digits.size() != 7)
        return digits;
    return digits.mid(0, 3) + AnsiString::fromAscii("-") + digits.mid(3);
}
