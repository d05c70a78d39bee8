// Stand-in of the maker's postal-code library Quendor.dll over the shared postal dictionary
// (outside/postal/). A look-up opened by QUENDORFirst holds the cities, towns and large-volume
// offices whose postal code begins with the given digits until QUENDORClose. An entry named in
// the dictionary folder's "inject.tsv" answers the code given there (QUENDORFirst as status).

#include "outside/include/quendor.h"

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

// The pointers point into the towns and offices of the look-up's dictionary, and they stay valid
// as long as LookUp holds that dictionary through its shared_ptr.
struct CityMatch {
    const postal::City* city;
    std::vector<const postal::Town*> towns;
    std::vector<const postal::Town*> offices;
};

struct LookUp {
    // The folder is kept so that later entries on this handle can look up their own injected
    // results.
    std::string folder;
    std::shared_ptr<const postal::Dictionary> dictionary;
    std::vector<CityMatch> cities;
};

// The mutex guards lookUps and lastHandle. probe has its own lock, so entries record their call
// before taking this mutex.
std::mutex mutex;
std::map<std::int32_t, LookUp> lookUps;
// Handles count up from 1 and are never reused, so an entry never returns 0 as a handle.
std::int32_t lastHandle = 0;
standin::StandInProbe probe;

bool isValidCode(const std::string& code) {
    // A code of 3, 5 or 7 digits matches by prefix, so "100" takes every postal code beginning
    // with 100.
    return (code.size() == 3 || code.size() == 5 || code.size() == 7) &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<const postal::Town*> matching(const std::vector<postal::Town>& towns,
                                          const std::string& code) {
    std::vector<const postal::Town*> found;
    for (const postal::Town& town : towns)
        if (town.postalCode.compare(0, code.size(), code) == 0)
            found.push_back(&town);
    return found;
}

// An injected result is checked before the code is validated, so it answers even for a malformed
// code. Dictionary failures are passed through unchanged as the status.
std::int16_t open(LookUp& lookUp, const std::string& code, const char* folder) {
    if (!folder)
        return DictionaryResult::NotValid;
    lookUp.folder = folder;
    if (const auto injected = standin::injectedResult(folder, "QUENDORFirst"))
        return static_cast<std::int16_t>(*injected);
    if (!isValidCode(code))
        return DictionaryResult::NotValid;
    if (const std::int32_t result = postal::dictionaryOf(folder, lookUp.dictionary); result != 0)
        return static_cast<std::int16_t>(result);
    // Cities stay in dictionary order, and only cities with at least one matching town or office
    // are kept.
    for (const postal::City& city : lookUp.dictionary->cities) {
        CityMatch match{&city, matching(city.towns, code), matching(city.offices, code)};
        if (!match.towns.empty() || !match.offices.empty())
            lookUp.cities.push_back(std::move(match));
    }
    return lookUp.cities.empty() ? DictionaryResult::NotFound : DictionaryResult::Found;
}

// Callers hold mutex. The pointer stays valid until that handle is erased, because map nodes do
// not move.
LookUp* lookUpOf(std::int32_t handle) {
    const auto found = lookUps.find(handle);
    return found == lookUps.end() ? nullptr : &found->second;
}

std::optional<std::int32_t> injectedResult(const LookUp* lookUp, const char* entry) {
    // An unknown handle finds no injected result, so the entry goes on to answer NotValid.
    return lookUp ? standin::injectedResult(lookUp->folder.c_str(), entry) : std::nullopt;
}

const CityMatch* cityOf(const LookUp& lookUp, const TPosCityItem* item) {
    if (!item)
        return nullptr;
    const auto found = std::find_if(lookUp.cities.begin(), lookUp.cities.end(), [&](auto& m) {
        // Only the city code's five bytes are compared, so JisCode does not need a NUL. Only
        // cities in this look-up can match.
        return std::memcmp(m.city->code.data(), item->JisCode, m.city->code.size()) == 0;
    });
    return found == lookUp.cities.end() ? nullptr : &*found;
}

template <typename Item> bool validList(const Item* list, std::int32_t first, std::int32_t count) {
    // A null list is accepted only with count 0. first is not bounded here, because the copying
    // loops stop at the end of the matches.
    return first >= 0 && count >= 0 && (list || count == 0);
}

void putTown(TPosTownItem& item, const postal::Town& town) {
    standin::putField(item.PostalCode, AnsiString::fromAscii(town.postalCode));
    standin::putField(item.Kana, town.kana);
    standin::putField(item.Name, town.name);
    standin::putField(item.TownCode, AnsiString::fromAscii(town.townCode));
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t QUENDORFirst(const char* code, std::int32_t* cityCount,
                                         std::int16_t* status, const char* dataFolder) {
    // A null code is treated as empty, which makes it NotValid unless an injected result answers
    // first.
    probe.record(code);
    const std::lock_guard lock(mutex);
    LookUp lookUp;
    const std::int16_t result = open(lookUp, code ? code : "", dataFolder);
    if (status)
        *status = result;
    if (cityCount)
        *cityCount = static_cast<std::int32_t>(lookUp.cities.size());
    // A handle is stored even when the status reports a failure, so each handle from QUENDORFirst
    // stays open until QUENDORClose, as QuendorStandInOpenHandles shows.
    lookUps[++lastHandle] = std::move(lookUp);
    return lastHandle;
}

DICTIONARY_API std::int32_t QUENDORCityList(std::int32_t handle, TPosCityItem* list,
                                            std::int32_t first, std::int32_t count) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    const LookUp* const lookUp = lookUpOf(handle);
    if (const auto injected = injectedResult(lookUp, "QUENDORCityList"))
        return *injected;
    if (!lookUp || !validList(list, first, count))
        return DictionaryResult::NotValid;
    // With first 2, count 5 and three cities, only list[0] is written. A first past the end writes
    // nothing and still returns Found.
    for (std::int32_t i = 0; i < count && std::size_t(first + i) < lookUp->cities.size(); ++i) {
        const CityMatch& match = lookUp->cities[std::size_t(first + i)];
        TPosCityItem& item = list[i];
        standin::putField(item.JisCode, AnsiString::fromAscii(match.city->code));
        // The reading and the name join the prefecture and the city, so the caller gets the full
        // name.
        standin::putField(item.Kana, match.city->prefectureKana + match.city->kana);
        standin::putField(item.Name, match.city->prefectureName + match.city->name);
        item.TownCount = static_cast<std::int16_t>(match.towns.size());
        item.OfficeCount = static_cast<std::int16_t>(match.offices.size());
    }
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t QUENDORTownList(std::int32_t handle, const TPosCityItem* city,
                                            TPosTownItem* list, std::int32_t first,
                                            std::int32_t count) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    const LookUp* const lookUp = lookUpOf(handle);
    if (const auto injected = injectedResult(lookUp, "QUENDORTownList"))
        return *injected;
    if (!lookUp || !validList(list, first, count))
        return DictionaryResult::NotValid;
    const CityMatch* const match = cityOf(*lookUp, city);
    // NotFound covers a city that is not in this look-up as well as one whose matches are only
    // offices.
    if (!match || match->towns.empty())
        return DictionaryResult::NotFound;
    for (std::int32_t i = 0; i < count && std::size_t(first + i) < match->towns.size(); ++i)
        putTown(list[i], *match->towns[std::size_t(first + i)]);
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t QUENDORLgTownList(std::int32_t handle, const TPosCityItem* city,
                                              TPosTownItem* towns, TLargeOfficeItem* offices,
                                              std::int32_t first, std::int32_t count) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    const LookUp* const lookUp = lookUpOf(handle);
    if (const auto injected = injectedResult(lookUp, "QUENDORLgTownList"))
        return *injected;
    // Both arrays are checked and filled in step: towns[i] gets the office's postal code and
    // place, and offices[i] gets its business name and reading.
    if (!lookUp || !validList(towns, first, count) || !validList(offices, first, count))
        return DictionaryResult::NotValid;
    const CityMatch* const match = cityOf(*lookUp, city);
    if (!match || match->offices.empty())
        return DictionaryResult::NotFound;
    for (std::int32_t i = 0; i < count && std::size_t(first + i) < match->offices.size(); ++i) {
        const postal::Town& office = *match->offices[std::size_t(first + i)];
        putTown(towns[i], office);
        standin::putField(offices[i].Kana, office.officeKana);
        standin::putField(offices[i].Name, office.officeName);
    }
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t QUENDORClose(std::int32_t handle) {
    probe.record(nullptr);
    const std::lock_guard lock(mutex);
    // A second close of the same handle finds nothing to erase and returns NotValid.
    return lookUps.erase(handle) == 1 ? DictionaryResult::Found : DictionaryResult::NotValid;
}

// It ignores its arguments and touches no look-up, so it takes no lock.
DICTIONARY_API std::int32_t QUENDORPost(const char*, TPosTownItem*, const char*) {
    probe.record(nullptr);
    return DictionaryResult::NotFound;
}

// For the tests: the open look-ups, the entry calls so far and the last code or city code.
DICTIONARY_API std::int32_t QuendorStandInOpenHandles() {
    const std::lock_guard lock(mutex);
    return static_cast<std::int32_t>(lookUps.size());
}
DICTIONARY_API std::int32_t QuendorStandInCalls() {
    return probe.calls();
}
// The pointer stays valid only until the next entry call records an input.
DICTIONARY_API const char* QuendorStandInLastInput() {
    return probe.lastInput();
}
}
