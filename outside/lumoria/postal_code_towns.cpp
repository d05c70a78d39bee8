/*
 * Collects the distinct town names filed under one postal code in the postal dictionary, and
 * whether only offices hold that code.
 */
#include "outside/lumoria/postal_code_towns.h"

#include "outside/postal/postal_dictionary.h"

#include <algorithm>
#include <memory>

namespace customer_barcode {

PostalCodeTowns PostalCodeTownsOf(const char* dicFolder, std::string_view postalCode) {
    PostalCodeTowns known;
    std::shared_ptr<const postal::Dictionary> dictionary;
    // A null folder or a failed load answers no names and no business code.
    if (dicFolder == nullptr || postal::dictionaryOf(dicFolder, dictionary) != 0)
        return known;
    // Hyphens are removed before comparing, so 100-0005 is matched as 1000005.
    std::string digits(postalCode);
    std::erase(digits, '-');
    bool office = false;
    for (const postal::City& city : dictionary->cities) {
        for (const postal::Town& town : city.towns)
            if (town.postalCode == digits && std::find(known.names.begin(), known.names.end(),
                                                       town.oazaName.bytes()) == known.names.end())
                known.names.push_back(town.oazaName.bytes());
        office = office || std::any_of(city.offices.begin(), city.offices.end(),
                                       [&digits](const postal::Town& listed) {
                                           return listed.postalCode == digits;
                                       });
    }
    // A business code only when an office matches and no town does; a code that towns share keeps
    // its address number.
    known.businessCode = office && known.names.empty();
    return known;
}

} // namespace customer_barcode
