/*
 * Tests RunPaperChange, which shows the paper dialog with a preset taken from the page and reports
 * Cancelled, Unchanged or Changed from the answer. On a change, free frames are either scaled with
 * the paper or only pushed back onto the page, by the link's answer, and the question is asked
 * only when there are free frames. The page is then reset: undo list emptied, zoom 0, selection
 * cleared for layouts, marked modified, and an individual frame set returns to the automatic set.
 * Other tests cover the envelope switched to the sender, frame counts held to their sets, and a
 * table for PushedOntoPage.
 */
#include "printeditors/core/paper/paper_change.h"

#include "layoutobjects/objects/barcode_rect.h"
#include "tests/printeditors/core/format_fixture.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

// The paper dialog and the question as the test answers them.
class FakePaperLink : public TPaperChangeLink {
public:
    std::optional<TNewLayoutChoice> answer;
    // The answer AskScaleFrames gives: true scales free frames, false only pushes them onto the
    // page.
    bool scale = true;
    int questions = 0;
    // The preset from the last ChangePaper call, if any.
    std::optional<TPaperDialogPreset> preset;

    std::optional<TNewLayoutChoice> ChangePaper(const TPaperDialogPreset& shown) override {
        preset = shown;
        return answer;
    }
    bool AskScaleFrames() override {
        ++questions;
        return scale;
    }
};

// Every Frames slot gets a 50 by 15 rectangle, each 20 lower than the last, so slot 0 is {10, 10,
// 60, 25}.
TPaperFormatRec paper(std::uint8_t kind, std::int32_t width, std::int32_t height,
                      std::int32_t frames) {
    TPaperFormatRec format;
    format.Kind = kind;
    format.Width = width;
    format.Height = height;
    format.FrameCount = frames;
    format.IndividualFrameCount = 21;
    for (std::size_t i = 0; i < format.Frames.size(); ++i)
        format.Frames[i] = TRect{10, 10 + static_cast<std::int32_t>(i) * 20, 60,
                                 25 + static_cast<std::int32_t>(i) * 20};
    return format;
}

TNewLayoutChoice choice(std::int32_t index, const TPaperFormatRec& format) {
    TNewLayoutChoice chosen;
    chosen.paper.FormatIndex = index;
    chosen.paper.PaperFormat = format;
    // Set apart from the page's value, so a test wanting an identical answer must copy the page's
    // BarcodeMaxSize.
    chosen.paper.BarcodeMaxSize = 3;
    return chosen;
}

class PaperChange : public FormatTest {
protected:
    void openPostcard() {
        open(TPrintDataKind::AddressLayout);
        page->Paper().FormatIndex = 1;
        page->Paper().PaperFormat = paper(PaperKinds::Postcard, 1000, 1480, 9);
        // Cleared so that Modified afterwards shows the change itself marked the page.
        page->SetModified(false);
    }

    TDrawRect* addFigure(TRect rect) { return placeFreeFrame(*page, TFrameKind::Figure, rect); }

    // Passes an empty base path, so no paper image folder is looked up.
    TPaperChange change() { return RunPaperChange(*page, link, QString(), printer, *filler); }

    FakePaperLink link;
    TNoPrinter printer;
};

TEST_F(PaperChange, YesScalesTheFreeFramesWithThePaper) {
    openPostcard();
    // The y edges scale as 37 times 1200/1480 giving 30 and 74 giving 60.
    TDrawRect* figure = addFigure({-10, 37, 10, 74});
    page->UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
    link.answer = choice(7, paper(PaperKinds::Envelope, 2350, 1200, 5));

    EXPECT_EQ(change(), TPaperChange::Changed);

    EXPECT_EQ(link.questions, 1);
    // x by 2350/1000 (-23.5 away from zero), y by 1200/1480.
    EXPECT_EQ(figure->GetRect(), (TRect{-24, 30, 24, 60}));
    // Paper 2350 by 1200 gives a page of 888 by 454 pixels.
    EXPECT_EQ(page->PageWidth(), 888);
    EXPECT_EQ(page->PageHeight(), 454);
    EXPECT_EQ(page->PrintableRect(), QRect(0, 0, 888, 454));
    // The pushed undo entry is dropped by the change.
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_TRUE(page->Modified());
    EXPECT_EQ(page->Zoom(), 0.0);
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->PrintTarget(), TPrintTarget::RecipientOnly);
}

// The new page is 888 by 454: the right frame ends at 1000 and slides left by 112 to end at 888,
// keeping its width.
TEST_F(PaperChange, NoPushesBackOnlyFramesThatStickOut) {
    openPostcard();
    TDrawRect* right = addFigure({800, 10, 1000, 40});
    TDrawRect* wide = addFigure({10, 500, 950, 520});
    TDrawRect* inside = addFigure({10, 10, 20, 20});
    link.answer = choice(7, paper(PaperKinds::Envelope, 2350, 1200, 5));
    link.scale = false;

    change();

    EXPECT_EQ(right->GetRect(), (TRect{688, 10, 888, 40}));
    // Wider than the page: to the left edge, still sticking out on the right.
    EXPECT_EQ(wide->GetRect(), (TRect{0, 434, 940, 454}));
    EXPECT_EQ(inside->GetRect(), (TRect{10, 10, 20, 20}));
}

// The same index, format and barcode size give Unchanged, with no question and the undo list,
// z-order and modified flag untouched.
TEST_F(PaperChange, TheSameFormatAgainChangesNothing) {
    openPostcard();
    addFigure({10, 10, 20, 20});
    page->UndoList().Push(std::make_unique<TUndoDatas>(UndoActionChange));
    const std::vector<TDrawRect*> order = page->ZOrder();
    link.answer = choice(1, page->Paper().PaperFormat);
    link.answer->paper.BarcodeMaxSize = page->Paper().BarcodeMaxSize;

    EXPECT_EQ(change(), TPaperChange::Unchanged);
    EXPECT_EQ(link.questions, 0);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_EQ(page->ZOrder(), order);
    EXPECT_FALSE(page->Modified());

    // An empty answer gives Cancelled.
    link.answer.reset();
    EXPECT_EQ(change(), TPaperChange::Cancelled);
}

// A negative, user format index chosen again still rebuilds when its format has changed; the stale
// width of 378 becomes 559 and the height 378.
TEST_F(PaperChange, AnEditedUserFormatChosenAgainRebuildsThePage) {
    openPostcard();
    page->Paper().FormatIndex = -3;
    page->SetPageWidth(378);
    link.answer = choice(-3, paper(PaperKinds::Postcard, 1480, 1000, 9));

    EXPECT_EQ(change(), TPaperChange::Changed);
    EXPECT_EQ(page->PageWidth(), 559);
    EXPECT_EQ(page->PageHeight(), 378);
}

// The individual set's barcode is frame 8, the automatic set's is frame 3; its visibility and bar
// size carry over when the page returns to the automatic set.
TEST_F(PaperChange, AnIndividualLayoutComesBackOnTheAutomaticSetWithItsBarcode) {
    openPostcard();
    page->UseFrameSet(true);
    auto& individualBarcode = dynamic_cast<TBarcodeRect&>(*page->IndividualFrames()[8]);
    individualBarcode.SetVisible(1);
    individualBarcode.SetBarSize(2);
    link.answer = choice(2, paper(PaperKinds::Postcard, 1000, 1480, 9));

    change();

    auto& barcode = dynamic_cast<TBarcodeRect&>(*page->AutoFrames()[3]);
    EXPECT_EQ(page->IndividualLayout(), 0);
    EXPECT_EQ(page->FixedFrames().front(), page->AutoFrames().front().get());
    EXPECT_EQ(barcode.GetVisible(), 1);
    EXPECT_EQ(barcode.GetSizeIndex(), 2);
    EXPECT_TRUE(page->IsOnPage(&barcode));
    EXPECT_FALSE(page->IsOnPage(page->IndividualFrames()[0].get()));
    // No free frame: no question.
    EXPECT_EQ(link.questions, 0);
    // The fixed frames stand at the new format's places.
    EXPECT_EQ(page->AutoFrames()[0]->GetRect(), (TRect{10, 10, 60, 25}));
}

// The barcode is put at the bottom of the z-order so the test can see it leave the order when the
// target becomes the sender alone.
TEST_F(PaperChange, AnEnvelopeSwitchedToTheSenderHidesTheRecipientsBarcode) {
    open(TPrintDataKind::AddressLayout);
    page->Paper().FormatIndex = 7;
    page->Paper().PaperFormat = paper(PaperKinds::Envelope, 2350, 1200, 9);
    page->SetPrintTarget(TPrintTarget::RecipientOnly);
    TDrawRect* barcode = page->AutoFrames()[3].get();
    barcode->SetVisible(1);
    page->PlaceAtBottom(barcode);
    link.answer = choice(7, page->Paper().PaperFormat);
    link.answer->envelopeForSender = true;

    EXPECT_EQ(change(), TPaperChange::Changed);

    EXPECT_EQ(page->PrintTarget(), TPrintTarget::SenderOnly);
    EXPECT_EQ(barcode->GetVisible(), 0);
    std::vector<TDrawRect*> sender = {page->AutoFrames()[6].get(), page->AutoFrames()[5].get(),
                                      page->AutoFrames()[4].get()};
    EXPECT_EQ(page->ZOrder(), sender);
}

// A design with nothing but its sender block is still asked about scaling; doubling the width from
// 1000 to 2000 moves the block's left edge from 100 to 200.
TEST_F(PaperChange, ADesignHoldingOnlyItsSenderBlockIsStillAsked) {
    open(TPrintDataKind::Design);
    page->Paper().FormatIndex = 0;
    page->Paper().DesignFormat.Width = 1000;
    page->Paper().DesignFormat.Height = 1480;
    page->SenderBlock()->SetRect({100, 100, 200, 300});
    link.answer = TNewLayoutChoice{};
    link.answer->paper.FormatIndex = 1;
    link.answer->paper.DesignFormat.Width = 2000;
    link.answer->paper.DesignFormat.Height = 1480;

    EXPECT_EQ(change(), TPaperChange::Changed);
    EXPECT_EQ(link.questions, 1);
    EXPECT_EQ(page->SenderBlock()->GetRect().Left, 200);
    // The designer keeps its selection.
    EXPECT_EQ(page->Selection().size(), 1U);
}

// A FrameCount of 1000 is held to the 9 frames of the set and an IndividualFrameCount of -5 is
// raised to 0.
TEST_F(PaperChange, DefaultRectangleCountsBeyondTheFrameSetsAreHeldToThem) {
    openPostcard();
    TPaperFormatRec format = paper(PaperKinds::Postcard, 1000, 1480, 9);
    format.FrameCount = 1000;
    format.IndividualFrameCount = -5;
    link.answer = choice(4, format);

    EXPECT_EQ(change(), TPaperChange::Changed);
    EXPECT_EQ(page->Paper().PaperFormat.FrameCount, 9);
    EXPECT_EQ(page->Paper().PaperFormat.IndividualFrameCount, 0);
}

// On a 100 by 100 page each rectangle keeps its size: {-5, -7} moves by 5 and 7, {110, 105} moves
// back by 10 and 5, and a width over 100 starts at 0.
TEST(FrameGeometry, PushedOntoPageTable) {
    struct Case {
        TRect rect;
        TRect pushed;
    };
    const std::vector<Case> cases = {
        {{-5, -7, 10, 10}, {0, 0, 15, 17}},       // off the top left
        {{90, 95, 110, 105}, {80, 90, 100, 100}}, // off the bottom right
        {{5, 5, 150, 20}, {0, 5, 145, 20}},       // wider than the page
        {{10, 10, 20, 20}, {10, 10, 20, 20}},     // inside
    };
    for (const Case& c : cases)
        EXPECT_EQ(PushedOntoPage(c.rect, 100, 100), c.pushed);
}

} // namespace
