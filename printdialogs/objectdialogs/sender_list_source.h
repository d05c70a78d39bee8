#pragma once

#include "common/app/seam_guard.h"

#include <QString>
#include <cstdint>

// The senders the print dialogs offer: the address-book window's sender list (registration
// name and record number of each record of the sender table, in record-number order; an empty
// name and -1 outside the list). The window lives above the print dialogs, so it offers its
// list through this while it runs.
class TSenderListSource {
public:
    virtual ~TSenderListSource() = default;
    virtual int GetSenderCount() = 0;
    virtual QString GetSenderTitle(int Index) = 0;
    virtual std::int32_t GetSenderRecNo(int Index) = 0;
};

// The list offered now; an empty one while no window offers its list.
TSenderListSource& offeredSenderList();
// Offers another list (nullptr: none); answers the earlier one.
TSenderListSource* setOfferedSenderList(TSenderListSource* senders);

// Offers a list for the guard's lifetime, the earlier one again afterwards.
using ScopedSenderList = SeamGuard<setOfferedSenderList>;
