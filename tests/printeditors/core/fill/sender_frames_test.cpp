/*
 * Tests how sender data reaches the frames of a page. The tests cover which sender is chosen when
 * the record's sender or the default is gone, and when frames are left empty. They also cover how
 * joint names, notes and honorifics are printed, and how printed contact entries take the addition
 * frames. Further tests print a sender as the addressee of a return-address format, find a
 * design's sender block by title, refill on address-book notices, and check that format's barcode.
 * The hyphen library is loaded once for the whole suite. The SenderFrames fixture holds three
 * senders numbered 1 to 3 and sets up each page through startPage.
 */
#include "printeditors/core/fill/sender_frames.h"

#include "common/bindings/hyphen_library.h"
#include "layoutobjects/objects/name_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/printeditors/core/frame_fill_fixture.h"
#include "tests/support/test_environment.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Flattens each joint to "name/honor/note" so a whole list can be compared in one expression.
QStringList jointsOf(const TNameRect& name) {
    QStringList joints;
    for (const NameJoint& joint : name.Joints)
        joints << joint.Name + "/" + joint.Honor + "/" + joint.Note;
    return joints;
}

class SenderFrames : public testing::Test, protected FillWorld {
protected:
    // Loaded once for all tests from the program folder and its Dic subfolder; the suite requires
    // the call to return 0.
    static void SetUpTestSuite() {
        const QString program = QString::fromStdString(programFolder());
        ASSERT_EQ(LoadHyphenLibrary(program, program + "Dic/"), 0);
    }
    static void TearDownTestSuite() { FreeHyphenLibrary(); }

    SenderFrames() {
        senders.senders = {senderRecord(1, "自宅", "山田　太郎"),
                           senderRecord(2, "会社", "山田　一郎"),
                           senderRecord(3, "実家", "山田　次郎")};
        book.records[1].RecNo = 1;
        book.records[1].PrivCorp = true;
        startPage(layout);
    }

    // Clears the page and picks the data form by page kind, with any kind other than address
    // layout or business card getting the label-sheet form. It then sets nine frames, direction 1,
    // horizontal layout 1, and opens the layout.
    void startPage(TEditorPage& page) {
        page.ClearLayout();
        page.DataForm() = page.profile().kind == TPrintDataKind::AddressLayout
                              ? TDataFormRec::forAddressLayout(false)
                          : page.profile().kind == TPrintDataKind::BusinessCard
                              ? TDataFormRec::forBusinessCard()
                              : TDataFormRec::forLabelSheet();
        page.Paper().PaperFormat.FrameCount = 9;
        page.Paper().PaperFormat.Direction = 1;
        page.Paper().HorizontalLayout = 1;
        page.SetLayoutOpen(true);
    }

    // Passing false for senderSide returns the recipient side's name frame, which later tests use
    // to read the addressee.
    TNameRect& senderName(TEditorPage& page, bool senderSide = true) {
        return *FrameRoles(page.FixedFrames(), senderSide, false).name;
    }

    TEditorPage layout{TPrintDataKind::AddressLayout};
};

TEST_F(SenderFrames, AMissingSenderFallsBackToTheDefaultThenToTheFirst) {
    struct Case {
        const char* what;
        std::int32_t recordSender;
        std::int32_t defaultBefore;
        TPrintTarget target;
        QString printed;
        std::int32_t current;
        std::int32_t defaultAfter;
    };
    // Each row gives the record's sender, the default before filling, the print target, the name
    // printed, the resulting current sender and the default afterwards. When sender 9 and default
    // 8 are both missing, sender 1 is printed and written back as the default. A sender-only
    // layout also prints sender 1 but leaves the default at 8.
    const std::vector<Case> cases{
        {"the record's sender", 2, 3, TPrintTarget::RecipientAndSender, "山田 一郎", 2, 3},
        {"a deleted sender: the default", 9, 3, TPrintTarget::RecipientAndSender, "山田 次郎", 3,
         3},
        {"the default deleted too: the first becomes the default", 9, 8,
         TPrintTarget::RecipientAndSender, "山田 太郎", 1, 1},
        {"a sender-only layout takes the first, the default stays", 9, 8, TPrintTarget::SenderOnly,
         "山田 太郎", 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        book.records[1].Sender = c.recordSender;
        defaultSender = c.defaultBefore;
        layout.SetPrintTarget(c.target);
        TFrameFiller filler(layout, book, senders, context, &defaultSender);
        filler.RefillFrames();
        // RefillFrames fills no recipient on a sender-only layout, so the sender is set and filled
        // directly.
        if (c.target == TPrintTarget::SenderOnly) { // no recipient was filled
            filler.SetCurrentSender(c.recordSender);
            filler.FillSenderFrames();
        }
        EXPECT_EQ(senderName(layout).Name, c.printed);
        EXPECT_EQ(filler.CurrentSender(), c.current);
        EXPECT_EQ(defaultSender, c.defaultAfter);
    }
}

TEST_F(SenderFrames, NoSenderNoRowsOrNoTableLeaveTheSenderFramesEmpty) {
    TSenderChoice choice{1, &defaultSender};
    // With 1 as the fourth argument the frames are filled; with 0 the result is not filled and the
    // name frame is cleared.
    ASSERT_TRUE(FillSenderFrames(layout, senders, choice, 1, context).filled);
    ASSERT_FALSE(senderName(layout).Name.isEmpty());

    EXPECT_FALSE(FillSenderFrames(layout, senders, choice, 0, context).filled);
    EXPECT_TRUE(senderName(layout).Name.isEmpty());

    // Refilled first so there is a name for the closed table to clear.
    FillSenderFrames(layout, senders, choice, 1, context);
    // Simulates a sender table that fails to open.
    senders.opens = false;
    EXPECT_FALSE(FillSenderFrames(layout, senders, choice, 1, context).filled);
    EXPECT_TRUE(senderName(layout).Name.isEmpty());

    senders.opens = true;
    senders.senders.clear();
    EXPECT_FALSE(FillSenderFrames(layout, senders, choice, 1, context).filled);
}

TEST_F(SenderFrames, JointNamesAreListedNotedOrShownTogether) {
    TSenderRecord& s = senders.senders[0];
    // The first joint name prints with a note; the second prints without one.
    s.Joint[0] = wideForm("山田　花子");
    s.JointPrints[0] = true;
    s.Note[0] = ansi("妻");
    s.Joint[1] = wideForm("山田　次郎");
    s.JointPrints[1] = true;
    TSenderChoice choice{1, &defaultSender};

    FillSenderFrames(layout, senders, choice, 1, context);
    EXPECT_EQ(senderName(layout).Name, QStringLiteral("山田 太郎"));
    // Each listed joint keeps only the part after the shared family name, with a leading space.
    // The two joints keep their order and give no honorific.
    EXPECT_EQ(jointsOf(senderName(layout)),
              (QStringList{QStringLiteral(" 花子//妻"), QStringLiteral(" 次郎//")}));
    EXPECT_TRUE(senderName(layout).Honor.isEmpty());

    // With SenderJoint set, the first joint is joined to the own name and only the second stays
    // listed.
    layout.DataForm().SenderJoint = true;
    FillSenderFrames(layout, senders, choice, 1, context);
    EXPECT_EQ(senderName(layout).Name, QStringLiteral("山田 太郎・花子"));
    EXPECT_EQ(jointsOf(senderName(layout)), QStringList{QStringLiteral(" 次郎//")});

    // Without the own name the first printed joint name takes its place, with its note.
    layout.DataForm().SenderJoint = false;
    // With the own name and the first joint both off, the second joint becomes the name, carrying
    // its own note, and no joints remain.
    s.NamePrint = false;
    s.JointPrints[0] = false;
    s.Note[1] = ansi("長男");
    FillSenderFrames(layout, senders, choice, 1, context);
    EXPECT_EQ(senderName(layout).Name, QStringLiteral("山田 次郎"));
    EXPECT_EQ(senderName(layout).Note, QStringLiteral("長男"));
    EXPECT_TRUE(senderName(layout).Joints.empty());
}

TEST_F(SenderFrames, TwoPrintedContactsShowAndFollowThePage) {
    TSenderRecord& s = senders.senders[0];
    const char* heads[] = {"TEL", "E-Mail", "FAX", "HP"};
    const char* values[] = {"0312345678", "taro@example.jp", "0312345679", "https://example.jp"};
    for (std::size_t i = 0; i < 4; ++i) {
        s.Head[i] = ansi(heads[i]);
        s.Addition[i] = ansi(values[i]);
    }
    // Three entries are marked printed, but only two addition frames exist, so the first two take
    // them in order.
    s.AdditionPrints = {true, true, true, false};
    layout.PlaceFrames({layout.AutoFrames()[0].get()});
    layout.UndoList().Clear();
    TSenderChoice choice{1, &defaultSender};

    const TSenderFill first = FillSenderFrames(layout, senders, choice, 1, context);
    EXPECT_TRUE(first.additionsChanged);
    const TFrameRoles roles = FrameRoles(layout.FixedFrames(), true, true);
    ASSERT_EQ(roles.additions.size(), 2u);
    EXPECT_EQ(roles.additions[0]->ItemCode, 19);
    EXPECT_EQ(roles.additions[1]->ItemCode, 20);
    // The ASCII heading and number come back in full-width form with the number grouped by dashes.
    // The e-mail entry is left unchanged.
    EXPECT_EQ(roles.additions[0]->Caption, QStringLiteral("ＴＥＬ"));
    EXPECT_EQ(roles.additions[0]->Value, QStringLiteral("０３－１２３４－５６７８"));
    EXPECT_EQ(roles.additions[1]->Caption, QStringLiteral("E-Mail"));
    EXPECT_EQ(roles.additions[1]->Value, QStringLiteral("taro@example.jp"));
    // Shown ones join the page at the bottom.
    EXPECT_EQ(layout.ZOrder(), (std::vector<TDrawRect*>{layout.AutoFrames()[0].get(),
                                                        roles.additions[0], roles.additions[1]}));

    // Filling the same data again reports no change in the additions.
    EXPECT_FALSE(FillSenderFrames(layout, senders, choice, 1, context).additionsChanged);

    // With only the third entry printed, it moves into the first frame. The second frame is
    // hidden, taken off the page and dropped from the selection.
    s.AdditionPrints = {false, false, true, false};
    layout.SetSelection({roles.additions[1]}, 0);
    EXPECT_TRUE(FillSenderFrames(layout, senders, choice, 1, context).additionsChanged);
    EXPECT_EQ(roles.additions[0]->ItemCode, 21);
    EXPECT_EQ(roles.additions[0]->Caption, QStringLiteral("ＦＡＸ"));
    EXPECT_EQ(roles.additions[1]->GetVisible(), 0);
    EXPECT_FALSE(layout.IsOnPage(roles.additions[1]));
    EXPECT_TRUE(layout.Selection().empty());
}

TEST_F(SenderFrames, ALabelOfASenderTakesTheAddresseesHonorificUnlessItListsJointNames) {
    for (const TPrintDataKind kind : {TPrintDataKind::LabelSheet, TPrintDataKind::BusinessCard}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TEditorPage page(kind);
        startPage(page);
        page.SetPaperKind(kind == TPrintDataKind::BusinessCard ? TPaperKind::BusinessCard
                                                               : TPaperKind::LabelSheet);
        page.SetPrintTarget(TPrintTarget::SenderOnly);
        const TFrameRoles roles = FrameRoles(page.FixedFrames(), false, true);
        // Item codes 1 and 2 make these frames take record fields instead of contact entries.
        roles.additions[0]->ItemCode = 1;
        roles.additions[1]->ItemCode = 2;
        senders.senders[0].Tel = ansi("0312345678");
        // Choice 5 names no sender; the test expects the fill to settle on sender 1.
        TSenderChoice choice{5, &defaultSender};

        ASSERT_TRUE(FillSenderFrames(page, senders, choice, 0, context).filled);
        EXPECT_EQ(choice.current, 1);
        // Only the label sheet adds an honorific, and only the business card prefixes the postal
        // mark.
        const QString honorific = kind == TPrintDataKind::LabelSheet ? "行" : "";
        EXPECT_EQ(roles.name->Name, QStringLiteral("山田 太郎"));
        EXPECT_EQ(roles.name->Honor, honorific);
        EXPECT_EQ(roles.postalCode->GetPostalCode(), kind == TPrintDataKind::LabelSheet
                                                         ? QStringLiteral("１００-０００１")
                                                         : QStringLiteral("〒１００-０００１"));
        EXPECT_EQ(roles.additions[0]->Value, QStringLiteral("8765432130"));
        EXPECT_EQ(roles.additions[1]->Value, QStringLiteral("20261213"));

        senders.senders[0].Joint[0] = wideForm("山田　花子");
        senders.senders[0].JointPrints[0] = true;
        FillSenderFrames(page, senders, choice, 0, context);
        EXPECT_EQ(roles.name->Joints.size(), 1u);
        EXPECT_TRUE(roles.name->Honor.isEmpty());
        // Reset because the senders are shared with the next loop pass.
        senders.senders[0].JointPrints[0] = false;
    }
}

TEST_F(SenderFrames, AReturnAddressFormatPrintsTheSenderAsTheAddressee) {
    TSenderRecord& s = senders.senders[1];
    s.NamePrint = false;
    s.Joint[0] = wideForm("佐藤　花子");
    s.JointPrints[0] = true;
    s.Joint[1] = wideForm("山田　次郎");
    s.JointPrints[1] = true;
    // Sender 2's own name is off, so its first joint name is printed as the addressee with an
    // honorific, and no joints are listed.
    TSenderChoice choice{2, &defaultSender};
    ASSERT_TRUE(FillAddressFromSender(layout, senders, choice, context));
    const TFrameRoles roles = FrameRoles(layout.FixedFrames(), false, false);
    EXPECT_EQ(roles.name->Name, QStringLiteral("佐藤 花子"));
    EXPECT_EQ(roles.name->Honor, QStringLiteral("行"));
    EXPECT_TRUE(roles.name->Joints.empty());
    EXPECT_EQ(roles.postalCode->GetPostalCode(), QStringLiteral("１００-０００１"));
    QString line;
    roles.addresses[0]->GetLine(0, line);
    EXPECT_EQ(line, QStringLiteral("東京都千代田区"));

    // A company without a name or any line prints neither name nor honorific.
    s.SelectInfo = 2;
    s.Name = AnsiString();
    FillAddressFromSender(layout, senders, choice, context);
    EXPECT_TRUE(roles.name->Name.isEmpty());
    EXPECT_TRUE(roles.name->Honor.isEmpty());
    s.Post = ansi("総務部長");
    FillAddressFromSender(layout, senders, choice, context);
    EXPECT_EQ(roles.name->Name, QStringLiteral("総務部長"));
    EXPECT_EQ(roles.name->Honor, QStringLiteral("行"));
}

TEST_F(SenderFrames, TheDesignersBlockFindsItsSenderByTitle) {
    TEditorPage design(TPrintDataKind::Design);
    design.ClearLayout();
    design.DataForm() = TDataFormRec::forMessageDesign();
    design.SetSenderBlock(std::make_unique<TSenderRect>());
    design.SenderBlock()->Title = QStringLiteral("実家");
    // Marking sender 3's fourth contact as printed puts code 22 in the block's first addition slot
    // and hides the second slot.
    senders.senders[2].Head[3] = ansi("携帯");
    senders.senders[2].Addition[3] = ansi("09012345678");
    senders.senders[2].AdditionPrints[3] = true;
    TSenderChoice choice{0, &defaultSender};

    ASSERT_TRUE(FillSenderFrames(design, senders, choice, 0, context).filled);
    EXPECT_EQ(design.SenderBlock()->GetPersonalName().Name, QStringLiteral("山田 次郎"));
    EXPECT_EQ(design.SenderBlock()->GetPersonalAddition(0)->ItemCode, 22);
    EXPECT_EQ(design.SenderBlock()->GetPersonalAdditionVisible(0), 1);
    EXPECT_EQ(design.SenderBlock()->GetPersonalAdditionVisible(1), 0);

    // An unknown title falls back to sender 1, whose title the block then takes.
    design.SenderBlock()->Title = QStringLiteral("消えた差出人");
    FillSenderFrames(design, senders, choice, 0, context);
    EXPECT_EQ(design.SenderBlock()->Title, QStringLiteral("自宅"));
    EXPECT_EQ(design.SenderBlock()->GetPersonalName().Name, QStringLiteral("山田 太郎"));
}

TEST_F(SenderFrames, TheAddressBooksNoticesRefillOnlyLayoutsThatTakeAddressRecords) {
    book.records[1].NameKanji = wideForm("鈴木　一郎");
    book.records[1].JointPrint = true;
    book.records[1].Sender = 3;
    TFrameFiller filler(layout, book, senders, context, &defaultSender);
    // The notice refills the recipient from record 1 and the sender frames from the record's
    // sender 3.
    EXPECT_TRUE(filler.AddressBookChanged());
    EXPECT_EQ(senderName(layout, false).Name, QStringLiteral("鈴木 一郎"));
    EXPECT_EQ(senderName(layout).Name, QStringLiteral("山田 次郎"));

    // A return-address format and a sender-only layout take no address records.
    layout.SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_FALSE(filler.AddressBookChanged());
    layout.SetPrintTarget(TPrintTarget::RecipientOnly);
    // With four frames the page is the return-address format, which ignores the notice. A refill
    // then prints sender 3 on the recipient side.
    layout.Paper().PaperFormat.FrameCount = 4;
    EXPECT_FALSE(filler.AddressBookChanged());
    filler.RefillFrames();
    EXPECT_EQ(senderName(layout, false).Name, QStringLiteral("山田 次郎"));

    TEditorPage labels(TPrintDataKind::LabelSheet);
    startPage(labels);
    TFrameFiller labelFiller(labels, book, senders, context, &defaultSender);
    // A sender-only label sheet ignores the notice; once switched to recipient-only it refills
    // from the record.
    labels.SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_FALSE(labelFiller.AddressBookChanged());
    labels.SetPrintTarget(TPrintTarget::RecipientOnly);
    EXPECT_TRUE(labelFiller.AddressBookChanged());
    EXPECT_EQ(senderName(labels, false).Name, QStringLiteral("鈴木 一郎"));
}

// A return-address postcard's barcode sees where the sender's address lines end, as the
// recipient's does.
TEST_F(SenderFrames, TheSendersBarcodeSeparatesTheNumbersOfTwoAddressLines) {
    // The temporary folder is removed when the test ends. The context gets the program folder,
    // that folder as work path and a fixed date.
    const QTemporaryDir work;
    context = {QString::fromStdString(programFolder()), work.path() + "/", QDate(2026, 12, 13)};
    // The barcode frame is on the recipient side, which this format fills from the sender, and it
    // must be visible to be drawn.
    TBarcodeRect& barcode = *FrameRoles(layout.FixedFrames(), false, false).barcode;
    barcode.SetVisible(1);
    TSenderRecord& s = senders.senders[0];
    s.Pos = ansi("1040061");
    s.Adrs1 = ansi("中央区銀座四丁目６－１６");
    s.Adrs2 = ansi("４階");
    TSenderChoice choice{1, &defaultSender};
    ASSERT_TRUE(FillAddressFromSender(layout, senders, choice, context));
    ASSERT_FALSE(barcode.GetBitmap().isNull());
    // Compared with a reference made from the postal number and a string that keeps the numbers of
    // the two address lines apart.
    EXPECT_EQ(barcode.GetBitmap(), referenceBarcode(context, "1040061", "4-6-16-4"));
}

} // namespace
