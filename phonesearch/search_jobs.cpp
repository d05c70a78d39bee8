#include "phonesearch/search_jobs.h"

#include "base/file_replace.h"
#include "common/bindings/hyphen_library.h"
#include "phonesearch/search_library.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cstring>

namespace {

std::atomic<bool>& stopFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

bool stopRequested() {
    return stopFlag().load(std::memory_order_acquire);
}

// The state of a condition not yet searched: both flags -1 until the library sets them.
TAreaSearchState freshState() {
    TAreaSearchState state{};
    state.OnFirstPage = -1;
    state.AtEnd = -1;
    return state;
}

void zero(std::vector<TAreaSearchItem>& items) {
    std::fill(items.begin(), items.end(), TAreaSearchItem{});
}

// The number of a detail request: the text NUL-terminated in its 16 bytes.
void setNumberField(char (&field)[16], std::string_view text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field - 1));
}

} // namespace

void AbortSearchJob() {
    stopFlag().store(true, std::memory_order_release);
}

extern "C" std::int32_t SearchThreadProgress(std::int32_t, std::int32_t) {
    return stopRequested() ? 0 : -1;
}

SearchJobs::SearchJobs() = default;

SearchJobs::~SearchJobs() {
    CloseExportFile();
}

void SearchJobs::SetConditions(const std::vector<TAreaSearchCondition>& conditions) {
    conditions_ = conditions;
    // The buffers of a job are sized by the first condition: every call of the job must fill
    // no more than that.
    for (TAreaSearchCondition& condition : conditions_)
        condition.PageCapacity = conditions_.front().PageCapacity;
}

void SearchJobs::SetExportFile(std::int32_t appendFlag, std::string fileName, bool headerFlag) {
    appendFlag_ = appendFlag;
    exportFileName_ = std::move(fileName);
    headerFlag_ = headerFlag;
}

void SearchJobs::Start() {
    found_ = 0;
    stopFlag().store(false, std::memory_order_release);
    if (mode_ != SearchMode::Export)
        return;
    exportedRows_ = 0;
    FileReplaceOptions options;
    options.append = appendFlag_ == 1;
    exportFile_ =
        std::make_unique<FileReplacement>(QFile::decodeName(exportFileName_.c_str()), options);
}

void SearchJobs::Run() {
    switch (mode_) {
    case SearchMode::Export:
        ExportAll();
        break;
    case SearchMode::Count:
        CountAll();
        break;
    default:
        SearchPage();
        break;
    }
}

void SearchJobs::CloseExportFile() {
    exportFile_.reset();
}

const TAreaSearchItem* SearchJobs::ResultItem(std::int32_t index) const {
    const std::int32_t onPage = std::min<std::int32_t>(found_, std::int32_t(pageBuffer_.size()));
    if (index < 0 || index >= onPage)
        return nullptr;
    return &pageBuffer_[std::size_t(index)];
}

bool SearchJobs::ConditionsDone() const {
    return conditionIndex_ >= conditions_.size();
}

// A fresh state goes with paging mode 0 wherever it is used: a job that starts afresh starts
// every condition at its first hit, whatever an earlier job left in its paging mode.
void SearchJobs::ResetPagingModes() {
    for (TAreaSearchCondition& condition : conditions_)
        condition.PagingMode = 0;
}

void SearchJobs::SetPagingMode(std::int32_t mode) {
    if (!ConditionsDone())
        conditions_[conditionIndex_].PagingMode = mode;
}

std::int32_t SearchJobs::CallArea(std::int32_t& count) {
    zero(pageBuffer_);
    count = 0;
    std::int32_t result =
        SearchLibraryArea(conditions_[conditionIndex_], pageBuffer_.data(), count, liveState_,
                          SearchProgressInterval, SearchThreadProgress);
    if (stopRequested())
        result = QuarniStoppedByCallback;
    count = std::clamp<std::int32_t>(count, 0, std::int32_t(pageBuffer_.size()));
    return result;
}

std::int32_t SearchJobs::JobCapacity() {
    if (conditions_.empty()) {
        result_ = QuarniNothingFound;
        return 0;
    }
    if (conditions_.front().PageCapacity < 1) {
        result_ = QuarniInvalidCondition;
        return 0;
    }
    return conditions_.front().PageCapacity;
}

// --- search: one page ---------------------------------------------------------------------

void SearchJobs::SearchPage() {
    const std::int32_t capacity = JobCapacity();
    if (capacity == 0)
        return;
    StartDirection(capacity);

    bool pageFoundBeforeStop = false;
    if (pageCache_.size() >= std::size_t(pageNumber_)) {
        // Every page before the one shown was cached before it was shown.
        result_ = QuarniSuccess;
    } else {
        result_ = QuarniNothingFound;
        while (found_ <= capacity && !ConditionsDone()) {
            const TAreaSearchState stateBefore = liveState_;
            const std::size_t indexBefore = conditionIndex_;
            std::int32_t count = 0;
            result_ = CallArea(count);
            found_ += count;
            if (result_ == QuarniSuccess) {
                TakeHits(count, capacity);
                if (liveState_.AtEnd != 0)
                    NextCondition();
                else
                    SetPagingMode(1);
            } else if (result_ == QuarniNothingFound) {
                NextCondition();
            } else if (result_ == QuarniStoppedByCallback) {
                if (pageCache_.size() >= std::size_t(pageNumber_)) {
                    // The stop hit the look-ahead after the page was complete: the page found
                    // is shown and the search goes on from where that look-ahead began.
                    conditionIndex_ = indexBefore;
                    liveState_ = stateBefore;
                    result_ = QuarniSuccess;
                    pageFoundBeforeStop = true;
                    break;
                }
                // The partial page is shown but not kept: the continuation goes back to where
                // the page began, paging mode included, so the page can be searched again.
                conditionIndex_ = rollbackIndex_;
                liveState_ = rollbackState_;
                SetPagingMode(rollbackPagingMode_);
                const std::int32_t shown = std::min(accumulated_ + count, capacity);
                std::vector<TAreaSearchItem> page(std::size_t(capacity), TAreaSearchItem{});
                std::copy_n(accumulation_.begin(), accumulated_, page.begin());
                std::copy_n(pageBuffer_.begin(), shown - accumulated_, page.begin() + accumulated_);
                pageBuffer_ = std::move(page);
                found_ = shown;
                firstPage_ = pageNumber_ == 1;
                return;
            } else {
                break;
            }
            if (ConditionsDone()) {
                if (accumulated_ > 0)
                    CachePage(accumulated_, accumulation_.data(), liveState_);
                break;
            }
        }
    }

    if (result_ == QuarniNothingFound && (found_ > 0 || accumulated_ > 0))
        result_ = QuarniSuccess;
    if (result_ != QuarniSuccess)
        return;
    if (pageCache_.size() < std::size_t(pageNumber_)) {
        // The library answered success without a hit to show.
        zero(pageBuffer_);
        found_ = 0;
        result_ = QuarniNothingFound;
        return;
    }
    zero(pageBuffer_);
    TAreaSearchState kept = liveState_;
    found_ = GetCachedPage(std::size_t(pageNumber_ - 1), pageBuffer_.data(),
                           pageFoundBeforeStop ? kept : liveState_);
    firstPage_ = pageNumber_ == 1;
    lastPage_ = ConditionsDone() && std::size_t(pageNumber_) >= pageCache_.size();
}

void SearchJobs::StartDirection(std::int32_t capacity) {
    // Paging always begins with a new search.
    const std::int32_t direction = pageNumber_ == 0 ? SearchDirection::New : direction_;
    switch (direction) {
    case SearchDirection::New:
        pageNumber_ = 1;
        firstPage_ = true;
        lastPage_ = true;
        conditionIndex_ = 0;
        pageBuffer_.assign(std::size_t(capacity), TAreaSearchItem{});
        accumulation_.assign(std::size_t(capacity), TAreaSearchItem{});
        accumulated_ = 0;
        ResetPagingModes();
        liveState_ = freshState();
        rollbackState_ = liveState_;
        rollbackIndex_ = 0;
        rollbackPagingMode_ = 0;
        ClearPageCache();
        pageCache_.reserve(100);
        savedState_ = TAreaSearchState{};
        break;
    case SearchDirection::Next:
        ++pageNumber_;
        [[fallthrough]];
    case SearchDirection::Repeat:
        rollbackIndex_ = conditionIndex_;
        rollbackState_ = liveState_;
        rollbackPagingMode_ = ConditionsDone() ? 0 : conditions_[conditionIndex_].PagingMode;
        break;
    case SearchDirection::Prior:
        pageNumber_ = std::max(1, pageNumber_ - 1);
        break;
    default:
        break;
    }
}

// The hits of one call join the accumulation; a full accumulation becomes the next cached page
// and the hits beyond it start the following one.
void SearchJobs::TakeHits(std::int32_t count, std::int32_t capacity) {
    const auto hits = pageBuffer_.begin();
    if (accumulated_ + count < capacity) {
        std::copy_n(hits, count, accumulation_.begin() + accumulated_);
        accumulated_ += count;
        return;
    }
    const std::int32_t taken = capacity - accumulated_;
    std::copy_n(hits, taken, accumulation_.begin() + accumulated_);
    CachePage(capacity, accumulation_.data(), liveState_);
    zero(accumulation_);
    accumulated_ = count - taken;
    std::copy_n(hits + taken, accumulated_, accumulation_.begin());
}

void SearchJobs::NextCondition() {
    ++conditionIndex_;
    liveState_ = TAreaSearchState{};
    rollbackIndex_ = conditionIndex_;
    rollbackState_ = TAreaSearchState{};
    rollbackPagingMode_ = 0;
}

void SearchJobs::CachePage(std::int32_t count, const TAreaSearchItem* items,
                           const TAreaSearchState& state) {
    pageCache_.push_back(CachedPage{std::vector<TAreaSearchItem>(items, items + count)});
    savedState_ = state;
}

std::int32_t SearchJobs::GetCachedPage(std::size_t k, TAreaSearchItem* dest,
                                       TAreaSearchState& stateDest) const {
    const CachedPage& page = pageCache_[k];
    std::copy(page.items.begin(), page.items.end(), dest);
    if (k + 1 == pageCache_.size())
        stateDest = savedState_;
    return std::int32_t(page.items.size());
}

// --- export: every hit of every condition -------------------------------------------------

// The rows go to a new file beside the old one (after a copy of its lines when appending), which
// takes the old file's place when the run ends, is stopped or finds nothing. A row the disc does
// not take, or a failing search, leaves the old file as it was instead of cut short.
void SearchJobs::ExportAll() {
    if (!exportFile_ || !exportFormat_) {
        result_ = ExportFileNotWritable;
        return;
    }
    const auto kept = [this] {
        return result_ == QuarniSuccess || result_ == QuarniNothingFound ||
               result_ == QuarniStoppedByCallback;
    };
    // The answer when the new file cannot even be made.
    result_ = ExportFileNotWritable;
    const bool written = exportFile_->write([this, &kept](QIODevice& file) {
        exportOutput_ = &file;
        ExportHits();
        exportOutput_ = nullptr;
        return kept();
    });
    if (written ? !exportFile_->commit() : kept())
        result_ = ExportFileNotWritable;
}

void SearchJobs::ExportHits() {
    const std::int32_t capacity = JobCapacity();
    if (capacity == 0)
        return;
    ResetPagingModes();
    conditionIndex_ = 0;
    pageBuffer_.assign(std::size_t(capacity), TAreaSearchItem{});
    liveState_ = freshState();
    result_ = QuarniNothingFound;
    while (!ConditionsDone()) {
        std::int32_t count = 0;
        result_ = CallArea(count);
        found_ += count;
        if (result_ != QuarniSuccess && result_ != QuarniNothingFound &&
            result_ != QuarniStoppedByCallback)
            break;
        if (result_ != QuarniNothingFound && !WriteRows(count)) {
            result_ = ExportFileNotWritable;
            break;
        }
        if (result_ == QuarniStoppedByCallback)
            break;
        if (result_ == QuarniNothingFound || liveState_.AtEnd != 0) {
            ++conditionIndex_;
            liveState_ = TAreaSearchState{};
        } else {
            SetPagingMode(1);
        }
    }
    if (result_ == QuarniNothingFound && found_ > 0)
        result_ = QuarniSuccess;
}

bool SearchJobs::WriteRows(std::int32_t count) {
    // The header opens the first hit's lines: an export without hits writes nothing at all.
    if (count > 0 && headerFlag_) {
        headerFlag_ = false;
        if (!WriteLine(exportFormat_->BuildHeaderLine(exportItems_)))
            return false;
    }
    const DetailFetch fetch = [this](const AnsiString& number, std::int32_t subNumber,
                                     TListingDetail& detail) {
        return GetDetail(number, subNumber, detail);
    };
    for (std::int32_t i = 0; i < count; ++i) {
        const AnsiString row =
            exportFormat_->BuildExportRow(pageBuffer_[std::size_t(i)], exportItems_, fetch);
        if (row.empty())
            continue;
        if (!WriteLine(row))
            return false;
        ++exportedRows_;
    }
    return true;
}

bool SearchJobs::WriteLine(const AnsiString& line) {
    const std::string bytes = line.bytes() + "\r\n";
    return writeAllBytes(*exportOutput_, bytes);
}

std::int32_t SearchJobs::GetDetail(const AnsiString& number, std::int32_t subNumber,
                                   TListingDetail& detail) const {
    return GetListingDetail(conditions_.empty() ? nullptr : &conditions_.front(), number, subNumber,
                            detail);
}

AnsiString HitNumber(const TAreaSearchItem& hit) {
    return AnsiString::fromBytes(hit.Number, strnlen(hit.Number, 14)).trimmed();
}

std::int32_t GetListingDetail(const TAreaSearchCondition* first, const AnsiString& number,
                              std::int32_t subNumber, TListingDetail& detail) {
    TTelSearchRequest request{};
    setNumberField(request.Number, number.view());
    request.FormatNames = 1;
    if (first) {
        std::memcpy(request.RegionFolder, first->RegionFolder, sizeof request.RegionFolder);
        std::memcpy(request.DictionaryFolder, first->DictionaryFolder,
                    sizeof request.DictionaryFolder);
    }
    const std::int32_t result = SearchLibraryTelOne(request, detail, subNumber);
    if (result != QuarniSuccess)
        return result;
    // The number as the program shows it everywhere: its digits hyphenated by the hyphenation
    // library, or the bare digits when that fails.
    std::string digits;
    for (char c : std::string_view(detail.Number, strnlen(detail.Number, 14)))
        if (c >= '0' && c <= '9')
            digits += c;
    AnsiString formatted = AnsiString::fromAscii(digits);
    HyphenatePhoneNumber(formatted);
    setNumberField(detail.Number, formatted.view());
    return result;
}

// --- count: the hits of every condition ---------------------------------------------------

void SearchJobs::CountAll() {
    result_ = QuarniNothingFound;
    std::int32_t firstFailure = QuarniSuccess;
    for (TAreaSearchCondition& condition : conditions_) {
        std::int32_t count = 0;
        result_ =
            SearchLibraryAreaCount(condition, count, SearchProgressInterval, SearchThreadProgress);
        found_ += count;
        if (stopRequested())
            result_ = QuarniStoppedByCallback;
        if (result_ != QuarniSuccess && result_ != QuarniNothingFound &&
            firstFailure == QuarniSuccess)
            firstFailure = result_;
        if (result_ == QuarniStoppedByCallback)
            break;
    }
    // A condition that could not be counted leaves the sum short: the job reports the first
    // failure, not the result of the last condition.
    if (firstFailure != QuarniSuccess)
        result_ = firstFailure;
    if (result_ == QuarniNothingFound && found_ > 0)
        result_ = QuarniSuccess;
}
