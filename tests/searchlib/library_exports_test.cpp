/*
 * Tests the built search library from outside. It parses the shared object's 64-bit ELF dynamic
 * symbol table to compare the defined exports with the seven expected names, and loads the library
 * with dlopen to resolve each of them. It then calls the entries with requests that must fail,
 * checking the return code and that every output slot, count and state comes back zeroed. The last
 * test drives AreaSearchEngine::ValidateCondition directly through a table of conditions.
 */
#include "quarni17.h"
#include "searchlib/area_search_engine.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<std::string> ExpectedExports = {
    "quarni_tel",   "quarni_tel_one",  "quarni_area",          "quarni_area_count",
    "pup_tel_mask", "quarni_area_fax", "quarni_area_count_fax"};

// A missing file gives an empty vector, which the size check of the caller catches.
std::vector<char> readWholeFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Out-of-range offsets yield a zero-initialized value rather than a read past the image.
template <typename T> T readAt(const std::vector<char>& image, std::size_t offset) {
    T value{};
    if (offset + sizeof(T) <= image.size())
        std::memcpy(&value, image.data() + offset, sizeof(T));
    return value;
}

// The defined global and weak symbols of the dynamic symbol table: what another module can
// bind to.
std::set<std::string> exportedSymbols(const std::vector<char>& image) {
    std::set<std::string> names;
    const auto header = readAt<Elf64_Ehdr>(image, 0);
    for (int i = 0; i < header.e_shnum; ++i) {
        const auto section =
            readAt<Elf64_Shdr>(image, header.e_shoff + std::size_t(i) * header.e_shentsize);
        if (section.sh_type != SHT_DYNSYM)
            continue;
        const auto strings =
            readAt<Elf64_Shdr>(image, header.e_shoff + section.sh_link * header.e_shentsize);
        for (std::size_t offset = 0; offset < section.sh_size; offset += sizeof(Elf64_Sym)) {
            const auto symbol = readAt<Elf64_Sym>(image, section.sh_offset + offset);
            const int binding = ELF64_ST_BIND(symbol.st_info);
            // Undefined symbols are imports, and local ones cannot be bound from outside.
            if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK))
                continue;
            // The name is read as a NUL-terminated string at the string section's offset plus
            // st_name.
            names.insert(image.data() + strings.sh_offset + symbol.st_name);
        }
    }
    return names;
}

class LoadedLibrary : public testing::Test {
protected:
    void SetUp() override {
        handle_ = dlopen(QUARNI17_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_)
            dlclose(handle_);
    }
    template <typename Function> Function entry(const char* name) {
        return reinterpret_cast<Function>(dlsym(handle_, name));
    }

private:
    void* handle_ = nullptr;
};

// Fills with 0xA5 so an all-zero result proves the call wrote every byte.
template <typename T> void fillWithPattern(T* records, std::size_t count) {
    std::memset(static_cast<void*>(records), 0xA5, sizeof(T) * count);
}

template <typename T> bool allZero(const T* records, std::size_t count) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(records);
    return std::all_of(bytes, bytes + sizeof(T) * count, [](unsigned char b) { return b == 0; });
}

TTelSearchRequest telRequest(const char* number, std::int32_t formatNames) {
    TTelSearchRequest request{};
    std::strncpy(request.Number, number, sizeof(request.Number) - 1);
    request.FormatNames = formatNames;
    // These folders do not exist, so none of the cases can find a listing.
    std::strcpy(request.RegionFolder, "/nonexistent/Dt03/");
    std::strcpy(request.DictionaryFolder, "/nonexistent/Dic/");
    return request;
}

} // namespace

TEST(LibraryExports, ExactlyTheSevenEntries) {
    const std::vector<char> image = readWholeFile(QUARNI17_LIBRARY_PATH);
    ASSERT_GT(image.size(), sizeof(Elf64_Ehdr));
    ASSERT_EQ(std::memcmp(image.data(), ELFMAG, SELFMAG), 0);
    EXPECT_EQ(exportedSymbols(image), ExpectedExports);
}

TEST_F(LoadedLibrary, EveryEntryResolves) {
    for (const std::string& name : ExpectedExports)
        EXPECT_NE(entry<void*>(name.c_str()), nullptr) << name;
}

TEST_F(LoadedLibrary, TelSearchFailuresZeroEverySlot) {
    auto tel = entry<QuarniTelFunction>("quarni_tel");
    auto telOne = entry<QuarniTelOneFunction>("quarni_tel_one");
    ASSERT_TRUE(tel && telOne);
    struct Case {
        const char* number;
        std::int32_t formatNames;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"0312345678", 2, QuarniBadFormatNames},
        {"312345678", 1, QuarniNothingFound},   // no leading 0
        {"03123456789", 0, QuarniNothingFound}, // eleven digits
        {"", 0, QuarniNothingFound},
    };
    for (const Case& c : cases) {
        const TTelSearchRequest request = telRequest(c.number, c.formatNames);
        TListingDetail listings[QuarniTelSlotCount];
        fillWithPattern(listings, QuarniTelSlotCount);
        // Preset to a non-zero pattern so the test sees that the call writes the count.
        std::int32_t count = 0x5A5A5A5A;
        EXPECT_EQ(tel(&request, listings, &count), c.expected) << c.number;
        EXPECT_TRUE(allZero(listings, QuarniTelSlotCount)) << c.number;
        EXPECT_EQ(count, 0);

        TListingDetail one;
        fillWithPattern(&one, 1);
        EXPECT_EQ(telOne(&request, &one, 0), c.expected) << c.number;
        EXPECT_TRUE(allZero(&one, 1)) << c.number;
    }
}

TEST_F(LoadedLibrary, AreaSearchFailuresZeroItemsCountAndState) {
    const char* searches[] = {"quarni_area", "quarni_area_fax"};
    const char* counts[] = {"quarni_area_count", "quarni_area_count_fax"};
    TAreaSearchCondition condition{};
    condition.Category = 0;
    // With Category 0 a legal form makes the condition invalid, as the validation table below also
    // shows.
    condition.LegalForm = 3; // a legal form needs businesses
    condition.PageCapacity = 5;
    for (int i = 0; i < 2; ++i) {
        auto search = entry<QuarniAreaFunction>(searches[i]);
        auto count = entry<QuarniAreaCountFunction>(counts[i]);
        ASSERT_TRUE(search && count);
        TAreaSearchItem items[5];
        fillWithPattern(items, 5);
        TAreaSearchState state;
        fillWithPattern(&state, 1);
        std::int32_t itemCount = -1;
        EXPECT_EQ(search(&condition, items, &itemCount, &state, 1, nullptr),
                  QuarniInvalidCondition);
        EXPECT_TRUE(allZero(items, 5));
        EXPECT_TRUE(allZero(&state, 1));
        EXPECT_EQ(itemCount, 0);

        std::int32_t total = -1;
        EXPECT_EQ(count(&condition, &total, 1, nullptr), QuarniInvalidCondition);
        EXPECT_EQ(total, 0);
    }
}

TEST_F(LoadedLibrary, UnusableCallsAreRefusedNotCrashed) {
    auto search = entry<QuarniAreaFunction>("quarni_area");
    auto count = entry<QuarniAreaCountFunction>("quarni_area_count");
    auto tel = entry<QuarniTelFunction>("quarni_tel");
    TAreaSearchCondition condition{};
    condition.Category = 2;
    TAreaSearchState state{};
    std::int32_t itemCount = -1;
    auto progress = [](std::int32_t, std::int32_t) -> std::int32_t { return 1; };
    // A callback without a positive interval, and a negative page capacity.
    EXPECT_EQ(count(&condition, &itemCount, 0, progress), QuarniInvalidCondition);
    condition.PageCapacity = -1;
    // A negative capacity is refused even with no item array, and a missing condition is refused
    // too.
    EXPECT_EQ(search(&condition, nullptr, &itemCount, &state, 1, nullptr), QuarniInvalidCondition);
    EXPECT_EQ(search(nullptr, nullptr, &itemCount, &state, 1, nullptr), QuarniInvalidCondition);
    // The telephone search called without any arguments reports nothing found.
    EXPECT_EQ(tel(nullptr, nullptr, nullptr), QuarniNothingFound);
}

TEST(AreaCondition, ValidationTable) {
    struct Case {
        const char* what;
        void (*change)(TAreaSearchCondition&);
        bool valid;
    };
    const Case cases[] = {
        {"defaults", [](TAreaSearchCondition&) {}, true},
        {"2-character code", [](TAreaSearchCondition& c) { std::strcpy(c.AddressCode, "13"); },
         true},
        {"11-character code",
         [](TAreaSearchCondition& c) { std::strcpy(c.AddressCode, "13101001001"); }, true},
        {"3-character code", [](TAreaSearchCondition& c) { std::strcpy(c.AddressCode, "131"); },
         false},
        {"category 3", [](TAreaSearchCondition& c) { c.Category = 3; }, false},
        {"paging mode 3", [](TAreaSearchCondition& c) { c.PagingMode = 3; }, false},
        {"format names 2", [](TAreaSearchCondition& c) { c.FormatNames = 2; }, false},
        {"match mode 4", [](TAreaSearchCondition& c) { c.MatchMode = 4; }, false},
        {"year from", [](TAreaSearchCondition& c) { std::strcpy(c.ListedFrom, "2015"); }, true},
        {"5-digit to", [](TAreaSearchCondition& c) { std::strcpy(c.ListedTo, "20151"); }, false},
        {"legal form 8", [](TAreaSearchCondition& c) { c.LegalForm = 8; }, true},
        {"legal form 9", [](TAreaSearchCondition& c) { c.LegalForm = 9; }, false},
        {"legal form for individuals",
         [](TAreaSearchCondition& c) {
             c.Category = 0;
             c.LegalForm = 1;
         },
         false},
    };
    // Each case starts from a zeroed condition with Category 2. The table holds that address codes
    // of 2 or 11 characters pass and one of 3 fails, and that a 4-digit ListedFrom passes while a
    // 5-digit ListedTo fails. It also holds that legal forms up to 8 pass and 9 fails.
    for (const Case& c : cases) {
        TAreaSearchCondition condition{};
        condition.Category = 2;
        c.change(condition);
        // The folders, capacity and division mask are not examined.
        condition.DivisionMask = -7;
        EXPECT_EQ(quarni::AreaSearchEngine::ValidateCondition(condition) == QuarniSuccess, c.valid)
            << c.what;
    }
}
