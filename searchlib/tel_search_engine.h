#pragma once

#include "quarni17.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarni {

// Answers one number search over one region's number set. Lives for one call.
class TelSearchEngine {
public:
    explicit TelSearchEngine(int slots) : listings_(static_cast<std::size_t>(slots)) {}

    // All listings of the number, one slot per sub-number; count is the number of listings.
    std::int32_t SearchAll(const TTelSearchRequest& request, std::int32_t* count);
    // The listing with the sub-number, in slot 0.
    std::int32_t SearchOne(const TTelSearchRequest& request, std::int32_t subNumber);

    const std::vector<TListingDetail>& Listings() const { return listings_; }

private:
    std::int32_t NormalizeNumber(const TTelSearchRequest& request);

    std::vector<TListingDetail> listings_;
    std::string digits_;
    std::uint32_t number_ = 0;
};

} // namespace quarni
