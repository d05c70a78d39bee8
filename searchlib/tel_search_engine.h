#pragma once

#include "quarni17.h"
#include "searchlib/listing_formatter.h"
#include "searchlib/number_set.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace quarni {

// Answers one number search over one region's number set: the two index levels lead to the one
// master block that holds every listing of the number, which fill the slots dressed with the
// hyphenated number and the address master's names. Lives for one call.
class TelSearchEngine {
public:
    explicit TelSearchEngine(int slots);

    // All listings of the number, slot n holding sub-number n; count is the number of listings.
    std::int32_t SearchAll(const TTelSearchRequest& request, std::int32_t* count);
    // The listing with the sub-number, in slot 0.
    std::int32_t SearchOne(const TTelSearchRequest& request, std::int32_t subNumber);

    const std::vector<TListingDetail>& Listings() const { return listings_; }

private:
    // The steps both searches share, from the request to the descrambled master block.
    std::int32_t FindBlock(const TTelSearchRequest& request);
    std::int32_t NormalizeNumber();
    std::int32_t CheckMask();
    std::int32_t LookupIndex1();
    std::int32_t LookupIndex2();
    std::int32_t ReadMasterBlock();

    // The next record of the number: 0 with it, 1 when a greater number or the end of the block
    // comes first, 52 for a record that breaks the format.
    std::int32_t NextListing(NumberBlockParser* parser, NumberRecord* record) const;
    std::int32_t ReadOneListing(std::int32_t subNumber);
    std::int32_t ReadAllListings(std::int32_t* count);
    void FillSlot(const NumberRecord& record, TListingDetail* slot);
    void FillAddress(const NumberRecord& record, TListingDetail* slot);

    TTelSearchRequest request_{};
    std::vector<TListingDetail> listings_;
    // The slots filled so far, the first of the walk first.
    std::vector<const TListingDetail*> filled_;
    std::array<std::uint8_t, TelBlockSize> block_{};
    std::string digits_;
    std::uint32_t number_ = 0;
    std::size_t index1_ = 0;
    std::size_t index2_ = 0;
    ListingFormatter formatter_;
};

} // namespace quarni
