/*
 * Builds the window's delete-failure message from a count, and picks the status panel's text and
 * colour from whether the view is suspended and whether narrowing conditions exist.
 */
#include "shell/addresslist/address_list_rules.h"

QString TAddressListRules::DeleteFailedMessage(int count) {
    return QString("削除できなかったデータが %1 件あります  ").arg(count);
}

TNarrowingPanel TAddressListRules::NarrowingPanel(bool suspended, bool conditionsPresent) {
    // Suspended panels use lower channel values (143 and 191) than active ones (175 and 255).
    if (suspended)
        return conditionsPresent ? TNarrowingPanel{"絞り込み無効", 143, 191, 143}
                                 : TNarrowingPanel{"重複表示無効", 143, 191, 191};
    return conditionsPresent ? TNarrowingPanel{"絞り込み中", 175, 255, 175}
                             : TNarrowingPanel{"重複表示中", 175, 255, 255};
}
