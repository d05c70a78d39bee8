// The number search and the mask question through the built library, bound at run time as the
// application binds them, over regions the phone-book writer generates at test time.

#include "searchlib/address_master_reader.h"
#include "searchlib/block_scrambler.h"
#include "searchlib/data_file.h"
#include "searchlib/number_set.h"
#include "tests/searchlib/area_search_fixture.h"
#include "tests/support/test_environment.h"
#include "tools/phonebook/file_bytes.h"
#include "tools/phonebook/master_sets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Slots = std::array<TListingDetail, QuarniTelSlotCount>;

// Three listings under 03-1234-5678, in the order that gives them sub-numbers 0, 1 and 2: two at
// 丸の内一丁目 and one at 大手町一丁目. A masked number and a number of 武蔵野市 beside them.
constexpr std::uint32_t SharedNumber = 312345678;
constexpr std::uint32_t MaskedNumber = 312340000;

// Adds five listings and writes the region's files before returning, so each caller gets a region
// already on disk. Tests that alter files pass a different name per case, so every case starts
// from an undamaged region.
TestRegion writtenRegion(const std::string& name = "region") {
    TestRegion region(name);
    // This listing is given no code or listed month, yet it comes back with 13101001001 and
    // 201504, and its kind 15 reads back as 99, as the three-slot test expects for sub-number 0.
    region.add({.number = SharedNumber, .name = "山田太郎", .kind = 15, .address = "１－２"});
    // The only shared-number listing with a code of its own; it lands in 大手町 while the other two
    // share the 丸の内 code.
    region.add({.number = SharedNumber,
                .name = "山田商事",
                .kind = 1,
                .division = 3,
                .code = "13101002001",
                .address = "３－４",
                .listed = "199912"});
    region.add({.number = SharedNumber,
                .name = "山田物産",
                .kind = 2,
                .division = 1,
                .address = "５",
                .listed = "202003"});
    // Marked masked: every number search for it stops with QuarniNumberMasked, and the mask entry
    // answers 1 for it.
    region.add({.number = MaskedNumber, .name = "伏見花子", .masked = true});
    // A number with a longer area code than the shared one, for the hyphenation check:
    // 0422-12-3456 against 03-1234-5678.
    region.add({.number = 422123456, .name = "武蔵野商店", .kind = 0, .code = "13203001001"});
    // Every search below reads the files this call writes, so all adds must come first.
    region.write();
    return region;
}

// Compares the raw bytes of the object, padding included, so a value counts as zero only if every
// byte of it was cleared, not just its named fields.
template <typename T> bool allZero(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    return std::all_of(bytes, bytes + sizeof(T), [](unsigned char b) { return b == 0; });
}

// Sets every byte to one non-zero value, so an output that is all zero after a call can only have
// been zeroed by the library.
template <typename T> void fillWithPattern(T* value) {
    std::memset(static_cast<void*>(value), 0xA5, sizeof(T));
}

// Code and count start at -1, so a call that leaves them untouched fails both the success checks
// and the zero-count checks.
struct TelResult {
    std::int32_t code = -1;
    std::int32_t count = -1;
    Slots slots{};
    bool slotsZero() const {
        return std::all_of(slots.begin(), slots.end(), [](const auto& s) { return allZero(s); });
    }
};

// Patterns the slots, then calls the number search with the request, the slot array and the count.
// Unused slots must come back all zero, so the entry itself has to clear them.
TelResult searchAll(const TTelSearchRequest& request) {
    TelResult result;
    fillWithPattern(&result.slots);
    result.code = telEntries().tel(&request, result.slots.data(), &result.count);
    return result;
}

struct OneResult {
    std::int32_t code = -1;
    TListingDetail slot{};
};

// Works like searchAll for the one-listing entry: subNumber picks which listing of the number
// fills the single slot.
OneResult searchOne(const TTelSearchRequest& request, std::int32_t subNumber) {
    OneResult result;
    fillWithPattern(&result.slot);
    result.code = telEntries().telOne(&request, &result.slot, subNumber);
    return result;
}

// Reads a char field up to its first zero byte, so bytes after the text do not take part in
// comparisons, and an all-zero field gives the empty string.
std::string text(const char* field) {
    return field;
}

// The number search of a request whose outputs must be zeroed on failure, through both entries.
void expectRefused(const TTelSearchRequest& request, std::int32_t code, const std::string& what) {
    // Both entries must give the code, a count of 0 and all-zero outputs. The one-listing call
    // asks for sub-number 0, which exists for the shared number, so its refusal comes from the
    // request and not from the sub-number.
    const TelResult all = searchAll(request);
    EXPECT_EQ(all.code, code) << what;
    EXPECT_EQ(all.count, 0) << what;
    EXPECT_TRUE(all.slotsZero()) << what;
    const OneResult one = searchOne(request, 0);
    EXPECT_EQ(one.code, code) << what;
    EXPECT_TRUE(allZero(one.slot)) << what;
}

// Looks the code up in the address master directly and requires each postal, name, kana and
// coordinate field of the slot to equal it, so the test need not spell out the master's contents.
void expectAddressMasterFields(const TListingDetail& slot, const char* code,
                               const std::string& dictionary) {
    TAddressMasterRecord master{};
    // An ASSERT here leaves only this helper; the test goes on with its next checks.
    ASSERT_TRUE(quarni::LookupAddressMaster(code, &master, dictionary)) << code;
    EXPECT_EQ(text(slot.PostalCode), text(master.PostalCode)) << code;
    EXPECT_EQ(text(slot.PrefectureName), text(master.PrefectureName)) << code;
    EXPECT_EQ(text(slot.PrefectureKana), text(master.PrefectureKana)) << code;
    EXPECT_EQ(text(slot.CityName), text(master.CityName)) << code;
    EXPECT_EQ(text(slot.CityKana), text(master.CityKana)) << code;
    EXPECT_EQ(text(slot.TownName), text(master.TownName)) << code;
    EXPECT_EQ(text(slot.TownKana), text(master.TownKana)) << code;
    EXPECT_EQ(text(slot.AzaName), text(master.AzaName)) << code;
    EXPECT_EQ(text(slot.AzaKana), text(master.AzaKana)) << code;
    EXPECT_EQ(slot.Latitude, master.Latitude) << code;
    EXPECT_EQ(slot.Longitude, master.Longitude) << code;
}

// A file that cannot be opened gives an empty vector, which the size assertion after the read then
// rejects.
phonebook::Bytes readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(NumberSearch, EverySpellingOfANumberFindsTheSameListings) {
    const TestRegion region = writtenRegion();
    // The unhyphenated spelling is the reference for every other spelling.
    const TelResult plain = searchAll(region.telRequest("0312345678"));
    ASSERT_EQ(plain.code, QuarniSuccess);
    EXPECT_EQ(plain.count, 3);
    // Hyphens anywhere; characters after the 14th are not read.
    for (const char* spelling :
         {"03-1234-5678", "031-234-5678", "0312-34-5678", "03-1234-5678--9", "0-3-1-2345678"}) {
        const TelResult other = searchAll(region.telRequest(spelling));
        EXPECT_EQ(other.code, QuarniSuccess) << spelling;
        EXPECT_EQ(other.count, 3) << spelling;
        // memcmp over the whole array also covers the zeroed slots past the count, so both
        // searches must write identical bytes in every slot.
        EXPECT_EQ(std::memcmp(other.slots.data(), plain.slots.data(), sizeof(Slots)), 0)
            << spelling;
    }
}

// Runs the number with format names 0 and 1. Only the names may differ between the two runs; every
// other field must be the same.
TEST(NumberSearch, ThreeListingsFillThreeSlotsFromTheMasterAndTheAddressMaster) {
    const TestRegion region = writtenRegion();
    struct Case {
        std::int32_t formatNames;
        const char* names[3];
    };
    const Case cases[] = {
        {0, {"山田太郎", "山田商事", "山田物産"}},
        // Kind 1 puts the abbreviation before the name, kind 2 after it; an individual's name
        // is never changed.
        {1, {"山田太郎", "（株）山田商事", "山田物産（株）"}},
    };
    for (const Case& c : cases) {
        const TelResult result = searchAll(region.telRequest("0312345678", c.formatNames));
        ASSERT_EQ(result.code, QuarniSuccess);
        ASSERT_EQ(result.count, 3);
        // Kind 15, given to the first listing, reads back as 99; kinds 1 and 2 come back
        // unchanged.
        const std::int32_t kinds[] = {99, 1, 2};
        const std::int32_t divisions[] = {0, 3, 1};
        // Listings 0 and 2 share the region's code for 丸の内. Listing 1 has its own code, so slot 1
        // is the one whose town is 大手町.
        const char* codes[] = {"13101001001", "13101002001", "13101001001"};
        const char* addresses[] = {"１－２", "３－４", "５"};
        const char* listed[] = {"201504", "199912", "202003"};
        for (int n = 0; n < 3; ++n) {
            const TListingDetail& slot = result.slots[std::size_t(n)];
            EXPECT_EQ(text(slot.Number), "03-1234-5678") << n;
            EXPECT_EQ(slot.SubNumber, n);
            EXPECT_EQ(slot.Kind, kinds[n]) << n;
            EXPECT_EQ(slot.Division, divisions[n]) << n;
            // Expected texts are turned into CP932 bytes by cp932 before they are compared with
            // the slot's bytes.
            EXPECT_EQ(text(slot.Name), cp932(c.names[n])) << n;
            // No listing was given a reading, so every slot carries the same reading from the
            // region.
            EXPECT_EQ(text(slot.Reading), cp932("ﾃｽﾄ")) << n;
            EXPECT_EQ(text(slot.AddressText), cp932(addresses[n])) << n;
            EXPECT_EQ(text(slot.AddressCode), codes[n]) << n;
            EXPECT_EQ(text(slot.Listed), listed[n]) << n;
            expectAddressMasterFields(slot, codes[n], region.dictionaryFolder());
            EXPECT_TRUE(allZero(slot.Reserved1) && allZero(slot.Reserved2)) << n;
        }
        // Spot checks of what the address master gives: both codes lie in 千代田区 of 東京都, and 丸の内's
        // postal code is 1000005.
        EXPECT_EQ(text(result.slots[0].PrefectureName), cp932("東京都"));
        EXPECT_EQ(text(result.slots[0].CityName), cp932("千代田区"));
        EXPECT_EQ(text(result.slots[0].TownName), cp932("丸の内"));
        EXPECT_EQ(text(result.slots[1].TownName), cp932("大手町"));
        EXPECT_EQ(text(result.slots[0].PostalCode), "1000005");
        // Slots past the three listings must lose the pattern entirely.
        for (std::size_t n = 3; n < QuarniTelSlotCount; ++n)
            EXPECT_TRUE(allZero(result.slots[n])) << n;
    }
}

TEST(NumberSearch, OneListingIsChosenBySubNumber) {
    const TestRegion region = writtenRegion();
    // Format names 1, so the one-listing entry is checked with the same formatting the full search
    // applies.
    const TTelSearchRequest request = region.telRequest("03-1234-5678", 1);
    const TelResult all = searchAll(request);
    ASSERT_EQ(all.code, QuarniSuccess);
    for (std::int32_t subNumber = 0; subNumber < 3; ++subNumber) {
        const OneResult one = searchOne(request, subNumber);
        EXPECT_EQ(one.code, QuarniSuccess) << subNumber;
        // Each single slot must equal, byte for byte, the slot of the same sub-number from the
        // full search.
        EXPECT_EQ(std::memcmp(&one.slot, &all.slots[std::size_t(subNumber)], sizeof one.slot), 0)
            << subNumber;
    }
    // Sub-numbers past the three given, and a negative one, have no listing: each gives
    // QuarniNothingFound and a zeroed slot.
    for (std::int32_t missing : {3, 5, 7, 8, 15, -1}) {
        const OneResult one = searchOne(request, missing);
        EXPECT_EQ(one.code, QuarniNothingFound) << missing;
        EXPECT_TRUE(allZero(one.slot)) << missing;
    }
}

// Hyphens follow the area code: 0422 gives 0422-12-3456, where the shared number's 03 gives
// 03-1234-5678.
TEST(NumberSearch, NumbersAreHyphenatedByTheirAreaCode) {
    const TestRegion region = writtenRegion();
    const TelResult result = searchAll(region.telRequest("0422123456"));
    ASSERT_EQ(result.code, QuarniSuccess);
    EXPECT_EQ(result.count, 1);
    EXPECT_EQ(text(result.slots[0].Number), "0422-12-3456");
    EXPECT_EQ(text(result.slots[0].CityName), cp932("武蔵野市"));
}

// Without hyphenation tables and address master the listings still come back, with their plain
// digits and without the names of their address.
TEST(NumberSearch, AListingWithoutItsDictionaryKeepsPlainDigits) {
    const TestRegion region = writtenRegion();
    TTelSearchRequest request = region.telRequest("03-1234-5678");
    // An existing but empty folder: usable as a dictionary folder, but without hyphenation tables
    // or address master.
    const std::string emptyDictionary = testRootFolder() + "/empty/";
    fs::create_directories(emptyDictionary);
    setField(request.DictionaryFolder, emptyDictionary);
    const TelResult result = searchAll(request);
    ASSERT_EQ(result.code, QuarniSuccess);
    EXPECT_EQ(result.count, 3);
    for (std::size_t n = 0; n < 3; ++n) {
        const TListingDetail& slot = result.slots[n];
        // Plain digits with the leading 0, as no hyphenation table was found.
        EXPECT_EQ(text(slot.Number), "0312345678") << n;
        // The address code still comes from the region's master, so it keeps its 11 characters.
        EXPECT_EQ(text(slot.AddressCode).size(), 11u) << n;
        EXPECT_FALSE(text(slot.Name).empty()) << n;
        EXPECT_TRUE(text(slot.PostalCode).empty() && text(slot.PrefectureName).empty() &&
                    text(slot.TownName).empty() && slot.Latitude == 0)
            << n;
    }
}

TEST(NumberSearch, RefusalsComeInTheirOrderWithZeroedOutputs) {
    const TestRegion region = writtenRegion();
    // Only the region folder moves. The dictionary folder, where the mask entry test finds the
    // mask list, stays the region's.
    TTelSearchRequest elsewhere = region.telRequest("03-1234-0000");
    setField(elsewhere.RegionFolder, testRootFolder() + "/nowhere/");
    struct Case {
        const char* what;
        TTelSearchRequest request;
        std::int32_t code;
    };
    // Format names 2 is refused even for a masked number, so that check comes before the mask.
    // 312345678 has the shared number's digits but no leading 0, and 031234567 has nine digits;
    // neither is found.
    const Case cases[] = {
        {"format names 2", region.telRequest("0312345678", 2), QuarniBadFormatNames},
        {"format names 2 before a masked number", region.telRequest("0312340000", 2),
         QuarniBadFormatNames},
        {"masked", region.telRequest("0312340000"), QuarniNumberMasked},
        {"masked, hyphenated", region.telRequest("03-1234-0000", 1), QuarniNumberMasked},
        // The mask list answers before any file of the region is read.
        {"masked, no region files", elsewhere, QuarniNumberMasked},
        {"no leading 0", region.telRequest("312345678"), QuarniNothingFound},
        {"eleven digits", region.telRequest("09012345678"), QuarniNothingFound},
        {"empty", region.telRequest(""), QuarniNothingFound},
        {"between two listed numbers", region.telRequest("0312345677"), QuarniNothingFound},
        {"below every number", region.telRequest("0100000000"), QuarniNothingFound},
        {"above every number", region.telRequest("0999999999"), QuarniNothingFound},
        {"nine digits, not listed", region.telRequest("031234567"), QuarniNothingFound},
    };
    for (const Case& c : cases)
        expectRefused(c.request, c.code, c.what);
}

// The mask entry answers 1 or 0. A folder that does not exist, a 300-character folder name, a null
// folder and a null number each give 0.
TEST(MaskEntry, AnswersForTheListOfTheFolder) {
    const TestRegion region = writtenRegion();
    const std::string& folder = region.dictionaryFolder();
    const std::string nowhere = testRootFolder() + "/nowhere/";
    const std::string longFolder(300, 'a');
    struct Case {
        const char* number;
        const char* folder;
        std::int32_t masked;
    };
    const Case cases[] = {
        {"0312340000", folder.c_str(), 1},  {"03-1234-0000", folder.c_str(), 1},
        {"0312345678", folder.c_str(), 0},  {"312340000", folder.c_str(), 0}, // no leading 0
        {"0312340000", nowhere.c_str(), 0}, {"0312340000", longFolder.c_str(), 0},
        {"0312340000", nullptr, 0},         {nullptr, folder.c_str(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(telEntries().mask(c.number, c.folder), c.masked)
            << (c.number ? c.number : "null") << " in " << (c.folder ? c.folder : "null");
}

// Each case writes a region of its own, removes or resizes one of its three files, and expects
// that file's code from both entries.
TEST(NumberSearch, MissingOrShortFilesGiveTheirCodes) {
    struct Case {
        const char* file;
        std::intmax_t size; // -1: removed
        std::int32_t code;
    };
    using namespace quarni::files;
    const Case cases[] = {
        {TelIndex1, -1, QuarniTelIndex1Unreadable}, {TelIndex1, 4095, QuarniTelIndex1Unreadable},
        {TelIndex2, -1, QuarniTelIndex2Unreadable}, {TelIndex2, 4095, QuarniTelIndex2Unreadable},
        {TelMaster, -1, QuarniTelMasterUnreadable}, {TelMaster, 4095, QuarniTelMasterUnreadable},
        {TelMaster, 0, QuarniTelMasterUnreadable},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new name per case, so no case meets a file damaged by an earlier one.
        const TestRegion region = writtenRegion("damaged" + std::to_string(n++));
        const fs::path file = fs::path(region.regionFolder()) / c.file;
        if (c.size < 0)
            fs::remove(file);
        else
            fs::resize_file(file, std::uintmax_t(c.size));
        expectRefused(region.telRequest("0312345678"), c.code,
                      std::string(c.file) + " " + std::to_string(c.size));
    }
}

// A master block whose records break the format is reported as an unreadable master, and
// nothing of it reaches the caller.
TEST(NumberSearch, ADamagedMasterBlockGivesTheMasterCode) {
    struct Case {
        const char* what;
        std::size_t byte; // of the block's first record
        std::uint8_t value;
    };
    const Case cases[] = {
        {"address longer than its field", 12, 0x3F},
        {"name longer than its field", 16, 200},
        {"reading longer than its field", 17, 250},
        {"sub-number beyond the slots", 11, 0xAF},
    };
    int n = 0;
    for (const Case& c : cases) {
        const TestRegion region = writtenRegion("patched" + std::to_string(n++));
        const fs::path path = fs::path(region.regionFolder()) / quarni::files::TelMaster;
        phonebook::Bytes master = readFile(path);
        // The master must be exactly one block here, since the five listings fit in one.
        ASSERT_EQ(master.size(), quarni::TelBlockSize);
        // The byte offsets are in the descrambled block, so it is descrambled before the patch and
        // passed through the same call again before it is written back.
        quarni::DescrambleBlock(master.data(), master.size());
        master[c.byte] = c.value;
        quarni::DescrambleBlock(master.data(), master.size());
        phonebook::writeWholeFile(path, master);
        expectRefused(region.telRequest("0312345678"), QuarniTelMasterUnreadable, c.what);
    }
}

// A number set of more than 1,024 master blocks has a second page of the second index level: the
// numbers on both sides of the page boundary are found, as is the gap between them.
TEST(NumberSearch, FindsBothSidesOfASecondLevelPageBoundary) {
    constexpr std::uint32_t FirstNumber = 100000000;
    constexpr std::uint32_t Step = 10;
    // 1,030 numbers, one block each, pass the 1,024 blocks of the first second-level page by six.
    constexpr std::size_t Numbers = 1030;
    // Eight listings at the format's limits fill more than half a block, so each number has a
    // block of its own.
    std::vector<phonebook::Listing> listings;
    for (std::size_t i = 0; i < Numbers; ++i) {
        for (int subNumber = 0; subNumber < 8; ++subNumber) {
            phonebook::Listing listing;
            listing.number = FirstNumber + Step * std::uint32_t(i);
            listing.subNumber = subNumber;
            listing.kind = 15;
            listing.name.clear();
            for (int c = 0; c < 59; ++c)
                listing.name += cp932("名");
            listing.reading = std::string(61, '\xB1'); // ｱ
            listing.addressCode = "13101001001";
            for (int c = 0; c < 40; ++c)
                listing.address += cp932("１");
            listing.listed = "201001";
            listings.push_back(listing);
        }
    }
    // Pointers are taken only after listings is complete; a push_back afterwards could reallocate
    // the vector and leave them pointing at freed storage.
    std::vector<const phonebook::Listing*> pointers;
    for (const phonebook::Listing& listing : listings)
        pointers.push_back(&listing);
    const phonebook::MasterSet set = phonebook::buildNumberSet(pointers);
    // One block per number, and two index pages in the second-level file, as the boundary check
    // needs.
    ASSERT_EQ(set.blocks, Numbers);
    ASSERT_EQ(set.indexFiles.at(1).size(), 2 * quarni::NumberIndexPageSize);

    // A folder outside TestRegion, so requests are built by hand. The dictionary folder holds only
    // the three written files, with no address master or hyphenation table.
    const std::string folder = testRootFolder() + "/large/";
    fs::create_directories(folder);
    using namespace quarni::files;
    phonebook::writeWholeFile(folder + TelIndex1, set.indexFiles[0]);
    phonebook::writeWholeFile(folder + TelIndex2, set.indexFiles[1]);
    phonebook::writeWholeFile(folder + TelMaster, set.master);

    auto request = [&](std::uint32_t number) {
        TTelSearchRequest request{};
        // Numbers are held without their leading 0, so it is put back: 100000000 is searched as
        // 0100000000.
        setField(request.Number, "0" + std::to_string(number));
        setField(request.RegionFolder, folder);
        setField(request.DictionaryFolder, folder);
        return request;
    };
    // 100000000 + 10 × 1023 = 100010230 ends the first page; 100010240 starts the second.
    const std::uint32_t lastOfFirstPage = FirstNumber + Step * 1023;
    const std::uint32_t firstOfSecondPage = FirstNumber + Step * 1024;
    for (std::uint32_t number : {FirstNumber, lastOfFirstPage, firstOfSecondPage,
                                 FirstNumber + Step * std::uint32_t(Numbers - 1)}) {
        const TelResult result = searchAll(request(number));
        EXPECT_EQ(result.code, QuarniSuccess) << number;
        EXPECT_EQ(result.count, 8) << number;
        // The eighth listing has sub-number 7, the last of its number. With no hyphenation table,
        // the number shows as plain digits.
        EXPECT_EQ(text(result.slots[7].Number), "0" + std::to_string(number)) << number;
        EXPECT_EQ(result.slots[7].SubNumber, 7) << number;
        const OneResult one = searchOne(request(number), 7);
        EXPECT_EQ(one.code, QuarniSuccess) << number;
    }
    // Misses around the boundary: one below the first number, the gaps of step 10 on each side of
    // the page edge, and a number above every one listed.
    for (std::uint32_t number : {FirstNumber - 1, lastOfFirstPage + 1, firstOfSecondPage - 1,
                                 firstOfSecondPage + 1, 999999999u})
        expectRefused(request(number), QuarniNothingFound, std::to_string(number));
}
