// Stand-in of the maker's kana area library Morvane.dll. Its dictionary "Morvane.dic" in the
// dictionary folder is a UTF-8 text the build writes from the sample data set (see
// write_dictionary.cmake); it is read once per folder and kept. Names and kana go out as CP932.
//
// An optional "inject.tsv" in the dictionary folder makes an entry answer a fixed code
// (standin::injectedResult).

#include "outside/include/morvane.h"

#include "outside/standin/stand_in_support.h"

#include "base/cp932_codec.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr char DictionaryName[] = "Morvane.dic";
constexpr std::size_t CityCodeLength = 5;
constexpr std::size_t OazaCodeLength = 8;

struct Prefecture {
    int code = 0;
    AnsiString name;
    int area = 0; // 0-5, the areas of MORVANETdfknPart
};

struct Oaza {
    std::string code; // eight digits
    AnsiString name;
    AnsiString kana;
    std::vector<AnsiString> chomes; // full names, oaza and chome
};

struct City {
    std::string code; // five digits
    AnsiString name;
    AnsiString kana;
    std::vector<Oaza> oazas;
};

struct Dictionary {
    std::vector<Prefecture> prefectures; // in code order
    std::vector<City> cities;            // in code order
};

// The seven regions of the sample data set against the six areas of the library: Tokyo
// belongs to 関東.
constexpr std::array<int, 8> AreaOfRegion = {-1, 0, 1, 1, 2, 3, 4, 5};

// The city of a code, in a dictionary being read or one already kept.
template <typename D> auto* cityOf(D& dictionary, std::string_view code) {
    const auto found = std::find_if(dictionary.cities.begin(), dictionary.cities.end(),
                                    [&](const City& city) { return city.code == code; });
    return found == dictionary.cities.end() ? nullptr : &*found;
}

bool addPrefecture(Dictionary& dictionary, const std::vector<std::string>& fields) {
    if (fields.size() != 5 || !standin::isDigits(fields[1], 2) || !standin::isDigits(fields[4], 1))
        return false;
    const int region = std::stoi(fields[4]);
    if (region < 1 || region > 7)
        return false;
    dictionary.prefectures.push_back({std::stoi(fields[1]), ansiFromUtf8(fields[2]),
                                      AreaOfRegion[static_cast<std::size_t>(region)]});
    return true;
}

bool addCity(Dictionary& dictionary, const std::vector<std::string>& fields) {
    if (fields.size() != 4 || !standin::isDigits(fields[1], CityCodeLength))
        return false;
    dictionary.cities.push_back({fields[1], ansiFromUtf8(fields[2]), ansiFromUtf8(fields[3]), {}});
    return true;
}

bool addTown(Dictionary& dictionary, const std::vector<std::string>& fields) {
    if (fields.size() != 6 || !standin::isDigits(fields[1], 11))
        return false;
    City* const city = cityOf(dictionary, fields[1].substr(0, CityCodeLength));
    if (!city)
        return false;
    const std::string oazaCode = fields[1].substr(0, OazaCodeLength);
    if (city->oazas.empty() || city->oazas.back().code != oazaCode)
        city->oazas.push_back({oazaCode, ansiFromUtf8(fields[2]), ansiFromUtf8(fields[3]), {}});
    if (!fields[4].empty())
        city->oazas.back().chomes.push_back(ansiFromUtf8(fields[2] + fields[4]));
    return true;
}

std::int32_t readDictionary(const std::string& folder, Dictionary& dictionary) {
    return standin::readDictionaryLines(folder + DictionaryName, [&](const auto& fields) {
        const std::string& kind = fields.front();
        return (kind == "P" && addPrefecture(dictionary, fields)) ||
               (kind == "C" && addCity(dictionary, fields)) ||
               (kind == "T" && addTown(dictionary, fields));
    });
}

template <std::size_t N> void putAscii(char (&field)[N], const std::string& text) {
    standin::putField(field, AnsiString::fromAscii(text));
}

// The initial of a half-width kana reading: its first byte.
AnsiString initialOf(const AnsiString& kana) {
    return kana.truncated(1);
}

void putPrefecture(TKanaPrefItem& item, const Prefecture& prefecture, const Dictionary& all) {
    item.Code = static_cast<std::int16_t>(prefecture.code);
    standin::putField(item.Name, prefecture.name, false);
    const auto cities = std::count_if(all.cities.begin(), all.cities.end(), [&](const City& c) {
        return std::stoi(c.code.substr(0, 2)) == prefecture.code;
    });
    item.CityCount = static_cast<std::uint16_t>(cities);
}

// What every entry does first: the injected answer, the arguments and the dictionary. With an
// answer set the entry returns it and fills nothing.
struct Call {
    std::optional<std::int32_t> answer;
    std::shared_ptr<const Dictionary> dictionary;
};

// Every entry call, for tests that check a window asks the library nothing.
std::atomic<int> entryCalls{0};

Call begin(const char* entry, bool argumentsValid, const char* folder) {
    ++entryCalls;
    if (!folder)
        return {DictionaryResult::NotValid, {}};
    if (const auto injected = standin::injectedResult(folder, entry))
        return {injected, {}};
    if (!argumentsValid)
        return {DictionaryResult::NotValid, {}};
    Call call;
    if (const std::int32_t result = standin::dictionaryOf(folder, call.dictionary, readDictionary);
        result != DictionaryResult::Found)
        call.answer = result;
    return call;
}

// A list the caller gives: room for capacity items (none needed for 0).
bool isList(const void* list, std::int32_t capacity) {
    return capacity >= 0 && (list || capacity == 0);
}

std::int32_t listOazas(const char* entry, const char* cityCode, TKanaOazaItem* list,
                       std::int32_t capacity, const char* folder, bool withChome) {
    const bool valid =
        cityCode && isList(list, capacity) &&
        standin::isDigits(std::string(cityCode, strnlen(cityCode, CityCodeLength + 1)),
                          CityCodeLength);
    const Call call = begin(entry, valid, folder);
    if (call.answer)
        return *call.answer;
    const City* const city = cityOf(*call.dictionary, cityCode);
    if (!city || city->oazas.empty())
        return DictionaryResult::NotFound;
    std::int32_t filled = 0;
    const auto add = [&](const Oaza& oaza, const AnsiString& name, std::uint16_t lower) {
        if (filled >= capacity)
            return;
        TKanaOazaItem& item = list[filled++];
        putAscii(item.Code, oaza.code);
        standin::putField(item.Kana, initialOf(oaza.kana), false);
        standin::putField(item.Name, name, false);
        item.LowerCount = lower;
    };
    for (const Oaza& oaza : city->oazas) {
        add(oaza, oaza.name, static_cast<std::uint16_t>(withChome ? 0 : oaza.chomes.size()));
        if (withChome) {
            for (const AnsiString& chome : oaza.chomes)
                add(oaza, chome, 0);
        }
    }
    return DictionaryResult::Found;
}

} // namespace

extern "C" {

std::int32_t MORVANETdfkn(TKanaPrefItem* list, const char* dataFolder) {
    const Call call = begin("MORVANETdfkn", list != nullptr, dataFolder);
    if (call.answer)
        return *call.answer;
    const auto& prefectures = call.dictionary->prefectures;
    if (prefectures.empty())
        return DictionaryResult::NotFound;
    const auto count = std::min<std::size_t>(prefectures.size(), MorvaneAllPrefectures);
    for (std::size_t i = 0; i < count; ++i)
        putPrefecture(list[i], prefectures[i], *call.dictionary);
    return DictionaryResult::Found;
}

std::int32_t MORVANETdfknPart(std::int32_t area, TKanaPrefItem* list, const char* dataFolder) {
    const bool valid = list && area >= 0 && area <= 5;
    const Call call = begin("MORVANETdfknPart", valid, dataFolder);
    if (call.answer)
        return *call.answer;
    int filled = 0;
    for (const Prefecture& prefecture : call.dictionary->prefectures) {
        if (prefecture.area == area && filled < MorvaneAreaPrefectures)
            putPrefecture(list[filled++], prefecture, *call.dictionary);
    }
    return filled == 0 ? DictionaryResult::NotFound : DictionaryResult::Found;
}

std::int32_t MORVANECityAll(std::int32_t prefectureCode, TKanaCityItem* list, std::int32_t capacity,
                            const char* dataFolder) {
    const bool valid = isList(list, capacity) && prefectureCode >= 1 && prefectureCode <= 47;
    const Call call = begin("MORVANECityAll", valid, dataFolder);
    if (call.answer)
        return *call.answer;
    std::int32_t found = 0;
    for (const City& city : call.dictionary->cities) {
        if (std::stoi(city.code.substr(0, 2)) != prefectureCode)
            continue;
        if (found < capacity) {
            TKanaCityItem& item = list[found];
            putAscii(item.Code, city.code);
            standin::putField(item.Kana, initialOf(city.kana), false);
            standin::putField(item.Name, city.name, false);
            std::size_t entries = 0;
            for (const Oaza& oaza : city.oazas)
                entries += 1 + oaza.chomes.size();
            item.OazaCount = static_cast<std::uint16_t>(entries);
        }
        ++found;
    }
    return found == 0 ? DictionaryResult::NotFound : DictionaryResult::Found;
}

std::int32_t MORVANEOhazaAll(const char* cityCode, TKanaOazaItem* list, std::int32_t capacity,
                             const char* dataFolder) {
    return listOazas("MORVANEOhazaAll", cityCode, list, capacity, dataFolder, false);
}

#if !defined(MORVANE_WITHOUT_CHOME)
std::int32_t MORVANEOhazaAll_Chome(const char* cityCode, TKanaOazaItem* list, std::int32_t capacity,
                                   const char* dataFolder) {
    return listOazas("MORVANEOhazaAll_Chome", cityCode, list, capacity, dataFolder, true);
}
#endif

std::int32_t MORVANEAzaAll(const char*, TKanaOazaItem*, std::int32_t, const char*) {
    return DictionaryResult::NotFound;
}

// Not an entry of the maker's library: the number of entry calls so far, for tests.
DICTIONARY_API std::int32_t MORVANEStandInCalls() {
    return entryCalls;
}

} // extern "C"
