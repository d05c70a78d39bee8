/*
 * Holds the dialog's decisions that need no widgets: mapping kind buttons and carriers to
 * TQRCodeRect payload kinds and back, packing the two telephone and two mail fields into the
 * object's slots, reading a sender record's contacts, and checking a stored window size.
 */
#include "printdialogs/objectdialogs/qr_code_setting_dialog_rules.h"

#include "base/cp932_codec.h"
#include "common/codecs/text_codecs.h"
#include "common/data/sender_record.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/objects/qr_code_rect.h"

#include <algorithm>
#include <array>

namespace TQRCodeSettingDialogRules {

std::uint8_t PayloadKindOf(int kind, bool softBank) {
    // Unknown kinds and TextKind give FreeText, with the carrier ignored.
    switch (kind) {
    case AddressKind:
        return softBank ? TQRCodeRect::CarrierCard : TQRCodeRect::MeCard;
    case MailKind:
        return softBank ? TQRCodeRect::CarrierMail : TQRCodeRect::MatMsg;
    default:
        return TQRCodeRect::FreeText;
    }
}

int KindOf(std::uint8_t payloadKind) {
    // This is the inverse of PayloadKindOf. FreeText and any unlisted payload fall back to
    // TextKind.
    switch (payloadKind) {
    case TQRCodeRect::MeCard:
    case TQRCodeRect::CarrierCard:
        return AddressKind;
    case TQRCodeRect::MatMsg:
    case TQRCodeRect::CarrierMail:
        return MailKind;
    default:
        return TextKind;
    }
}

bool IsSoftBank(std::uint8_t payloadKind) {
    return payloadKind == TQRCodeRect::CarrierCard || payloadKind == TQRCodeRect::CarrierMail;
}

namespace {

// The non-empty entries in order, the rest of the two slots empty: an emptied field leaves
// nothing behind, and a second entry moves up when the first is empty.
std::array<AnsiString, 2> packedSlots(const AnsiString& first, const AnsiString& second) {
    // ("", "b") gives {"b", ""}, and ("a", "") gives {"a", ""}.
    if (first.empty())
        return {second, AnsiString()};
    return {first, second};
}

} // namespace

void StoreContacts(TQRCodeRect& object, const QString& tel1, const QString& tel2,
                   const QString& mail1, const QString& mail2) {
    // Digits are filtered before packing, so a field holding only non-digits counts as empty and
    // yields its slot.
    const std::array<AnsiString, 2> tels =
        packedSlots(FilterNumberChars(toAnsi(tel1), NumberChars::Digits),
                    FilterNumberChars(toAnsi(tel2), NumberChars::Digits));
    const std::array<AnsiString, 2> mails = packedSlots(toAnsi(mail1), toAnsi(mail2));
    for (int slot = 0; slot < 2; ++slot) {
        object.SetTel(slot, tels[static_cast<std::size_t>(slot)]);
        object.SetMail(slot, mails[static_cast<std::size_t>(slot)]);
    }
}

SenderContacts ContactsOf(const TSenderRecord& sender) {
    SenderContacts contacts;
    contacts.Name = DecodeWideText(sender.Name.text());
    contacts.Tel1 = toWide(sender.Tel.text());
    QStringList mobiles;
    QStringList mails;
    for (std::size_t i = 0; i < sender.Head.size(); ++i) {
        const QString head = toWide(sender.Head[i].text());
        const AnsiString value = sender.Addition[i].text();
        // Captions are compared case-insensitively, so "e-mail" also counts. Items with other
        // captions are skipped.
        if (head.compare(QStringLiteral("携帯"), Qt::CaseInsensitive) == 0)
            mobiles << toWide(FilterNumberChars(value, NumberChars::Digits));
        else if (head.compare(QStringLiteral("E-Mail"), Qt::CaseInsensitive) == 0)
            mails << toWide(value);
    }
    // Padding with empty strings makes [0] and [1] valid with fewer than two matches.
    mobiles.resize(2);
    mails.resize(2);
    // With a telephone, Tel2 is the first mobile; without one, mobiles m1 and m2 become Tel1 and
    // Tel2.
    if (!contacts.Tel1.isEmpty()) {
        contacts.Tel2 = mobiles[0];
    } else {
        contacts.Tel1 = mobiles[0];
        contacts.Tel2 = mobiles[1];
    }
    contacts.Mail1 = mails[0];
    contacts.Mail2 = mails[1];
    return contacts;
}

std::optional<QSize> StoredWindowSize(std::int32_t width, std::int32_t height) {
    // If either value is missing, no size is given, even when the other was stored.
    if (width == MissingSize || height == MissingSize)
        return std::nullopt;
    return QSize(std::max(width, SmallestWindowSize.width()),
                 std::max(height, SmallestWindowSize.height()));
}

} // namespace TQRCodeSettingDialogRules
