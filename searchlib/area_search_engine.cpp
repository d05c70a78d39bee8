#include "area_search_engine.h"

#include "record_text.h"

namespace quarni {

namespace {

bool isOneOf(std::size_t value, std::initializer_list<std::size_t> allowed) {
    for (std::size_t candidate : allowed) {
        if (value == candidate)
            return true;
    }
    return false;
}

bool inRange(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

} // namespace

AreaSearchEngine::AreaSearchEngine(std::int32_t capacity, const AreaFileSet& files)
    : files_(files), items_(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

std::int32_t AreaSearchEngine::ValidateCondition(const TAreaSearchCondition& condition) {
    const bool valid = isOneOf(fieldText(condition.AddressCode).size(), {0, 2, 5, 8, 11}) &&
                       inRange(condition.Category, 0, 2) && inRange(condition.PagingMode, 0, 2) &&
                       inRange(condition.FormatNames, 0, 1) && inRange(condition.MatchMode, 0, 3) &&
                       isOneOf(fieldText(condition.ListedFrom).size(), {0, 4, 6}) &&
                       isOneOf(fieldText(condition.ListedTo).size(), {0, 4, 6}) &&
                       inRange(condition.LegalForm, 0, 8) &&
                       (condition.LegalForm == 0 || condition.Category != 0);
    return valid ? QuarniSuccess : QuarniInvalidCondition;
}

// This build reads no area set yet: a valid condition finds its first index file unreadable.
std::int32_t AreaSearchEngine::Search(const TAreaSearchCondition& condition,
                                      const TAreaSearchState& state, std::int32_t,
                                      SearchProgressCallback) {
    state_ = state;
    const std::int32_t code = ValidateCondition(condition);
    return code != QuarniSuccess ? code : files_.index1Code;
}

std::int32_t AreaSearchEngine::Count(const TAreaSearchCondition& condition, std::int32_t,
                                     SearchProgressCallback) {
    const std::int32_t code = ValidateCondition(condition);
    return code != QuarniSuccess ? code : files_.index1Code;
}

} // namespace quarni
