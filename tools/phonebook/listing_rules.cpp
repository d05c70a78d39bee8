/*
 * Checks data-set entries against the byte limits and character rules of the file formats. Each
 * check returns an empty string on success or a message for the first rule broken. Small helpers
 * test for double-byte text and digit strings and format the too-long message. areaAddressText
 * joins the city, town, aza and listing address so that checkListing can measure their combined
 * length. Checks stop at the first failure, so their order decides which message a faulty entry
 * gets.
 */
#include "tools/phonebook/listing_rules.h"

#include <algorithm>

namespace phonebook {

namespace {

// Only the first byte of each pair is classified, by the two ranges tested here; the byte after it
// is never examined.
bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// True for an empty text, so callers that need a value test emptiness separately, as
// checkAreaCodePrefix does.
bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// E.g. ("name", 98) gives "name is longer than 98 bytes".
std::string tooLong(const char* what, std::size_t limit) {
    return std::string(what) + " is longer than " + std::to_string(limit) + " bytes";
}

} // namespace

bool isDoubleByteText(const std::string& text) {
    // An odd byte count cannot be whole two-byte characters; an empty text passes with zero pairs.
    if (text.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        if (!isLeadByte(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

std::string areaAddressText(const DataSet& set, const Listing& listing) {
    // The first five characters of the address code select the municipality and the whole code
    // selects the town; both must exist for any text to be returned.
    const Municipality* municipality = set.municipality(listing.addressCode.substr(0, 5));
    const Town* town = set.town(listing.addressCode);
    if (!municipality || !town)
        return {};
    return municipality->name + town->town + town->aza + listing.address;
}

std::string checkPrefecture(const Prefecture& prefecture) {
    if (prefecture.name.size() > 8 || prefecture.kana.size() > 8)
        return tooLong("name or kana", 8);
    return {};
}

std::string checkMunicipality(const DataSet& set, const Municipality& municipality) {
    // std::stoi throws on a code whose first characters are not digits, which ends the run instead
    // of returning a message.
    if (!set.prefecture(std::stoi(municipality.code.substr(0, 2))))
        return "the prefecture of " + municipality.code + " is not known";
    if (municipality.name.size() > 25 || municipality.kana.size() > 25)
        return tooLong("name or kana", 25);
    if (!isDoubleByteText(municipality.name))
        return "name must be written in full-width characters";
    // E.g. "03" passes, while "3", "0" and "0a" fail: at least two characters, a leading 0, digits
    // only.
    if (municipality.areaCode.size() < 2 || municipality.areaCode[0] != '0' ||
        !allDigits(municipality.areaCode))
        return "area_code must be digits beginning with 0";
    return {};
}

std::string checkTown(const DataSet& set, const Town& town) {
    if (!set.municipality(town.code.substr(0, 5)))
        return "the municipality of " + town.code + " is not known";
    if (town.town.size() > 37 || town.townKana.size() > 37)
        return tooLong("town or town_kana", 37);
    if (town.aza.size() > 33 || town.azaKana.size() > 33)
        return tooLong("aza or aza_kana", 33);
    if (!isDoubleByteText(town.town) || !isDoubleByteText(town.aza))
        return "town and aza must be written in full-width characters";
    return {};
}

std::string checkAreaCodePrefix(const AreaCodePrefix& prefix) {
    if (prefix.prefix.empty() || prefix.prefix.size() > 5 || !allDigits(prefix.prefix))
        return "prefix must be one to five digits";
    // A sinceYear of 0 means no date, and the month and day are then not looked at.
    if (prefix.sinceYear != 0 &&
        (prefix.sinceYear < 1997 || prefix.sinceYear > 2012 || prefix.sinceMonth < 1 ||
         prefix.sinceMonth > 12 || prefix.sinceDay < 1 || prefix.sinceDay > 31))
        return "since must be a date from 1997 to 2012";
    return {};
}

std::string checkListing(const DataSet& set, const Listing& listing) {
    // Checked first because areaAddressText below needs the town to exist.
    if (!set.town(listing.addressCode))
        return "address_code " + listing.addressCode + " is not in towns.tsv";
    // Empty is rejected explicitly since isDoubleByteText accepts an empty text; an empty address,
    // by contrast, passes the check below.
    if (listing.name.empty() || !isDoubleByteText(listing.name))
        return "name must be written in full-width characters";
    if (listing.name.size() > MaxNameBytes)
        return tooLong("name", MaxNameBytes);
    if (listing.reading.size() > MaxReadingBytes)
        return tooLong("reading", MaxReadingBytes);
    if (!isDoubleByteText(listing.address))
        return "address must be written in full-width characters";
    if (listing.address.size() > MaxAddressBytes)
        return tooLong("address", MaxAddressBytes);
    // Same stoi rule as in checkMunicipality: a code that does not start with digits throws.
    const Prefecture* prefecture = set.prefecture(std::stoi(listing.addressCode.substr(0, 2)));
    if (!prefecture)
        return "the prefecture of " + listing.addressCode + " is not known";
    // The prefecture name counts together with the area address text. If the municipality is
    // missing, that text is empty and only the prefecture name counts.
    if (prefecture->name.size() + areaAddressText(set, listing).size() > MaxAreaAddressBytes)
        return tooLong("prefecture, city, town, aza and address together", MaxAreaAddressBytes);
    // Sub-numbers 0 to 7 are allowed, so a ninth listing on one number, with sub-number 8, fails
    // here.
    if (listing.subNumber >= MaxListingsPerNumber)
        return "more than " + std::to_string(MaxListingsPerNumber) + " listings share number " +
               numberText(listing.number);
    return {};
}

} // namespace phonebook
