#pragma once

// The address dictionary the stand-ins of the postal-code, address, address parsing, address
// master and area-code libraries (Quendor.dll, Tirabo.dll, Halvico.dll, Pernide.dll,
// Sapphel.dll) share: "Postal.dic" in the dictionary folder, a UTF-8 text the build writes
// from the sample data set (write_dictionary.cmake). It is read once per folder and kept;
// texts are CP932.

#include "base/ansi_string.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace postal {

struct Town {
    std::string postalCode; // seven digits
    AnsiString name;        // town (oaza) and aza in one text
    AnsiString kana;
    std::string townCode; // six digits: town and aza of the address code
    AnsiString oazaName;  // the two parts of name and kana
    AnsiString oazaKana;
    AnsiString azaName;
    AnsiString azaKana;
    std::uint32_t latitude = 0; // 1/256 second of arc
    std::uint32_t longitude = 0;
    AnsiString officeName; // empty for a town, the business for a large-volume office
    AnsiString officeKana;
};

struct City {
    std::string code; // five digits
    AnsiString prefectureName;
    AnsiString prefectureKana;
    AnsiString name;
    AnsiString kana;
    std::string areaCode; // with its leading 0: "03"
    std::vector<Town> towns;
    std::vector<Town> offices;
};

// An area code of the numbering plan: the digits after its leading 0 that a number begins
// with, and the length of the area code counting the 0.
struct AreaCode {
    std::string prefix;
    std::size_t length = 0;
};

struct Dictionary {
    std::vector<City> cities; // in code order
    std::vector<AreaCode> areaCodes;
};

// 0 with the folder's dictionary, or standin::NoDictionary / BadDictionary. Any thread may ask.
std::int32_t dictionaryOf(const char* folder, std::shared_ptr<const Dictionary>& dictionary);

// The city of a record's NUL-or-blank padded code field, or nullptr.
const City* cityOfField(const Dictionary& dictionary, const char* codeField);

// The part of text after the city's name (with or without its prefecture), or -1 when the
// text does not begin with it.
std::ptrdiff_t townPartStart(const City& city, const AnsiString& text);

} // namespace postal
