/*
 * Holds the one offered SenderLookups pointer; setting it returns the previous pointer so a caller
 * can put it back.
 */
#include "printdialogs/senders/sender_lookups.h"

#include <utility>

namespace {

SenderLookups* offeredLookups = nullptr;

} // namespace

SenderLookups* offeredSenderLookups() {
    return offeredLookups;
}

SenderLookups* setOfferedSenderLookups(SenderLookups* lookups) {
    return std::exchange(offeredLookups, lookups);
}
