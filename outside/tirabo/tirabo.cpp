// Stand-in of the maker's address look-up library Tirabo.dll over the shared postal
// dictionary (outside/postal/). A municipality matches a text that begins with its name (with
// or without the prefecture) or that one of its town names holds; its towns and offices are
// those whose name holds what follows the municipality's name (all when nothing follows). An
// entry named in the dictionary folder's "inject.tsv" answers the code given there.

#include "outside/include/tirabo.h"

#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace {

// One probe for all Tirabo entries, shared by every thread that calls them.
standin::StandInProbe probe;

// The part of text after the municipality's name, or nullopt when the text names it not.
std::optional<AnsiString> townPartOf(const postal::City& city, const AnsiString& text) {
    // A non-negative start from postal::townPartStart means the text begins with the
    // municipality's name; the town part is the rest from that offset.
    if (const std::ptrdiff_t start = postal::townPartStart(city, text); start >= 0)
        return text.mid(static_cast<std::size_t>(start));
    // Otherwise the whole text is the town part when any town name holds it, so a bare town name
    // still finds its municipality.
    for (const postal::Town& town : city.towns)
        if (town.name.find(text) != std::string::npos)
            return text;
    return std::nullopt;
}

// Matching is by substring anywhere in the name; an empty part keeps every town in dictionary
// order.
std::vector<const postal::Town*> townsOf(const std::vector<postal::Town>& towns,
                                         const AnsiString& part) {
    std::vector<const postal::Town*> found;
    for (const postal::Town& town : towns)
        if (part.empty() || town.name.find(part) != std::string::npos)
            found.push_back(&town);
    return found;
}

// result starts as NotValid, so an early return from begin reports bad input; dictionary is set
// only when result came from dictionaryOf.
struct Call {
    std::int32_t result = DictionaryResult::NotValid;
    std::shared_ptr<const postal::Dictionary> dictionary;
    AnsiString text;
};

// What every entry does first; an injected answer comes as result without a dictionary.
Call begin(const char* entry, const char* text, const char* folder) {
    // Recorded before any check, so calls with a null text still count but leave the last input
    // unchanged.
    probe.record(text);
    Call call;
    if (!text || !*text || !folder)
        return call;
    // An injected Found is not taken as the answer; the call then goes on as if nothing were
    // injected.
    if (const auto injected = standin::injectedResult(folder, entry);
        injected && *injected != DictionaryResult::Found) {
        call.result = *injected;
        return call;
    }
    call.text = AnsiString::fromBytes(text);
    // result holds whatever dictionaryOf answered; callers go on only when it equals Found.
    call.result = postal::dictionaryOf(folder, call.dictionary);
    return call;
}

// Municipalities in dictionary order, each at most once, whose name begins the text or one of
// whose towns holds it.
std::vector<const postal::City*> citiesOf(const Call& call) {
    std::vector<const postal::City*> found;
    for (const postal::City& city : call.dictionary->cities)
        if (townPartOf(city, call.text))
            found.push_back(&city);
    return found;
}

// The towns (or offices) of the chosen municipality that match the text.
std::vector<const postal::Town*> chosenTowns(const Call& call, const TAdrsJisItem* municipality,
                                             bool offices) {
    // A null municipality or a JisCode not in the dictionary yields no towns.
    const postal::City* const city =
        municipality ? postal::cityOfField(*call.dictionary, municipality->JisCode) : nullptr;
    if (!city)
        return {};
    // A valid code whose municipality the text does not name also yields none.
    const auto part = townPartOf(*city, call.text);
    return part ? townsOf(offices ? city->offices : city->towns, *part)
                : std::vector<const postal::Town*>{};
}

std::int32_t count(const char* entry, const char* text, const TAdrsJisItem* municipality,
                   std::int32_t* count, const char* folder, bool offices) {
    const Call call = begin(entry, text, folder);
    // A missing count or municipality turns Found into NotValid; any other result passes through
    // unchanged and count stays unwritten.
    if (call.result != DictionaryResult::Found || !count || !municipality)
        return call.result == DictionaryResult::Found ? DictionaryResult::NotValid : call.result;
    const auto towns = chosenTowns(call, municipality, offices);
    *count = static_cast<std::int32_t>(towns.size());
    // A municipality without large-volume offices answers found with none.
    return towns.empty() && !offices ? DictionaryResult::NotFound : DictionaryResult::Found;
}

void putTown(TAdrsTownItem& item, const postal::Town& town) {
    standin::putField(item.PostalCode, AnsiString::fromAscii(town.postalCode));
    standin::putField(item.Kana, town.kana);
    standin::putField(item.Name, town.name);
    standin::putField(item.TownCode, AnsiString::fromAscii(town.townCode));
}

// A non-null offices array selects office mode; towns is still filled with each office's town
// fields.
std::int32_t list(const char* entry, const char* text, const TAdrsJisItem* municipality,
                  TAdrsTownItem* towns, TLargeOfficeItem* offices, std::int32_t count,
                  const char* folder) {
    const Call call = begin(entry, text, folder);
    if (call.result != DictionaryResult::Found)
        return call.result;
    // Checked after begin, so a dictionary error or injected code outranks a bad count; count 0
    // with null arrays answers Found and fills nothing.
    if (count < 0 || (count > 0 && !towns))
        return DictionaryResult::NotValid;
    const auto found = chosenTowns(call, municipality, offices != nullptr);
    // At most count items are filled and further matches are dropped; the answer is Found even
    // when nothing matched.
    for (std::size_t i = 0; i < found.size() && i < std::size_t(count); ++i) {
        putTown(towns[i], *found[i]);
        // offices is indexed alongside towns, so it needs room for as many items as towns does.
        if (offices) {
            standin::putField(offices[i].Kana, found[i]->officeKana);
            standin::putField(offices[i].Name, found[i]->officeName);
        }
    }
    return DictionaryResult::Found;
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t TIRABOJisCount(const char* text, std::int32_t* count,
                                           const char* dataFolder) {
    const Call call = begin("TIRABOJisCount", text, dataFolder);
    if (call.result != DictionaryResult::Found || !count)
        return call.result == DictionaryResult::Found ? DictionaryResult::NotValid : call.result;
    *count = static_cast<std::int32_t>(citiesOf(call).size());
    // The count is written before the answer, so zero matches give 0 and NotFound.
    return *count == 0 ? DictionaryResult::NotFound : DictionaryResult::Found;
}

DICTIONARY_API std::int32_t TIRABOJisList(const char* text, TAdrsJisItem* list, std::int32_t count,
                                          const char* dataFolder) {
    const Call call = begin("TIRABOJisList", text, dataFolder);
    if (call.result != DictionaryResult::Found)
        return call.result;
    // As with the town lists, count is checked only once the dictionary has been reached.
    if (count < 0 || (count > 0 && !list))
        return DictionaryResult::NotValid;
    const auto cities = citiesOf(call);
    // citiesOf gives the same order as for TIRABOJisCount, so a count taken there sizes this list;
    // items past the matches are left untouched.
    for (std::size_t i = 0; i < cities.size() && i < std::size_t(count); ++i) {
        TAdrsJisItem& item = list[i];
        standin::putField(item.JisCode, AnsiString::fromAscii(cities[i]->code));
        standin::putField(item.PrefectureKana, cities[i]->prefectureKana);
        standin::putField(item.PrefectureName, cities[i]->prefectureName);
        standin::putField(item.CityKana, cities[i]->kana);
        standin::putField(item.CityName, cities[i]->name);
    }
    return DictionaryResult::Found;
}

DICTIONARY_API std::int32_t TIRABOTownCount(const char* text, const TAdrsJisItem* municipality,
                                            std::int32_t* count, const char* dataFolder) {
    // The parameter named count hides the helper, so the global qualifier reaches the helper in
    // the unnamed namespace.
    return ::count("TIRABOTownCount", text, municipality, count, dataFolder, false);
}

DICTIONARY_API std::int32_t TIRABOTownList(const char* text, const TAdrsJisItem* municipality,
                                           TAdrsTownItem* list, std::int32_t count,
                                           const char* dataFolder) {
    return ::list("TIRABOTownList", text, municipality, list, nullptr, count, dataFolder);
}

DICTIONARY_API std::int32_t TIRABOLargeCount(const char* text, const TAdrsJisItem* municipality,
                                             std::int32_t* count, const char* dataFolder) {
    return ::count("TIRABOLargeCount", text, municipality, count, dataFolder, true);
}

DICTIONARY_API std::int32_t TIRABOLargeList(const char* text, const TAdrsJisItem* municipality,
                                            TAdrsTownItem* towns, TLargeOfficeItem* offices,
                                            std::int32_t count, const char* dataFolder) {
    return ::list("TIRABOLargeList", text, municipality, towns, offices, count, dataFolder);
}

// For the tests: the entry calls so far and the last text an entry was given.
DICTIONARY_API std::int32_t TiraboStandInCalls() {
    return probe.calls();
}
DICTIONARY_API const char* TiraboStandInLastInput() {
    // The text is shared by all entries, so an entry call on another thread can replace it.
    return probe.lastInput();
}
}
