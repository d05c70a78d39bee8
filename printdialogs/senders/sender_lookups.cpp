#include "printdialogs/senders/sender_lookups.h"

#include <utility>

namespace {

SenderLookups* offered = nullptr;

} // namespace

SenderLookups* offeredSenderLookups() {
    return offered;
}

SenderLookups* setOfferedSenderLookups(SenderLookups* lookups) {
    return std::exchange(offered, lookups);
}
