/*
 * Reads the folder's Postal.dic into a Dictionary, one line at a time, choosing a handler by the
 * first field: P for a prefecture, C for a city, T for a town, O for a large-volume office and A
 * for an area code. A Reading keeps the prefectures beside the dictionary, because each city
 * copies its prefecture's name and reading while the Dictionary itself keeps no prefectures. Towns
 * and offices are attached to the city named by their address code. Lines must therefore come in
 * order of dependence: a city line before its prefecture line, or a town line before its city
 * line, makes its handler return false. dictionaryOf passes readDictionary to the shared store,
 * and cityOfField and townPartStart query a loaded dictionary.
 */
#include "outside/postal/postal_dictionary.h"

#include "base/cp932_codec.h"
#include "outside/standin/stand_in_support.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace postal {
namespace {

// It is joined straight onto the folder with no separator added, so the folder must already end
// with one.
constexpr char DictionaryName[] = "Postal.dic";
// The first five digits of an eleven-digit address code name the city; the remaining six are the
// town code.
constexpr std::size_t CityCodeLength = 5;

struct Prefecture {
    std::string code;
    AnsiString name;
    AnsiString kana;
};

// It exists only while a file is being read; readDictionary moves out just the dictionary part.
struct Reading {
    std::vector<Prefecture> prefectures;
    Dictionary dictionary;
};

using standin::isDigits;

// A reading as postal data writes it: half-width small kana written large ("ﾄｳｷﾖｳﾄ").
AnsiString postalKana(const std::string& utf8) {
    // The table is indexed by a byte's offset from 0xA7, so 0xA7 takes the first entry and 0xAF
    // the ninth.
    static constexpr unsigned char Large[] = {0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xD4, 0xD5, 0xD6, 0xC2};
    std::string bytes = ansiFromUtf8(utf8).bytes();
    // Lead-byte tests are made on this unchanged copy, so they never see bytes that have already
    // been replaced.
    const AnsiString original = AnsiString::fromBytes(bytes);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // A lead byte also skips its trail byte, because a double-byte character's trail byte can
        // fall in 0xA7 to 0xAF and must not be altered.
        if (original.isLeadByteAt(i))
            ++i;
        else if (byte >= 0xA7 && byte <= 0xAF)
            bytes[i] = static_cast<char>(Large[byte - 0xA7]);
    }
    return AnsiString::fromBytes(std::move(bytes));
}

// Degrees as the sample data writes them, in 1/256 second of arc; false for a malformed or
// negative value. Read without the locale, which the program may have set.
bool readPosition(const std::string& degrees, std::uint32_t& position) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(degrees.data(), degrees.data() + degrees.size(), value);
    // The check on end rejects trailing text such as "35.5x", and an empty string fails in
    // from_chars.
    if (error != std::errc() || end != degrees.data() + degrees.size() || value < 0 || value > 360)
        return false;
    // One degree is 3600 × 256 = 921600 units, so 35.5 becomes 32716800; the 360 limit keeps the
    // result inside uint32.
    position = static_cast<std::uint32_t>(std::llround(value * 3600 * 256));
    return true;
}

// The city of a code, in a dictionary being read or one already kept.
template <typename D> auto* cityOf(D& dictionary, const std::string& code) {
    // This is a linear search. D may be const, which makes the result a const City*, as
    // cityOfField needs.
    const auto found = std::find_if(dictionary.cities.begin(), dictionary.cities.end(),
                                    [&](const City& city) { return city.code == code; });
    return found == dictionary.cities.end() ? nullptr : &*found;
}

// The prefecture code is two digits, which city codes later match against their first two digits.
bool addPrefecture(Reading& reading, const std::vector<std::string>& fields) {
    if (fields.size() != 4 || !isDigits(fields[1], 2))
        return false;
    reading.prefectures.push_back({fields[1], ansiFromUtf8(fields[2]), postalKana(fields[3])});
    return true;
}

bool addCity(Reading& reading, const std::vector<std::string>& fields) {
    if (fields.size() != 5 || !isDigits(fields[1], CityCodeLength))
        return false;
    // The city code "13101" looks for prefecture "13", which must have been read earlier.
    const auto prefecture =
        std::find_if(reading.prefectures.begin(), reading.prefectures.end(),
                     [&](const Prefecture& p) { return p.code == fields[1].substr(0, 2); });
    if (prefecture == reading.prefectures.end())
        return false;
    // The prefecture's name and reading are copied into each city. fields[4] becomes the area
    // code, and the towns and offices start empty.
    reading.dictionary.cities.push_back({fields[1],
                                         prefecture->name,
                                         prefecture->kana,
                                         ansiFromUtf8(fields[2]),
                                         postalKana(fields[3]),
                                         fields[4],
                                         {},
                                         {}});
    return true;
}

// The fields both kinds of address line start with: address code and postal code.
City* townCity(Reading& reading, const std::vector<std::string>& fields, Town& town) {
    // For "13101001001", the city is "13101" and the town code is "001001". It returns nullptr
    // when that city has not been read yet.
    if (!isDigits(fields[1], 11) || !isDigits(fields[2], 7))
        return nullptr;
    town.postalCode = fields[2];
    town.townCode = fields[1].substr(CityCodeLength);
    return cityOf(reading.dictionary, fields[1].substr(0, CityCodeLength));
}

// T code postal town townkana aza azakana latitude longitude
bool addTown(Reading& reading, const std::vector<std::string>& fields) {
    Town town;
    // The field count is checked first, so townCity and readPosition never index past the end of a
    // short line.
    City* const city = fields.size() == 9 ? townCity(reading, fields, town) : nullptr;
    if (!city || !readPosition(fields[7], town.latitude) ||
        !readPosition(fields[8], town.longitude))
        return false;
    town.oazaName = ansiFromUtf8(fields[3]);
    town.oazaKana = postalKana(fields[4]);
    town.azaName = ansiFromUtf8(fields[5]);
    town.azaKana = postalKana(fields[6]);
    // The full name joins oaza and aza, while the parts stay kept separately.
    town.name = town.oazaName + town.azaName;
    town.kana = town.oazaKana + town.azaKana;
    city->towns.push_back(std::move(town));
    return true;
}

// O code postal town townkana office officekana
bool addOffice(Reading& reading, const std::vector<std::string>& fields) {
    Town office;
    City* const city = fields.size() == 7 ? townCity(reading, fields, office) : nullptr;
    if (!city)
        return false;
    // An office has no aza part, so its name is the oaza alone, and its latitude and longitude
    // stay 0.
    office.name = office.oazaName = ansiFromUtf8(fields[3]);
    office.kana = office.oazaKana = postalKana(fields[4]);
    office.officeName = ansiFromUtf8(fields[5]);
    office.officeKana = postalKana(fields[6]);
    city->offices.push_back(std::move(office));
    return true;
}

// A prefix length
bool addAreaCode(Reading& reading, const std::vector<std::string>& fields) {
    if (fields.size() != 3 || fields[1].empty() || !isDigits(fields[1], fields[1].size()) ||
        !isDigits(fields[2], 1))
        return false;
    // The length is the single digit of field 2, from 0 to 9, and the prefix is any non-empty run
    // of digits.
    reading.dictionary.areaCodes.push_back(
        {fields[1], static_cast<std::size_t>(fields[2].front() - '0')});
    return true;
}

std::int32_t readDictionary(const std::string& folder, Dictionary& dictionary) {
    Reading reading;
    const std::int32_t result =
        standin::readDictionaryLines(folder + DictionaryName, [&](const auto& fields) {
            const std::string& kind = fields.front();
            return (kind == "P" && addPrefecture(reading, fields)) ||
                   (kind == "C" && addCity(reading, fields)) ||
                   (kind == "T" && addTown(reading, fields)) ||
                   (kind == "O" && addOffice(reading, fields)) ||
                   (kind == "A" && addAreaCode(reading, fields));
        });
    // The caller's dictionary is replaced only on success, so a failed read leaves it as it was.
    if (result != 0)
        return result;
    dictionary = std::move(reading.dictionary);
    return 0;
}

} // namespace

std::int32_t dictionaryOf(const char* folder, std::shared_ptr<const Dictionary>& dictionary) {
    return standin::dictionaryOf(folder, dictionary, readDictionary);
}

const City* cityOfField(const Dictionary& dictionary, const char* codeField) {
    // strnlen stops at five bytes, so a field without a NUL is never read past. A NUL-padded "131"
    // becomes "131" and matches no five-digit city.
    return cityOf(dictionary, std::string(codeField, strnlen(codeField, CityCodeLength)));
}

std::ptrdiff_t townPartStart(const City& city, const AnsiString& text) {
    // The name with its prefecture is tried first. The return value is the matched name's
    // AnsiString size, so it gives the offset where the town part begins.
    for (const AnsiString& name : {city.prefectureName + city.name, city.name})
        if (text.startsWith(name))
            return static_cast<std::ptrdiff_t>(name.size());
    return -1;
}

} // namespace postal
