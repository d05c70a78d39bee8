/*
 * Generates a data set for one region from the sample. All prefectures and area codes are copied,
 * the region's municipalities are kept, and each municipality gets 480 generated towns. Listings
 * are then drawn from a seeded Random: a municipality, one of its towns, the next number from its
 * area code's NumberSource, a house number, a month, and either a personal name from
 * name_readings.tsv or a copy of a sample business. Every draw comes from Random in a fixed order,
 * so the same sample, region, count and seed give the same set.
 */
#include "tools/phonebook/synthetic_region.h"

#include "tools/phonebook/listing_rules.h"
#include "tools/phonebook/tsv_table.h"

#include "base/cp932_codec.h"

#include <map>
#include <stdexcept>

namespace phonebook {

namespace {

constexpr int TownsPerMunicipality = 60;
constexpr int AzaPerTown = 8;
// 48271 is odd and not a multiple of 5, so it is coprime to 8 x 10^k, the size of every local
// space, and the stride visits each value once.
constexpr std::uint64_t NumberStep = 48271; // coprime to every local number space

// splitmix64: small, fast and the same everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // bound must not be zero; generateSyntheticRegion checks that each list it draws from is
    // non-empty first.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }
    // True for percent of the 100 outcomes, e.g. chance(60) for draws 0 to 59.
    bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }

private:
    std::uint64_t state_;
};

struct NamePart {
    std::string name;
    std::string reading;
};

// Decimal digits with leading zeros up to width; a wider value keeps all its digits.
std::string zeroPadded(int value, std::size_t width) {
    std::string digits = std::to_string(value);
    // E.g. (7, 3) gives "007" and (1234, 3) gives "1234".
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

std::string fullWidthNumber(int value) {
    std::string text;
    for (char c : std::to_string(value)) {
        text += '\x82';
        // Each decimal digit becomes the two-byte pair that houseNumberKey reads back as that
        // digit, so 12 gives four bytes.
        text += static_cast<char>(0x4F + (c - '0'));
    }
    return text;
}

std::string houseNumber(Random& random) {
    const std::string dash = "\x81\x7C"; // "－"
    // The draws happen in the same order on every call, which keeps a seed reproducible.
    std::string text = fullWidthNumber(static_cast<int>(random.below(30) + 1)) + dash +
                       fullWidthNumber(static_cast<int>(random.below(25) + 1));
    if (random.chance(50))
        text += dash + fullWidthNumber(static_cast<int>(random.below(20) + 1));
    return text;
}

std::vector<NamePart> readNameParts(const std::filesystem::path& folder, const char* kind) {
    const TsvTable table(folder / "name_readings.tsv");
    std::vector<NamePart> parts;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        // kind is compared as text; the caller asks for "0" for surnames and "1" for given names.
        if (table.field(row, "kind") == kind)
            parts.push_back({table.cp932Field(row, "name"), table.cp932Field(row, "reading")});
    }
    if (parts.empty())
        throw std::runtime_error("name_readings.tsv has no names of kind " + std::string(kind));
    return parts;
}

// Generated towns and aza of one municipality, placed around its first sample town.
void addTowns(const DataSet& sample, const Municipality& municipality, DataSet& set) {
    static const char* const words[] = {"本町", "栄町", "中央", "旭町", "緑町", "寿町",
                                        "宮前", "泉町", "若葉", "松原", "桜台", "東町"};
    static const char* const readings[] = {"ﾎﾝﾁｮｳ",   "ｻｶｴﾁｮｳ",   "ﾁｭｳｵｳ",  "ｱｻﾋﾁｮｳ",
                                           "ﾐﾄﾞﾘﾁｮｳ", "ｺﾄﾌﾞｷﾁｮｳ", "ﾐﾔﾏｴ",   "ｲｽﾞﾐﾁｮｳ",
                                           "ﾜｶﾊﾞ",    "ﾏﾂﾊﾞﾗ",    "ｻｸﾗﾀﾞｲ", "ﾋｶﾞｼﾁｮｳ"};
    constexpr int wordCount = sizeof words / sizeof words[0];
    const Town* base = nullptr;
    for (const Town& town : sample.towns) {
        // The !base test keeps the first matching sample town, whose postal code and position
        // anchor the generated ones.
        if (town.code.starts_with(municipality.code) && !base)
            base = &town;
    }
    // Without a sample town, postal codes start "100" and positions start from 35 and 135 degrees
    // as converted by toArcUnits.
    const std::string postalStart = base ? base->postalCode.substr(0, 3) : "100";
    for (int t = 0; t < TownsPerMunicipality; ++t) {
        const int round = t / wordCount;
        // The twelve words repeat every twelve towns with a number added; e.g. t = 13 is the
        // second word with "２" in the name and "2" in the kana.
        const std::string suffix = round > 0 ? fullWidthNumber(round + 1) : "";
        for (int a = 0; a < AzaPerTown; ++a) {
            Town town;
            // E.g. t = 13 and a = 2 append "014003" to the municipality code, and the postal code
            // below ends in "0132".
            town.code = municipality.code + zeroPadded(t + 1, 3) + zeroPadded(a + 1, 3);
            town.postalCode = postalStart + zeroPadded(t * 10 + a, 4);
            town.town = ansiFromUtf8(words[t % wordCount]).bytes() + suffix;
            town.townKana = ansiFromUtf8(readings[t % wordCount]).bytes() +
                            (round > 0 ? std::to_string(round + 1) : "");
            town.aza = fullWidthNumber(a + 1) + ansiFromUtf8("丁目").bytes();
            town.azaKana = std::to_string(a + 1) + ansiFromUtf8("ﾁｮｳﾒ").bytes();
            // Each town and aza is offset from the base by its indices, so generated places do not
            // share a position.
            town.latitude = (base ? base->latitude : toArcUnits(35.0)) + t * 1800 + a * 230;
            town.longitude = (base ? base->longitude : toArcUnits(135.0)) + t * 1500 + a * 190;
            set.towns.push_back(std::move(town));
        }
    }
}

// Distinct numbers under one area code: the local part walks its space in a fixed stride,
// and a number that a longer prefix of another area code would claim is passed over.
class NumberSource {
public:
    NumberSource(const DataSet& set, std::string areaCode)
        : set_(set), areaCode_(std::move(areaCode)) {
        // E.g. area code "03" leaves 8 local digits, so local parts run from 20000000 to 99999999:
        // first_ is 2 x 10^7 and space_ is 8 x 10^7.
        localDigits_ = 10 - areaCode_.size();
        first_ = 2;
        space_ = 8;
        for (std::size_t i = 1; i < localDigits_; ++i) {
            first_ *= 10;
            space_ *= 10;
        }
    }
    std::uint32_t next() {
        while (taken_ < space_) {
            // taken_ persists between calls, so each call continues the walk and no local part
            // repeats.
            const std::uint64_t local = first_ + (taken_++ * NumberStep) % space_;
            const std::string digits = areaCode_ + std::to_string(local);
            // The number without its leading 0 must resolve, through the longest undated prefix it
            // starts with, to a length equal to this area code's length. Otherwise another area
            // code claims it, and it is skipped.
            if (claimedLength(digits.substr(1)) == areaCode_.size())
                return static_cast<std::uint32_t>(std::stoul(digits.substr(1)));
        }
        throw std::runtime_error("area code " + areaCode_ + " has no numbers left");
    }

private:
    // Only prefixes with sinceYear 0 count. The result is the length field of the longest match,
    // or 0 when none matches.
    std::size_t claimedLength(const std::string& digits) const {
        std::size_t longest = 0;
        std::size_t length = 0;
        for (const AreaCodePrefix& prefix : set_.areaCodes) {
            if (prefix.sinceYear == 0 && digits.starts_with(prefix.prefix) &&
                prefix.prefix.size() > longest) {
                longest = prefix.prefix.size();
                length = static_cast<std::size_t>(prefix.length);
            }
        }
        return length;
    }

    const DataSet& set_;
    std::string areaCode_;
    std::size_t localDigits_ = 0;
    std::uint64_t first_ = 0;
    std::uint64_t space_ = 0;
    std::uint64_t taken_ = 0;
};

} // namespace

DataSet generateSyntheticRegion(const DataSet& sample, const std::filesystem::path& sampleFolder,
                                int region, std::size_t count, std::uint64_t seed) {
    DataSet set;
    set.prefectures = sample.prefectures;
    set.areaCodes = sample.areaCodes;
    for (const Municipality& municipality : sample.municipalities) {
        // A municipality belongs to the region through the prefecture named by the first two
        // digits of its code.
        const Prefecture* owner = sample.prefecture(std::stoi(municipality.code.substr(0, 2)));
        if (owner && owner->region == region) {
            set.municipalities.push_back(municipality);
            addTowns(sample, municipality, set);
        }
    }
    if (set.municipalities.empty())
        throw std::runtime_error("the sample has no municipality in region " +
                                 std::to_string(region));
    // After sorting, the towns of municipality i must sit at indices i x 480 to i x 480 + 479; the
    // listing loop relies on this.
    set.sortByCode();

    const std::vector<NamePart> surnames = readNameParts(sampleFolder, "0");
    const std::vector<NamePart> givenNames = readNameParts(sampleFolder, "1");
    std::vector<const Listing*> businesses;
    for (const Listing& listing : sample.listings) {
        // Kind 15 marks personal listings, as generated below, so every other sample listing is a
        // business to copy.
        if (listing.kind != 15)
            businesses.push_back(&listing);
    }
    if (businesses.empty())
        throw std::runtime_error("the sample has no business listings");

    std::map<std::string, NumberSource> numbers;
    // One NumberSource per distinct area code, so municipalities sharing a code draw from one
    // sequence and never get the same number.
    for (const Municipality& municipality : set.municipalities)
        numbers.try_emplace(municipality.areaCode, set, municipality.areaCode);

    Random random(seed);
    const std::size_t townsPerMunicipality = TownsPerMunicipality * AzaPerTown;
    set.listings.reserve(count);
    while (set.listings.size() < count) {
        const std::size_t city = random.below(set.municipalities.size());
        const Municipality& municipality = set.municipalities[city];
        Listing listing;
        listing.addressCode =
            set.towns[city * townsPerMunicipality + random.below(townsPerMunicipality)].code;
        listing.number = numbers.at(municipality.areaCode).next();
        listing.address = houseNumber(random);
        listing.listed = std::to_string(1990 + random.below(34)) +
                         (std::to_string(101 + random.below(12))).substr(1);
        listing.masked = random.below(5000) == 0;
        if (random.chance(60)) {
            const NamePart& surname = surnames[random.below(surnames.size())];
            const NamePart& given = givenNames[random.below(givenNames.size())];
            listing.name = surname.name + given.name;
            listing.reading = surname.reading + " " + given.reading;
            listing.kind = 15;
            listing.division = random.chance(3) ? 2 : 0;
        } else {
            const Listing& business = *businesses[random.below(businesses.size())];
            listing.name = business.name;
            listing.reading = business.reading;
            listing.kind = business.kind;
            listing.division = static_cast<int>(random.below(4));
        }
        set.listings.push_back(listing);
        // Now and then a second listing under the same number, as a business's department.
        if (listing.kind != 15 && random.chance(8) && set.listings.size() < count) {
            listing.name += ansiFromUtf8("営業部").bytes();
            listing.division = 0;
            set.listings.push_back(listing);
        }
    }
    // Sub-numbers are set once over the finished list, which checkListing and the number set then
    // rely on.
    assignSubNumbers(set.listings);
    return set;
}

} // namespace phonebook
