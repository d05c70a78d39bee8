#pragma once

#include "quarni17.h"
#include "tools/phonebook/data_set.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A region written at test time by the phone-book writer: the sample's prefectures,
// municipalities and towns with listings a test chooses, in 東京都 (region 3).
class TestRegion {
public:
    // A listing as a test writes it: texts in UTF-8, the number without its leading 0.
    struct Entry {
        std::uint32_t number = 0;
        const char* name = "";
        int kind = 15;
        int division = 0;
        const char* code = "13101001001";
        const char* address = "１";
        const char* listed = "201504";
        bool masked = false;
    };

    // The files go to a folder of this name below the test's temporary folder.
    explicit TestRegion(const std::string& name);

    void add(const Entry& entry);
    // Writes the region's files and the dictionary files below the test's temporary folder.
    void write();

    // A new search over the whole region: both categories, every division, names as stored.
    TAreaSearchCondition condition(std::int32_t capacity) const;
    // A number search in the region.
    TTelSearchRequest telRequest(const char* number, std::int32_t formatNames = 0) const;

    const std::string& regionFolder() const { return regionFolder_; }
    const std::string& dictionaryFolder() const { return dictionaryFolder_; }

    phonebook::DataSet set;

private:
    std::string regionFolder_;
    std::string dictionaryFolder_;
};

// CP932 text from UTF-8, for names, keys and expected texts.
std::string cp932(const char* utf8);

// A text into a fixed field of a record, cut to leave its NUL, the rest zeroed.
template <std::size_t N> void setField(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), std::min(text.size(), N - 1));
}

// The four area entries of the built library, bound at run time as the application binds them.
struct AreaEntries {
    QuarniAreaFunction area;
    QuarniAreaCountFunction count;
    QuarniAreaFunction areaFax;
    QuarniAreaCountFunction countFax;
};
const AreaEntries& areaEntries();

// The number entries of the built library, bound the same way.
struct TelEntries {
    QuarniTelFunction tel;
    QuarniTelOneFunction telOne;
    PupTelMaskFunction mask;
};
const TelEntries& telEntries();

// One page through quarni_area: the code, the items of the page and the state after it.
struct Page {
    std::int32_t code = 0;
    std::vector<TAreaSearchItem> items;
    TAreaSearchState state{};
    bool restZeroed = true; // the slots after the items are all zero
    // "number/sub-number" of each item.
    std::vector<std::string> numbers() const;
};
Page searchPage(QuarniAreaFunction entry, const TAreaSearchCondition& condition,
                const TAreaSearchState& state, std::int32_t every = 1,
                SearchProgressCallback callback = nullptr);
