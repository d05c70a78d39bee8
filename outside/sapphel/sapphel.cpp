// Stand-in of the maker's area-code library Sapphel.dll over the shared postal dictionary
// (outside/postal/). A number's area code is the longest code of the numbering plan its digits
// begin with; its cities are those whose listings use that area code, and a city's towns are
// its towns and aza, handed out in pages of 20 under a handle that stays open until
// SPHLTown2Close. SPHLPrefix answers 4 for digits that do not begin with 0 or are fewer than
// two, 8 for an area code not in the plan or without cities. An entry named in the dictionary
// folder's "inject.tsv" answers the code given there (SPHLTown2First as status).

#include "outside/include/sapphel.h"

#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

standin::StandInProbe probe;

struct TownLookUp {
    std::string folder;
    std::shared_ptr<const postal::Dictionary> dictionary;
    const postal::City* city = nullptr;
    std::size_t next = 0; // the first town of the next page
};

std::mutex mutex;
std::map<std::int32_t, TownLookUp> lookUps;
std::int32_t lastHandle = 0;

struct Prefix {
    std::int32_t result = DictionaryResult::NotValid;
    std::string areaCode;
    std::vector<const postal::City*> cities;
};

std::string areaCodeOf(const postal::Dictionary& dictionary, const std::string& digits) {
    const postal::AreaCode* best = nullptr;
    for (const postal::AreaCode& code : dictionary.areaCodes)
        if (digits.compare(1, code.prefix.size(), code.prefix) == 0 &&
            (!best || code.prefix.size() > best->prefix.size()))
            best = &code;
    return best ? digits.substr(0, best->length) : std::string();
}

Prefix prefixOf(const char* entry, const char* digits, const char* folder,
                std::shared_ptr<const postal::Dictionary>& dictionary) {
    probe.record(digits);
    Prefix prefix;
    if (!digits || !folder)
        return prefix;
    if (const auto injected = standin::injectedResult(folder, entry)) {
        prefix.result = *injected;
        return prefix;
    }
    const std::string number(digits);
    if (number.size() < 2 || number.front() != '0' || !standin::isDigits(number, number.size()))
        return prefix;
    if ((prefix.result = postal::dictionaryOf(folder, dictionary)) != 0)
        return prefix;
    prefix.areaCode = areaCodeOf(*dictionary, number);
    for (const postal::City& city : dictionary->cities)
        if (!prefix.areaCode.empty() && city.areaCode == prefix.areaCode)
            prefix.cities.push_back(&city);
    prefix.result = prefix.cities.empty() ? DictionaryResult::NotFound : DictionaryResult::Found;
    return prefix;
}

// Fills page with the next towns of the look-up; the status of the page.
std::int32_t fillPage(TownLookUp& lookUp, TKykbnTownItem* page) {
    const auto& towns = lookUp.city->towns;
    for (int i = 0; i < SapphelTownPage && lookUp.next < towns.size(); ++i, ++lookUp.next) {
        const postal::Town& town = towns[lookUp.next];
        TKykbnTownItem& item = page[i];
        standin::putField(item.Kana, town.kana.truncated(1));
        standin::putField(item.PostalCode, AnsiString::fromAscii(town.postalCode));
        standin::putField(item.AddressCode,
                          AnsiString::fromAscii(lookUp.city->code + town.townCode));
        standin::putField(item.Name, town.name);
    }
    return lookUp.next < towns.size() ? SapphelStatus::MorePages : SapphelStatus::LastPage;
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t SPHLPrefix(const char* digits, char* buffer14, std::int16_t* cityCount,
                                       const char* dataFolder) {
    std::shared_ptr<const postal::Dictionary> dictionary;
    const Prefix prefix = prefixOf("SPHLPrefix", digits, dataFolder, dictionary);
    if (prefix.result != DictionaryResult::Found)
        return prefix.result;
    if (buffer14)
        standin::putField(buffer14, 14, AnsiString::fromAscii(prefix.areaCode));
    if (cityCount)
        *cityCount = static_cast<std::int16_t>(prefix.cities.size());
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t SPHLCity2(const char* digits, TKykbnCityItem* list20,
                                      const char* dataFolder) {
    std::shared_ptr<const postal::Dictionary> dictionary;
    const Prefix prefix = prefixOf("SPHLCity2", digits, dataFolder, dictionary);
    if (prefix.result != DictionaryResult::Found || !list20)
        return list20 ? prefix.result : DictionaryResult::NotValid;
    for (std::size_t i = 0; i < prefix.cities.size() && i < SapphelCityPage; ++i) {
        const postal::City& city = *prefix.cities[i];
        standin::putField(list20[i].JisCode, AnsiString::fromAscii(city.code));
        standin::putField(list20[i].Name, city.prefectureName + city.name);
        list20[i].TownCount = static_cast<std::int32_t>(city.towns.size());
    }
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t SPHLTown2First(const char* digits, const TKykbnCityItem* city,
                                           TKykbnTownItem* page20, std::int32_t* status,
                                           const char* dataFolder) {
    probe.record(city ? std::string(city->JisCode, strnlen(city->JisCode, 6)).c_str() : digits);
    std::int32_t answer = DictionaryResult::NotValid;
    std::int32_t handle = 0;
    TownLookUp lookUp;
    if (dataFolder && city && page20) {
        lookUp.folder = dataFolder;
        if (const auto injected = standin::injectedResult(dataFolder, "SPHLTown2First"))
            answer = *injected;
        else if ((answer = postal::dictionaryOf(dataFolder, lookUp.dictionary)) == 0)
            lookUp.city = postal::cityOfField(*lookUp.dictionary, city->JisCode);
    }
    if (lookUp.city) {
        answer = lookUp.city->towns.empty() ? SapphelStatus::NoTowns : fillPage(lookUp, page20);
        if (answer != SapphelStatus::NoTowns) {
            const std::lock_guard lock(mutex);
            handle = ++lastHandle;
            lookUps[handle] = std::move(lookUp);
        }
    } else if (answer == 0) {
        answer = SapphelStatus::NoTowns;
    }
    if (status)
        *status = answer;
    return handle;
}

DICTIONARY_API std::int32_t SPHLTown2Next(std::int32_t handle, TKykbnTownItem* page20) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    const auto found = lookUps.find(handle);
    if (found == lookUps.end() || !page20)
        return DictionaryResult::NotValid;
    if (const auto injected =
            standin::injectedResult(found->second.folder.c_str(), "SPHLTown2Next"))
        return *injected;
    return fillPage(found->second, page20);
}

DICTIONARY_API std::int32_t SPHLTown2Prev(std::int32_t, TKykbnTownItem*) {
    probe.record(nullptr);
    return DictionaryResult::NotFound;
}

DICTIONARY_API std::int32_t SPHLTown2Close(std::int32_t handle) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    return lookUps.erase(handle) == 1 ? DictionaryResult::Found : DictionaryResult::NotValid;
}

// For the tests: the open town look-ups, the entry calls so far and the last number or city
// code given.
DICTIONARY_API std::int32_t SapphelStandInOpenHandles() {
    const std::lock_guard lock(mutex);
    return static_cast<std::int32_t>(lookUps.size());
}
DICTIONARY_API std::int32_t SapphelStandInCalls() {
    return probe.calls();
}
DICTIONARY_API const char* SapphelStandInLastInput() {
    return probe.lastInput();
}
}
