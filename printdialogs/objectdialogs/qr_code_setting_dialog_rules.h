#pragma once

#include "base/ansi_string.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

struct TSenderRecord;
class TQRCodeRect;

// What the QR code settings dialog decides without widgets.
namespace TQRCodeSettingDialogRules {

// The kind buttons: free text, contact card, mail.
enum Kind { TextKind = 0, AddressKind = 1, MailKind = 2 };

// The object's payload kind for a kind button and carrier (docomo or SoftBank).
std::uint8_t PayloadKindOf(int kind, bool softBank);
int KindOf(std::uint8_t payloadKind);
bool IsSoftBank(std::uint8_t payloadKind);

// Stores the two telephone fields (digits only) and the two mail fields into the object's
// slots: a second entry fills slot 0 while the first field is empty, and a slot no field fills
// is emptied, so a number or address the user deleted is never encoded.
void StoreContacts(TQRCodeRect& object, const QString& tel1, const QString& tel2,
                   const QString& mail1, const QString& mail2);

// The contact fields a sender record fills.
struct SenderContacts {
    QString Name;
    QString Tel1;
    QString Tel2;
    QString Mail1;
    QString Mail2;
};
// The sender's name, telephone and mails: the telephone first, then its first mobile number
// ("携帯", digits only; without a telephone the first two), the first two "E-Mail" items.
SenderContacts ContactsOf(const TSenderRecord& sender);

// The window's stored size at 96 dpi ([DESIGN] QRWidth/QRHeight, the window's width and its
// height without the caption), never below the smallest size; nothing unless both are stored.
std::optional<QSize> StoredWindowSize(std::int32_t width, std::int32_t height);
inline constexpr std::int32_t MissingSize = 32767;
inline constexpr QSize SmallestWindowSize{580, 460};
// The client area the form was designed with, and the dialog border around it (the window size
// less the caption is the client size plus the border).
inline constexpr QSize DesignedClientSize{572, 453};
inline constexpr QSize BorderSize{8, 7};

} // namespace TQRCodeSettingDialogRules
