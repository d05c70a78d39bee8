/*
 * Reads the five TSV files of a folder into a DataSet, converting and checking each field. On bad
 * input it throws std::runtime_error carrying the table's location of the offending row.
 * readDataSet reads prefectures, municipalities, towns, area codes and listings in that order.
 * Between steps it sorts municipalities and towns by code, so the binary-search lookups of DataSet
 * work while later tables are checked. Listings get sub-numbers only once all are read, and are
 * checked after that. The DataSet lookups and the number and coordinate conversions the writers
 * share live here too.
 */
#include "tools/phonebook/data_set.h"

#include "tools/phonebook/listing_rules.h"
#include "tools/phonebook/tsv_table.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

namespace phonebook {

namespace {

// Being noreturn lets callers such as degreesField end after calling it without a return
// statement.
[[noreturn]] void fail(const TsvTable& table, std::size_t row, const std::string& message) {
    throw std::runtime_error(table.where(row) + ": " + message);
}

// Empty text is rejected, so a blank field never counts as a number.
bool allDigits(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field that must be a decimal number within a range.
int integerField(const TsvTable& table, std::size_t row, const std::string& column, int low,
                 int high) {
    const std::string& text = table.field(row, column);
    // Limiting the text to nine digits keeps the value below 10^9, inside int, so std::stoi cannot
    // throw. The short-circuit order means stoi never sees non-digits. Leading zeros pass, e.g.
    // "007" reads as 7.
    if (!allDigits(text) || text.size() > 9 || std::stoi(text) < low || std::stoi(text) > high)
        fail(table, row,
             column + " must be a number from " + std::to_string(low) + " to " +
                 std::to_string(high));
    return std::stoi(text);
}

std::string digitsField(const TsvTable& table, std::size_t row, const std::string& column,
                        std::size_t length) {
    const std::string& text = table.field(row, column);
    if (!allDigits(text) || text.size() != length)
        fail(table, row, column + " must be " + std::to_string(length) + " digits");
    return text;
}

double degreesField(const TsvTable& table, std::size_t row, const std::string& column) {
    try {
        std::size_t used = 0;
        // std::stod throws invalid_argument or out_of_range, both logic_error, on unreadable text,
        // and those fall through to the failure below.
        const double value = std::stod(table.field(row, column), &used);
        // Requiring every character to be used rejects trailing text such as "35.6x". The range
        // allows 0 but excludes 180.
        if (used == table.field(row, column).size() && value >= 0 && value < 180)
            return value;
    } catch (const std::logic_error&) {
    }
    fail(table, row, column + " must be degrees from 0 to 180");
}

void readPrefectures(const std::filesystem::path& folder, DataSet& set) {
    const TsvTable table(folder / "prefectures.tsv");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        Prefecture prefecture;
        prefecture.code = integerField(table, row, "code", 1, 47);
        // Codes must equal row + 1, which makes prefectures[code - 1] the prefecture with that
        // code, as DataSet::prefecture expects. A 48th row already fails the 1..47 range.
        if (prefecture.code != static_cast<int>(row) + 1)
            fail(table, row, "prefectures must be listed once each in code order");
        prefecture.name = table.cp932Field(row, "name");
        prefecture.kana = table.cp932Field(row, "kana");
        prefecture.region = integerField(table, row, "region", 1, RegionCount);
        if (const std::string error = checkPrefecture(prefecture); !error.empty())
            fail(table, row, error);
        set.prefectures.push_back(std::move(prefecture));
    }
    // Catches a file with fewer than 47 rows.
    if (set.prefectures.size() != 47)
        throw std::runtime_error("prefectures.tsv: all 47 prefectures are needed");
}

void readMunicipalities(const std::filesystem::path& folder, DataSet& set) {
    const TsvTable table(folder / "municipalities.tsv");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        Municipality municipality;
        municipality.code = digitsField(table, row, "code", 5);
        municipality.name = table.cp932Field(row, "name");
        municipality.kana = table.cp932Field(row, "kana");
        municipality.areaCode = table.field(row, "area_code");
        if (const std::string error = checkMunicipality(set, municipality); !error.empty())
            fail(table, row, error);
        set.municipalities.push_back(std::move(municipality));
    }
}

void readTowns(const std::filesystem::path& folder, DataSet& set) {
    const TsvTable table(folder / "towns.tsv");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        Town town;
        town.code = digitsField(table, row, "code", 11);
        town.postalCode = digitsField(table, row, "postal_code", 7);
        town.town = table.cp932Field(row, "town");
        town.townKana = table.cp932Field(row, "town_kana");
        town.aza = table.cp932Field(row, "aza");
        town.azaKana = table.cp932Field(row, "aza_kana");
        town.latitude = toArcUnits(degreesField(table, row, "latitude"));
        town.longitude = toArcUnits(degreesField(table, row, "longitude"));
        if (const std::string error = checkTown(set, town); !error.empty())
            fail(table, row, error);
        set.towns.push_back(std::move(town));
    }
}

void readAreaCodes(const std::filesystem::path& folder, DataSet& set) {
    const TsvTable table(folder / "area_codes.tsv");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        AreaCodePrefix prefix;
        prefix.prefix = table.field(row, "prefix");
        prefix.length = integerField(table, row, "area_code_length", 1, 6);
        const std::string& since = table.field(row, "since");
        if (!since.empty()) {
            // Only the shape YYYY-MM-DD with digits is checked here, not the ranges of month or
            // day.
            if (since.size() != 10 || since[4] != '-' || since[7] != '-' ||
                !allDigits(since.substr(0, 4) + since.substr(5, 2) + since.substr(8, 2)))
                fail(table, row, "since must be a date YYYY-MM-DD");
            prefix.sinceYear = std::stoi(since.substr(0, 4));
            prefix.sinceMonth = std::stoi(since.substr(5, 2));
            prefix.sinceDay = std::stoi(since.substr(8, 2));
        }
        if (const std::string error = checkAreaCodePrefix(prefix); !error.empty())
            fail(table, row, error);
        set.areaCodes.push_back(std::move(prefix));
    }
}

void readListings(const std::filesystem::path& folder, DataSet& set) {
    const TsvTable table(folder / "listings.tsv");
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        Listing listing;
        std::string digits = table.field(row, "number");
        // Hyphens are dropped first, so "03-1234-5678" and "0312345678" are the same number.
        std::erase(digits, '-');
        if (!allDigits(digits) || digits.size() != 10 || digits[0] != '0' || digits[1] == '0')
            fail(table, row, "number must be 10 digits: 0 and a digit from 1 to 9 first");
        // The leading 0 is dropped, so "0312345678" is stored as 312345678. Because the next digit
        // is never 0, numberText gives back the exact text.
        listing.number = static_cast<std::uint32_t>(std::stoul(digits.substr(1)));
        listing.division = integerField(table, row, "division", 0, 3);
        listing.kind = integerField(table, row, "kind", 0, 15);
        listing.name = table.cp932Field(row, "name");
        listing.reading = table.cp932Field(row, "reading");
        listing.addressCode = digitsField(table, row, "address_code", 11);
        listing.address = table.cp932Field(row, "address");
        listing.listed = digitsField(table, row, "listed", 6);
        listing.masked = integerField(table, row, "masked", 0, 1) == 1;
        set.listings.push_back(std::move(listing));
    }
    // Sub-numbers depend on every listing that shares a number, so they are assigned once the
    // whole table is read and before checkListing sees the listings.
    assignSubNumbers(set.listings);
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        // set.listings[row] matches the table row because readDataSet passes a set with no
        // listings yet.
        if (const std::string error = checkListing(set, set.listings[row]); !error.empty())
            fail(table, row, error);
    }
}

} // namespace

const Prefecture* DataSet::prefecture(int code) const {
    // Indexing by code - 1 holds because readPrefectures enforces code order. Codes outside the
    // list give nullptr.
    return code >= 1 && code <= static_cast<int>(prefectures.size()) ? &prefectures[code - 1]
                                                                     : nullptr;
}

namespace {

template <typename Entry>
const Entry* findByCode(const std::vector<Entry>& entries, const std::string& code) {
    // lower_bound needs entries sorted by code, which sortByCode provides. With duplicate codes
    // the first in sorted order is returned.
    const auto found = std::lower_bound(
        entries.begin(), entries.end(), code,
        [](const Entry& entry, const std::string& wanted) { return entry.code < wanted; });
    return found != entries.end() && found->code == code ? &*found : nullptr;
}

template <typename Entry> void sortEntries(std::vector<Entry>& entries) {
    // stable_sort keeps file order among equal codes, so findByCode returns the one read first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.code < b.code; });
}

} // namespace

const Municipality* DataSet::municipality(const std::string& code) const {
    return findByCode(municipalities, code);
}

const Town* DataSet::town(const std::string& code) const {
    return findByCode(towns, code);
}

void DataSet::sortByCode() {
    sortEntries(municipalities);
    sortEntries(towns);
}

int DataSet::regionOf(const Listing& listing) const {
    // The first two digits of the address code are the prefecture code. An unknown prefecture
    // gives region 0.
    const Prefecture* owner = prefecture(std::stoi(listing.addressCode.substr(0, 2)));
    return owner ? owner->region : 0;
}

DataSet readDataSet(const std::filesystem::path& folder) {
    DataSet set;
    readPrefectures(folder, set);
    readMunicipalities(folder, set);
    // Municipalities are sorted before towns are read, so municipality() answers correctly while
    // towns are checked.
    set.sortByCode();
    readTowns(folder, set);
    // Sorts the towns just read; the municipalities are already in order.
    set.sortByCode();
    readAreaCodes(folder, set);
    readListings(folder, set);
    return set;
}

void assignSubNumbers(std::vector<Listing>& listings) {
    std::unordered_map<std::uint32_t, int> taken;
    // taken counts listings per number, so three listings of 312345678 get 0, 1 and 2 in their
    // order.
    for (Listing& listing : listings)
        listing.subNumber = taken[listing.number]++;
}

std::string numberText(std::uint32_t number) {
    // This matches the original text only for digits starting with 1 to 9, as readListings
    // requires.
    return "0" + std::to_string(number);
}

std::int32_t toArcUnits(double degrees) {
    // One degree is 3600 seconds of 256 units each, 921600 units, so 35.5 degrees gives 32716800.
    // lround rounds halves away from zero.
    return static_cast<std::int32_t>(std::lround(degrees * 3600.0 * 256.0));
}

} // namespace phonebook
