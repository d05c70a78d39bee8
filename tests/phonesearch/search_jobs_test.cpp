/*
 * Tests SearchJobs, which runs a list of area-search conditions through the loaded search library
 * in one of three modes. Search shows hits 20 to a page, looks one page ahead, and serves pages
 * already seen from a cache. Count sums the hits of every condition. Export writes a header and
 * one row per hit to a file through an ExportLineFormat. A job is driven by SetMode, the direction
 * or file setters, Start and then Run, and its outcome is read back through Result, Found, the
 * page accessors and ExportedRows. ScriptedRegion scripts the hits, error codes and pauses of each
 * area, and StopWhenPaused makes a scripted pause end the job through its stop callback.
 */
#include "common/bindings/hyphen_library.h"
#include "phonesearch/search_jobs.h"
#include "phonesearch/search_library.h"
#include "tests/phonesearch/scripted_library.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Lines of the display names, under a header of the items' ids; every hit asks for its detail.
class NameLines : public ExportLineFormat {
public:
    // The header lists every entry's id after "items", ticked or not.
    AnsiString BuildHeaderLine(const std::vector<TExportItemEntry>& items) const override {
        std::string header = "items";
        for (const TExportItemEntry& item : items)
            header += "," + std::to_string(item.Id);
        return AnsiString::fromAscii(header);
    }
    // Every row fetches the hit's listing and writes the display name and the listing's Number. A
    // nonzero fetch result gives an empty row.
    AnsiString BuildExportRow(const TAreaSearchItem& hit, const std::vector<TExportItemEntry>&,
                              const DetailFetch& fetchDetail) const override {
        TListingDetail detail{};
        if (fetchDetail(AnsiString::fromAscii(hit.Number), hit.SubNumber, detail) != 0)
            return {};
        return AnsiString::fromAscii(std::string(hit.DisplayName) + "," + detail.Number);
    }
};

// Reads in binary mode so the CRLF line ends can be counted exactly.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class SearchJobsTest : public testing::Test {
protected:
    // Each test takes one hold on the scripted library, which TearDown releases, and starts with
    // cleared scripted call counts.
    void SetUp() override {
        ASSERT_EQ(LoadSearchLibrary(scriptedLibraryFolder()), 0);
        ScriptedLibrary::reset();
    }
    void TearDown() override { UnloadSearchLibrary(); }

    // The results are read as soon as Run returns, so these tests need Run to finish the job
    // before returning.
    void search(std::int32_t direction) {
        jobs.SetMode(SearchMode::Search);
        jobs.SetDirection(direction);
        jobs.Start();
        jobs.Run();
    }
    // Collects the display names of the hits on the current page; in search mode Found is the
    // number of hits on that page.
    std::vector<std::string> page() const {
        std::vector<std::string> names;
        for (std::int32_t i = 0; i < jobs.Found(); ++i)
            names.emplace_back(jobs.ResultItem(i)->DisplayName);
        return names;
    }
    static int areaCalls() { return ScriptedLibrary::calls("quarni_area"); }

    SearchJobs jobs;
};

// Joins expected name lists so a page spanning several conditions can be written as one sum.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(SearchJobsTest, HitsOfSeveralConditionsFillPagesInOrder) {
    const ScriptedRegion region("pages", "area A hits=5\narea B hits=30\n");
    jobs.SetConditions(region.conditions({"A", "B"}));
    search(SearchDirection::New);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(jobs.PageNumber(), 1);
    // A's 5 hits and B's first 15 fill the first 20-hit page, so page 2 continues B at hit 16.
    EXPECT_EQ(page(), namesOf("A", 1, 5) + namesOf("B", 1, 15));
    EXPECT_TRUE(jobs.IsFirstPage());
    EXPECT_FALSE(jobs.IsLastPage());

    search(SearchDirection::Next);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(jobs.PageNumber(), 2);
    EXPECT_EQ(page(), namesOf("B", 16, 30));
    EXPECT_FALSE(jobs.IsFirstPage());
    EXPECT_TRUE(jobs.IsLastPage());
    // Index 15 on a 15-hit page and index -1 are both out of range, and both give null.
    EXPECT_EQ(jobs.ResultItem(15), nullptr);
    EXPECT_EQ(jobs.ResultItem(-1), nullptr);
}

TEST_F(SearchJobsTest, ExactlyOnePageOfHitsIsTheLastPageHoweverTheEndIsReported) {
    // A page of exactly 20 hits must be the last page whether or not the script has end=late.
    for (const char* end : {"", "end=late"}) {
        const ScriptedRegion region("exact", std::string("area A hits=20 ") + end + "\n");
        jobs.SetConditions(region.conditions({"A"}));
        search(SearchDirection::New);
        EXPECT_EQ(jobs.Result(), 0) << end;
        EXPECT_EQ(page(), namesOf("A", 1, 20)) << end;
        EXPECT_TRUE(jobs.IsFirstPage()) << end;
        EXPECT_TRUE(jobs.IsLastPage()) << end;
    }
}

TEST_F(SearchJobsTest, PagesAlreadyShownComeFromTheCache) {
    const ScriptedRegion region("cache", "area A hits=50\n");
    jobs.SetConditions(region.conditions({"A"}));
    search(SearchDirection::New);
    // Page 2 is already known from the first search's look-ahead, so stepping over pages 1 and 2
    // must not call the area search again.
    const int callsForFirstPage = areaCalls();
    search(SearchDirection::Next);
    EXPECT_EQ(page(), namesOf("A", 21, 40));
    search(SearchDirection::Prior);
    EXPECT_EQ(page(), namesOf("A", 1, 20));
    EXPECT_TRUE(jobs.IsFirstPage());
    EXPECT_FALSE(jobs.IsLastPage());
    search(SearchDirection::Next);
    EXPECT_EQ(page(), namesOf("A", 21, 40));
    EXPECT_EQ(areaCalls(), callsForFirstPage);

    search(SearchDirection::Next);
    EXPECT_EQ(page(), namesOf("A", 41, 50));
    EXPECT_TRUE(jobs.IsLastPage());
}

TEST_F(SearchJobsTest, AStoppedPageIsShownAndRepeatedFromWhereItBegan) {
    // Calls 1 and 2 fill pages 1 and 2; the third call, for page 3, is stopped after 7 hits.
    const ScriptedRegion region("repeat", "area A hits=100\npause 3 7\n");
    jobs.SetConditions(region.conditions({"A"}));
    search(SearchDirection::New);
    search(SearchDirection::Next);
    {
        // The stop takes effect only inside this block, so the Repeat below runs without it.
        const StopWhenPaused stop;
        search(SearchDirection::Next);
    }
    EXPECT_EQ(jobs.Result(), QuarniStoppedByCallback);
    EXPECT_EQ(jobs.PageNumber(), 3);
    EXPECT_EQ(page(), namesOf("A", 41, 47));
    EXPECT_FALSE(jobs.IsFirstPage());

    // Repeat reruns page 3 from hit 41, where the page began, not from hit 48, and fills the whole
    // page.
    search(SearchDirection::Repeat);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(jobs.PageNumber(), 3);
    EXPECT_EQ(page(), namesOf("A", 41, 60));
    search(SearchDirection::Next);
    EXPECT_EQ(page(), namesOf("A", 61, 80));
}

TEST_F(SearchJobsTest, AStopOnTheFirstPageShowsThePartialPageWithoutPaging) {
    // The second call is B's and stops after 3 hits, so the first page holds 5 + 3 = 8 hits.
    // Without a complete page there is nothing to page on to, so it is both first and last.
    const ScriptedRegion region("first", "area A hits=5\narea B hits=50\npause 2 3\n");
    jobs.SetConditions(region.conditions({"A", "B"}));
    {
        const StopWhenPaused stop;
        search(SearchDirection::New);
    }
    EXPECT_EQ(jobs.Result(), QuarniStoppedByCallback);
    EXPECT_EQ(page(), namesOf("A", 1, 5) + namesOf("B", 1, 3));
    EXPECT_TRUE(jobs.IsFirstPage());
    EXPECT_TRUE(jobs.IsLastPage());
}

TEST_F(SearchJobsTest, AStopDuringTheLookAheadShowsThePageFoundAndPagingGoesOn) {
    // The first call fills page 1; the look-ahead call is stopped after 3 hits.
    const ScriptedRegion region("lookahead", "area A hits=50\npause 2 3\n");
    jobs.SetConditions(region.conditions({"A"}));
    {
        const StopWhenPaused stop;
        search(SearchDirection::New);
    }
    // The stop only cut short the look-ahead, so page 1 is complete, the result is 0, and the
    // later pages are searched again.
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(page(), namesOf("A", 1, 20));
    EXPECT_TRUE(jobs.IsFirstPage());
    EXPECT_FALSE(jobs.IsLastPage());

    search(SearchDirection::Next);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(page(), namesOf("A", 21, 40));
    search(SearchDirection::Next);
    EXPECT_EQ(page(), namesOf("A", 41, 50));
    EXPECT_TRUE(jobs.IsLastPage());
}

TEST_F(SearchJobsTest, ANewSearchStartsEveryConditionAgainAtItsFirstHit) {
    // The first search leaves the conditions in next-page mode; the second starts afresh.
    const ScriptedRegion region("again", "area A hits=50\n");
    jobs.SetConditions(region.conditions({"A"}));
    search(SearchDirection::New);
    // Without a fresh start the second search would show page 2, hits 21 to 40.
    search(SearchDirection::New);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(page(), namesOf("A", 1, 20));
}

TEST_F(SearchJobsTest, ALibraryErrorEndsTheSearchWithItsCode) {
    const ScriptedRegion region("error", "area A hits=5\narea B rc=63\n");
    jobs.SetConditions(region.conditions({"A", "B"}));
    search(SearchDirection::New);
    // B's library code 63 becomes the job's result even though A already had hits.
    EXPECT_EQ(jobs.Result(), 63);
}

TEST_F(SearchJobsTest, ACountStoppedInTheSecondConditionKeepsTheSumSoFar) {
    const ScriptedRegion region("count",
                                "area A hits=5\narea B hits=10\narea C hits=7\npause 2 4\n");
    jobs.SetConditions(region.conditions({"A", "B", "C"}));
    jobs.SetMode(SearchMode::Count);
    jobs.Start();
    {
        const StopWhenPaused stop;
        jobs.Run();
    }
    EXPECT_EQ(jobs.Result(), QuarniStoppedByCallback);
    // The count stops during the second condition (B), so Found keeps A's 5 and C is never
    // counted.
    EXPECT_EQ(jobs.Found(), 5);
    EXPECT_EQ(ScriptedLibrary::calls("quarni_area_count"), 2);
}

TEST_F(SearchJobsTest, ACountReportsItsFirstFailureAndSumsTheRest) {
    const struct {
        const char* script;
        std::int32_t result;
        std::int32_t found;
    } cases[] = {
        {"area A hits=5\narea B hits=10\narea C hits=7\n", 0, 22},
        {"area A rc=63\narea B hits=4\narea C hits=2\n", 63, 6},
        {"area A hits=3\narea B rc=61\narea C rc=62\n", 61, 3},
        {"area A hits=0\n", 1, 0},
    };
    for (const auto& c : cases) {
        const ScriptedRegion region("counts", c.script);
        jobs.SetConditions(region.conditions({"A", "B", "C"}));
        jobs.SetMode(SearchMode::Count);
        jobs.Start();
        jobs.Run();
        EXPECT_EQ(jobs.Result(), c.result) << c.script;
        EXPECT_EQ(jobs.Found(), c.found) << c.script;
    }
}

class SearchExportTest : public SearchJobsTest {
protected:
    void SetUp() override {
        SearchJobsTest::SetUp();
        path = testRootFolder() + "/export.txt";
        jobs.SetExportLineFormat(std::make_shared<NameLines>());
        // Items 0 and 14, both ticked, are what the header of NameLines reports.
        jobs.SetExportItems({{0, 0, 1}, {14, 14, 1}});
    }
    // The file is closed before it is read, so everything written is on disk.
    void exportAll(std::int32_t append, bool header) {
        jobs.SetMode(SearchMode::Export);
        jobs.SetExportFile(append, path, header);
        jobs.Start();
        jobs.Run();
        jobs.CloseExportFile();
    }
    std::string path;
};

TEST_F(SearchExportTest, EveryHitOfEveryConditionIsWrittenUnderOneHeader) {
    const ScriptedRegion region("export", "area A hits=25\narea B hits=3\ntel\n");
    jobs.SetConditions(region.conditions({"A", "B"}));
    exportAll(0, true);
    EXPECT_EQ(jobs.Result(), 0);
    EXPECT_EQ(jobs.Found(), 28);
    // 25 + 3 = 28 hits each give one row, and the header makes 29 line feeds.
    EXPECT_EQ(jobs.ExportedRows(), 28);
    EXPECT_FALSE(jobs.IsExportFileOpen());
    const std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, 32), "items,0,14\r\nA-1,0300000000\r\nA-2,");
    EXPECT_NE(text.find("\r\nB-3,0300000002\r\n"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 29);

    // Appending adds the lines without a header.
    exportAll(1, false);
    // ExportedRows counts only this run, and the append adds 28 lines to the 29 already there.
    EXPECT_EQ(jobs.ExportedRows(), 28);
    const std::string appended = readFile(path);
    EXPECT_EQ(std::count(appended.begin(), appended.end(), '\n'), 57);
}

TEST_F(SearchExportTest, AnExportWithoutHitsWritesNothingNotEvenTheHeader) {
    const ScriptedRegion region("nohits", "area A hits=0\n");
    jobs.SetConditions(region.conditions({"A", "B"}));
    exportAll(0, true);
    // With no hits the job ends with QuarniNothingFound and nothing is ever written.
    EXPECT_EQ(jobs.Result(), QuarniNothingFound);
    EXPECT_EQ(readFile(path), "");
}

TEST_F(SearchExportTest, AStoppedExportKeepsTheRowsWritten) {
    const ScriptedRegion region("stopexport", "area A hits=50\npause 2 5\ntel\n");
    jobs.SetConditions(region.conditions({"A"}));
    jobs.SetMode(SearchMode::Export);
    jobs.SetExportFile(0, path, true);
    jobs.Start();
    {
        const StopWhenPaused stop;
        jobs.Run();
    }
    jobs.CloseExportFile();
    EXPECT_EQ(jobs.Result(), QuarniStoppedByCallback);
    // Page 1 gives 20 rows and the stopped second call 5 more, so 25 rows plus the header make 26
    // line feeds.
    EXPECT_EQ(jobs.ExportedRows(), 25);
    const std::string text = readFile(path);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 26);
}

// A disc that fills during the export ends it with our error and leaves the file the user
// had as it was, overwritten or appended to, instead of cut short.
TEST_F(SearchExportTest, ADiscFillingDuringTheExportKeepsTheOldFile) {
    const ScriptedRegion region("fullexport", "area A hits=200\ntel\n");
    jobs.SetConditions(region.conditions({"A"}));
    const std::string old = "items,0,14\r\nold-1,0311112222\r\n";
    for (const std::int32_t append : {0, 1}) {
        SCOPED_TRACE(append);
        // Both passes start from the same old file, so the append pass can be compared with it
        // too.
        std::ofstream(path, std::ios::binary) << old;
        {
            // The file size limit is in force only in this block; 200 rows do not fit under 1024
            // bytes.
            const FileSizeLimit full(1024);
            exportAll(append, append == 0);
        }
        EXPECT_EQ(jobs.Result(), ExportFileNotWritable);
        EXPECT_EQ(readFile(path), old);
    }
}

TEST_F(SearchExportTest, AFileThatCannotBeOpenedEndsTheJobWithOurError) {
    const ScriptedRegion region("noopen", "area A hits=5\n");
    jobs.SetConditions(region.conditions({"A"}));
    path = testRootFolder() + "/missing/folder/export.txt";
    exportAll(0, true);
    EXPECT_EQ(jobs.Result(), ExportFileNotWritable);
    // The file is opened before any search, so an unopenable path ends the job with no area call.
    EXPECT_EQ(areaCalls(), 0);
}

TEST_F(SearchJobsTest, ADetailCarriesItsNumberHyphenated) {
    MessageBoxRecorder boxes;
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    const ScriptedRegion region("detail", "tel\n");
    jobs.SetConditions(region.conditions({"A"}));
    TListingDetail detail{};
    // GetDetail gives the listing with its number hyphenated by the loaded hyphen library and
    // SubNumber set from its argument.
    EXPECT_EQ(jobs.GetDetail(AnsiString::fromAscii("03-1234-5678"), 1, detail), 0);
    EXPECT_EQ(AnsiString::fromAscii(detail.Number),
              HyphenatePhoneText(AnsiString::fromAscii("0312345678")));
    EXPECT_NE(std::string(detail.Number), "0312345678");
    EXPECT_EQ(detail.SubNumber, 1);
}

TEST(SearchJobsWithoutLibrary, EveryJobEndsWith103) {
    const ScriptedRegion region("unloaded", "area A hits=5\n");
    SearchJobs jobs;
    jobs.SetConditions(region.conditions({"A"}));
    // No test fixture loaded the library here, so both modes end with 103, the wrappers'
    // not-loaded answer.
    for (std::int32_t mode : {SearchMode::Search, SearchMode::Count}) {
        jobs.SetMode(mode);
        jobs.Start();
        jobs.Run();
        EXPECT_EQ(jobs.Result(), 103) << mode;
    }
}
