/*
 * Supplies the shared pieces of the area and number tests: a region written at test time from the
 * sample data set, and the library's entry points found by name in the built shared library.
 * TestRegion starts from the sample with its listings removed and collects listings through add.
 * write must run before any search over the region. The library is opened once on first use and
 * each entry table is bound once, so every test calls the same loaded code. searchPage wraps one
 * area call, checks the returned count and records whether the unused item slots came back zeroed.
 */
#include "tests/searchlib/area_search_fixture.h"

#include "tests/support/test_environment.h"
#include "tools/phonebook/region_writer.h"

#include "base/cp932_codec.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace {

// Every test region is written as region 3, and its folder name comes from
// phonebook::regionFolderName.
constexpr int TestRegionNumber = 3;

// Keeps the sample's place data but none of its listings, so a search sees only the listings a
// test adds.
phonebook::DataSet sampleWithoutListings() {
    phonebook::DataSet set = phonebook::readDataSet(ZELMOT_SAMPLE_DIR);
    set.listings.clear();
    return set;
}

void* builtLibrary() {
    // The static is initialised on the first call only. If dlopen fails, the exception carries
    // dlerror's text, and by the language's rule the initialisation is tried again on the next
    // call.
    static void* const library = [] {
        void* handle = dlopen(QUARNI17_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        return handle;
    }();
    return library;
}

template <typename Function> Function bind(const char* name) {
    // Looks the symbol up by name and casts it to the requested function-pointer type. A name the
    // library lacks throws an error that names it.
    auto* entry = reinterpret_cast<Function>(dlsym(builtLibrary(), name));
    if (!entry)
        throw std::runtime_error(std::string("missing entry ") + name);
    return entry;
}

} // namespace

std::string cp932(const char* utf8) {
    // Returns the converted text as raw CP932 bytes, ready to store in fixed fields or compare
    // with them.
    return ansiFromUtf8(utf8).bytes();
}

TestRegion::TestRegion(const std::string& name) : set(sampleWithoutListings()) {
    // The test name becomes a folder level, so test suites with different names never share region
    // or dictionary files.
    const std::string root = testRootFolder() + "/" + name + "/";
    regionFolder_ = root + phonebook::regionFolderName(TestRegionNumber) + "/";
    dictionaryFolder_ = root + "Dic/";
}

void TestRegion::add(const Entry& entry) {
    phonebook::Listing listing;
    listing.number = entry.number;
    listing.name = cp932(entry.name);
    // Every listing gets the same reading, so only the name varies between listings a test adds.
    listing.reading = cp932("ﾃｽﾄ");
    listing.kind = entry.kind;
    listing.division = entry.division;
    listing.addressCode = entry.code;
    listing.address = cp932(entry.address);
    listing.listed = entry.listed;
    listing.masked = entry.masked;
    set.listings.push_back(listing);
}

void TestRegion::write() {
    // Sub-numbers are assigned over all listings just before writing, so listings added at any
    // point get them.
    phonebook::assignSubNumbers(set.listings);
    std::filesystem::create_directories(regionFolder_);
    std::filesystem::create_directories(dictionaryFolder_);
    phonebook::writeRegion(set, TestRegionNumber, regionFolder_);
    phonebook::writeDictionary(set, dictionaryFolder_);
}

TAreaSearchCondition TestRegion::condition(std::int32_t capacity) const {
    TAreaSearchCondition condition{};
    condition.Category = 2;
    condition.PageCapacity = capacity;
    setField(condition.RegionFolder, regionFolder_);
    setField(condition.DictionaryFolder, dictionaryFolder_);
    return condition;
}

TTelSearchRequest TestRegion::telRequest(const char* number, std::int32_t formatNames) const {
    TTelSearchRequest request{};
    setField(request.Number, number);
    request.FormatNames = formatNames;
    setField(request.RegionFolder, regionFolder_);
    setField(request.DictionaryFolder, dictionaryFolder_);
    return request;
}

const AreaEntries& areaEntries() {
    static const AreaEntries entries{bind<QuarniAreaFunction>("quarni_area"),
                                     bind<QuarniAreaCountFunction>("quarni_area_count"),
                                     bind<QuarniAreaFunction>("quarni_area_fax"),
                                     bind<QuarniAreaCountFunction>("quarni_area_count_fax")};
    return entries;
}

const TelEntries& telEntries() {
    static const TelEntries entries{bind<QuarniTelFunction>("quarni_tel"),
                                    bind<QuarniTelOneFunction>("quarni_tel_one"),
                                    bind<PupTelMaskFunction>("pup_tel_mask")};
    return entries;
}

std::vector<std::string> Page::numbers() const {
    std::vector<std::string> result;
    for (const TAreaSearchItem& item : items)
        result.push_back(std::string(item.Number) + "/" + std::to_string(item.SubNumber));
    return result;
}

Page searchPage(QuarniAreaFunction entry, const TAreaSearchCondition& condition,
                const TAreaSearchState& state, std::int32_t every,
                SearchProgressCallback callback) {
    Page page;
    page.state = state;
    // One slot per unit of capacity lets the library fill up to PageCapacity items in place.
    std::vector<TAreaSearchItem> itemSlots(static_cast<std::size_t>(condition.PageCapacity));
    // Starts at -1 so that an entry which never writes the count fails the range check below.
    std::int32_t count = -1;
    page.code = entry(&condition, itemSlots.data(), &count, &page.state, every, callback);
    if (count < 0 || count > condition.PageCapacity)
        throw std::logic_error("item count out of range");
    page.items.assign(itemSlots.begin(), itemSlots.begin() + count);
    // Treats the unused slots after the returned items as raw bytes, to check that the library
    // zeroed them.
    const auto* rest = reinterpret_cast<const unsigned char*>(itemSlots.data() + count);
    const std::size_t restBytes = (itemSlots.size() - page.items.size()) * sizeof(TAreaSearchItem);
    page.restZeroed = std::all_of(rest, rest + restBytes, [](unsigned char b) { return b == 0; });
    return page;
}
