#pragma once

// The dictionary the postal-code stand-in Quendor.dll and the address stand-in Tirabo.dll
// share: "Postal.dic" in the dictionary folder, a UTF-8 text the build writes from the sample
// data set (write_dictionary.cmake). It is read once per folder and kept; texts are CP932.

#include "base/ansi_string.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace postal {

struct Town {
    std::string postalCode; // seven digits
    AnsiString name;
    AnsiString kana;
    std::string townCode;  // six digits: town and aza of the address code
    AnsiString officeName; // empty for a town, the business for a large-volume office
    AnsiString officeKana;
};

struct City {
    std::string code; // five digits
    AnsiString prefectureName;
    AnsiString prefectureKana;
    AnsiString name;
    AnsiString kana;
    std::vector<Town> towns;
    std::vector<Town> offices;
};

struct Dictionary {
    std::vector<City> cities; // in code order
};

constexpr std::int32_t NoDictionary = 6;
constexpr std::int32_t BadDictionary = 52;

// 0 with the folder's dictionary, or NoDictionary / BadDictionary. Any thread may ask.
std::int32_t dictionaryOf(const char* folder, std::shared_ptr<const Dictionary>& dictionary);

// Copies text into a fixed field without splitting a double-byte character, one byte kept
// for the NUL.
void putField(char* field, std::size_t size, const AnsiString& text);
template <std::size_t N> void putField(char (&field)[N], const AnsiString& text) {
    putField(field, N, text);
}

// The city of a record's NUL-or-blank padded code field, or nullptr.
const City* cityOfField(const Dictionary& dictionary, const char* codeField);

} // namespace postal
