#include "tests/searchlib/area_search_fixture.h"

#include "searchlib/block_scrambler.h"
#include "searchlib/data_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t BlockSize = quarni::AreaBlockSize;

// One master record written by hand: P = shared (255: the whole text of the record before),
// then, unless P is 255, N and the new characters, then M and the name.
Bytes record(std::uint8_t shared, std::size_t newCharacters, std::size_t nameCharacters) {
    // 0312345678, code 13101001001, sub-number 0 and kind 15, listed 2015-04.
    Bytes bytes = {0x12, 0x9E, 0x04, 0x4E, 0x13, 0x10, 0x10,  0x01,
                   0x00, 0x10, 0x0F, 0x20, 0x15, 0x04, shared};
    const auto characters = [&](std::size_t count) {
        bytes.push_back(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i)
            bytes.insert(bytes.end(), {0x82, 0x50}); // "１"
    };
    if (shared != 255)
        characters(newCharacters);
    characters(nameCharacters);
    return bytes;
}

void append(Bytes& block, const Bytes& bytes) {
    block.insert(block.end(), bytes.begin(), bytes.end());
}

// A block that ends inside a record: a first record of 47 bytes, records that repeat its text
// up to where the last one begins, and that last record's first `present` bytes. present must
// be odd so that the repeated records (of even lengths 18 to 114) reach it exactly.
Bytes blockEndingInside(const Bytes& last, std::size_t present) {
    Bytes block = record(0, 11, 4);
    std::size_t remaining = BlockSize - present - block.size();
    while (remaining > 0) {
        const std::size_t length =
            remaining > 114 ? std::min<std::size_t>(114, remaining - 18) : remaining;
        append(block, record(255, 0, (length - 16) / 2));
        remaining -= length;
    }
    block.insert(block.end(), last.begin(), last.begin() + static_cast<long>(present));
    return block;
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// A master file of the blocks, each zero-filled to its size and scrambled.
void writeMaster(const std::string& path, std::vector<Bytes> blocks) {
    Bytes file;
    for (Bytes& block : blocks) {
        block.resize(BlockSize, 0);
        quarni::DescrambleBlock(block.data(), block.size());
        append(file, block);
    }
    writeFile(path, file);
}

void truncateFile(const std::string& path, std::uintmax_t size) {
    std::filesystem::resize_file(path, size);
}

class AreaSearchDamage : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint32_t i = 0; i < 300; ++i)
            region_.add({.number = 310000000 + i, .name = "山田太郎"});
        region_.add({.number = 420000000, .name = "後藤商会", .kind = 0, .code = "13201001000"});
        region_.write();
    }

    std::string file(const char* name) const { return region_.regionFolder() + name; }

    // The codes of a search over the whole file and of the count.
    std::pair<std::int32_t, std::int32_t> codes(const TAreaSearchCondition& c) const {
        std::int32_t total = -1;
        const std::int32_t countCode = areaEntries().count(&c, &total, 1, nullptr);
        if (countCode != QuarniSuccess) {
            EXPECT_EQ(total, 0);
        }
        return {searchPage(areaEntries().area, c, TAreaSearchState{}).code, countCode};
    }

    TestRegion region_{"damage"};
};

} // namespace

TEST_F(AreaSearchDamage, MissingOrShortFilesGiveTheirCodes) {
    struct Case {
        const char* file;
        std::uintmax_t size; // UINTMAX_MAX: removed
        std::int32_t code;
    };
    const Case cases[] = {
        {"dba17ai1", UINTMAX_MAX, QuarniAreaIndex1Unreadable},
        {"dba17ai1", 1023, QuarniAreaIndex1Unreadable},
        {"dba17ai2", 0, QuarniAreaIndex2Unreadable},
        {"dba17ai3", 1000, QuarniAreaIndex3Unreadable},
        {"dba17am", UINTMAX_MAX, QuarniAreaMasterUnreadable},
        // The last block cut short: a truncated file, not its end.
        {"dba17am", 2 * BlockSize + 100, QuarniAreaMasterUnreadable},
    };
    const TAreaSearchCondition c = region_.condition(500);
    ASSERT_EQ(codes(c), std::make_pair(std::int32_t(QuarniSuccess), std::int32_t(QuarniSuccess)));
    ASSERT_GT(std::filesystem::file_size(file("dba17am")), 2 * BlockSize + 100);
    for (const Case& test : cases) {
        const std::string path = file(test.file);
        const std::string copy = path + ".saved";
        std::filesystem::copy_file(path, copy);
        if (test.size == UINTMAX_MAX)
            std::filesystem::remove(path);
        else
            truncateFile(path, test.size);
        EXPECT_EQ(codes(c), std::make_pair(test.code, test.code)) << test.file << " " << test.size;
        std::filesystem::rename(copy, path);
    }
}

TEST_F(AreaSearchDamage, NextPageReadsNoIndex) {
    const TAreaSearchCondition c = region_.condition(20);
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    ASSERT_EQ(first.code, QuarniSuccess);
    std::filesystem::remove(file("dba17ai1"));
    TAreaSearchCondition following = c;
    following.PagingMode = 1;
    const Page second = searchPage(areaEntries().area, following, first.state);
    EXPECT_EQ(second.code, QuarniSuccess);
    EXPECT_EQ(second.items.size(), 20u);
}

TEST_F(AreaSearchDamage, RecordsThatBreakTheFormatGiveTheMasterCode) {
    struct Case {
        const char* what;
        std::vector<Bytes> blocks;
        std::int32_t code;
    };
    Bytes sharesTooMuch = record(0, 11, 4);
    append(sharesTooMuch, record(12, 1, 4)); // the text before holds 11 characters
    Bytes sharesAtBlockStart = record(1, 11, 4);
    const Case cases[] = {
        {"well-formed records", {record(0, 11, 4), record(255, 0, 49)}, QuarniSuccess},
        {"record ending exactly at the block end",
         {blockEndingInside(record(0, 11, 4), 47)},
         QuarniSuccess},
        {"longest address that fits beside the prefecture", {record(0, 49, 4)}, QuarniSuccess},
        {"address too long for the item", {record(0, 50, 4)}, QuarniAreaMasterUnreadable},
        {"address length past its buffer", {record(0, 200, 4)}, QuarniAreaMasterUnreadable},
        {"name too long", {record(0, 11, 50)}, QuarniAreaMasterUnreadable},
        {"name length past the block", {record(0, 11, 255)}, QuarniAreaMasterUnreadable},
        {"shares more than the record before", {sharesTooMuch}, QuarniAreaMasterUnreadable},
        {"shares at the start of a block", {sharesAtBlockStart}, QuarniAreaMasterUnreadable},
        {"header cut by the block end",
         {blockEndingInside(record(0, 11, 4), 11)},
         QuarniAreaMasterUnreadable},
        {"address cut by the block end",
         {blockEndingInside(record(0, 11, 4), 25)},
         QuarniAreaMasterUnreadable},
        {"name cut by the block end",
         {blockEndingInside(record(255, 0, 4), 21)},
         QuarniAreaMasterUnreadable},
        {"damage in the second block",
         {record(0, 11, 4), record(0, 11, 50)},
         QuarniAreaMasterUnreadable},
    };
    const TAreaSearchCondition c = region_.condition(500);
    for (const Case& test : cases) {
        writeMaster(file("dba17am"), test.blocks);
        EXPECT_EQ(codes(c), std::make_pair(test.code, test.code)) << test.what;
    }
}

TEST_F(AreaSearchDamage, StateOutsideTheFileIsRefusedNotRead) {
    const TAreaSearchCondition c = region_.condition(20);
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    ASSERT_EQ(first.code, QuarniSuccess);
    struct Case {
        const char* what;
        std::int32_t mode;
        std::int32_t block;
        std::int32_t code;
    };
    const Case cases[] = {
        {"next page before the file", 1, -3, QuarniAreaMasterUnreadable},
        {"next page after the file", 1, INT_MAX, QuarniNothingFound},
        {"previous page before the file", 2, -1, QuarniNothingFound},
        {"previous page after the file", 2, INT_MAX, QuarniAreaMasterUnreadable},
        {"previous page from the second block", 2, 1, QuarniSuccess},
    };
    for (const Case& test : cases) {
        TAreaSearchCondition paged = c;
        paged.PagingMode = test.mode;
        TAreaSearchState state = first.state;
        (test.mode == 1 ? state.NextBlock : state.PageStartBlock) = test.block;
        EXPECT_EQ(searchPage(areaEntries().area, paged, state).code, test.code) << test.what;
    }
}

TEST_F(AreaSearchDamage, NextPageCursorMissingFromTheFileFindsNothing) {
    TAreaSearchCondition c = region_.condition(20);
    const Page first = searchPage(areaEntries().area, c, TAreaSearchState{});
    ASSERT_EQ(first.code, QuarniSuccess);
    ASSERT_EQ(first.state.AtEnd, 0);
    c.PagingMode = 1;
    // The data changed between the calls: neither the number nor its sub-number is there any
    // more, so nothing after the cursor can be told apart from what came before it.
    const std::pair<std::int32_t, std::int32_t> cursors[] = {{399999999, first.state.NextSubNumber},
                                                             {first.state.NextNumber, 9}};
    for (const auto& [number, subNumber] : cursors) {
        TAreaSearchState state = first.state;
        state.NextNumber = number;
        state.NextSubNumber = subNumber;
        const Page page = searchPage(areaEntries().area, c, state);
        EXPECT_EQ(page.code, QuarniNothingFound) << number << "/" << subNumber;
        EXPECT_TRUE(page.items.empty());
        const TAreaSearchState zero{};
        EXPECT_EQ(std::memcmp(&page.state, &zero, sizeof zero), 0);
    }
}

namespace {

// The set a damaged region is searched through, with the code that reports its master damaged.
struct SearchedSet {
    const char* name;
    QuarniAreaFunction AreaEntries::*entry;
    const char* master;
    std::int32_t masterCode;
};

// Test names and messages show the set by its name.
void PrintTo(const SearchedSet& set, std::ostream* out) {
    *out << set.name;
}

const SearchedSet SearchedSets[] = {
    {"area", &AreaEntries::area, "dba17am", QuarniAreaMasterUnreadable},
    {"fax", &AreaEntries::areaFax, "dba17afm", QuarniFaxMasterUnreadable},
};

Bytes readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Where each record of a descrambled block begins.
std::vector<std::size_t> recordOffsets(const Bytes& block) {
    std::vector<std::size_t> offsets;
    for (std::size_t at = 0; at + 16 < block.size() && block[at] != 0;) {
        offsets.push_back(at);
        const std::size_t nameLengthAt =
            block[at + 14] == 255 ? at + 15 : at + 16 + 2 * std::size_t(block[at + 15]);
        at = nameLengthAt + 1 + 2 * std::size_t(block[nameLengthAt]);
    }
    return offsets;
}

// Makes record `copy` of the master's first block a second record of the listing of record
// `original`: the number word and the sub-number become the other record's, nothing else
// changes, so the block still reads as well-formed records.
void duplicateListing(const std::string& path, std::size_t original, std::size_t copy) {
    Bytes file = readFile(path);
    ASSERT_GE(file.size(), BlockSize);
    Bytes block(file.begin(), file.begin() + BlockSize);
    quarni::DescrambleBlock(block.data(), block.size());
    const std::vector<std::size_t> offsets = recordOffsets(block);
    ASSERT_GT(offsets.size(), copy);
    std::uint8_t* from = block.data() + offsets[original];
    std::uint8_t* to = block.data() + offsets[copy];
    std::copy_n(from, 4, to);
    to[10] = static_cast<std::uint8_t>((from[10] & 0xF0) | (to[10] & 0x0F));
    quarni::DescrambleBlock(block.data(), block.size());
    std::copy(block.begin(), block.end(), file.begin());
    writeFile(path, file);
}

constexpr std::int32_t Listings = 40;

// A search that never returns would hang the test: past the deadline the test program ends
// with a message instead.
class ReturnDeadline {
public:
    explicit ReturnDeadline(unsigned seconds) {
        std::signal(SIGALRM, expired);
        alarm(seconds);
    }
    ~ReturnDeadline() { alarm(0); }
    ReturnDeadline(const ReturnDeadline&) = delete;
    ReturnDeadline& operator=(const ReturnDeadline&) = delete;

private:
    static void expired(int) {
        constexpr char message[] = "a search on a damaged region did not return\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }
};

// One area block of 40 listings in one town, of which the eleventh record is made a second
// record of the ninth: pages of 1, 2 and 5 listings all end with the eleventh as their cursor,
// and the next page, sent back to the first record of that listing, would come round again.
class DuplicatedListing : public ::testing::TestWithParam<SearchedSet> {
protected:
    void SetUp() override {
        for (std::uint32_t i = 0; i < Listings; ++i)
            region_.add({.number = 310000000 + i, .name = "山田太郎", .division = 1});
        region_.write();
        duplicateListing(region_.regionFolder() + GetParam().master, 8, 10);
    }

    // Without a callback nothing but the library itself can end a search.
    Page search(const TAreaSearchCondition& c, const TAreaSearchState& state) const {
        return searchPage(areaEntries().*GetParam().entry, c, state);
    }

    void expectDamage(const Page& page, const std::string& what) const {
        EXPECT_EQ(page.code, GetParam().masterCode) << what;
        EXPECT_TRUE(page.items.empty() && page.restZeroed) << what;
        const TAreaSearchState zero{};
        EXPECT_EQ(std::memcmp(&page.state, &zero, sizeof zero), 0) << what;
    }

    TestRegion region_{std::string("duplicated-") + GetParam().name};
    ReturnDeadline deadline_{30};
};

} // namespace

TEST_P(DuplicatedListing, NewSearchFromAHouseNumberReturns) {
    for (const std::int32_t capacity : {1, 2, 5}) {
        TAreaSearchCondition c = region_.condition(capacity);
        setField(c.AddressCode, "13101001001");
        setField(c.HouseNumberFrom, "99"); // after every listing: the skip runs through them all
        expectDamage(search(c, TAreaSearchState{}), "capacity " + std::to_string(capacity));
    }
}

TEST_P(DuplicatedListing, PagingForwardComesToAnEnd) {
    struct Case {
        std::int32_t capacity;
        std::int32_t code; // of the last page
    };
    // Pages of 20 never hold the listing's second record as their cursor, so nothing is amiss.
    const Case cases[] = {{1, GetParam().masterCode},
                          {2, GetParam().masterCode},
                          {5, GetParam().masterCode},
                          {20, QuarniSuccess}};
    for (const Case& test : cases) {
        const std::string what = "capacity " + std::to_string(test.capacity);
        TAreaSearchCondition c = region_.condition(test.capacity);
        Page page = search(c, TAreaSearchState{});
        ASSERT_EQ(page.code, QuarniSuccess) << what;
        c.PagingMode = 1;
        int pages = 1;
        for (; page.code == QuarniSuccess && page.state.AtEnd == 0 && pages <= Listings; ++pages)
            page = search(c, page.state);
        ASSERT_LE(pages, Listings) << what << ": paging never ends";
        if (test.code == QuarniSuccess)
            EXPECT_EQ(page.code, QuarniSuccess) << what;
        else
            expectDamage(page, what);
    }
}

INSTANTIATE_TEST_SUITE_P(AreaSearchDamage, DuplicatedListing, ::testing::ValuesIn(SearchedSets),
                         [](const auto& info) { return std::string(info.param.name); });
