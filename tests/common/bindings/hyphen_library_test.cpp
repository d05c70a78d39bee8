/*
 * Tests the reference-counted binding to the hyphenation library, which adds hyphens to phone
 * numbers. Each load adds a reference, and the library stays loaded until the last one is freed. A
 * library that cannot be loaded and one that lacks its entry are reported in different ways.
 * HyphenatePhoneText trims and hyphenates for display, while HyphenatePhoneNumber replaces the
 * number only when the library succeeds. The tests also cover a dictionary folder given per call,
 * two threads hyphenating at once, and the library's use of the program's clock.
 */
#include "common/app/app_message_box.h"
#include "common/bindings/hyphen_library.h"
#include "tests/support/fixed_clock.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

AnsiString ascii(std::string_view text) {
    return AnsiString::fromAscii(text);
}

// Appends the slash that the folders compared against HyphenDicFolder end with.
QString folderOf(const std::string& path) {
    return QString::fromStdString(path) + QLatin1Char('/');
}

// The binding is process-wide: every test starts and ends without a reference held, and its
// message boxes go to the responder.
class HyphenLibrary : public testing::Test {
protected:
    // Fails the test if an earlier test's TearDown left a reference held.
    void SetUp() override { ASSERT_EQ(HyphenLoadCount(), 0); }
    // Releases every reference the test still holds, so the next SetUp finds a count of 0.
    void TearDown() override {
        while (HyphenLoadCount() > 0)
            FreeHyphenLibrary();
    }

    static QString programFolderText() { return QString::fromStdString(programFolder()); }
    static QString dictionaryFolder() { return programFolderText() + QStringLiteral("Dic/"); }

    // A folder holding a library under the stand-in's name that lacks its entry: any shared
    // library will do, and the search library of the build is one.
    static QString folderWithoutEntry() {
        const QString folder = folderOf(testRootFolder() + "/without-entry");
        QDir().mkpath(folder);
        // The copied file loads under the library's name but lacks the GetHyphen entry.
        QFile::copy(programFolderText() + "Quarni17.dll", folder + "Fennoro.dll");
        return folder;
    }

    // Records message boxes instead of showing them, so the tests can check their text and count.
    MessageBoxRecorder responder;
};

} // namespace

TEST_F(HyphenLibrary, StaysLoadedUntilTheLastReferenceIsFreed) {
    EXPECT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    // The second load only adds a reference, so the folder kept is still the first one given.
    EXPECT_EQ(LoadHyphenLibrary(programFolderText(), QStringLiteral("/elsewhere/")), 0);
    EXPECT_EQ(HyphenLoadCount(), 2);
    EXPECT_EQ(HyphenDicFolder(), dictionaryFolder());

    FreeHyphenLibrary();
    EXPECT_TRUE(IsHyphenLibraryLoaded());
    // One reference remains, so the library still hyphenates.
    EXPECT_EQ(HyphenatePhoneText(ascii("0312345678")), ascii("03-1234-5678"));

    FreeHyphenLibrary();
    EXPECT_FALSE(IsHyphenLibraryLoaded());
    AnsiString number = ascii("0312345678");
    // Once unloaded, the call fails and leaves the number as it was.
    EXPECT_EQ(HyphenatePhoneNumber(number), HyphenLibraryNotLoaded);
    EXPECT_EQ(number, ascii("0312345678"));

    FreeHyphenLibrary();
    // Further frees at a count of 0 leave the count at 0.
    FreeHyphenLibrary();
    EXPECT_EQ(HyphenLoadCount(), 0);
    EXPECT_TRUE(responder.requests.empty());
}

TEST_F(HyphenLibrary, MissingLibraryIsReportedOnceAndNumbersStayDigits) {
    const QString emptyFolder = folderOf(testRootFolder() + "/empty");
    QDir().mkpath(emptyFolder);

    // A failed load still counts as a reference, so the count reaches 3. Only the first failure
    // shows a message. Later loads return 0 without loading, even from the good folder.
    EXPECT_EQ(LoadHyphenLibrary(emptyFolder, emptyFolder + "Dic/"),
              HyphenLoadResult::LibraryNotLoadable);
    EXPECT_EQ(LoadHyphenLibrary(emptyFolder, emptyFolder + "Dic/"), 0);
    EXPECT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    EXPECT_EQ(HyphenLoadCount(), 3);
    EXPECT_FALSE(IsHyphenLibraryLoaded());
    // A library that cannot be loaded does not keep its dictionary folder.
    EXPECT_NE(HyphenDicFolder(), emptyFolder + "Dic/");

    ASSERT_EQ(responder.requests.size(), 1u);
    const MessageBoxRequest& message = responder.requests[0];
    EXPECT_EQ(message.text, QString::fromUtf8("Fennoro.dll\r\nDLLのロードに失敗しました"));
    EXPECT_EQ(message.caption, "Fennoro.dll LoadLibrary Error");
    EXPECT_EQ(message.flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(message.applicationBox);

    AnsiString number = ascii("0312345678");
    EXPECT_EQ(HyphenatePhoneNumber(number), HyphenLibraryNotLoaded);
    EXPECT_EQ(number, ascii("0312345678"));
    // Without the library, the text is only trimmed.
    EXPECT_EQ(HyphenatePhoneText(ascii(" 0312345678 ")), ascii("0312345678"));
}

TEST_F(HyphenLibrary, LibraryWithoutEntryIsReportedAtEveryLoad) {
    const QString folder = folderWithoutEntry();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        // An entry that is missing leaves no reference and shows a message on each attempt, unlike
        // a library that cannot be loaded. The dictionary folder is still kept.
        EXPECT_EQ(LoadHyphenLibrary(folder, folder + "Dic/"), HyphenLoadResult::EntryMissing);
        EXPECT_EQ(HyphenLoadCount(), 0);
        EXPECT_FALSE(IsHyphenLibraryLoaded());
        FreeHyphenLibrary(); // the caller's balancing free finds nothing left to release
        ASSERT_EQ(responder.requests.size(), static_cast<std::size_t>(attempt));
    }
    const MessageBoxRequest& message = responder.requests[1];
    EXPECT_EQ(message.text, QString::fromUtf8("GetHyphen\r\n関数の割り当てに失敗しました"));
    EXPECT_EQ(message.caption, "Fennoro.dll GetProcAddress Error");
    EXPECT_EQ(message.flags, MessageBoxFlags::Stop);
    EXPECT_TRUE(message.applicationBox);
    EXPECT_EQ(HyphenDicFolder(), folder + "Dic/");
    EXPECT_EQ(HyphenatePhoneText(ascii("0312345678")), ascii("0312345678"));
}

TEST_F(HyphenLibrary, TextForDisplayIsTrimmedAndHyphenated) {
    ASSERT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    // Text that is blank, contains letters or runs to 20 digits comes back trimmed but
    // unhyphenated.
    const std::pair<const char*, const char*> cases[] = {
        {" 0312345678 ", "03-1234-5678"},
        {"\t09012345678", "090-1234-5678"},
        {"0120123456", "0120-123456"},
        {"08001234567", "0800-1234567"},
        {"0570123456", "0570-12-3456"},
        {"03-1234-5678", "03-1234-5678"},
        {"   ", ""},
        {"", ""},
        {" 03ABCD5678 ", "03ABCD5678"},
        {"01234567890123456789", "01234567890123456789"},
        {"0812345678", "0812345678"}, // no area code in the dictionary
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(HyphenatePhoneText(ascii(text)), ascii(expected)) << text;
}

TEST_F(HyphenLibrary, NumberIsReplacedOnlyWhenTheLibrarySucceeds) {
    ASSERT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    AnsiString number = ascii("09012345678");
    EXPECT_EQ(HyphenatePhoneNumber(number), 0);
    EXPECT_EQ(number, ascii("090-1234-5678"));

    // The number is passed as it stands: a blank is no digit.
    for (const char* text : {" 0312345678", "03ABCD5678", "", "012345678901234567890"}) {
        AnsiString unchanged = ascii(text);
        EXPECT_NE(HyphenatePhoneNumber(unchanged), 0) << text;
        EXPECT_EQ(unchanged, ascii(text));
    }
}

TEST_F(HyphenLibrary, GivenDictionaryFolderOverridesTheKeptOne) {
    ASSERT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    const QString otherDic = folderOf(testRootFolder() + "/other-dic");
    QDir().mkpath(otherDic);
    QFile file(otherDic + "Fennoro.dic");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("3 3 0\n");
    file.close();

    // The folder given applies to this call only. The next call without one uses the kept folder
    // again.
    EXPECT_EQ(HyphenatePhoneText(ascii("0312345678"), otherDic), ascii("031-234-5678"));
    EXPECT_EQ(HyphenatePhoneText(ascii("0312345678")), ascii("03-1234-5678"));
}

// The phone-book search thread hyphenates while the GUI thread does.
TEST_F(HyphenLibrary, TwoThreadsHyphenateAtOnce) {
    ASSERT_EQ(LoadHyphenLibrary(programFolderText(), dictionaryFolder()), 0);
    const std::pair<const char*, const char*> perThread[] = {{"0312345678", "03-1234-5678"},
                                                             {"09012345678", "090-1234-5678"}};
    // Each thread writes only its own slot, so the two threads never share a counter.
    std::array<int, 2> mismatches{};
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 300; ++i) {
                AnsiString number = ascii(perThread[t].first);
                mismatches[t] +=
                    HyphenatePhoneNumber(number) != 0 || number != ascii(perThread[t].second);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches, (std::array<int, 2>{0, 0}));
}

// The numbering plan the library applies is today's, and today is the program's clock.
TEST_F(HyphenLibrary, TheLibraryPlansWithTheProgramsClock) {
    const QString dic = folderOf(testRootFolder() + "/dated-dic");
    QDir().mkpath(dic);
    QFile file(dic + "Fennoro.dic");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two rules give different splits, and the day decides which one applies, as the two cases
    // one day apart show.
    file.write("3 3 20300401\n3 2 0\n");
    file.close();
    ASSERT_EQ(LoadHyphenLibrary(programFolderText(), dic), 0);

    const struct {
        QDateTime now;
        const char* expected;
    } cases[] = {
        {QDateTime(QDate(2030, 3, 31), QTime(12, 0)), "03-1234-5678"},
        {QDateTime(QDate(2030, 4, 1), QTime(12, 0)), "031-234-5678"},
    };
    for (const auto& [now, expected] : cases) {
        // Holds the program's clock at the given time while the object lives. The result changes
        // with that time alone.
        const FixedClock clock(now);
        EXPECT_EQ(HyphenatePhoneText(ascii("0312345678")), ascii(expected)) << expected;
    }
}
