/*
 * Tests how FillRecipientFrames merges one address record into a page's recipient frames. The page
 * is started the way an editor starts it, the record is placed in the fixture's book, and the page
 * is filled. shownTexts then reads back every recipient text, and only the fields named by each
 * case are compared. The parameterised cases cover names and joint names, the fallbacks for
 * companies, postal marks, address conversions, label additions and business cards. Further tests
 * cover fills that leave the frames empty, vertical writing, the customer barcode and how address
 * lines are joined for it. The hyphen library is loaded once for the suite and freed after it.
 */
#include "printeditors/core/fill/barcode_fill.h"
#include "printeditors/core/fill/recipient_merge.h"

#include "common/bindings/hyphen_library.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/printeditors/core/frame_fill_fixture.h"
#include "tests/support/test_environment.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Texts = std::map<std::string, QString>;

// Every text the recipient frames show, by a short name: the postal code, the address lines,
// the name with its honorific, the joint entries ("text/honorific" joined by ";"), the
// organisation lines with their honorifics, and the addition items ("caption=value").
Texts shownTexts(const TEditorPage& page) {
    // The label flag makes FrameRoles look for the addition frames that label editors have.
    const bool label = IsLabelEditor(page.profile().kind);
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, label);
    Texts texts;
    texts["pos"] = roles.postalCode->GetPostalCode();
    for (int i = 0; i < 3; ++i) {
        // AddressLine maps address line i to a frame and a line within that frame, so the three
        // lines are read wherever they are held.
        const auto [frame, line] = roles.AddressLine(i);
        frame->GetLine(line, texts["line" + std::to_string(i)]);
    }
    const TNameRect& name = *roles.name;
    texts["name"] = name.Name;
    texts["honor"] = name.Honor;
    QStringList joints;
    for (const NameJoint& joint : name.Joints)
        joints << joint.Name + "/" + joint.Honor;
    texts["joints"] = joints.join(';');
    // Department index 0 is read as "dptmnt" and index 2 as "post".
    name.GetDptmnt(0, texts["dptmnt"]);
    name.GetDptmnt(2, texts["post"]);
    texts["corp"] = name.CorpName;
    for (std::size_t i = 0; i < roles.organisation.size(); ++i)
        texts["org" + std::to_string(i)] =
            roles.organisation[i]->Text + "/" + roles.organisation[i]->Honor;
    for (std::size_t i = 0; i < roles.additions.size(); ++i)
        texts["add" + std::to_string(i)] =
            roles.additions[i]->Caption + "=" + roles.additions[i]->Value;
    return texts;
}

// This is a private record with RecNo 1. Sender 4 is what the fill must report back as
// result.sender.
TAddressRecord person(const char* name) {
    TAddressRecord record;
    record.RecNo = 1;
    record.PrivCorp = true;
    record.NameKanji = wideForm(name);
    record.Sender = 4;
    return record;
}

// This is a company record with no personal name, so the name frame has to fall back to the
// position, the department or the company.
TAddressRecord company() {
    TAddressRecord record;
    record.RecNo = 1;
    record.PrivCorp = false;
    record.CorpKanji = ansi("株式会社見本");
    record.Dptmnt = ansi("営業部");
    record.Post = ansi("部長");
    return record;
}

struct MergeCase {
    const char* what;
    TPrintDataKind editor;
    bool individual;
    std::function<TAddressRecord()> record;
    std::function<void(TDataFormRec&)> options;
    // Only the fields listed here are compared, and all other shown texts are ignored.
    Texts expected;
};

void plainForm(TDataFormRec&) {}

std::vector<MergeCase> mergeCases() {
    const auto editor = TPrintDataKind::AddressLayout;
    return {
        {"own name with JointPrint and the default honorific",
         editor,
         false,
         [] {
             // JointPrint is set with no joint entries, so only the own name prints, with the
             // default honorific.
             TAddressRecord r = person("山田　太郎");
             r.JointPrint = true;
             return r;
         },
         plainForm,
         {{"name", "山田 太郎"}, {"honor", "様"}, {"joints", ""}}},
        {"own name without JointPrint is not printed",
         editor,
         false,
         [] { return person("山田　太郎"); },
         plainForm,
         {{"name", ""}, {"joints", ""}}},
        {"joint names of the same and another family",
         editor,
         false,
         [] {
             // A joint of the same family prints without the family part, leaving a leading blank,
             // and takes the default honorific. A joint of another family prints in full with its
             // own honorific. An entry whose print flag is off is skipped.
             TAddressRecord r = person("山田　太郎");
             r.Honor = ansi("殿");
             r.JointPrint = true;
             r.Joint[0] = wideForm("山田　花子");
             r.JointPrints[0] = true;
             r.Joint[2] = wideForm("佐藤　次郎");
             r.JointHonor[2] = ansi("くん");
             r.JointPrints[2] = true;
             r.Joint[3] = wideForm("山田　三郎"); // not printed
             return r;
         },
         plainForm,
         {{"name", "山田 太郎"}, {"honor", "殿"}, {"joints", " 花子/様;佐藤 次郎/くん"}}},
        {"only JointPrint2",
         editor,
         false,
         [] {
             // When only a joint entry is flagged, it takes the name's place with its own
             // honorific, and the joint list stays empty.
             TAddressRecord r = person("山田　太郎");
             r.Joint[1] = wideForm("山田　花子");
             r.JointHonor[1] = ansi("ちゃん");
             r.JointPrints[1] = true;
             return r;
         },
         plainForm,
         {{"name", "山田 花子"}, {"honor", "ちゃん"}, {"joints", ""}}},
        {"joint owner 2 of another family",
         editor,
         false,
         [] {
             // JointOwner 2 makes the second joint the main name, and the record's own name moves
             // into the joint list in full.
             TAddressRecord r = person("山田　太郎");
             r.JointPrint = true;
             r.JointOwner = 2;
             r.Joint[1] = wideForm("佐藤　花子");
             r.JointPrints[1] = true;
             return r;
         },
         plainForm,
         {{"name", "佐藤 花子"}, {"honor", "様"}, {"joints", "山田 太郎/様"}}},
        {"company without a name: the position",
         editor,
         false,
         company,
         plainForm,
         {{"name", "部長"},
          {"honor", "様"},
          {"post", ""},
          {"dptmnt", "営業部"},
          {"corp", "株式会社見本"}}},
        {"company without a name: the department",
         editor,
         false,
         [] {
             // Without a position, the department becomes the name and is emptied from its own
             // line.
             TAddressRecord r = company();
             r.Post = AnsiString();
             return r;
         },
         plainForm,
         {{"name", "営業部"}, {"honor", "御中"}, {"dptmnt", ""}}},
        {"company without a name: the company",
         editor,
         false,
         [] {
             // Without a position or department, the company becomes the name and its own line is
             // left empty.
             TAddressRecord r = company();
             r.Post = AnsiString();
             r.Dptmnt = AnsiString();
             return r;
         },
         plainForm,
         {{"name", "株式会社見本"}, {"honor", "御中"}, {"corp", ""}}},
        {"company without a name in the individual set",
         editor,
         true,
         company,
         plainForm,
         {{"name", ""},
          {"honor", ""},
          {"org0", "株式会社見本/"},
          {"org1", "営業部/"},
          {"org2", "部長/様"}}},
        {"postal mark 1",
         editor,
         false,
         [] {
             // PosMark 1 prefixes the postal mark. The seven digits are split three and four and
             // shown in full-width digits.
             TAddressRecord r = person("山田　太郎");
             r.Pos = ansi("1234567");
             return r;
         },
         [](TDataFormRec& f) { f.PosMark = 1; },
         {{"pos", "〒１２３-４５６７"}}},
        {"postal mark 2",
         editor,
         false,
         [] {
             // PosMark 2 shows the same code without the mark.
             TAddressRecord r = person("山田　太郎");
             r.Pos = ansi("1234567");
             return r;
         },
         [](TDataFormRec& f) { f.PosMark = 2; },
         {{"pos", "１２３-４５６７"}}},
        {"a 3-digit postal code with mark 1",
         editor,
         false,
         [] {
             // A three-digit code gets no dash.
             TAddressRecord r = person("山田　太郎");
             r.Pos = ansi("123");
             return r;
         },
         [](TDataFormRec& f) { f.PosMark = 1; },
         {{"pos", "〒１２３"}}},
        {"dashes to の and kanji numerals",
         editor,
         false,
         [] {
             TAddressRecord r = person("山田　太郎");
             r.Tdfkn = ansi("東京都");
             r.Adrs1 = ansi("千代田区");
             r.Adrs2 = ansi("1-2-3");
             r.Adrs3 = ansi("見本ビル２０１");
             return r;
         },
         [](TDataFormRec& f) {
             f.Connect = true;
             f.ChineseNumeral = true;
             f.HideTdfkn = true;
         },
         {{"line0", "千代田区"}, {"line1", "一の二の三"}, {"line2", "見本ビル二〇一"}}},
        {"company form 1 in the name and in the organisation line",
         editor,
         false,
         [] {
             // CorpOmit 1 abbreviates the company form in both places, written differently in the
             // name frame and in the company line.
             TAddressRecord r = company();
             r.NameKanji = wideForm("株式会社見本");
             return r;
         },
         [](TDataFormRec& f) { f.CorpOmit = 1; },
         // A name without a blank has an empty family part.
         {{"name", " （株）見本"}, {"corp", "(株)見本"}, {"post", "部長"}}},
        {"label additions",
         TPrintDataKind::LabelSheet,
         false,
         [] {
             // The additions take item codes 1, 2, 3 and 9 in turn, set in the test body. The
             // telephone number is shown in full-width form with dashes.
             TAddressRecord r = person("山田　太郎");
             r.Tel = ansi("0312345678");
             r.EMail1 = ansi("taro@example.jp");
             return r;
         },
         plainForm,
         {{"add0", "=8765432130"},
          {"add1", "=20261213"},
          {"add2", "ＴＥＬ=０３－１２３４－５６７８"},
          {"add3", "E-Mail=taro@example.jp"}}},
        {"a business card without honorifics",
         TPrintDataKind::BusinessCard,
         false,
         [] {
             // A business card shows no honorifics, even though the record, the joint and the form
             // all set one.
             TAddressRecord r = person("山田　太郎");
             r.Honor = ansi("様");
             r.JointPrint = true;
             r.Joint[0] = wideForm("山田　花子");
             r.JointHonor[0] = ansi("様");
             r.JointPrints[0] = true;
             return r;
         },
         [](TDataFormRec& f) { f.DefHonor = ansi("様"); },
         {{"name", "山田 太郎"}, {"honor", ""}, {"joints", " 花子/"}}},
    };
}

class RecipientMerge : public testing::TestWithParam<MergeCase>, protected FillWorld {
protected:
    // The hyphen library is loaded once for the whole suite from the program folder, and a result
    // other than 0 stops the setup.
    static void SetUpTestSuite() {
        const QString program = QString::fromStdString(programFolder());
        ASSERT_EQ(LoadHyphenLibrary(program, program + "Dic/"), 0);
    }
    static void TearDownTestSuite() { FreeHyphenLibrary(); }
};

// The page an editor has just started: its standard formatting, horizontal writing.
void startPage(TEditorPage& page, bool individual) {
    // The layout is cleared first, then the form and paper for the editor kind are set, then
    // horizontal writing, and last the frame set the case asks for.
    page.ClearLayout();
    const TPrintDataKind kind = page.profile().kind;
    page.DataForm() = kind == TPrintDataKind::AddressLayout  ? TDataFormRec::forAddressLayout(false)
                      : kind == TPrintDataKind::BusinessCard ? TDataFormRec::forBusinessCard()
                                                             : TDataFormRec::forLabelSheet();
    page.SetPaperKind(kind == TPrintDataKind::BusinessCard ? TPaperKind::BusinessCard
                      : kind == TPrintDataKind::LabelSheet ? TPaperKind::LabelSheet
                                                           : TPaperKind::Postcard);
    page.Paper().PaperFormat.Direction = 1;
    page.Paper().HorizontalLayout = 1;
    page.UseFrameSet(individual);
}

TEST_P(RecipientMerge, FillsTheRecipientFrames) {
    const MergeCase& c = GetParam();
    TEditorPage page(c.editor);
    startPage(page, c.individual);
    // The case's options are applied after the standard form, so they override its defaults.
    c.options(page.DataForm());
    // The label flag is passed as true for every editor, so addition roles are found wherever the
    // page has them.
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, true);
    for (std::size_t i = 0; i < roles.additions.size(); ++i)
        roles.additions[i]->ItemCode = std::array<std::uint8_t, 4>{1, 2, 3, 9}[i % 4];
    // The record is stored under key 1, matching the RecNo set by person and company.
    book.records[1] = c.record();

    // A record number of -1 makes the fill take the book's first selected record.
    const TRecipientResult result = FillRecipientFrames(page, book, -1, context);
    EXPECT_EQ(result.outcome, TRecipientFill::Filled);
    EXPECT_EQ(result.sender, book.records[1].Sender);
    const Texts shown = shownTexts(page);
    for (const auto& [field, text] : c.expected)
        EXPECT_EQ(shown.at(field), text) << field;
}

// The cases are named by index because their descriptions hold blanks and non-ASCII characters.
INSTANTIATE_TEST_SUITE_P(Cases, RecipientMerge, testing::ValuesIn(mergeCases()),
                         [](const testing::TestParamInfo<MergeCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(RecipientMerge, NothingOrAMissingRecordLeavesTheFramesEmpty) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    startPage(page, false);
    TAddressRecord record = person("山田　太郎");
    record.JointPrint = true;
    record.Pos = ansi("1234567");
    book.records[1] = record;
    // Each check first fills a complete record, so an empty result shows that the second fill
    // cleared the earlier texts and did not merely leave them untouched.
    const auto filledThenAgain = [&](std::int32_t recNo) {
        EXPECT_EQ(FillRecipientFrames(page, book, 1, context).outcome, TRecipientFill::Filled);
        EXPECT_FALSE(shownTexts(page).at("name").isEmpty());
        return FillRecipientFrames(page, book, recNo, context);
    };
    const auto expectEmpty = [&] {
        const Texts shown = shownTexts(page);
        for (const char* field : {"pos", "line0", "name", "honor", "joints"})
            EXPECT_EQ(shown.at(field), QString()) << field;
    };

    // A record deleted meanwhile: not filled from wherever a cursor stands.
    EXPECT_EQ(filledThenAgain(77).outcome, TRecipientFill::Missing);
    expectEmpty();

    // With no selection, -1 finds no record, and the result is Nothing rather than Missing.
    book.firstSelected = -1;
    EXPECT_EQ(filledThenAgain(-1).outcome, TRecipientFill::Nothing);
    expectEmpty();

    book.firstSelected = 1;
    // A page that prints only the sender is not filled, even for a record that exists.
    page.SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_EQ(FillRecipientFrames(page, book, 1, context).outcome, TRecipientFill::Nothing);
    expectEmpty();

    page.SetPrintTarget(TPrintTarget::RecipientOnly);
    // A book with no rows gives Nothing even for an explicit record number.
    book.rows = 0;
    EXPECT_EQ(FillRecipientFrames(page, book, 1, context).outcome, TRecipientFill::Nothing);
}

TEST_F(RecipientMerge, VerticalWritingTurnsDashesIntoLongVowelMarksButNotForMail) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    startPage(page, false);
    // A value of 0 selects vertical writing, where dashes in the address and fax become long vowel
    // marks. The mail address keeps its dash.
    page.Paper().HorizontalLayout = 0;
    const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, true);
    // Item codes 4 and 10 make the two additions show the fax number and the second mail address.
    roles.additions[0]->ItemCode = 4;
    roles.additions[1]->ItemCode = 10;
    TAddressRecord record = person("山田　太郎");
    record.Adrs2 = ansi("1-2-3");
    record.Fax = ansi("03-1234-5678");
    record.EMail2 = ansi("a-b@example.jp");
    book.records[1] = record;
    FillRecipientFrames(page, book, 1, context);
    const Texts shown = shownTexts(page);
    EXPECT_EQ(shown.at("line1"), QStringLiteral("１ー２ー３"));
    EXPECT_EQ(shown.at("add0"), QStringLiteral("ＦＡＸ=０３ー１２３４ー５６７８"));
    EXPECT_EQ(shown.at("add1"), QStringLiteral("E-Mail=a-b@example.jp"));
}

TEST_F(RecipientMerge, TheCustomerBarcodeIsMadeOnlyWhenShownAndAddressed) {
    const QString program = QString::fromStdString(programFolder());
    const QTemporaryDir work;
    // The barcode needs the program folder and a writable work folder, given with a trailing
    // slash.
    const TFillContext withLibrary{program, work.path() + "/", QDate(2026, 12, 13)};
    TEditorPage page(TPrintDataKind::AddressLayout);
    startPage(page, false);
    TBarcodeRect& barcode = *FrameRoles(page.FixedFrames(), false, false).barcode;
    TAddressRecord record = person("山田　太郎");
    record.Pos = ansi("1234567");
    record.Adrs2 = ansi("見本町１－２－３");
    book.records[1] = record;

    // The barcode starts hidden, so no bitmap is made. Once it is shown, a bitmap is made, and
    // removing the only address line after the prefecture clears it again.
    FillRecipientFrames(page, book, 1, withLibrary);
    EXPECT_TRUE(barcode.GetBitmap().isNull()); // hidden
    barcode.SetVisible(1);
    FillRecipientFrames(page, book, 1, withLibrary);
    EXPECT_FALSE(barcode.GetBitmap().isNull());
    book.records[1].Adrs2 = AnsiString();
    FillRecipientFrames(page, book, 1, withLibrary);
    EXPECT_TRUE(barcode.GetBitmap().isNull());
}

// The barcode sees where an address line ends: the number ending one line and the one beginning
// the next are two numbers (4-6-16-4, not 4-6-164), while the lines print as stored.
TEST_F(RecipientMerge, TheCustomerBarcodeSeparatesTheNumbersOfTwoAddressLines) {
    const QTemporaryDir work;
    const TFillContext withLibrary{QString::fromStdString(programFolder()), work.path() + "/",
                                   QDate(2026, 12, 13)};
    TEditorPage page(TPrintDataKind::AddressLayout);
    startPage(page, false);
    TBarcodeRect& barcode = *FrameRoles(page.FixedFrames(), false, false).barcode;
    barcode.SetVisible(1);
    TAddressRecord record = person("山田　太郎");
    record.Pos = ansi("1040061");
    record.Tdfkn = ansi("東京都");
    record.Adrs1 = ansi("中央区銀座四丁目６－１６");
    record.Adrs2 = ansi("４階");
    book.records[1] = record;

    // The two references differ only in whether the numbers at the end of one line and the start
    // of the next are kept apart.
    FillRecipientFrames(page, book, 1, withLibrary);
    ASSERT_FALSE(barcode.GetBitmap().isNull());
    EXPECT_EQ(barcode.GetBitmap(), referenceBarcode(withLibrary, "1040061", "4-6-16-4"));
    EXPECT_NE(barcode.GetBitmap(), referenceBarcode(withLibrary, "1040061", "4-6-164"));
    EXPECT_EQ(shownTexts(page).at("line0"), QStringLiteral("東京都中央区銀座四丁目６－１６"));
    EXPECT_EQ(shownTexts(page).at("line1"), QStringLiteral("４階"));

    // The third line is a line of its own too.
    book.records[1].Adrs2 = AnsiString();
    book.records[1].Adrs3 = ansi("４階");
    FillRecipientFrames(page, book, 1, withLibrary);
    EXPECT_EQ(barcode.GetBitmap(), referenceBarcode(withLibrary, "1040061", "4-6-16-4"));
}

// Non-empty lines are joined with a full-width blank, empty lines are skipped, and three empty
// lines give an empty address.
TEST(BarcodeAddress, LinesFollowEachOtherWithABlankWhereOneEnds) {
    const struct {
        std::array<const char*, 3> lines;
        const char* address;
    } cases[] = {
        {{"東京都中央区銀座四丁目６－１６", "４階", ""}, "東京都中央区銀座四丁目６－１６　４階"},
        {{"見本市", "", "本町1-2"}, "見本市　本町1-2"},
        {{"", "見本町1", ""}, "見本町1"},
        {{"", "", ""}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BarcodeAddressOfLines({ansi(c.lines[0]), ansi(c.lines[1]), ansi(c.lines[2])}),
                  ansi(c.address))
            << c.address;
}

} // namespace
