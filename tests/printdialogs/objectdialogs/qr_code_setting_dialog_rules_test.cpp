/*
 * Tests the QR dialog's rule functions without a dialog. They cover the mapping between kind,
 * carrier and stored payload kind, how contact fields fill the object's two telephone and two mail
 * slots, and how a sender record's telephone and mobiles are picked. They also cover the stored
 * window size. The contact tests point ExeFolder at the program folder before calling
 * StoreContacts.
 */
#include "printdialogs/objectdialogs/qr_code_setting_dialog_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/data/sender_record.h"
#include "layoutobjects/objects/qr_code_rect.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

using namespace TQRCodeSettingDialogRules;

TEST(QRCodeSettingDialogRules, KindAndCarrierGiveThePayloadKindAndBack) {
    struct Case {
        int kind;
        bool softBank;
        std::uint8_t payload;
    };
    const Case cases[] = {{TextKind, false, 0},   {TextKind, true, 0},  {AddressKind, false, 1},
                          {AddressKind, true, 2}, {MailKind, false, 3}, {MailKind, true, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(PayloadKindOf(c.kind, c.softBank), c.payload);
        EXPECT_EQ(KindOf(c.payload), c.kind);
        // IsSoftBank is false for text even when softBank is asked for.
        EXPECT_EQ(IsSoftBank(c.payload), c.softBank && c.kind != TextKind);
    }
}

TEST(QRCodeSettingDialogRules, ContactsFillSlotZeroFirst) {
    programState().ExeFolder = QString::fromStdString(programFolder());
    struct Case {
        QString tel1, tel2, mail1, mail2;
        std::array<std::string, 2> tels, mails;
    };
    // Hyphens are dropped, and a lone second entry moves up to slot 0.
    const Case cases[] = {
        {"", "03-1234-5678", "", "b@example.jp", {"0312345678", ""}, {"b@example.jp", ""}},
        {"090-1",
         "03-2",
         "a@example.jp",
         "b@example.jp",
         {"0901", "032"},
         {"a@example.jp", "b@example.jp"}},
        {"", "", "", "", {"", ""}, {"", ""}},
    };
    for (const Case& c : cases) {
        TQRCodeRect object;
        StoreContacts(object, c.tel1, c.tel2, c.mail1, c.mail2);
        EXPECT_EQ(object.GetTel(0).bytes(), c.tels[0]) << c.tel2.toStdString();
        EXPECT_EQ(object.GetTel(1).bytes(), c.tels[1]);
        EXPECT_EQ(object.GetMail(0).bytes(), c.mails[0]);
        EXPECT_EQ(object.GetMail(1).bytes(), c.mails[1]);
    }
}

// What the object held before is no guide: emptied fields empty their slots, and an entry that
// moves up to slot 0 leaves nothing of itself behind in slot 1.
TEST(QRCodeSettingDialogRules, EmptiedContactFieldsLeaveNothingInTheObject) {
    programState().ExeFolder = QString::fromStdString(programFolder());
    struct Case {
        QString tel1, tel2, mail1, mail2;
        std::array<std::string, 2> tels, mails;
    };
    const Case cases[] = {
        {"", "", "", "", {"", ""}, {"", ""}},
        {"03-1234-5678", "", "a@example.jp", "", {"0312345678", ""}, {"a@example.jp", ""}},
        {"", "090-9", "", "b@example.jp", {"0909", ""}, {"b@example.jp", ""}},
    };
    for (const Case& c : cases) {
        TQRCodeRect object;
        // Old values in both slots make any leftover show.
        object.SetTel(0, toAnsi("0311112222"));
        object.SetTel(1, toAnsi("0322223333"));
        object.SetMail(0, toAnsi("old@example.jp"));
        object.SetMail(1, toAnsi("older@example.jp"));
        StoreContacts(object, c.tel1, c.tel2, c.mail1, c.mail2);
        EXPECT_EQ(object.GetTel(0).bytes(), c.tels[0]) << c.tel1.toStdString();
        EXPECT_EQ(object.GetTel(1).bytes(), c.tels[1]) << c.tel2.toStdString();
        EXPECT_EQ(object.GetMail(0).bytes(), c.mails[0]) << c.mail1.toStdString();
        EXPECT_EQ(object.GetMail(1).bytes(), c.mails[1]) << c.mail2.toStdString();
    }
}

TEST(QRCodeSettingDialogRules, ASendersTelephoneComesFirstThenItsMobiles) {
    TSenderRecord sender;
    sender.Head[0] = toAnsi("携帯");
    sender.Addition[0] = toAnsi("090-1111-2222");
    sender.Head[1] = toAnsi("e-mail");
    sender.Addition[1] = toAnsi("a@example.jp");
    sender.Head[2] = toAnsi("携帯");
    sender.Addition[2] = toAnsi("080-3333-4444");
    // With no telephone, the two 携帯 entries fill Tel1 and Tel2 with hyphens dropped, and the
    // e-mail entry fills Mail1.
    const SenderContacts mobilesOnly = ContactsOf(sender);
    EXPECT_EQ(mobilesOnly.Tel1, "09011112222");
    EXPECT_EQ(mobilesOnly.Tel2, "08033334444");
    EXPECT_EQ(mobilesOnly.Mail1, "a@example.jp");
    EXPECT_EQ(mobilesOnly.Mail2, "");

    sender.Tel = toAnsi("0312345678");
    const SenderContacts withTelephone = ContactsOf(sender);
    // With a telephone, it takes Tel1 and the first mobile moves to Tel2; the second mobile is
    // dropped.
    EXPECT_EQ(withTelephone.Tel1, "0312345678");
    EXPECT_EQ(withTelephone.Tel2, "09011112222");
}

TEST(QRCodeSettingDialogRules, AStoredSizeNeedsBothKeysAndNeverGoesBelowTheSmallest) {
    // Width is raised to at least 580 and height to at least 460; either key missing gives no
    // size.
    EXPECT_EQ(StoredWindowSize(300, 500), QSize(580, 500));
    EXPECT_EQ(StoredWindowSize(700, 100), QSize(700, 460));
    EXPECT_EQ(StoredWindowSize(700, MissingSize), std::nullopt);
    EXPECT_EQ(StoredWindowSize(MissingSize, 500), std::nullopt);
}
