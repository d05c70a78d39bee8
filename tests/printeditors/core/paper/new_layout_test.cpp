/*
 * Tests that StartNewLayout resets an editor page onto a chosen paper: which automatic frames
 * enter the z-order, the print target picked, the page size, the data form, and what the frame
 * filler writes from a fixture address book and sender list. The fixture holds one selected
 * address record and two senders, with the default sender number set to the second one's record
 * number. The last test drives RunNewCommand through a fake link that records each dialog preset
 * and counts save prompts, showing that the paper dialog comes before the save question and that
 * nothing runs while the preview is shown.
 */
#include "printeditors/core/paper/new_layout.h"

#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/pos_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/view/page_renderer.h"
#include "tests/printeditors/core/frame_fill_fixture.h"
#include "tests/support/screenshots.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A postcard of the catalogue with the default rectangles of its automatic set: recipient
// postal code, address, name, barcode, then the sender's postal code, address and name.
TPaperFormatRec postcardOfFrames(std::int32_t frames) {
    TPaperFormatRec paper;
    paper.Kind = PaperKinds::Postcard;
    paper.Width = 1000;
    paper.Height = 1480;
    // FrameCount is set apart from the seven rectangles below, so a count of 9 leaves slots 7 and
    // 8 empty while a count of 4 trims the set the page starts with.
    paper.FrameCount = frames;
    // Only the first seven Frames slots are written; the rest keep their default rectangles, which
    // the postcard test checks on frame 7.
    const std::array<TRect, 7> rectangles = {{{166, 27, 360, 62},
                                              {250, 90, 350, 400},
                                              {150, 90, 240, 450},
                                              {40, 470, 300, 490},
                                              {20, 420, 120, 445},
                                              {90, 250, 130, 410},
                                              {40, 250, 85, 410}}};
    std::copy(rectangles.begin(), rectangles.end(), paper.Frames.begin());
    return paper;
}

class NewLayout : public testing::Test, protected FillWorld {
protected:
    NewLayout() {
        // Matches the second sender's RecNo below, not the first entry of the list.
        defaultSender = 2;
        TAddressRecord record;
        record.RecNo = 5;
        record.PrivCorp = true;
        record.NameKanji = wideForm("見本　一郎");
        record.JointPrint = true;
        record.Pos = ansi("1500001");
        record.Tdfkn = ansi("東京都");
        record.Adrs1 = ansi("渋谷区");
        record.Adrs2 = ansi("見本町１－２－３");
        // Stored under its own RecNo and marked first selected so the filler takes it as the
        // recipient.
        book.records[5] = record;
        book.firstSelected = 5;
        TSenderRecord sender;
        sender.RecNo = 2;
        sender.Title = ansi("自宅");
        sender.Name = wideForm("試験　花子");
        sender.SelectInfo = 1;
        sender.NamePrint = true;
        sender.Pos = ansi("1000001");
        sender.Tdfkn = ansi("東京都");
        sender.Adrs1 = ansi("千代田区");
        sender.Adrs2 = ansi("試験町４－５");
        // A copy with another RecNo and name, placed first in the list, so tests can tell the
        // first sender apart from the one numbered 2.
        TSenderRecord other = sender;
        other.RecNo = 1;
        other.Name = wideForm("別人　三郎");
        senders.senders = {other, sender};
    }

    // Dereferences the name pointer that FrameRoles finds among the fixed frames, so it assumes
    // that side of the page has a name frame; sender picks the sender's block over the
    // recipient's.
    TNameRect& name(TEditorPage& page, bool sender) {
        return *FrameRoles(page.FixedFrames(), sender, false).name;
    }

    // Stands for the program folder passed as the base path; the picture test builds Common/Format
    // under it.
    QTemporaryDir exe;
    TNoPrinter printer;
};

TEST_F(NewLayout, APostcardStartsWithRecipientAndSenderFilled) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    // The page is given a raised, selected frame first, so the empty selection afterwards shows
    // that StartNewLayout clears it.
    page.PlaceOnTop(page.AutoFrames()[0].get(), false);
    page.SelectOnly(page.AutoFrames()[0].get());
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    TNewLayoutChoice choice;
    choice.paper.FormatIndex = 3;
    choice.paper.PaperFormat = postcardOfFrames(9);
    StartNewLayout(page, choice, exe.path(), printer, filler);

    EXPECT_EQ(page.PrintTarget(), TPrintTarget::RecipientAndSender);
    const auto& frames = page.AutoFrames();
    // Frame 3, the barcode, and the empty frames 7 and 8 are left out of the z-order.
    EXPECT_EQ(page.ZOrder(),
              (std::vector<TDrawRect*>{frames[0].get(), frames[1].get(), frames[2].get(),
                                       frames[4].get(), frames[5].get(), frames[6].get()}));
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(frames[2]->GetRect(), (TRect{150, 90, 240, 450}));
    EXPECT_EQ(frames[7]->GetRect(), TRect{}); // beyond the format's rectangles
    // Paper units map to about 0.378 pixels each: 1000 gives a width of 378 and 1480 a height of
    // 559.
    EXPECT_EQ(page.PageWidth(), 378);
    EXPECT_EQ(page.PrintableRect(), QRect(0, 0, 378, 559));
    EXPECT_EQ(PageExtent(), 1480);
    EXPECT_EQ(page.DataForm(), TDataFormRec::forAddressLayout(false));
    EXPECT_EQ(dynamic_cast<TMetaRect&>(*frames[1]).GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
    EXPECT_EQ(dynamic_cast<TMetaRect&>(*frames[1]).GetHorizontal(), 0); // vertical writing

    // The full-width space in the record's name comes out as an ASCII space.
    EXPECT_EQ(name(page, false).Name, QStringLiteral("見本 一郎"));
    EXPECT_EQ(name(page, false).Honor, QStringLiteral("様"));
    // The recipient's code 1500001 is turned into full-width digits with a hyphen after the third;
    // the sender's code below also gets the postal mark in front.
    EXPECT_EQ(FrameRoles(page.FixedFrames(), false, false).postalCode->GetPostalCode(),
              QStringLiteral("１５０-０００１"));
    EXPECT_EQ(name(page, true).Name, QStringLiteral("試験 花子"));
    EXPECT_EQ(FrameRoles(page.FixedFrames(), true, false).postalCode->GetPostalCode(),
              QStringLiteral("〒１００-０００１"));
    EXPECT_TRUE(page.LayoutOpen());
    EXPECT_TRUE(page.Modified());
    EXPECT_EQ(page.Caption(), QStringLiteral("宛名印刷 - 新規"));

    // Painting and saving the screenshot happen only when this variable is set, at 1.5 zoom on a
    // 567 by 839 panel with no printer.
    if (!qEnvironmentVariableIsEmpty("ZELMOT_SCREENSHOTS")) {
        for (TDrawRect* frame : page.ZOrder())
            frame->SetZoom(1.5);
        TPageRenderOptions options;
        options.panelSize = QSize(567, 839);
        options.printerInstalled = false;
        QImage image(options.panelSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPage(painter, page, options);
        painter.end();
        QLabel view;
        view.setPixmap(QPixmap::fromImage(image));
        view.resize(image.size());
        saveScreenshot(view, QStringLiteral("new-postcard-page"));
    }
}

// With only four default rectangles the page prints to the recipient side alone, using three
// frames.
TEST_F(NewLayout, FewDefaultFramesPrintTheSenderAsTheAddressee) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    TNewLayoutChoice choice;
    choice.paper.PaperFormat = postcardOfFrames(4);
    StartNewLayout(page, choice, exe.path(), printer, filler);
    EXPECT_EQ(page.PrintTarget(), TPrintTarget::RecipientOnly);
    EXPECT_EQ(page.ZOrder().size(), 3u);
    // The sender fills the address block: the first sender, since none is current yet.
    EXPECT_EQ(name(page, false).Name, QStringLiteral("別人 三郎"));
    // Addressed to the sender, the name gets 行 as its honorific in place of 様.
    EXPECT_EQ(name(page, false).Honor, QStringLiteral("行"));
}

// An envelope in direction 1 for the sender shows only frames 4 to 6, in order, and writes
// horizontally where the postcard wrote vertically.
TEST_F(NewLayout, AnEnvelopeForTheSenderStartsWithTheSenderAlone) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    TNewLayoutChoice choice;
    choice.paper.PaperFormat = postcardOfFrames(9);
    choice.paper.PaperFormat.Kind = PaperKinds::Envelope;
    choice.paper.PaperFormat.Direction = 1;
    choice.envelopeForSender = true;
    StartNewLayout(page, choice, exe.path(), printer, filler);
    EXPECT_EQ(page.PrintTarget(), TPrintTarget::SenderOnly);
    EXPECT_EQ(page.ZOrder(),
              (std::vector<TDrawRect*>{page.AutoFrames()[4].get(), page.AutoFrames()[5].get(),
                                       page.AutoFrames()[6].get()}));
    EXPECT_TRUE(name(page, false).Name.isEmpty());
    EXPECT_EQ(name(page, true).Name, QStringLiteral("別人 三郎"));
    EXPECT_EQ(dynamic_cast<TMetaRect&>(*page.AutoFrames()[5]).GetHorizontal(), 1);
}

// A paper image is looked up under the base path plus Common/Format; with one, both postal mark
// settings are 0 and the code keeps plain full-width digits without a hyphen.
TEST_F(NewLayout, APaperWithAPictureKeepsTheDigitsForItsBoxes) {
    ASSERT_TRUE(QDir().mkpath(exe.path() + "/Common/Format"));
    QImage picture(10, 15, QImage::Format_RGB32);
    picture.fill(Qt::white);
    ASSERT_TRUE(picture.save(exe.path() + "/Common/Format/card.bmp", "BMP"));
    TEditorPage page(TPrintDataKind::AddressLayout);
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    TNewLayoutChoice choice;
    choice.paper.PaperFormat = postcardOfFrames(9);
    choice.paper.PaperFormat.PaperImage = ansi("card.bmp");
    // The base path is given with a trailing slash here.
    StartNewLayout(page, choice, exe.path() + "/", printer, filler);
    EXPECT_FALSE(page.Paper().PaperImage.isNull());
    EXPECT_EQ(page.DataForm().PosMark, 0);
    EXPECT_EQ(page.DataForm().SendPosMark, 0);
    EXPECT_EQ(FrameRoles(page.FixedFrames(), false, false).postalCode->GetPostalCode(),
              QStringLiteral("１５００００１"));
}

// Runs once for a label sheet and once for a business card on the same 864 by 421 paper with
// HorizontalLayout 1, which gives a page extent of 1296.
TEST_F(NewLayout, LabelsAndCardsStartOnTheirCell) {
    for (const bool card : {false, true}) {
        SCOPED_TRACE(card);
        TEditorPage page(card ? TPrintDataKind::BusinessCard : TPrintDataKind::LabelSheet);
        TFrameFiller filler(page, book, senders, context, &defaultSender);
        TNewLayoutChoice choice;
        choice.paper.PaperFormat.Kind = card ? PaperKinds::BusinessCard : PaperKinds::LabelSheet;
        choice.paper.PaperFormat.Width = 864;
        choice.paper.PaperFormat.Height = 421;
        choice.paper.HorizontalLayout = 1;
        StartNewLayout(page, choice, exe.path(), printer, filler);
        EXPECT_EQ(PageExtent(), 1296);
        EXPECT_EQ(page.PrintTarget(), TPrintTarget::RecipientOnly);
        EXPECT_EQ(page.ZOrder().size(), 3u);
        // Cards get postal mark 1 and no default honorific; labels get mark 2 and 様 on the name.
        EXPECT_EQ(page.DataForm().PosMark, card ? 1 : 2);
        EXPECT_EQ(page.DataForm().DefHonor.text().empty(), card);
        EXPECT_EQ(name(page, false).Name, QStringLiteral("見本 一郎"));
        EXPECT_EQ(name(page, false).Honor, card ? QString() : QStringLiteral("様"));
    }
}

// A design page takes its size from DesignFormat, not PaperFormat; landscape 1480 gives a width of
// 559 and no frames.
TEST_F(NewLayout, ADesignStartsEmptyOnItsPaper) {
    TEditorPage page(TPrintDataKind::Design);
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    TNewLayoutChoice choice;
    choice.paper.DesignFormat.Width = 1480;
    choice.paper.DesignFormat.Height = 1000;
    choice.paper.DesignFormat.Landscape = 1;
    StartNewLayout(page, choice, exe.path(), printer, filler);
    EXPECT_TRUE(page.ZOrder().empty());
    EXPECT_EQ(page.PageWidth(), 559);
    EXPECT_EQ(page.DataForm(), TDataFormRec::forMessageDesign());
    EXPECT_EQ(page.Caption(), QStringLiteral("文面印刷 - 新規"));
}

// The paper dialog and the save prompt as the test answers for them.
class FakeNewLayoutLink : public TNewLayoutLink {
public:
    // An empty answer stands for a cancelled paper dialog.
    std::optional<TNewLayoutChoice> answer;
    bool saveAllowed = true;
    std::vector<TPaperDialogPreset> presets;
    int prompts = 0;

    // Each preset shown is kept so the test can count dialogs and read what was offered.
    std::optional<TNewLayoutChoice> ChoosePaper(const TPaperDialogPreset& preset) override {
        presets.push_back(preset);
        return answer;
    }
    // Each call is counted, and saveAllowed decides whether the command may go on.
    bool QuerySaveChanges() override {
        ++prompts;
        return saveAllowed;
    }
};

TEST_F(NewLayout, TheNewCommandAsksForThePaperThenForTheChanges) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    TFrameFiller filler(page, book, senders, context, &defaultSender);
    FakeNewLayoutLink link;

    // With the preview shown the command returns false and opens no dialog.
    EXPECT_FALSE(RunNewCommand(page, true, link, exe.path(), printer, filler));
    EXPECT_TRUE(link.presets.empty()); // nothing while the preview is shown

    // A cancelled dialog returns false with no save prompt; the first preset offers format index
    // 0.
    EXPECT_FALSE(RunNewCommand(page, false, link, exe.path(), printer, filler));
    EXPECT_EQ(link.prompts, 0); // cancelled before the prompt
    ASSERT_EQ(link.presets.size(), 1u);
    EXPECT_EQ(link.presets[0].formatIndex, 0);

    link.answer = TNewLayoutChoice{};
    link.answer->paper.FormatIndex = 12;
    link.answer->paper.PaperFormat = postcardOfFrames(9);
    link.answer->paper.PaperFormat.Kind = PaperKinds::Envelope;
    link.answer->envelopeForSender = true;
    link.saveAllowed = false;
    // Refusing the save prompt returns false and leaves the layout closed even though paper was
    // chosen.
    EXPECT_FALSE(RunNewCommand(page, false, link, exe.path(), printer, filler));
    EXPECT_FALSE(page.LayoutOpen());

    link.saveAllowed = true;
    ASSERT_TRUE(RunNewCommand(page, false, link, exe.path(), printer, filler));
    EXPECT_TRUE(page.LayoutOpen());
    // The open envelope for the sender is what the dialog offers next time.
    RunNewCommand(page, false, link, exe.path(), printer, filler);
    EXPECT_EQ(link.presets.back().formatIndex, 12);
    EXPECT_TRUE(link.presets.back().envelopeForSender);

    // A label page printing only the sender is preset to print the sender, but not as an envelope
    // for the sender.
    TEditorPage labels(TPrintDataKind::LabelSheet);
    labels.SetPrintTarget(TPrintTarget::SenderOnly);
    EXPECT_TRUE(PaperDialogPreset(labels).printSender);
    EXPECT_FALSE(PaperDialogPreset(labels).envelopeForSender);
}

} // namespace
