/*
 * Turns the area-code prefixes and listings of a DataSet into three dictionary files: the masked
 * numbers, a range table of area-code lengths for undated prefixes, and a list of dated prefixes.
 * Both prefix files use the 3-byte nibble entry built by appendPrefixEntry.
 */
#include "tools/phonebook/dictionary_files.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <stdexcept>

namespace phonebook {

namespace {

constexpr int PrefixDigits = 5;
constexpr int PrefixRange = 100000;
constexpr int NoDigit = 15;

// Area-code length and up to five prefix digits, the prefix digits ending with 15 nibbles.
void appendPrefixEntry(Bytes& bytes, int length, const std::string& digits) {
    // Length 3 with digits "45" gives the nibbles 3, 4, 5, 15, 15, 15, packed as 0x34 0x5F 0xFF.
    int nibbles[PrefixDigits + 1] = {length, NoDigit, NoDigit, NoDigit, NoDigit, NoDigit};
    for (std::size_t i = 0; i < digits.size(); ++i)
        nibbles[i + 1] = digits[i] - '0';
    for (int i = 0; i < PrefixDigits + 1; i += 2)
        bytes.push_back(static_cast<std::uint8_t>(nibbles[i] << 4 | nibbles[i + 1]));
}

std::string fiveDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%05d", value);
    return text;
}

// The longest matching prefix wins, and no match gives length 0.
int lengthOfLongestPrefix(const std::vector<AreaCodePrefix>& prefixes, const std::string& digits) {
    std::size_t longest = 0;
    int length = 0;
    for (const AreaCodePrefix& prefix : prefixes) {
        if (digits.starts_with(prefix.prefix) && prefix.prefix.size() > longest) {
            longest = prefix.prefix.size();
            length = prefix.length;
        }
    }
    return length;
}

std::vector<AreaCodePrefix> undatedPrefixes(const DataSet& set) {
    std::vector<AreaCodePrefix> undated;
    std::copy_if(set.areaCodes.begin(), set.areaCodes.end(), std::back_inserter(undated),
                 [](const AreaCodePrefix& prefix) { return prefix.sinceYear == 0; });
    return undated;
}

} // namespace

Bytes buildMaskList(const DataSet& set) {
    Bytes bytes;
    std::set<std::uint32_t> written;
    for (const Listing& listing : set.listings) {
        // The set keeps only the first occurrence, so the output follows the first listing of each
        // number.
        if (listing.masked && written.insert(listing.number).second)
            appendBigEndian32(bytes, listing.number);
    }
    return bytes;
}

Bytes buildHyphenationTable(const DataSet& set) {
    const std::vector<AreaCodePrefix> prefixes = undatedPrefixes(set);
    // Where some prefix begins or ends the answer may change.
    std::set<int> boundaries;
    for (const AreaCodePrefix& prefix : prefixes) {
        // A prefix of n digits covers 10^(5-n) five-digit values. For example "45" covers 45000 to
        // 45999, adding the boundaries 45000 and 46000.
        int span = 1;
        for (std::size_t i = prefix.prefix.size(); i < PrefixDigits; ++i)
            span *= 10;
        const int start = std::stoi(prefix.prefix) * span;
        boundaries.insert(start);
        // An end at 100000 lies past the table and is not a boundary.
        if (start + span < PrefixRange)
            boundaries.insert(start + span);
    }
    Bytes bytes;
    int current = 0;
    // Entries are written only where the length changes. Prefixes "3" (length 2) and "45" (length
    // 3) give entries at 30000 (2), 40000 (0), 45000 (3) and 46000 (0). Because current starts at
    // 0, values before the first prefix need no entry.
    for (int boundary : boundaries) {
        const std::string digits = fiveDigits(boundary);
        const int length = lengthOfLongestPrefix(prefixes, digits);
        if (length == current)
            continue;
        appendPrefixEntry(bytes, length, digits);
        current = length;
    }
    return bytes;
}

Bytes buildHyphenationUpdates(const DataSet& set) {
    Bytes bytes;
    for (const AreaCodePrefix& prefix : set.areaCodes) {
        if (prefix.sinceYear == 0)
            continue;
        appendPrefixEntry(bytes, prefix.length, prefix.prefix);
        bytes.push_back(
            static_cast<std::uint8_t>((prefix.sinceYear - 1997) << 4 | prefix.sinceMonth));
        bytes.push_back(static_cast<std::uint8_t>(prefix.sinceDay));
    }
    return bytes;
}

} // namespace phonebook
