#pragma once

#include "base/ansi_string.h"
#include "outside/include/quendor.h"

#include <cstddef>
#include <cstdint>

// The address the free-text parsing and the look-ups build (the parse record of Halvico.dll
// and the layout every look-up's result shares): texts trimmed, NUL-terminated and cut to fit
// their fields without splitting a double-byte character; position in milliseconds of arc, 0
// unless refined.
struct TParsedAddress {
    char PostalCode[9]; // "100-0005" for 7 digits, "100-05" for 5, else the digits
    char PrefectureKana[9];
    char PrefectureName[9];
    char CityKana[37];
    char CityName[37];
    char TownKana[101];
    char TownName[101];
    char JisCode[6];
    char TownCode[7];
    std::int32_t Latitude;
    std::int32_t Longitude;
};

// An address the postal-code and address look-ups build from a chosen municipality and town.
struct TDicAddressResult : TParsedAddress {
    char OfficeKana[61]; // large-volume office mode only
    char OfficeName[61];
};

// Writes the trimmed text into a result field, cut without splitting a double-byte character
// and NUL-terminated.
void setResultField(char* field, std::size_t size, const AnsiString& text);
template <std::size_t N> void setResultField(char (&field)[N], const AnsiString& text) {
    setResultField(field, N, text);
}

// Postal code digits as written: five or seven digits get "-" after the third, others stay.
AnsiString formatPostalCode(const AnsiString& digits);

// The town part of a result from a town item of either look-up (postal code, kana, name, town
// code) and, in large-volume office mode, the office's own kana and name.
template <typename TownItem>
void setResultTown(TDicAddressResult& result, const TownItem& town, const TLargeOfficeItem* office);
