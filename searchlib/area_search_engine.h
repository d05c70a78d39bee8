#pragma once

#include "quarni17.h"
#include "searchlib/area_set.h"
#include "searchlib/mask_list.h"
#include "searchlib/name_matching.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quarni {

// A house number as three five-digit parts separated by commas, so that texts compare by
// their numbers: "1-2-3" is "00001,00002,00003".
using HouseNumberKey = std::array<char, 17>;

// Answers one area search page or count over one region's area set: the listings whose
// address code lies in the condition's range and that pass its name, category, division, date
// and legal-form filters. Lives for one call; a paged search lives on in the caller's state.
class AreaSearchEngine {
public:
    explicit AreaSearchEngine(std::int32_t capacity, const AreaFileSet& files = AreaFiles);
    virtual ~AreaSearchEngine() = default;

    // One page; the state is read for paging and the engine's new state kept for the caller.
    std::int32_t Search(const TAreaSearchCondition& condition, const TAreaSearchState& state,
                        std::int32_t every, SearchProgressCallback callback);
    // The number of listings the condition selects, kept as the item count.
    std::int32_t Count(const TAreaSearchCondition& condition, std::int32_t every,
                       SearchProgressCallback callback);

    static std::int32_t ValidateCondition(const TAreaSearchCondition& condition);
    // The key brought to the form names are compared in, written back into its field.
    static void NormalizeNameKey(char (&key)[36]);
    static NormalizedName NormalizeNameText(std::string_view name);
    static HouseNumberKey NormalizeHouseNumber(std::string_view text);
    // Copies the name of prefecture 1..47 without its NUL; writes nothing for another code.
    // Returns the number of bytes written.
    static std::size_t PrefectureName(int code, std::span<char> destination);

    const std::vector<TAreaSearchItem>& Items() const { return items_; }
    std::int32_t ItemCount() const { return count_; }
    const TAreaSearchState& State() const { return state_; }

private:
    // What one record means to a forward scan.
    enum class Verdict { Continue, PageFull, PastRange };
    // A forward walk over the master ends with a code, or runs off the end of the file.
    static constexpr std::int32_t EndOfFile = -1;
    class ProgressReport;

    std::int32_t Prepare(const TAreaSearchCondition& condition);
    std::int32_t RunPage(std::int32_t every, SearchProgressCallback callback);
    std::int32_t StartSearch(std::int32_t every, SearchProgressCallback callback);
    std::int32_t FindFirstBlock();
    std::int32_t ScanForward(std::int32_t every, SearchProgressCallback callback);
    std::int32_t ScanFromCursor(std::int32_t every, SearchProgressCallback callback);
    std::int32_t ScanBackward();
    std::int32_t SkipToHouseNumber(std::int32_t code, std::int32_t every,
                                   SearchProgressCallback callback);
    std::size_t AddressNamesLength() const;

    template <typename Visit> std::int32_t WalkForward(Visit visit, bool needsText = true);
    std::optional<std::int32_t> AfterRecord(Verdict verdict, ProgressReport& progress) const;
    Verdict MatchRecord(const AreaRecord& record);
    Verdict MatchRecordAfterCursor(const AreaRecord& record);
    Verdict MatchRecordForCount(const AreaRecord& record);
    Verdict AcceptRecord(const AreaRecord& record, bool newSearch);
    int CompareWithRange(const AreaRecord& record) const;
    bool PassesFilters(const AreaRecord& record) const;
    bool PassesLegalForm(const AreaRecord& record) const;
    bool PassesListedRange(const AreaRecord& record) const;
    void FillItem(const AreaRecord& record, TAreaSearchItem* item) const;
    std::int32_t EndOfFileResult();

    const AreaFileSet& files_;
    TAreaSearchCondition condition_{};
    // The texts of the condition that every record is compared with, taken once.
    std::string_view range_;
    std::string_view nameKey_;
    std::string_view listedFrom_;
    std::string_view listedTo_;
    std::int32_t capacity_;
    std::vector<TAreaSearchItem> items_;
    TAreaSearchState state_{};
    std::int32_t count_ = 0;
    std::int32_t currentBlock_ = 0;
    MaskList maskList_;
};

// The same engine over the fax set of the region.
class FaxAreaSearchEngine : public AreaSearchEngine {
public:
    explicit FaxAreaSearchEngine(std::int32_t capacity) : AreaSearchEngine(capacity, FaxFiles) {}
};

} // namespace quarni
