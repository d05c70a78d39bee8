/*
 * Keeps the offered list in one file-level pointer. While it is null, offeredSenderList answers a
 * static empty list, and each set returns the list it replaced.
 */
#include "printdialogs/objectdialogs/sender_list_source.h"

#include <utility>

namespace {

class NoSenders : public TSenderListSource {
public:
    int GetSenderCount() override { return 0; }
    QString GetSenderTitle(int) override { return {}; }
    std::int32_t GetSenderRecNo(int) override { return -1; }
};

TSenderListSource* offered = nullptr;

} // namespace

TSenderListSource& offeredSenderList() {
    static NoSenders none;
    return offered ? *offered : none;
}

TSenderListSource* setOfferedSenderList(TSenderListSource* senders) {
    return std::exchange(offered, senders);
}
