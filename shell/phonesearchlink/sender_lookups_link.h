#pragma once

#include "printdialogs/senders/sender_lookups.h"

// The sender editor's look-ups in the program: the dictionary search dialog and the candidate
// list editor of the phone-book side.
class SenderLookupsLink : public SenderLookups {
public:
    std::optional<TSenderLookUpAnswer> Search(QWidget* owner, int Kind,
                                              const QString& Text) override;
    std::optional<std::uint8_t> EditCandidateLists(QWidget* owner, int List) override;
};
