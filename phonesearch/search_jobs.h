#pragma once

#include "base/ansi_string.h"
#include "phonesearch/export_line_format.h"
#include "quarni17.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FileReplacement;
class QIODevice;

// The jobs of the phone-book search worker: one page of results, the count of all hits, or the
// export of all hits, each over the window's list of conditions. The class knows no thread: the
// worker runs a job after the window has armed it and reads nothing while it runs; the tests
// run the jobs directly.

namespace SearchMode {
constexpr std::int32_t Search = 0;
constexpr std::int32_t Export = 1;
constexpr std::int32_t Count = 2;
} // namespace SearchMode

namespace SearchDirection {
constexpr std::int32_t New = 0;
constexpr std::int32_t Next = 1;
constexpr std::int32_t Prior = 2;
constexpr std::int32_t Repeat = 3;
} // namespace SearchDirection

// The records the library examines between two progress calls.
inline constexpr std::int32_t SearchProgressInterval = 10000;

// Our result of an export whose file could not be opened or written.
inline constexpr std::int32_t ExportFileNotWritable = 110;

// The process-wide stop flag: set by the window's stop button, cleared when a job is armed,
// read by the library's progress calls and after every library call of a job.
void AbortSearchJob();
extern "C" std::int32_t SearchThreadProgress(std::int32_t examined, std::int32_t found);

// The full listing of a number in the region of a job's first condition (none: no folders), its
// number hyphenated; the library's result.
std::int32_t GetListingDetail(const TAreaSearchCondition* first, const AnsiString& number,
                              std::int32_t subNumber, TListingDetail& detail);
// The number of a hit as GetListingDetail takes it: its first 14 bytes without blanks.
AnsiString HitNumber(const TAreaSearchItem& hit);

class SearchJobs {
public:
    SearchJobs();
    ~SearchJobs();
    SearchJobs(const SearchJobs&) = delete;
    SearchJobs& operator=(const SearchJobs&) = delete;

    // Job inputs, written by the window before Start.
    void SetConditions(const std::vector<TAreaSearchCondition>& conditions);
    void SetMode(std::int32_t mode) { mode_ = mode; }
    void SetDirection(std::int32_t direction) { direction_ = direction; }
    // fileName in the file system's own bytes.
    void SetExportFile(std::int32_t appendFlag, std::string fileName, bool headerFlag);
    void SetExportItems(const std::vector<TExportItemEntry>& items) { exportItems_ = items; }
    void SetExportLineFormat(std::shared_ptr<const ExportLineFormat> format) {
        exportFormat_ = std::move(format);
    }

    // Arms a job: clears found and the stop flag; an export prepares the replacement of its
    // file, which takes the old file's place only once every row is written.
    void Start();
    // Runs the armed job of the current mode to its end.
    void Run();
    // Closes the export file when it is open.
    void CloseExportFile();

    // The full listing of a number of the first condition's region, its number hyphenated.
    std::int32_t GetDetail(const AnsiString& number, std::int32_t subNumber,
                           TListingDetail& detail) const;

    // Read by the window after a job.
    std::int32_t Result() const { return result_; }
    std::int32_t Found() const { return found_; }
    std::int32_t PageNumber() const { return pageNumber_; }
    bool IsFirstPage() const { return firstPage_; }
    bool IsLastPage() const { return lastPage_; }
    std::int32_t Direction() const { return direction_; }
    std::int32_t Mode() const { return mode_; }
    std::int32_t ExportedRows() const { return exportedRows_; }
    bool IsExportFileOpen() const { return exportFile_ != nullptr; }
    std::size_t CachedPageCount() const { return pageCache_.size(); }
    // The item at index of the page shown, or nullptr outside it.
    const TAreaSearchItem* ResultItem(std::int32_t index) const;

private:
    struct CachedPage {
        std::vector<TAreaSearchItem> items;
    };

    void SearchPage();
    void ExportAll();
    void ExportHits();
    void CountAll();

    // The page capacity of the job, from its first condition; 0, with the job's result set,
    // when there is nothing to search.
    std::int32_t JobCapacity();
    void StartDirection(std::int32_t capacity);
    void TakeHits(std::int32_t count, std::int32_t capacity);
    void NextCondition();
    bool ConditionsDone() const;
    std::int32_t CallArea(std::int32_t& count);
    void SetPagingMode(std::int32_t mode);
    void ResetPagingModes();

    void CachePage(std::int32_t count, const TAreaSearchItem* items, const TAreaSearchState& state);
    std::int32_t GetCachedPage(std::size_t k, TAreaSearchItem* dest,
                               TAreaSearchState& stateDest) const;
    void ClearPageCache() { pageCache_.clear(); }

    bool WriteRows(std::int32_t count);
    bool WriteLine(const AnsiString& line);

    std::int32_t pageNumber_ = 0;
    bool firstPage_ = true;
    bool lastPage_ = true;
    std::vector<TAreaSearchCondition> conditions_;
    std::int32_t mode_ = SearchMode::Search;
    std::int32_t direction_ = SearchDirection::New;
    std::size_t conditionIndex_ = 0;
    std::int32_t result_ = 0;
    std::vector<TAreaSearchItem> pageBuffer_;
    std::int32_t found_ = 0;
    TAreaSearchState liveState_{};
    std::vector<TAreaSearchItem> accumulation_;
    std::int32_t accumulated_ = 0;
    std::vector<CachedPage> pageCache_;
    TAreaSearchState savedState_{};
    // Where a stopped page goes back to: the condition, its state and its paging mode.
    std::size_t rollbackIndex_ = 0;
    TAreaSearchState rollbackState_{};
    std::int32_t rollbackPagingMode_ = 0;

    std::vector<TExportItemEntry> exportItems_;
    std::shared_ptr<const ExportLineFormat> exportFormat_;
    std::int32_t appendFlag_ = 0;
    std::string exportFileName_;
    std::unique_ptr<FileReplacement> exportFile_;
    // The new file while the export writes it.
    QIODevice* exportOutput_ = nullptr;
    std::int32_t exportedRows_ = 0;
    bool headerFlag_ = false;
};
