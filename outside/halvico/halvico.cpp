// Stand-in of the maker's address parsing library Halvico.dll over the shared postal
// dictionary (outside/postal/). It recognises a text that begins with a municipality's name
// (with or without the prefecture) followed by a town, a town and its aza, or nothing. Blanks
// are ignored; a double-byte character split at the end of the text is dropped. Answers: 0
// recognised, 1 more than one municipality fits, 4 the municipality is known but not the town,
// 8 no municipality fits. The text may be of any length: nothing is copied into fixed buffers
// but the answer's fields. An entry named in the dictionary folder's "inject.tsv" answers the
// code given there.

#include "outside/include/halvico.h"

#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <string>
#include <vector>

namespace {

standin::StandInProbe probe;

// The text without blanks (ASCII and full-width) and without a lead byte that lost its trail.
AnsiString normalised(const char* text) {
    const AnsiString raw = AnsiString::fromBytes(std::string(text));
    std::string kept;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char byte = raw.byteAt(i);
        if (raw.isLeadByteAt(i)) {
            if (i + 1 >= raw.size())
                break;
            if (!(byte == 0x81 && raw.byteAt(i + 1) == 0x40))
                kept.append(raw.view().substr(i, 2));
            ++i;
        } else if (byte > 0x20) {
            kept.push_back(static_cast<char>(byte));
        }
    }
    return AnsiString::fromBytes(std::move(kept));
}

struct Match {
    const postal::City* city = nullptr;
    AnsiString rest;
};

std::vector<Match> municipalitiesOf(const postal::Dictionary& dictionary, const AnsiString& text) {
    std::vector<Match> found;
    for (const postal::City& city : dictionary.cities)
        if (const std::ptrdiff_t start = postal::townPartStart(city, text); start >= 0)
            found.push_back({&city, text.mid(static_cast<std::size_t>(start))});
    return found;
}

// The town the rest of the text begins with: the longest town and aza, else the first aza of
// the longest town alone (as a town without aza), else nullptr.
const postal::Town* townOf(const postal::City& city, const AnsiString& rest, bool& oazaOnly) {
    const postal::Town* best = nullptr;
    for (const postal::Town& town : city.towns)
        if (rest.startsWith(town.name) && (!best || town.name.size() > best->name.size()))
            best = &town;
    oazaOnly = false;
    if (best)
        return best;
    for (const postal::Town& town : city.towns)
        if (rest.startsWith(town.oazaName) &&
            (!best || town.oazaName.size() > best->oazaName.size()))
            best = &town;
    oazaOnly = best != nullptr;
    return best;
}

void putAnswer(TAddressParseAnswer& answer, const postal::City& city, const postal::Town* town,
               bool oazaOnly) {
    standin::putField(answer.JisCode, AnsiString::fromAscii(city.code));
    standin::putField(answer.PrefectureKana, city.prefectureKana);
    standin::putField(answer.PrefectureName, city.prefectureName);
    standin::putField(answer.CityKana, city.kana);
    standin::putField(answer.CityName, city.name);
    if (!town)
        return;
    standin::putField(answer.PostalCode, AnsiString::fromAscii(town->postalCode));
    standin::putField(answer.TownKana, oazaOnly ? town->oazaKana : town->kana);
    standin::putField(answer.TownName, oazaOnly ? town->oazaName : town->name);
    const std::string townCode = oazaOnly ? town->townCode.substr(0, 3) + "000" : town->townCode;
    standin::putField(answer.TownCode, AnsiString::fromAscii(townCode));
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t HLVCAdrs(const char* text, TAddressParseAnswer* answer,
                                     const char* dataFolder) {
    probe.record(text);
    if (!text || !answer || !dataFolder)
        return DictionaryResult::NotValid;
    if (const auto injected = standin::injectedResult(dataFolder, "HLVCAdrs"))
        return *injected;
    std::shared_ptr<const postal::Dictionary> dictionary;
    if (const std::int32_t result = postal::dictionaryOf(dataFolder, dictionary); result != 0)
        return result;
    const std::vector<Match> found = municipalitiesOf(*dictionary, normalised(text));
    if (found.empty())
        return DictionaryResult::NotFound;
    if (found.size() > 1)
        return HalvicoResult::Ambiguous;
    const Match& match = found.front();
    bool oazaOnly = false;
    const postal::Town* const town = townOf(*match.city, match.rest, oazaOnly);
    if (!town && !match.rest.empty())
        return DictionaryResult::NotValid;
    putAnswer(*answer, *match.city, town, oazaOnly);
    return DictionaryResult::Found;
}

// For the tests: the entry calls so far and the last text given.
DICTIONARY_API std::int32_t HalvicoStandInCalls() {
    return probe.calls();
}
DICTIONARY_API const char* HalvicoStandInLastInput() {
    return probe.lastInput();
}
}
