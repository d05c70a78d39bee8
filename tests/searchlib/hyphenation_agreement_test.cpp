#include "searchlib/listing_formatter.h"

#include "outside/fennoro/fennoro.h"
#include "tools/phonebook/data_set.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

// The application hyphenates with its outside library Fennoro.dll, the search library with its
// own tables. The build writes both dictionaries into the program folder's Dic/ from the same
// sample prefixes, so the two must split every number alike.

using namespace quarni;

namespace {

class HyphenationAgreement : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binFolder = std::getenv("ZELMOT_BIN_DIR");
        ASSERT_TRUE(binFolder);
        dictionaryFolder_ = std::string(binFolder) + "/Dic/";
        library_ = dlopen((std::string(binFolder) + "/Fennoro.dll").c_str(), RTLD_NOW);
        ASSERT_TRUE(library_) << dlerror();
        getHyphen_ = reinterpret_cast<decltype(&GetHyphen)>(dlsym(library_, "GetHyphen"));
        ASSERT_TRUE(getHyphen_);
        set_ = phonebook::readDataSet(ZELMOT_SAMPLE_DIR);
    }

    void TearDown() override {
        if (library_)
            dlclose(library_);
    }

    struct Answer {
        std::int32_t code;
        std::string text;
    };

    Answer fennoro(const std::string& number, CalendarDate today) const {
        const FennoroSystemTime now{static_cast<std::uint16_t>(today.year),
                                    static_cast<std::uint16_t>(today.month),
                                    0,
                                    static_cast<std::uint16_t>(today.day),
                                    12,
                                    0,
                                    0,
                                    0};
        char output[14] = {};
        const std::int32_t code =
            getHyphen_(number.c_str(), output, dictionaryFolder_.c_str(), &now);
        return {code, output};
    }

    // What the library's listings carry: the hyphenated number, or the digits as they came.
    std::string library(const std::string& number, CalendarDate today) const {
        char hyphenated[16];
        ListingFormatter().HyphenateNumber(number, hyphenated, dictionaryFolder_, today);
        return hyphenated;
    }

    // Where the stand-in knows no area code, the number stays as it is in both.
    void expectAlike(const std::string& number, CalendarDate today) const {
        const Answer expected = fennoro(number, today);
        ASSERT_TRUE(expected.code == FennoroResult::Hyphenated ||
                    expected.code == FennoroResult::NoAreaCode)
            << number << " " << expected.code;
        EXPECT_EQ(library(number, today),
                  expected.code == FennoroResult::Hyphenated ? expected.text : number)
            << number;
    }

    std::string dictionaryFolder_;
    void* library_ = nullptr;
    decltype(&GetHyphen) getHyphen_ = nullptr;
    phonebook::DataSet set_;
};

constexpr CalendarDate Today{2024, 5, 20};

} // namespace

TEST_F(HyphenationAgreement, EverySampleNumberSplitsAlike) {
    ASSERT_GT(set_.listings.size(), 100u);
    for (const phonebook::Listing& listing : set_.listings) {
        const std::string number = phonebook::numberText(listing.number);
        EXPECT_EQ(fennoro(number, Today).code, FennoroResult::Hyphenated) << number;
        expectAlike(number, Today);
        // The short form: the area code and the first digits of the local number.
        expectAlike(number.substr(0, 6), Today);
    }
}

TEST_F(HyphenationAgreement, EveryPrefixSplitsAlikeBeforeAndFromItsDate) {
    for (const phonebook::AreaCodePrefix& prefix : set_.areaCodes) {
        const std::string number = "0" + (prefix.prefix + "123456789").substr(0, 9);
        const CalendarDate since =
            prefix.sinceYear == 0
                ? Today
                : CalendarDate{prefix.sinceYear, prefix.sinceMonth, prefix.sinceDay};
        for (const CalendarDate today :
             {CalendarDate{since.year - 1, since.month, since.day}, since}) {
            expectAlike(number, today);
            expectAlike(number.substr(0, 6), today);
        }
    }
    // Mobile, free-dial and service numbers have fixed shapes in both.
    for (const char* number :
         {"09012345678", "08001234567", "0120123456", "0990123456", "0180123456", "0570123456"})
        expectAlike(number, Today);
}
