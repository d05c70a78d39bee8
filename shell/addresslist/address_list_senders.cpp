/*
 * Forwards each sender question of the print dialogs to the address-book window, turning its
 * out-parameter title into a return value.
 */
#include "shell/addresslist/address_list_senders.h"

#include "shell/addresslist/address_list.h"

int AddressListSenders::GetSenderCount() {
    return list_.GetSenderCount();
}

QString AddressListSenders::GetSenderTitle(int Index) {
    QString title;
    list_.GetSenderTitle(Index, title);
    return title;
}

std::int32_t AddressListSenders::GetSenderRecNo(int Index) {
    return list_.GetSenderRecNo(Index);
}
