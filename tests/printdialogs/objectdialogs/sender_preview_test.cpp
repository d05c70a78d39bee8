/*
 * Tests FillPreview, which copies a sender record and data-form settings into the children of a
 * TSenderRect: postal code, address lines, name with its joints, company lines and contact
 * additions. Each test sets fields on the fixture's sender and form, calls FillPreview into the
 * same block, and reads the children back. Several tests fill the same block a second time after
 * changing settings, so a second fill must replace what the first one left.
 */
#include "base/cp932_codec.h"
#include "common/bindings/hyphen_library.h"
#include "common/codecs/text_codecs.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/objectdialogs/sender_preview.h"
#include "tests/support/program_hyphen_library.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

namespace {

// Sender fields other than names and joints are stored in the program's ANSI encoding; names and
// joints go through EncodeWideText instead.
AnsiString ansi(const QString& text) {
    return toAnsi(text);
}

class SenderPreview : public testing::Test {
protected:
    TSenderRect block;
    TSenderRecord sender;
    TDataFormRec form;

private:
    // Keeps the printer backends an empty list for as long as the fixture lives, so each block is
    // laid out with no printer present.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

// Reads a line through the out-parameter getter so that assertions can compare a returned string;
// jointOf below does the same for joints.
QString addressLine(const TAddressRect& address, int line) {
    QString text;
    address.GetLine(line, text);
    return text;
}

QString jointOf(const TNameRect& name, int index) {
    QString text;
    name.GetJoint(index, text);
    return text;
}

// Mark 1 puts the postal mark in front and a hyphen after the third digit, mark 2 only adds the
// hyphen, and mark 0 only widens the digits. A three-digit code gets no hyphen, and an empty code
// shows nothing.
TEST_F(SenderPreview, PostalCodeTakesTheMarkChosen) {
    const struct {
        std::int32_t mark;
        const char16_t* pos;
        const char16_t* shown;
    } cases[] = {
        {1, u"1000001", u"〒１００-０００１"},
        {2, u"1000001", u"１００-０００１"},
        {0, u"1000001", u"１０００００１"},
        {1, u"100", u"〒１００"},
        {1, u"", u""},
    };
    for (const auto& c : cases) {
        form.SendPosMark = c.mark;
        sender.Pos = ansi(QString::fromUtf16(c.pos));
        FillPreview(block, sender, form);
        // Streaming the mark names the failing case in the report.
        EXPECT_EQ(block.GetPersonalPos().GetPostalCode(), QString::fromUtf16(c.shown)) << c.mark;
    }
}

// With HideTdfkn the prefecture is dropped and each remaining field takes one line of the personal
// address. ChineseNumeral turns 1-2-3 into kanji numerals joined by ー, and Latin letters become
// full width.
TEST_F(SenderPreview, AddressLinesPassTheFormattingRules) {
    sender.Tdfkn = ansi(u"東京都"_qs);
    sender.Adrs1 = ansi(u"千代田区"_qs);
    sender.Adrs2 = ansi(u"丸の内1-2-3"_qs);
    sender.Adrs3 = ansi(u"ABCビル"_qs);
    form.HideTdfkn = true;
    form.ChineseNumeral = true;
    FillPreview(block, sender, form);
    EXPECT_EQ(addressLine(block.GetPersonalAddress(), 0), u"千代田区"_qs);
    EXPECT_EQ(addressLine(block.GetPersonalAddress(), 1), u"丸の内一ー二ー三"_qs);
    EXPECT_EQ(addressLine(block.GetPersonalAddress(), 2), u"ＡＢＣビル"_qs);

    // In the second fill on the same block, Connect joins the prefecture to the first address line
    // and turns the hyphens into の with full-width digits. In the horizontal company group each
    // field goes to its own company address child.
    form.HideTdfkn = false;
    form.ChineseNumeral = false;
    form.Connect = true;
    block.SetHorizontal(1);
    block.SetGroup(TSenderRect::CompanyGroup);
    FillPreview(block, sender, form);
    EXPECT_EQ(addressLine(*block.GetCompanyAddress(0), 0), u"東京都千代田区"_qs);
    EXPECT_EQ(addressLine(*block.GetCompanyAddress(1), 0), u"丸の内１の２の３"_qs);
    EXPECT_EQ(addressLine(*block.GetCompanyAddress(2), 0), u"ＡＢＣビル"_qs);
}

// Joints given without a family name: with SenderJoint the first joint is appended to the sender's
// name after ・, and the rest merge into one joint entry that keeps a leading space and loses its
// notes. SendNameAlign passes straight through to Alignment.
TEST_F(SenderPreview, GivenNameOnlyJointsMergeInTurnsWithTheSenderJoint) {
    sender.SelectInfo = 1;
    sender.Name = EncodeWideText(u"山田 太郎"_qs);
    sender.NamePrint = true;
    const QString joints[] = {u"花子"_qs, u"次郎"_qs, u"三郎"_qs};
    for (int i = 0; i < 3; ++i) {
        sender.Joint[i] = EncodeWideText(joints[i]);
        sender.Note[i] = ansi(u"(妻)"_qs);
        sender.JointPrints[i] = true;
    }
    form.SenderJoint = true;
    form.SendNameAlign = 2;
    FillPreview(block, sender, form);
    const TNameRect& name = block.GetPersonalName();
    EXPECT_EQ(name.Name, u"山田 太郎・花子"_qs);
    ASSERT_EQ(name.GetJointCount(), 1);
    EXPECT_EQ(jointOf(name, 0), u" 次郎・三郎"_qs);
    EXPECT_EQ(name.Alignment, 2);
    EXPECT_TRUE(name.Joints[0].Note.isEmpty());

    // Without the joint setting every joint is an entry of its own, with its note.
    form.SenderJoint = false;
    // The same name reference is read after this refill, so the test checks that the merged
    // entries are replaced and not added to. Each joint now keeps its own note, with the ASCII
    // parentheses turned full width.
    FillPreview(block, sender, form);
    EXPECT_EQ(name.Name, u"山田 太郎"_qs);
    ASSERT_EQ(name.GetJointCount(), 3);
    EXPECT_EQ(jointOf(name, 2), u" 三郎"_qs);
    EXPECT_EQ(name.Joints[2].Note, u"（妻）"_qs);
}

// With NamePrint off, the sender's own given name is left out and the first printed joint takes
// the family name. A joint that has its own family name keeps it, with its full-width space turned
// into an ASCII space. Joints whose print flag is false are left out.
TEST_F(SenderPreview, AJointWithItsOwnFamilyNameKeepsIt) {
    sender.SelectInfo = 1;
    sender.Name = EncodeWideText(u"山田 太郎"_qs);
    sender.NamePrint = false;
    sender.Joint[0] = EncodeWideText(u"花子"_qs);
    sender.Joint[1] = EncodeWideText(u"鈴木　一郎"_qs);
    sender.JointPrints = {true, true, false, false, false};
    FillPreview(block, sender, form);
    const TNameRect& name = block.GetPersonalName();
    EXPECT_EQ(name.Name, u"山田 花子"_qs);
    ASSERT_EQ(name.GetJointCount(), 1);
    EXPECT_EQ(jointOf(name, 0), u"鈴木 一郎"_qs);
}

// A company sender (SelectInfo 2) with no name sets IgnoreName and puts its most specific line,
// here the post, in the name place. That line's Dptmnt slot is cleared so it is not shown twice.
TEST_F(SenderPreview, ACompanyWithoutANameShowsItsMostSpecificLineInTheNamePlace) {
    sender.SelectInfo = 2;
    sender.Corp = ansi(u"株式会社見本"_qs);
    sender.Dptmnt = ansi(u"営業部"_qs);
    sender.Post = ansi(u"部長"_qs);
    FillPreview(block, sender, form);
    const TNameRect& name = block.GetPersonalName();
    EXPECT_EQ(name.IgnoreName, 1);
    EXPECT_EQ(name.Name, u"部長"_qs);
    EXPECT_EQ(name.Dptmnt[2], QString());
    EXPECT_EQ(name.Dptmnt[0], u"営業部"_qs);

    // With no post, the department moves up into the name place and its own slot empties.
    sender.Post = AnsiString();
    FillPreview(block, sender, form);
    EXPECT_EQ(name.Name, u"営業部"_qs);
    EXPECT_EQ(name.Dptmnt[0], QString());

    // In the company group the lines go to their own children, abbreviated as asked.
    form.CorpOmit = 1;
    // Once a name is set, it goes to the company name child. With CorpOmit 1 the corporation text
    // differs from the full name; only that difference is checked.
    sender.Name = EncodeWideText(u"山田 太郎"_qs);
    block.SetGroup(TSenderRect::CompanyGroup);
    FillPreview(block, sender, form);
    EXPECT_EQ(block.GetCompanyName().Name, u"山田 太郎"_qs);
    EXPECT_NE(block.GetCorp().Text, u"株式会社見本"_qs);
    EXPECT_EQ(block.GetDptmnt(0)->Text, u"営業部"_qs);
}

// Needs the program's hyphenation library to be loaded. The phone-like value is split into groups
// with full-width digits and dashes, the URL is kept as typed, and other text is widened. The
// fourth addition is never set and comes out empty.
TEST_F(SenderPreview, ContactsAreHyphenatedOrKeptAsTyped) {
    const ProgramHyphenLibrary hyphens;
    ASSERT_EQ(hyphens.result(), HyphenLoadResult::Loaded);
    block.SetGroup(TSenderRect::CompanyGroup);
    block.SetHorizontal(1);
    const QString heads[] = {u"携帯"_qs, u"URL"_qs, u"メモ"_qs};
    const QString values[] = {u"09012345678"_qs, u"https://example.jp/a-b"_qs, u"AB-12"_qs};
    for (std::size_t i = 0; i < 3; ++i) {
        sender.Head[i] = ansi(heads[i]);
        sender.Addition[i] = ansi(values[i]);
    }
    FillPreview(block, sender, form);
    EXPECT_EQ(block.GetCompanyAddition(0)->Value, u"０９０－１２３４－５６７８"_qs);
    EXPECT_EQ(block.GetCompanyAddition(0)->Caption, u"携帯"_qs);
    EXPECT_EQ(block.GetCompanyAddition(1)->Value, u"https://example.jp/a-b"_qs);
    EXPECT_EQ(block.GetCompanyAddition(1)->Caption, u"URL"_qs);
    EXPECT_EQ(block.GetCompanyAddition(2)->Value, u"ＡＢ－１２"_qs);
    EXPECT_EQ(block.GetCompanyAddition(3)->Value, QString());
}

} // namespace
