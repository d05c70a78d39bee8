// The library's seven entries. Each builds its engine for the one call, copies the results
// out, and on every failure leaves the caller's outputs zeroed. Nothing thrown inside ever
// crosses the C boundary: it is reported as the code of a data file that could not be read.

#include "quarni17.h"

#include "searchlib/area_search_engine.h"
#include "searchlib/mask_list.h"
#include "searchlib/tel_search_engine.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using namespace quarni;

namespace {

// Blanks count records of the caller's array. A null array, or a count of zero or less, writes
// nothing.
template <typename Record> void zeroRecords(Record* records, std::int32_t count) {
    if (records && count > 0)
        std::memset(records, 0, sizeof(Record) * static_cast<std::size_t>(count));
}

void zeroCount(std::int32_t* count) {
    if (count)
        *count = 0;
}

// Runs body, turning any exception into the given failure code.
template <typename Body> std::int32_t guarded(std::int32_t failureCode, Body body) {
    // The catch takes every type, so an out-of-range slot or a failed allocation inside the engine
    // also ends as failureCode.
    try {
        return body();
    } catch (...) {
        return failureCode;
    }
}

std::int32_t telSearchAll(const TTelSearchRequest* request, TListingDetail* listings,
                          std::int32_t* count) {
    const std::int32_t code = guarded(QuarniTelMasterUnreadable, [&] {
        // A null argument is reported as nothing found. The zeroing below then skips whichever
        // pointer is null.
        if (!request || !listings || !count)
            return static_cast<std::int32_t>(QuarniNothingFound);
        // The engine has QuarniTelSlotCount slots and all of them are copied out, so listings must
        // hold that many records. Slots that no listing reached go out as the engine created them.
        TelSearchEngine engine(QuarniTelSlotCount);
        std::int32_t found = 0;
        const std::int32_t result = engine.SearchAll(*request, &found);
        if (result == QuarniSuccess) {
            std::copy(engine.Listings().begin(), engine.Listings().end(), listings);
            *count = found;
        }
        return result;
    });
    // Any other code, whether thrown or returned, blanks every slot and the count, so the caller
    // never sees a partial answer.
    if (code != QuarniSuccess) {
        zeroRecords(listings, QuarniTelSlotCount);
        zeroCount(count);
    }
    return code;
}

std::int32_t telSearchOne(const TTelSearchRequest* request, TListingDetail* listing,
                          std::int32_t subNumber) {
    const std::int32_t code = guarded(QuarniTelMasterUnreadable, [&] {
        if (!request || !listing)
            return static_cast<std::int32_t>(QuarniNothingFound);
        // One slot is enough, because ReadOneListing fills only the first.
        TelSearchEngine engine(1);
        const std::int32_t result = engine.SearchOne(*request, subNumber);
        if (result == QuarniSuccess)
            *listing = engine.Listings().front();
        return result;
    });
    if (code != QuarniSuccess)
        zeroRecords(listing, 1);
    return code;
}

// Only the first characters of the number count, and a folder longer than a path never names a
// file: neither text is read further than that.
std::int32_t telMasked(const char* number, const char* folder) {
    if (!number || !folder)
        return 0;
    // strnlen stops at the limit, so a number or folder with no NUL within it is cut there instead
    // of being read further.
    const std::string_view numberText(number, strnlen(number, NumberCharactersRead));
    const std::string_view folderText(folder, strnlen(folder, PathBuffer().size()));
    // Gives 1 for a masked number and 0 otherwise. A null text or a thrown exception also gives 0,
    // the same as an unmasked number.
    return guarded(0, [&] { return MaskList::ContainsInFolder(numberText, folderText) ? 1 : 0; });
}

// A callback needs a positive interval.
bool acceptableCall(const TAreaSearchCondition* condition, std::int32_t every,
                    SearchProgressCallback callback) {
    // Without a callback the interval is not looked at, so any value of every is accepted.
    return condition && (!callback || every >= 1);
}

template <typename Engine>
std::int32_t areaSearch(const TAreaSearchCondition* condition, TAreaSearchItem* items,
                        std::int32_t* count, TAreaSearchState* state, std::int32_t every,
                        SearchProgressCallback callback, std::int32_t failureCode) {
    // Read outside the guard so that the failure path zeroes exactly the slots the call claimed. A
    // null condition gives 0, and a negative capacity zeroes nothing.
    const std::int32_t capacity = condition ? condition->PageCapacity : 0;
    const std::int32_t code = guarded(failureCode, [&] {
        // Pages need a capacity that is not negative and as many item slots.
        if (!acceptableCall(condition, every, callback) || capacity < 0 || !count || !state ||
            (capacity > 0 && !items))
            return static_cast<std::int32_t>(QuarniInvalidCondition);
        Engine engine(capacity);
        // state is read by the search and, on success or a stop, written back from the engine.
        const std::int32_t result = engine.Search(*condition, *state, every, callback);
        // A stop asked for by the callback still hands out the items found so far, their count and
        // the engine's state. Only the other codes blank the outputs.
        if (result == QuarniSuccess || result == QuarniStoppedByCallback) {
            std::copy(engine.Items().begin(), engine.Items().end(), items);
            *count = engine.ItemCount();
            *state = engine.State();
        }
        return result;
    });
    if (code != QuarniSuccess && code != QuarniStoppedByCallback) {
        zeroRecords(items, capacity);
        zeroCount(count);
        zeroRecords(state, 1);
    }
    return code;
}

template <typename Engine>
std::int32_t areaCount(const TAreaSearchCondition* condition, std::int32_t* count,
                       std::int32_t every, SearchProgressCallback callback,
                       std::int32_t failureCode) {
    const std::int32_t code = guarded(failureCode, [&] {
        if (!acceptableCall(condition, every, callback) || !count)
            return static_cast<std::int32_t>(QuarniInvalidCondition);
        // Counting needs no item slots, so the engine is built with capacity 0 and only its
        // ItemCount is returned.
        Engine engine(0);
        const std::int32_t result = engine.Count(*condition, every, callback);
        if (result == QuarniSuccess)
            *count = engine.ItemCount();
        return result;
    });
    if (code != QuarniSuccess)
        zeroCount(count);
    return code;
}

} // namespace

extern "C" {

// Each entry only forwards to a helper above, which carries the null checks, the guard and the
// zeroing.
QUARNI17_API std::int32_t quarni_tel(const TTelSearchRequest* request, TListingDetail* listings,
                                     std::int32_t* count) {
    return telSearchAll(request, listings, count);
}

QUARNI17_API std::int32_t quarni_tel_one(const TTelSearchRequest* request, TListingDetail* listing,
                                         std::int32_t subNumber) {
    return telSearchOne(request, listing, subNumber);
}

// The area and fax entries share one template. They differ only in the engine type and in the code
// that a thrown exception turns into.
QUARNI17_API std::int32_t quarni_area(const TAreaSearchCondition* condition, TAreaSearchItem* items,
                                      std::int32_t* count, TAreaSearchState* state,
                                      std::int32_t every, SearchProgressCallback callback) {
    return areaSearch<AreaSearchEngine>(condition, items, count, state, every, callback,
                                        QuarniAreaMasterUnreadable);
}

QUARNI17_API std::int32_t quarni_area_count(const TAreaSearchCondition* condition,
                                            std::int32_t* count, std::int32_t every,
                                            SearchProgressCallback callback) {
    return areaCount<AreaSearchEngine>(condition, count, every, callback,
                                       QuarniAreaMasterUnreadable);
}

// Returns 1 or 0, as telMasked does.
QUARNI17_API std::int32_t pup_tel_mask(const char* number, const char* folder) {
    return telMasked(number, folder);
}

QUARNI17_API std::int32_t quarni_area_fax(const TAreaSearchCondition* condition,
                                          TAreaSearchItem* items, std::int32_t* count,
                                          TAreaSearchState* state, std::int32_t every,
                                          SearchProgressCallback callback) {
    return areaSearch<FaxAreaSearchEngine>(condition, items, count, state, every, callback,
                                           QuarniFaxMasterUnreadable);
}

QUARNI17_API std::int32_t quarni_area_count_fax(const TAreaSearchCondition* condition,
                                                std::int32_t* count, std::int32_t every,
                                                SearchProgressCallback callback) {
    return areaCount<FaxAreaSearchEngine>(condition, count, every, callback,
                                          QuarniFaxMasterUnreadable);
}

} // extern "C"
