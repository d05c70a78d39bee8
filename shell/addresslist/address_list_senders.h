#pragma once

#include "printdialogs/objectdialogs/sender_list_source.h"

class TAddressList;

// The address-book window's sender list as the print dialogs read it.
class AddressListSenders : public TSenderListSource {
public:
    explicit AddressListSenders(const TAddressList& list) : list_(list) {}
    int GetSenderCount() override;
    QString GetSenderTitle(int Index) override;
    std::int32_t GetSenderRecNo(int Index) override;

private:
    const TAddressList& list_;
};
