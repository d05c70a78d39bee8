// Stand-in of the maker's postal-code and reading library Gasvelt.dll over the postal
// dictionary of its folder (the program folder's AddConv/). YAdrsTo finds the municipality an
// address begins with (with or without its prefecture) and the town its rest begins with, and
// answers the municipality's code, the readings and the town's postal code; an address without
// a known municipality and town is not filled. The other seven entries fill nothing.

#include "outside/include/gasvelt.h"

#include "outside/postal/postal_dictionary.h"
#include "outside/standin/stand_in_support.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

std::string fieldText(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

// The town whose full name (or, failing that, town name) the rest begins with, the longest
// first.
const postal::Town* townOf(const postal::City& city, const AnsiString& rest) {
    const postal::Town* found = nullptr;
    std::size_t foundLength = 0;
    for (const postal::Town& town : city.towns) {
        for (const AnsiString& name : {town.name, town.oazaName}) {
            if (!name.empty() && name.size() > foundLength && rest.startsWith(name)) {
                found = &town;
                foundLength = name.size();
            }
        }
    }
    return found;
}

std::int32_t fillsNothing(const TGasveltInput*, TGasveltOutput*, std::int32_t*) {
    return 0;
}

} // namespace

extern "C" {

DICTIONARY_API std::int32_t YAdrsTo(const TGasveltInput* input, TGasveltOutput* output,
                                    std::int32_t* resultCode) {
    if (!input || !output)
        return 0;
    const std::string folder = fieldText(input->DataFolder, sizeof input->DataFolder);
    std::shared_ptr<const postal::Dictionary> dictionary;
    if (postal::dictionaryOf(folder.c_str(), dictionary) != 0)
        return 0;
    const AnsiString address =
        AnsiString::fromBytes(fieldText(input->Address, sizeof input->Address));
    for (const postal::City& city : dictionary->cities) {
        const std::ptrdiff_t start = postal::townPartStart(city, address);
        if (start < 0)
            continue;
        const postal::Town* town = townOf(city, address.mid(static_cast<std::size_t>(start)));
        if (!town)
            return 0;
        standin::putField(output->JisCode, AnsiString::fromAscii(city.code));
        standin::putField(output->PrefectureKana, city.prefectureKana);
        standin::putField(output->CityKana, city.kana);
        standin::putField(output->RestKana, town->kana);
        standin::putField(output->PostalCode, AnsiString::fromAscii(town->postalCode));
        if (resultCode)
            *resultCode = 0;
        return 1;
    }
    return 0;
}

// The entries the program binds and never calls.
#define GASVELT_FILLS_NOTHING(entry)                                                               \
    DICTIONARY_API std::int32_t entry(const TGasveltInput* input, TGasveltOutput* output,          \
                                      std::int32_t* resultCode) {                                  \
        return fillsNothing(input, output, resultCode);                                            \
    }
GASVELT_FILLS_NOTHING(YZipTo)
GASVELT_FILLS_NOTHING(YJis2To)
GASVELT_FILLS_NOTHING(YJis5To)
GASVELT_FILLS_NOTHING(YJgZipTo)
GASVELT_FILLS_NOTHING(YJgNameTo)
GASVELT_FILLS_NOTHING(YJgJis5To)
GASVELT_FILLS_NOTHING(YJgZipToEx)
#undef GASVELT_FILLS_NOTHING

} // extern "C"
