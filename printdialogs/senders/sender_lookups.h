#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

// A dictionary look-up's answer as the sender editor fills itself from it.
struct TSenderLookUpAnswer {
    bool Individual = false; // a private person's listing
    QString Name;
    QString Number;            // hyphenated
    std::int32_t Division = 0; // 0/3 telephone, 1 fax, 2 both
    QString PostalCode;        // "100-0005"
    QString Prefecture;
    QString City;
    QString Town;
    QString Address3;
};

// What the sender editor needs of the phone-book side, which lives beside the print dialogs:
// the dictionary search dialog and the input-candidate list editor. The program offers them
// while it runs; without them the look-up and list buttons do nothing.
class SenderLookups {
public:
    virtual ~SenderLookups() = default;
    // The dictionary search dialog over owner on the number (0), postal-code (1) or address (2)
    // page with the number, postal-code and address pages only, the address book not searched
    // first and the prefix box hidden; nothing when the user cancels.
    virtual std::optional<TSenderLookUpAnswer> Search(QWidget* owner, int Kind,
                                                      const QString& Text) = 0;
    // The candidate list editor over owner on list 0 (departments) or 1 (posts); the set of
    // changed lists (bit n: list n) after OK, nothing on Cancel.
    virtual std::optional<std::uint8_t> EditCandidateLists(QWidget* owner, int List) = 0;
};

// The offered look-ups, or null.
SenderLookups* offeredSenderLookups();
// Offers others (nullptr: none); answers the earlier ones. For SeamGuard.
SenderLookups* setOfferedSenderLookups(SenderLookups* lookups);
