// Stand-in of the maker's address master library Pernide.dll over the shared postal dictionary
// (outside/postal/). An 11-digit address code (municipality, town, aza) finds its aza; a code
// whose aza is "000" and that names no aza finds the town alone, at the position of its first
// aza. Answers: 0 found, 4 not an 11-digit code, 8 not found. An entry named in the dictionary
// folder's "inject.tsv" answers the code given there.

#include "outside/include/pernide.h"

#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <string>

namespace {

standin::StandInProbe probe;

constexpr std::size_t CityCodeLength = 5;
constexpr std::size_t AddressCodeLength = 11;
const std::string NoAza = "000";

const postal::Town* townOf(const postal::City& city, const std::string& townCode, bool& oazaOnly) {
    oazaOnly = false;
    for (const postal::Town& town : city.towns)
        if (town.townCode == townCode)
            return &town;
    if (townCode.substr(3) != NoAza)
        return nullptr;
    oazaOnly = true;
    for (const postal::Town& town : city.towns)
        if (town.townCode.compare(0, 3, townCode, 0, 3) == 0)
            return &town;
    return nullptr;
}

void putRecord(TAddressMasterRecord& record, const postal::City& city, const postal::Town& town,
               bool oazaOnly) {
    record.Latitude = static_cast<std::int32_t>(town.latitude);
    record.Longitude = static_cast<std::int32_t>(town.longitude);
    standin::putField(record.PostalCode, AnsiString::fromAscii(town.postalCode));
    standin::putField(record.PrefectureKana, city.prefectureKana);
    standin::putField(record.PrefectureName, city.prefectureName);
    standin::putField(record.CityKana, city.kana);
    standin::putField(record.CityName, city.name);
    standin::putField(record.TownKana, town.oazaKana);
    standin::putField(record.TownName, town.oazaName);
    if (oazaOnly)
        return;
    standin::putField(record.AzaKana, town.azaKana);
    standin::putField(record.AzaName, town.azaName);
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t PRNDAdrs(const char* addressCode, TAddressMasterRecord* record,
                                     const char* dataFolder) {
    probe.record(addressCode);
    if (!addressCode || !record || !dataFolder)
        return DictionaryResult::NotValid;
    if (const auto injected = standin::injectedResult(dataFolder, "PRNDAdrs"))
        return *injected;
    const std::string code(addressCode);
    if (!standin::isDigits(code, AddressCodeLength))
        return DictionaryResult::NotValid;
    std::shared_ptr<const postal::Dictionary> dictionary;
    if (const std::int32_t result = postal::dictionaryOf(dataFolder, dictionary); result != 0)
        return result;
    const postal::City* const city = postal::cityOfField(*dictionary, code.c_str());
    bool oazaOnly = false;
    const postal::Town* const town =
        city ? townOf(*city, code.substr(CityCodeLength), oazaOnly) : nullptr;
    if (!town)
        return DictionaryResult::NotFound;
    putRecord(*record, *city, *town, oazaOnly);
    return DictionaryResult::Found;
}

// For the tests: the entry calls so far and the last address code given.
DICTIONARY_API std::int32_t PernideStandInCalls() {
    return probe.calls();
}
DICTIONARY_API const char* PernideStandInLastInput() {
    return probe.lastInput();
}
}
