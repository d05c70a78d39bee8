#include "common/controls/number_entry.h"

#include <gtest/gtest.h>

// A number is stored as its digits in a field of fixed size: its characters and its digits are
// checked whole, so a number is refused, never stored cut short into another one.
TEST(NumberEntry, NumbersAreCheckedByTheirCharactersAndByTheDigitsTheirFieldHolds) {
    struct PhoneCase {
        QString typed;
        NumberEntryCheck check;
    } phones[] = {
        {"03-1234-5678", NumberEntryCheck::Valid},
        {"  0312345678  ", NumberEntryCheck::Valid},
        {"", NumberEntryCheck::Valid},
        {"090-1234-5678", NumberEntryCheck::Valid},           // eleven digits, the field's size
        {" 0-9-0-1-2-3-4-5-6-7-8 ", NumberEntryCheck::Valid}, // however many hyphens
        {"0312345678901", NumberEntryCheck::Length},
        {"010-1-212-555-0100", NumberEntryCheck::Length},
        {"090-1234-56789", NumberEntryCheck::Length},
        {"03 1234 5678", NumberEntryCheck::Characters},
        {"(03)1234-5678", NumberEntryCheck::Characters},
        {"０３", NumberEntryCheck::Characters},
        {"+81-3-1234-5678", NumberEntryCheck::Characters},
    };
    for (const PhoneCase& c : phones)
        EXPECT_EQ(CheckPhoneNumber(c.typed, 11), c.check) << c.typed.toStdString();

    struct PostalCase {
        QString typed;
        NumberEntryCheck check;
    } postals[] = {{"123-4567", NumberEntryCheck::Valid},
                   {"1234567", NumberEntryCheck::Valid},
                   {"123", NumberEntryCheck::Valid},
                   {"123-45", NumberEntryCheck::Valid},
                   {" 12345 ", NumberEntryCheck::Valid},
                   {"", NumberEntryCheck::Valid},
                   {"1234", NumberEntryCheck::Length},
                   {"12345678", NumberEntryCheck::Length},
                   {"123-45678", NumberEntryCheck::Length},
                   {"-", NumberEntryCheck::Length},
                   {"123ー4567", NumberEntryCheck::Characters},
                   {"１２３－４５６７", NumberEntryCheck::Characters},
                   {"123 4567", NumberEntryCheck::Characters}};
    for (const PostalCase& c : postals)
        EXPECT_EQ(CheckPostalCode(c.typed), c.check) << c.typed.toStdString();

    EXPECT_EQ(PhoneNumberMessage("FAX番号", "(03)1234-5678", 11),
              "FAX番号は半角数字かハイフンのみが有効です  ");
    EXPECT_EQ(PhoneNumberMessage("電話番号", "0312345678901", 11),
              "電話番号は数字11桁までが有効です  ");
    EXPECT_EQ(PhoneNumberMessage("電話番号", "03-1234-5678", 11), "");
    EXPECT_EQ(PostalCodeMessage(NumberEntryCheck::Characters),
              "正しい郵便番号を入力してください  ");
    EXPECT_EQ(PostalCodeMessage(NumberEntryCheck::Length),
              "正しい桁数の郵便番号を入力してください  ");
    EXPECT_EQ(PostalCodeMessage(NumberEntryCheck::Valid), "");
}

// The digits the field holds are a number of Japan only up to the most digits a number that
// begins as they do has: the export and the import bring back every number the editors save.
// Local and short numbers, carriers' numbers and numbers of the old numbering are kept.
TEST(NumberEntry, PhoneNumbersAreRefusedAtALengthNoNumberWithTheirPrefixHas) {
    struct Case {
        QString typed;
        NumberEntryCheck check;
        QString message;
    } cases[] = {
        {"03-1234-56789", NumberEntryCheck::NumberLength,
         "電話番号は03で始まる番号では数字10桁までが有効です  "},
        {"0120-123-4567", NumberEntryCheck::NumberLength,
         "電話番号は01で始まる番号では数字10桁までが有効です  "},
        {"052-123-45678", NumberEntryCheck::NumberLength,
         "電話番号は052で始まる番号では数字10桁までが有効です  "},
        {"010-1234-5678", NumberEntryCheck::NumberLength,
         "電話番号は01で始まる番号では数字10桁までが有効です  "},
        {"12345678901", NumberEntryCheck::NumberLength,
         "電話番号は市外局番の無い番号では数字8桁までが有効です  "},
        {"81312345678", NumberEntryCheck::NumberLength,
         "電話番号は市外局番の無い番号では数字8桁までが有効です  "},
        {"123-456-789", NumberEntryCheck::NumberLength,
         "電話番号は市外局番の無い番号では数字8桁までが有効です  "},
        {"001-123-4567", NumberEntryCheck::DialledAbroad, "電話番号は国内の番号のみが有効です  "},
        {"0033-010-1234", NumberEntryCheck::DialledAbroad, "電話番号は国内の番号のみが有効です  "},
        {"06-123-4567", NumberEntryCheck::Valid, ""},
        {"010-123-4567", NumberEntryCheck::Valid, ""},
        {"0120-123-456", NumberEntryCheck::Valid, ""},
        {"0800-123-4567", NumberEntryCheck::Valid, ""},
        {"0077-7-111", NumberEntryCheck::Valid, ""},
        {"1234-5678", NumberEntryCheck::Valid, ""},
        {"110", NumberEntryCheck::Valid, ""},
        {"03-1234", NumberEntryCheck::Valid, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(CheckPhoneNumber(c.typed, 11), c.check);
        EXPECT_EQ(PhoneNumberMessage("電話番号", c.typed, 11), c.message);
    }
}
