/*
 * Tests the rules behind the sender form without showing the form. They cover naming a new sender,
 * showing postal codes and contact numbers, limiting how many contact items print, and the field
 * mapping and length checks that saving goes through. The mapping tests copy a fully populated
 * sender through every mapping row. They also compare the CP932 text rows with the fields the
 * unkept-character question covers, so a field missing from the mapping, or from one list but not
 * the other, fails here. The telephone cases need the program's hyphen library loaded first.
 */
#include "printdialogs/senders/sender_form_rules.h"

#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>
#include <map>

using namespace TSenderFormRules;

// The cases fit a search that starts at the number of existing titles (1 for none) and counts up
// past taken ones. {差出人2} has one title and 差出人1 is free. {自宅, 差出人2, 差出人3} has three titles, 差出人3
// is taken, so the result is 差出人4.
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

// Seven digits split 3-4 and five split 3-2. Any other length, empty included, is shown unchanged.
TEST(SenderFormRules, PostalCodesOfFiveOrSevenDigitsShowWithAHyphen) {
    const std::pair<std::string, QString> cases[] = {
        {"1000001", "100-0001"}, {"10000", "100-00"}, {"100", "100"}, {"", ""}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(ShownPostalCode(AnsiString::fromBytes(stored)), shown);
}

TEST(SenderFormRules, TelephoneAndFaxItemsAreStoredAsDigitsAndShownAsTheNumbers) {
    const ProgramHyphenLibrary hyphens;
    // ASSERT stops the test if the library did not load, so the cases below never run without it.
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    struct Case {
        int caption;
        QString value;
        std::string stored;
    };
    const QString tel = "03-1234-5678";
    const QString fax = "03-8765-4321";
    // An item is reduced to digits only when its caption is a telephone kind and its value equals
    // the matching number. A FAX item holding the telephone number stays as typed. Caption 4 is
    // only trimmed, and caption -1 is kept as given.
    const Case cases[] = {
        {TelCaption, tel, "0312345678"},         {TelFaxCaption, tel, "0312345678"},
        {FaxCaption, fax, "0387654321"},         {FaxCaption, tel, "03-1234-5678"},
        {4, " 090-1111-2222 ", "090-1111-2222"}, {-1, tel, "03-1234-5678"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredAddition(c.caption, c.value, tel, fax).bytes(), c.stored) << c.caption;

    TSenderRecord record;
    record.Tel = toAnsi("0312345678");
    record.Fax = toAnsi("0387654321");
    const struct {
        const char* caption;
        const char* value;
        QString shown;
    } shownCases[] = {
        {"TEL", "0312345678", tel},           {"TEL/FAX", "0312345678", tel},
        {"FAX", "0387654321", fax},           {"FAX", "0312345678", "0312345678"},
        {"携帯", "0312345678", "0312345678"},
    };
    // Showing reverses storing. A TEL or TEL/FAX head whose value equals the record's Tel shows
    // the hyphenated number, and FAX is matched against Fax. A mismatch or any other head shows
    // the stored text.
    for (const auto& c : shownCases) {
        record.Head[2] = toAnsi(QString::fromUtf8(c.caption));
        record.Addition[2] = toAnsi(c.value);
        EXPECT_EQ(ShownAddition(record, 2), c.shown) << c.caption;
    }
}

// When a press leaves three toggles down, the higher-numbered of the other two is released. For
// example, pressing 3 with 0 and 1 down releases 1. With two or fewer down the result is -1.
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

namespace {

// A sender with every field set, each text in its stored form.
TSenderRecord fullSender() {
    // Every field gets a distinct value, so a mapping row that reads or writes the wrong field
    // changes the copy and fails the comparison.
    TSenderRecord record;
    record.Title = toAnsi(QStringLiteral("自宅"));
    record.Name = EncodeWideText(QStringLiteral("山田 太郎"));
    record.Tel = toAnsi("0312345678");
    record.Fax = toAnsi("0387654321");
    record.Pos = toAnsi("1000001");
    record.Tdfkn = toAnsi(QStringLiteral("東京都"));
    record.Adrs1 = toAnsi(QStringLiteral("千代田区"));
    record.Adrs2 = toAnsi(QStringLiteral("丸の内1-1"));
    record.Adrs3 = toAnsi(QStringLiteral("丸の内ビル3階"));
    record.SelectInfo = 2;
    for (std::size_t i = 0; i < 5; ++i) {
        record.Joint[i] = EncodeWideText(QStringLiteral("花子") + QString::number(i));
        record.Note[i] = toAnsi(QStringLiteral("備考") + QString::number(i));
        // Alternating flags make a row that drops or shifts a print flag show up in the copy.
        record.JointPrints[i] = i % 2 == 0;
    }
    record.NamePrint = true;
    record.Corp = toAnsi(QStringLiteral("山田商事株式会社"));
    record.Dptmnt = toAnsi(QStringLiteral("営業部"));
    record.Post = toAnsi(QStringLiteral("部長"));
    const std::array<const char*, 4> heads = {"TEL", "FAX", "携帯", "URL"};
    const std::array<const char*, 4> values = {"0312345678", "0387654321", "090-1111-2222",
                                               "https://example.jp/"};
    for (std::size_t i = 0; i < 4; ++i) {
        record.Head[i] = toAnsi(QString::fromUtf8(heads[i]));
        record.Addition[i] = toAnsi(QString::fromUtf8(values[i]));
    }
    record.AdditionPrints = {true, false, true, false};
    return record;
}

} // namespace

// The mapping is the form's one description of the record: every field of a sender passes
// through one of its rows, so none can be shown and forgotten on saving.
TEST(SenderFormRules, TheMappingCoversEveryField) {
    const TSenderRecord record = fullSender();
    TSenderRecord copied;
    QStringList controls;
    // Each row copies one field from record into copied through its getter and setter, choosing
    // the flag pair or the text pair by its conversion.
    for (const FieldMapping<TSenderRecord>& row : FormMapping()) {
        if (row.conversion == FieldConversion::Flag)
            row.setFlag(copied, row.flag(record));
        else
            row.setText(copied, row.text(record));
        // A control named by two rows fails here, so each form control maps to exactly one field.
        EXPECT_FALSE(controls.contains(row.control)) << row.control.toStdString();
        controls << row.control;
    }
    EXPECT_EQ(copied, record);
}

// Every text the form stores as CP932 is asked about, and only those: the names keep their
// wide text.
TEST(SenderFormRules, TheQuestionCoversEveryTextStoredAsCp932) {
    QStringList asked;
    for (const StoredTextField& field : StoredTextFields())
        asked << field.control;
    QStringList texts;
    for (const FieldMapping<TSenderRecord>& row : FormMapping())
        if (row.conversion == FieldConversion::Text)
            texts << row.control;
    // Sorting lets the two lists compare regardless of their order.
    asked.sort();
    texts.sort();
    EXPECT_EQ(asked, texts);
}

// Texts are checked against their fields before saving: the first that does not fit is refused
// naming the field and what it holds (characters for a name, bytes for a text), so nothing is
// ever cut.
TEST(SenderFormRules, ATextLongerThanItsFieldIsNamedInsteadOfCut) {
    const std::vector<FieldMapping<TSenderRecord>> mapping = FormMapping();
    struct Case {
        QString control;
        QString text;
        QString message; // empty when it fits
        std::size_t limit;
    };
    // Telephone fields report this fixed message with a limit of 0 instead of a field length.
    const QString number = QString::fromUtf8(TooLongMessage);
    // 58 町 take 116 CP932 bytes, exactly the field size, while 59 take 118 and are refused with
    // limit 116. Trailing spaces after 50 社 do not count. A leading space before 16 名 still leaves
    // 16 characters against the name limit of 15.
    const Case cases[] = {
        {"edAdrs3", QString(58, u'町'), {}, 0}, // 116 bytes: the field's size
        {"edAdrs3", QString(59, u'町'),
         "住所（建物名など）の長さは全角で５８文字分（半角で１１６文字）までです  ", 116},
        {"edTel", "090-1234-5678", {}, 0},       // 11 digits
        {"edTel", "0901-2345-67890", number, 0}, // 13 digits
        {"cbxHead2", QStringLiteral("自宅電話番号"),
         "連絡先２の項目名の長さは全角で５文字分（半角で１０文字）までです  ", 10},
        {"edCorp", QString(50, u'社') + "  ", {}, 0},
        {"edCorp", QString(51, u'社'),
         "会社名の長さは全角で５０文字分（半角で１００文字）までです  ", 100},
        {"edTitle", QString(16, u'漢'),
         "登録名の長さは全角で１５文字分（半角で３０文字）までです  ", 30},
        {"edNote5", QString(21, 'a'),
         "連名５の備考の長さは全角で１０文字分（半角で２０文字）までです  ", 20},
        {"edName", QString(15, u'名'), {}, 0},
        {"edName", " " + QString(16, u'名'), "名前の長さは１５文字までです  ", 15},
        {"edJoint3", QString(12, u'名'), "連名３の長さは１１文字までです  ", 11},
    };
    // The supplier returns the case's text for its own control and an empty text for every other,
    // so only that field can overflow.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.toStdString());
        const std::optional<OverlongText> overlong =
            FirstOverlongText(mapping, [&c](const QString& control) {
                return control == c.control ? c.text : QString();
            });
        ASSERT_EQ(overlong.has_value(), !c.message.isEmpty());
        if (!overlong)
            continue;
        EXPECT_EQ(overlong->control, c.control);
        EXPECT_EQ(overlong->message, c.message);
        EXPECT_EQ(overlong->limit, c.limit);
        // The name flag is set for the wide-text name and joint fields, whose limits count
        // characters, and clear for the byte-limited texts.
        EXPECT_EQ(overlong->name, c.control.contains("Name") || c.control.contains("Joint"));
    }
}
