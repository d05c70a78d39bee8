#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The phone-book data the writer turns into files: the sample set of data/sample/ or a
// generated one. Every text is CP932, as the files hold it.
namespace phonebook {

inline constexpr int RegionCount = 7;

struct Prefecture {
    int code = 0; // 1..47
    std::string name;
    std::string kana;
    int region = 0; // 1..7: the folders Dt01..Dt07
};

struct Municipality {
    std::string code; // five digits: prefecture and municipality
    std::string name;
    std::string kana;
    std::string areaCode; // the area code its listings use, with the leading 0
};

struct Town {
    std::string code; // eleven characters
    std::string postalCode;
    std::string town;
    std::string townKana;
    std::string aza;
    std::string azaKana;
    std::int32_t latitude = 0; // 1/256 second of arc
    std::int32_t longitude = 0;
};

struct AreaCodePrefix {
    std::string prefix; // digits after the leading 0
    int length = 0;     // of the area code, counting the leading 0
    int sinceYear = 0;  // 0: always; else the date from which it applies
    int sinceMonth = 0;
    int sinceDay = 0;
};

struct Listing {
    std::uint32_t number = 0; // the digits after the leading 0
    int division = 0;         // 0 normal, 1 fax, 2 fax-shared, 3 main number
    int kind = 0;             // 15 individual, 0 business, 1..14 legal forms
    std::string name;
    std::string reading;
    std::string addressCode;
    std::string address; // the part after the aza
    std::string listed;  // YYYYMM
    bool masked = false;
    int subNumber = 0;
};

struct DataSet {
    std::vector<Prefecture> prefectures;
    std::vector<Municipality> municipalities;
    std::vector<Town> towns;
    std::vector<AreaCodePrefix> areaCodes;
    std::vector<Listing> listings;

    // Municipalities and towns are looked up by code once sorted by it.
    void sortByCode();
    const Prefecture* prefecture(int code) const;
    const Municipality* municipality(const std::string& code) const;
    const Town* town(const std::string& code) const;
    int regionOf(const Listing& listing) const;
};

// Reads the TSV files of a sample folder; throws std::runtime_error naming file and line.
DataSet readDataSet(const std::filesystem::path& folder);

// Listings that share a number get the sub-numbers 0, 1, ... in their order.
void assignSubNumbers(std::vector<Listing>& listings);

// "0" followed by the digits of a stored number.
std::string numberText(std::uint32_t number);

// Degrees as the 1/256 seconds of arc the address master stores.
std::int32_t toArcUnits(double degrees);

} // namespace phonebook
