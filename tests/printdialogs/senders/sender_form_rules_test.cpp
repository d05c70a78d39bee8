#include "printdialogs/senders/sender_form_rules.h"

#include "base/cp932_codec.h"

#include <gtest/gtest.h>

using namespace TSenderFormRules;

TEST(SenderFormRules, ANewSenderTakesTheFirstFreeNumberFromTheCount) {
    struct Case {
        QStringList titles;
        QString expected;
    };
    const Case cases[] = {
        {{}, "差出人1"},
        {{"差出人1", "差出人2"}, "差出人3"},
        {{"差出人2"}, "差出人1"},
        {{"自宅", "差出人2", "差出人3"}, "差出人4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewSenderTitle(c.titles), c.expected) << c.titles.join(',').toStdString();
}

TEST(SenderFormRules, PostalCodesOfFiveOrSevenDigitsShowWithAHyphen) {
    const std::pair<QString, QString> cases[] = {
        {"1000001", "100-0001"}, {"10000", "100-00"}, {"100", "100"}, {"", ""}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(ShownPostalCode(stored), shown);
}

TEST(SenderFormRules, TelephoneAndFaxItemsAreStoredAsDigitsAndShownAsTheNumbers) {
    struct Case {
        int caption;
        QString value;
        std::string stored;
    };
    const QString tel = "03-1234-5678";
    const QString fax = "03-8765-4321";
    const Case cases[] = {
        {TelCaption, tel, "0312345678"},         {TelFaxCaption, tel, "0312345678"},
        {FaxCaption, fax, "0387654321"},         {FaxCaption, tel, "03-1234-5678"},
        {4, " 090-1111-2222 ", "090-1111-2222"}, {-1, tel, "03-1234-5678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredAddition(c.caption, c.value, tel, fax).bytes(), c.stored) << c.caption;

    EXPECT_EQ(ShownAddition("TEL", "0312345678", "0312345678", tel, "", ""), tel);
    EXPECT_EQ(ShownAddition("TEL/FAX", "0312345678", "0312345678", tel, "", ""), tel);
    EXPECT_EQ(ShownAddition("FAX", "0312345678", "0312345678", tel, "0387654321", fax),
              "0312345678");
    EXPECT_EQ(ShownAddition("携帯", "0312345678", "0312345678", tel, "", ""), "0312345678");
}

TEST(SenderFormRules, AThirdPrintToggleReleasesTheHigherNumberedOfTheOtherTwo) {
    struct Case {
        std::array<bool, 4> down; // after the press
        int pressed;
        int released;
    };
    const Case cases[] = {
        {{true, true, true, false}, 0, 2},    {{true, false, true, true}, 0, 3},
        {{true, true, false, true}, 3, 1},    {{true, false, false, true}, 3, -1},
        {{false, false, true, false}, 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReleasedPrintToggle(c.down, c.pressed), c.released) << c.pressed;
}
