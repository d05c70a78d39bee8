/*
 * Loads the hyphenation library from the program folder, resolves GetHyphen and checks how it
 * splits phone numbers with hyphens. Each test writes its own dictionary, one entry per line: a
 * prefix after the leading 0, the area code length counting that 0, and a start date, where 0
 * means no date. Calls go through hyphenate, which passes the number, a 14-byte output buffer, the
 * dictionary folder and a time. Because the library rereads the dictionary only when the folder or
 * the second changes, tests that rewrite the file move the time forward.
 */
#include "outside/fennoro/fennoro.h"
#include "platform/dynamic_library.h"
#include "tests/support/test_environment.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using GetHyphenFunction = decltype(&GetHyphen);

// Noon on the given date; the third field is left 0.
constexpr FennoroSystemTime day(std::uint16_t year, std::uint16_t month, std::uint16_t day) {
    return {year, month, 0, day, 12, 0, 0, 0};
}

// 2024-04-01 12:00 and the given second.
constexpr FennoroSystemTime atSecond(std::uint16_t second) {
    // Only the second varies, which is enough to make the library read the dictionary again.
    return {2024, 4, 0, 1, 12, 0, second, 0};
}

struct HyphenAnswer {
    std::int32_t result;
    std::string text;
    // The defaulted equality lets EXPECT_EQ compare the result and the text together, and
    // operator<< below prints both on failure.
    bool operator==(const HyphenAnswer&) const = default;
};

std::ostream& operator<<(std::ostream& out, const HyphenAnswer& answer) {
    return out << answer.result << " \"" << answer.text << "\"";
}

// The stand-in as the program loads it, from the program folder, with a dictionary of the
// test's own.
class Fennoro : public testing::Test {
protected:
    void SetUp() override {
        // A failed load fails the setup with the loader's error text, and a fatal failure in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(library.load(QString::fromStdString(programFolder() + "Fennoro.dll")))
            << library.errorString().toStdString();
        getHyphen = library.resolveFunction<GetHyphenFunction>("GetHyphen");
        ASSERT_NE(getHyphen, nullptr);
        dicFolder = testRootFolder() + "/Dic/";
        std::filesystem::create_directories(dicFolder);
        // For example, 42 with length 3 turns 0421234567 into 042-123-4567. The 49 and 4994
        // entries share a prefix, and the dated 4994 entry only takes over from 2011-07-01.
        writeDictionary("# test dictionary\n"
                        "3 2 0\n"
                        "42 3 0\n"
                        "422 4 0\n"
                        "4992 5 0\n"
                        "61234 6 0\n"
                        "49 3 0\n"
                        "4994 5 20110701\n");
    }

    void writeDictionary(const std::string& text) const {
        // Binary mode and trunc replace the whole file with exactly these bytes, with no newline
        // translation.
        std::ofstream(dicFolder + "Fennoro.dic", std::ios::binary | std::ios::trunc) << text;
    }

    HyphenAnswer hyphenate(const char* number, FennoroSystemTime now = day(2024, 4, 1),
                           const std::string& folder = {}) const {
        // The buffer starts zero-filled, so output the library leaves alone reads back as empty
        // text; 14 bytes hold the longest shape here, the 13 characters of "090-1234-5678", plus a
        // terminator.
        std::array<char, 14> output{};
        // An empty folder argument means the fixture's dictionary folder.
        const std::string& dictionary = folder.empty() ? dicFolder : folder;
        const std::int32_t result = getHyphen(number, output.data(), dictionary.c_str(), &now);
        // strnlen stops at the buffer's end even if all 14 bytes were filled without a terminator.
        return {result, std::string(output.data(), strnlen(output.data(), output.size()))};
    }

    DynamicLibrary library;
    GetHyphenFunction getHyphen = nullptr;
    std::string dicFolder;
};

struct NumberCase {
    const char* number;
    HyphenAnswer expected;
};

} // namespace

TEST_F(Fennoro, HyphenatesByAreaCodeAndFixedShapes) {
    const NumberCase cases[] = {
        {"0312345678", {0, "03-1234-5678"}},
        {"03-1234-5678", {0, "03-1234-5678"}},
        {"0421234567", {0, "042-123-4567"}}, // the longest matching prefix decides
        {"0422123456", {0, "0422-12-3456"}},
        {"0499212345", {0, "04992-1-2345"}},
        {"0612345678", {0, "061234-5678"}}, // a six-digit area code has no exchange part
        {"031234", {0, "03-1234"}},         // a short number: area code and exchange
        {"09012345678", {0, "090-1234-5678"}},
        {"08012345678", {0, "080-1234-5678"}}, // only 0800 is a free-dial prefix
        {"07012345678", {0, "070-1234-5678"}},
        {"05012345678", {0, "050-1234-5678"}},
        {"08001234567", {0, "0800-1234567"}},
        {"0120123456", {0, "0120-123456"}},
        {"0990123456", {0, "0990-1-23456"}},
        {"0570123456", {0, "0570-12-3456"}},
        {"0180123456", {0, "0180-12-3456"}},
    };
    // Each number must come back with result 0 and the listed text; an input that already has
    // hyphens gives the same text as its plain digits.
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(hyphenate(number), expected) << number;
}

TEST_F(Fennoro, RefusesWhatIsNoNumberAndLeavesTheOutputAlone) {
    // Every refusal leaves the output empty; only 0812345678, well formed but with no matching
    // dictionary prefix, gives NoAreaCode instead of NotANumber.
    const NumberCase cases[] = {
        {"", {FennoroResult::NotANumber, ""}},
        {"03ABCD5678", {FennoroResult::NotANumber, ""}},
        {"03 1234 5678", {FennoroResult::NotANumber, ""}},
        {"03123456789012345678", {FennoroResult::NotANumber, ""}},
        {"031234567890123456789012", {FennoroResult::NotANumber, ""}},
        {"031234567", {FennoroResult::NotANumber, ""}},
        {"3123456789", {FennoroResult::NotANumber, ""}},
        {"0812345678", {FennoroResult::NoAreaCode, ""}},
    };
    for (const auto& [number, expected] : cases)
        EXPECT_EQ(hyphenate(number), expected) << number;
}

TEST_F(Fennoro, DatedEntryAppliesFromItsDayOn) {
    // Before 2011-07-01 the dated entry does not apply and 49 gives a three-digit area code; from
    // that day on the five-digit one is used.
    EXPECT_EQ(hyphenate("0499412345", day(2011, 6, 30)), (HyphenAnswer{0, "049-941-2345"}));
    EXPECT_EQ(hyphenate("0499412345", day(2011, 7, 1)), (HyphenAnswer{0, "04994-1-2345"}));
    EXPECT_EQ(hyphenate("0499412345", day(2012, 1, 1)), (HyphenAnswer{0, "04994-1-2345"}));
}

TEST_F(Fennoro, ReportsAMissingOrBrokenDictionary) {
    // A folder with no dictionary file gives NoDictionary for a number that needs an area code.
    EXPECT_EQ(hyphenate("0312345678", day(2024, 4, 1), testRootFolder() + "/nowhere/").result,
              FennoroResult::NoDictionary);
    // The fixed shapes need no dictionary.
    EXPECT_EQ(hyphenate("09012345678", day(2024, 4, 1), testRootFolder() + "/nowhere/"),
              (HyphenAnswer{0, "090-1234-5678"}));

    // Each dictionary is written a second after the one before, when the library reads again.
    std::uint16_t second = 0;
    // A valid entry padded with 70 blanks, so only the length of the line can make it bad.
    const std::string tooLong = "3 2 0" + std::string(70, ' ') + "\n";
    // The lines have a missing field, an area code length of 7, a six-digit prefix with a length
    // of 3, a non-digit in the prefix, an extra field, and too much length.
    for (const std::string& line :
         {std::string("3 2\n"), std::string("3 7 0\n"), std::string("123456 3 0\n"),
          std::string("3x 2 0\n"), std::string("3 2 0 9\n"), tooLong}) {
        writeDictionary(line);
        // ++second gives each write a new second, so the library reads the new file instead of
        // reusing the one before.
        EXPECT_EQ(hyphenate("0312345678", atSecond(++second)).result, FennoroResult::BadDictionary)
            << line;
    }
    std::string tooMany;
    // Writes 200001 identical entries.
    for (int entry = 0; entry <= 200000; ++entry)
        tooMany += "3 2 0\n";
    writeDictionary(tooMany);
    EXPECT_EQ(hyphenate("0312345678", atSecond(++second)).result, FennoroResult::BadDictionary)
        << "more entries than a dictionary holds";
    // 17 << 20 makes a comment line of 17 MiB of x before one valid entry, so only the file's size
    // can make it bad.
    writeDictionary("# " + std::string(17 << 20, 'x') + "\n3 2 0\n");
    EXPECT_EQ(hyphenate("0312345678", atSecond(++second)).result, FennoroResult::BadDictionary)
        << "a file larger than a dictionary can be";
}

// A list hyphenates number after number: the dictionary is read once for them, and read again
// for another folder or once the time given has moved on to another second.
TEST_F(Fennoro, TheDictionaryIsReadAgainForAnotherFolderOrSecond) {
    // The first call reads the file; the rewrite that follows is not seen within second 1, and
    // second 2 picks up the three-digit area code.
    EXPECT_EQ(hyphenate("0312345678", atSecond(1)), (HyphenAnswer{0, "03-1234-5678"}));
    writeDictionary("3 3 0\n");
    EXPECT_EQ(hyphenate("0312345678", atSecond(1)), (HyphenAnswer{0, "03-1234-5678"}))
        << "within the same second";
    EXPECT_EQ(hyphenate("0312345678", atSecond(2)), (HyphenAnswer{0, "031-234-5678"}));

    const std::string other = testRootFolder() + "/other/";
    std::filesystem::create_directories(other);
    std::ofstream(other + "Fennoro.dic") << "3 4 0\n";
    // Another folder is read even within the same second, and going back to the fixture folder
    // reads that one again.
    EXPECT_EQ(hyphenate("0312345678", atSecond(2), other), (HyphenAnswer{0, "0312-34-5678"}));
    EXPECT_EQ(hyphenate("0312345678", atSecond(2)), (HyphenAnswer{0, "031-234-5678"}));
    std::filesystem::remove(dicFolder + "Fennoro.dic");
    // The deleted file is noticed once the time reaches second 3.
    EXPECT_EQ(hyphenate("0312345678", atSecond(3)).result, FennoroResult::NoDictionary);
}

TEST_F(Fennoro, RefusesNullArguments) {
    std::array<char, 14> output{};
    const FennoroSystemTime now = day(2024, 4, 1);
    // Each of the four pointers, null on its own, gives BadArgument.
    EXPECT_EQ(getHyphen(nullptr, output.data(), dicFolder.c_str(), &now),
              FennoroResult::BadArgument);
    EXPECT_EQ(getHyphen("0312345678", nullptr, dicFolder.c_str(), &now),
              FennoroResult::BadArgument);
    EXPECT_EQ(getHyphen("0312345678", output.data(), nullptr, &now), FennoroResult::BadArgument);
    EXPECT_EQ(getHyphen("0312345678", output.data(), dicFolder.c_str(), nullptr),
              FennoroResult::BadArgument);
}

// The phone-book search thread and the GUI thread may hyphenate at the same moment.
TEST_F(Fennoro, TwoThreadsHyphenateAtOnce) {
    const NumberCase perThread[] = {
        {"0312345678", {0, "03-1234-5678"}},
        {"0422123456", {0, "0422-12-3456"}},
    };
    // Each thread adds only to its own element, so the counters need no lock.
    std::array<int, 2> mismatches{};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        // The two threads call 500 times each with numbers needing different area codes, so both
        // use the library's dictionary at the same time; each call has its own output buffer.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i)
                mismatches[t] += hyphenate(perThread[t].number) != perThread[t].expected;
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, (std::array<int, 2>{0, 0}));
}

// The dictionary the build writes from the sample data set.
TEST_F(Fennoro, BuiltDictionaryHoldsTheSampleAreaCodes) {
    // The build's dictionary sits in the Dic folder beside the program; it has no entry covering
    // 0499412345 on 2011-06-30, so that day gives NoAreaCode.
    const std::string built = programFolder() + "Dic/";
    EXPECT_EQ(hyphenate("0312345678", day(2024, 4, 1), built), (HyphenAnswer{0, "03-1234-5678"}));
    EXPECT_EQ(hyphenate("0422123456", day(2024, 4, 1), built), (HyphenAnswer{0, "0422-12-3456"}));
    EXPECT_EQ(hyphenate("0499412345", day(2024, 4, 1), built), (HyphenAnswer{0, "04994-1-2345"}));
    EXPECT_EQ(hyphenate("0499412345", day(2011, 6, 30), built).result, FennoroResult::NoAreaCode);
}
