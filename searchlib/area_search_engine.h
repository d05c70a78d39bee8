#pragma once

#include "data_file.h"
#include "quarni17.h"

#include <cstdint>
#include <vector>

namespace quarni {

// The four files of an area set and the codes that report each of them unreadable.
struct AreaFileSet {
    const char* index1;
    const char* index2;
    const char* index3;
    const char* master;
    std::int32_t index1Code;
    std::int32_t index2Code;
    std::int32_t index3Code;
    std::int32_t masterCode;
};

inline constexpr AreaFileSet AreaFiles{files::AreaIndex1,          files::AreaIndex2,
                                       files::AreaIndex3,          files::AreaMaster,
                                       QuarniAreaIndex1Unreadable, QuarniAreaIndex2Unreadable,
                                       QuarniAreaIndex3Unreadable, QuarniAreaMasterUnreadable};
inline constexpr AreaFileSet FaxFiles{files::FaxIndex1,          files::FaxIndex2,
                                      files::FaxIndex3,          files::FaxMaster,
                                      QuarniFaxIndex1Unreadable, QuarniFaxIndex2Unreadable,
                                      QuarniFaxIndex3Unreadable, QuarniFaxMasterUnreadable};

// Answers one area search page or count over one region's area set. Lives for one call.
class AreaSearchEngine {
public:
    explicit AreaSearchEngine(std::int32_t capacity, const AreaFileSet& files = AreaFiles);
    virtual ~AreaSearchEngine() = default;

    // One page; state is read for paging and the engine's new state is kept for the caller.
    std::int32_t Search(const TAreaSearchCondition& condition, const TAreaSearchState& state,
                        std::int32_t every, SearchProgressCallback callback);
    // The number of listings the condition selects.
    std::int32_t Count(const TAreaSearchCondition& condition, std::int32_t every,
                       SearchProgressCallback callback);

    static std::int32_t ValidateCondition(const TAreaSearchCondition& condition);

    const std::vector<TAreaSearchItem>& Items() const { return items_; }
    std::int32_t ItemCount() const { return count_; }
    const TAreaSearchState& State() const { return state_; }

private:
    const AreaFileSet& files_;
    std::vector<TAreaSearchItem> items_;
    TAreaSearchState state_{};
    std::int32_t count_ = 0;
};

// The same engine over the fax set of the region.
class FaxAreaSearchEngine : public AreaSearchEngine {
public:
    explicit FaxAreaSearchEngine(std::int32_t capacity) : AreaSearchEngine(capacity, FaxFiles) {}
};

} // namespace quarni
