/*
 * Runs the built search library on the staged sample disc through the search worker's jobs, as the
 * search window does. One test pages through every listing of an address code and checks the pages
 * against the library's own count. The other shortens the area master of a copied region and
 * expects the job to end with the unreadable-area-master code. Each test loads the library from
 * the program folder first and unloads it afterwards.
 */
#include "base/cp932_codec.h"
#include "phonesearch/search_jobs.h"
#include "phonesearch/search_library.h"
#include "tests/phonesearch/scripted_library.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The built search library on the staged sample disc, through the binding and the worker's
// jobs, as the search window uses them.
namespace {

const char* const TokyoFolder = SAMPLE_DISC_FOLDER "Dt03/";

class RealLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadSearchLibrary(QString::fromStdString(programFolder())), 0);
    }
    void TearDown() override { UnloadSearchLibrary(); }

    // 千代田区 (13101) over a region folder.
    static TAreaSearchCondition chiyoda(const std::string& regionFolder) {
        // The condition is zeroed first, so every field not set here stays 0.
        TAreaSearchCondition condition{};
        setField(condition.AddressCode, "13101");
        condition.Category = 2;
        condition.FormatNames = 1;
        condition.PageCapacity = 20;
        setField(condition.RegionFolder, regionFolder);
        setField(condition.DictionaryFolder, programFolder() + "Dic/");
        return condition;
    }
    // The job is run on the calling thread, so its page is ready when search returns.
    void search(std::int32_t direction) {
        jobs.SetMode(SearchMode::Search);
        jobs.SetDirection(direction);
        jobs.Start();
        jobs.Run();
    }

    MessageBoxRecorder boxes;
    SearchJobs jobs;
};

} // namespace

TEST_F(RealLibraryTest, ASearchOfChiyodaPagesItsListings) {
    TAreaSearchCondition counted = chiyoda(TokyoFolder);
    std::int32_t total = 0;
    ASSERT_EQ(SearchLibraryAreaCount(counted, total, SearchProgressInterval, nullptr), 0);
    ASSERT_GT(total, 20); // the sample holds more than one page of them

    jobs.SetConditions({chiyoda(TokyoFolder)});
    const std::string prefix = ansiFromUtf8("東京都千代田区").bytes();
    std::int32_t seen = 0;
    search(SearchDirection::New);
    for (;;) {
        ASSERT_EQ(jobs.Result(), 0);
        // Only page 1 may report itself as the first page.
        EXPECT_EQ(jobs.IsFirstPage(), jobs.PageNumber() == 1);
        for (std::int32_t i = 0; i < jobs.Found(); ++i)
            EXPECT_EQ(std::string(jobs.ResultItem(i)->Address).substr(0, prefix.size()), prefix);
        seen += jobs.Found();
        if (jobs.IsLastPage())
            break;
        // Every page but the last is full at the capacity of 20.
        EXPECT_EQ(jobs.Found(), 20);
        search(SearchDirection::Next);
    }
    EXPECT_EQ(seen, total);
    // The page count is the total rounded up to whole pages of 20: a total of 45 gives (45 + 19) /
    // 20 = 3.
    EXPECT_EQ(jobs.PageNumber(), (total + 19) / 20);
}

TEST_F(RealLibraryTest, ARegionWithItsAreaMasterCutShortEndsTheJobWith63) {
    const QString copy = QString::fromStdString(testRootFolder()) + QStringLiteral("/Dt03/");
    QDir(copy).removeRecursively();
    QDir().mkpath(copy);
    for (const QString& name : QDir(QString::fromUtf8(TokyoFolder)).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(TokyoFolder) + name, copy + name));
    // The copy's area master is cut to 1000 bytes; the other files stay whole.
    ASSERT_TRUE(QFile::resize(copy + QStringLiteral("dba17am"), 1000));

    jobs.SetConditions({chiyoda(copy.toStdString())});
    search(SearchDirection::New);
    EXPECT_EQ(jobs.Result(), QuarniAreaMasterUnreadable);
}
