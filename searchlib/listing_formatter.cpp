#include "searchlib/listing_formatter.h"

#include "searchlib/address_master_reader.h"
#include "searchlib/data_file.h"
#include "searchlib/record_text.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace quarni {

namespace {

constexpr std::size_t NumberCharactersRead = 14;
constexpr std::size_t PrefixLength = 5;
constexpr std::size_t ShortNumberTail = 5; // "-" and the four padding digits
constexpr int NoPrefixDigit = 15;
constexpr int FirstTableYear = 1997;
constexpr std::size_t TableEntrySize = 3;
constexpr std::size_t UpdateEntrySize = 5;

// The nine digits the tables are asked about. Short numbers (five digits, or six with their
// leading 0) are padded with four zeros and cut back after formatting.
struct NumberKey {
    std::string digits;
    bool shortNumber = false;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string digitsOf(std::string_view text) {
    text = text.substr(0, std::min(text.find('\0'), NumberCharactersRead));
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c != '-'; });
    return digits;
}

std::string joinParts(std::string_view digits, std::initializer_list<std::size_t> parts) {
    std::string text;
    std::size_t position = 0;
    for (std::size_t part : parts) {
        if (!text.empty())
            text += '-';
        text += digits.substr(position, part);
        position += part;
    }
    return text;
}

// Mobile, free-dial and the other service numbers whose shape their first digits fix.
std::optional<std::string> fixedShape(std::string_view digits) {
    if (digits.size() == 11)
        return digits.starts_with("0800") ? joinParts(digits, {4, 7})
                                          : joinParts(digits, {3, 4, 4});
    if (digits.size() == 10) {
        if (digits.starts_with("0120"))
            return joinParts(digits, {4, 6});
        if (digits.starts_with("0990"))
            return joinParts(digits, {4, 1, 5});
        if (digits.starts_with("0180") || digits.starts_with("0570"))
            return joinParts(digits, {4, 2, 4});
    }
    return std::nullopt;
}

std::optional<NumberKey> keyOf(const std::string& digits) {
    switch (digits.size()) {
    case 10:
        return NumberKey{digits.substr(1), false};
    case 9:
        return NumberKey{digits, false};
    case 5:
        return NumberKey{digits + "0000", true};
    case 6:
        return NumberKey{digits.substr(1) + "0000", true};
    default:
        return std::nullopt;
    }
}

// The key with the area code of length L split off. A key whose leading 0 was dropped gets it
// back. Lengths the tables do not use (0, 1 and above 6) leave such a key unhyphenated; a key
// that still has its 0 takes lengths 1 to 5 only and is empty otherwise.
std::string formatKey(std::string_view key, int length) {
    const auto areaDigits = static_cast<std::size_t>(length);
    if (key.front() != '0') {
        if (length < 2 || length > 6)
            return "0" + std::string(key);
        if (length == 6)
            return "0" + joinParts(key, {5, 4});
        return "0" + joinParts(key, {areaDigits - 1, PrefixLength - (areaDigits - 1), 4});
    }
    if (length < 1 || length > 5)
        return {};
    if (length == 5)
        return joinParts(key, {5, 4});
    return joinParts(key, {areaDigits, PrefixLength - areaDigits, 4});
}

// An empty formatting leaves the number as it was passed in (cut to what a result holds).
std::string finishText(std::string text, const NumberKey& key, std::string_view number) {
    if (text.empty()) {
        number = number.substr(0, std::min(number.find('\0'), HyphenatedNumber().size() - 1));
        return std::string(number);
    }
    if (key.shortNumber)
        text.resize(text.size() > ShortNumberTail ? text.size() - ShortNumberTail : 0);
    return text;
}

// Nibble i of an entry, the high nibble of its first byte being nibble 0.
int nibbleAt(const std::uint8_t* entry, std::size_t i) {
    return i % 2 ? entry[i / 2] & 0x0F : entry[i / 2] >> 4;
}

// The prefix digits of a dated entry: nibbles 1..5, ending at the first 15.
std::string prefixDigits(const std::uint8_t* entry) {
    std::string digits;
    for (std::size_t i = 1; i <= PrefixLength; ++i) {
        const int nibble = nibbleAt(entry, i);
        if (nibble == NoPrefixDigit)
            break;
        digits += static_cast<char>('0' + nibble);
    }
    return digits;
}

int areaCodeLengthOf(const std::uint8_t* entry) {
    return nibbleAt(entry, 0);
}

// The five BCD digits of an undated entry as a number.
int prefixValue(const std::uint8_t* entry) {
    int value = 0;
    for (std::size_t i = 1; i <= PrefixLength; ++i)
        value = value * 10 + nibbleAt(entry, i);
    return value;
}

CalendarDate updateDate(const std::uint8_t* entry) {
    return {FirstTableYear + (entry[3] >> 4), entry[3] & 0x0F, entry[4]};
}

// The first dated entry that covers the key and applies today, if any.
std::optional<int> updatedAreaCodeLength(std::string_view path, const NumberKey& key,
                                         CalendarDate today) {
    DataFile file;
    if (!file.Open(path, ""))
        return std::nullopt;
    std::array<std::uint8_t, UpdateEntrySize> entry{};
    while (file.Read(entry, UpdateEntrySize, 1) == 1) {
        if (key.digits.starts_with(prefixDigits(entry.data())) && updateDate(entry.data()) <= today)
            return areaCodeLengthOf(entry.data());
    }
    return std::nullopt;
}

struct TableAnswer {
    std::int32_t code = Hyphenated;
    int length = 0;
};

// The area-code length of the range of prefixes the key falls in: the table lists where each
// range begins, ascending.
TableAnswer tableAreaCodeLength(std::string_view path, const NumberKey& key) {
    if (!FileExistsIn(path, ""))
        return {HyphenationTableMissing};
    DataFile file;
    if (!file.Open(path, ""))
        return {HyphenationTableUnopenable};
    const int wanted = std::stoi(key.digits.substr(0, PrefixLength));
    int previousLength = 0;
    std::array<std::uint8_t, TableEntrySize> entry{};
    while (true) {
        const std::size_t read = file.Read(entry, 1, TableEntrySize);
        if (read == 0)
            return {Hyphenated, previousLength};
        if (read != TableEntrySize)
            return {HyphenationTableUnreadable};
        const int prefix = prefixValue(entry.data());
        if (prefix == wanted)
            return {Hyphenated, areaCodeLengthOf(entry.data())};
        if (prefix > wanted)
            return {Hyphenated, previousLength};
        previousLength = areaCodeLengthOf(entry.data());
    }
}

void writeResult(HyphenatedNumber* result, std::string_view text) {
    result->fill('\0');
    std::memcpy(result->data(), text.data(), std::min(text.size(), result->size() - 1));
}

} // namespace

CalendarDate UtcToday() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

std::int32_t SplitPhoneNumber(std::string_view number, HyphenatedNumber* result,
                              std::string_view tablePath, std::string_view updatesPath,
                              CalendarDate today) {
    result->fill('\0');
    const std::string digits = digitsOf(number);
    if (!std::all_of(digits.begin(), digits.end(), isDigit))
        return NotHyphenated;
    if (const auto shape = fixedShape(digits)) {
        writeResult(result, *shape);
        return Hyphenated;
    }
    const auto key = keyOf(digits);
    if (!key)
        return NotHyphenated;

    if (const auto length = updatedAreaCodeLength(updatesPath, *key, today)) {
        writeResult(result, finishText(formatKey(key->digits, *length), *key, number));
        return Hyphenated;
    }

    const TableAnswer answer = tableAreaCodeLength(tablePath, *key);
    if (answer.code != Hyphenated)
        return answer.code;
    const std::string text = finishText(formatKey(key->digits, answer.length), *key, number);
    // A key that lost its 0 only to get it back from the table must still be the number.
    if (digitsOf(text) != digits)
        return NotHyphenated;
    writeResult(result, text);
    return Hyphenated;
}

std::int32_t ListingFormatter::HyphenateNumber(std::string_view digits, std::span<char> destination,
                                               std::string_view dictionaryFolder,
                                               CalendarDate today) {
    PathBuffer tablePath;
    PathBuffer updatesPath;
    AppendFileName(&tablePath, dictionaryFolder, files::Hyphenation);
    AppendFileName(&updatesPath, dictionaryFolder, files::HyphenationUpdates);
    HyphenatedNumber result;
    lastCode_ = SplitPhoneNumber(digits, &result, tablePath.data(), updatesPath.data(), today);

    std::fill(destination.begin(), destination.end(), '\0');
    if (destination.empty())
        return lastCode_;
    const std::string_view text = lastCode_ == Hyphenated ? std::string_view(result.data())
                                                          : digits.substr(0, digits.find('\0'));
    std::memcpy(destination.data(), text.data(), std::min(text.size(), destination.size() - 1));
    return lastCode_;
}

namespace {

// At most maxBytes of the master's text, never half a character.
template <std::size_t N, std::size_t M>
void copyText(char (&field)[N], const char (&source)[M], std::size_t maxBytes) {
    const std::string_view text = fieldText(source);
    setFieldText(field, text.substr(0, cutLength(text, maxBytes)));
}

} // namespace

void ListingFormatter::FillAddress(std::string_view addressCode, TListingDetail* listing,
                                   std::string_view dictionaryFolder) const {
    TAddressMasterRecord master{};
    if (!LookupAddressMaster(addressCode, &master, dictionaryFolder))
        return;
    copyText(listing->PostalCode, master.PostalCode, 7);
    copyText(listing->PrefectureName, master.PrefectureName, 8);
    copyText(listing->PrefectureKana, master.PrefectureKana, 8);
    copyText(listing->CityName, master.CityName, 24);
    copyText(listing->CityKana, master.CityKana, 24);
    copyText(listing->TownName, master.TownName, 36);
    copyText(listing->TownKana, master.TownKana, 36);
    copyText(listing->AzaName, master.AzaName, 36);
    copyText(listing->AzaKana, master.AzaKana, 32);
    listing->Latitude = master.Latitude;
    listing->Longitude = master.Longitude;
}

void ListingFormatter::ApplyCompanyType(std::int32_t kind, char (&name)[120]) {
    if (kind < 1 || kind > 2 * static_cast<std::int32_t>(LegalFormAbbreviations.size()))
        return;
    const std::string_view abbreviation = LegalFormAbbreviations[(kind - 1) / 2];
    const std::string_view text = fieldText(name);
    const std::string_view kept =
        text.substr(0, cutLength(text, sizeof name - 1 - abbreviation.size()));
    const bool before = kind % 2 == 1;
    const std::string result =
        before ? std::string(abbreviation).append(kept) : std::string(kept).append(abbreviation);
    setFieldText(name, result);
}

} // namespace quarni
