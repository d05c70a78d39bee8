/*
 * Checks how the editor page switches between its automatic and individual frame sets, and how the
 * barcode's size is held to the paper. Most tests open a postcard through openPostcard, call
 * SelectFrameSet, and then inspect which individual frames are on the page, the z-order, the
 * selection and the barcode's size index. openPostcard runs MeasureBarcodeFit last, so the paper's
 * barcode fit is already measured from the chosen height when the set switch happens.
 */
#include "printeditors/core/frames/frame_sets.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/page/editor_page.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

TBarcodeRect& barcodeAt(const std::vector<std::unique_ptr<TDrawRect>>& set, std::size_t index) {
    // at() throws std::out_of_range for a missing index, and the reference dynamic_cast throws
    // std::bad_cast if that frame is not a barcode, so a wrong index fails loudly.
    return dynamic_cast<TBarcodeRect&>(*set.at(index));
}

// An open postcard on the automatic set with its first frames and a shown barcode of size 2.
void openPostcard(TEditorPage& page, TPrintTarget target, std::int32_t height = 1480) {
    page.ClearLayout();
    page.Paper().PaperFormat.Width = 1000;
    page.Paper().PaperFormat.Height = height;
    page.SetPrintTarget(target);
    page.SetLayoutOpen(true);
    UseAutomaticSet(page);
    // Index 3 is left out here because it is the barcode, which is placed separately below once
    // its size and visibility are set.
    for (const std::size_t index : {0, 1, 2, 4, 5, 6})
        page.PlaceAtBottom(page.AutoFrames()[index].get());
    TBarcodeRect& barcode = barcodeAt(page.AutoFrames(), 3);
    barcode.SetBarSize(2);
    barcode.SetVisible(1);
    page.PlaceAtBottom(&barcode);
    MeasureBarcodeFit(page);
}

bool onPage(const TEditorPage& page, const std::unique_ptr<TDrawRect>& frame) {
    return page.IsOnPage(frame.get());
}

TEST(FrameSets, TheIndividualSetTakesThePageAndTheBarcodeAsTheTargetShowsThem) {
    struct Case {
        TPrintTarget target;
        bool recipients;
        bool senders;
    };
    // Each case gives the target and whether recipient frames (0 and 7) and the sender frame (16)
    // should land on the page in the individual set.
    for (const Case& c : {Case{TPrintTarget::RecipientAndSender, true, true},
                          Case{TPrintTarget::RecipientOnly, true, false},
                          Case{TPrintTarget::SenderOnly, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.target));
        TEditorPage page(TPrintDataKind::AddressLayout);
        openPostcard(page, c.target);
        page.IndividualFrames()[5]->SetVisible(0); // the department line is hidden
        // A selection made before the switch lets the test check that the switch clears it and
        // leaves no current frame.
        page.SetSelection({page.AutoFrames()[0].get()}, 0);

        SelectFrameSet(page, true);
        EXPECT_EQ(page.IndividualLayout(), 1);
        EXPECT_EQ(page.FixedFrames().front(), page.IndividualFrames().front().get());
        for (const auto& frame : page.AutoFrames())
            EXPECT_FALSE(onPage(page, frame));
        EXPECT_TRUE(page.Selection().empty());
        EXPECT_EQ(page.CurrentIndex(), -1);
        const TBarcodeRect& barcode = barcodeAt(page.IndividualFrames(), 8);
        // The size 2 given to the automatic barcode in openPostcard carries over to individual
        // frame 8.
        EXPECT_EQ(barcode.GetSizeIndex(), 2);
        EXPECT_TRUE(onPage(page, page.IndividualFrames()[8]));
        EXPECT_EQ(onPage(page, page.IndividualFrames()[0]), c.recipients);
        EXPECT_EQ(onPage(page, page.IndividualFrames()[7]), c.recipients);
        EXPECT_FALSE(onPage(page, page.IndividualFrames()[5]));
        EXPECT_EQ(onPage(page, page.IndividualFrames()[16]), c.senders);
        if (c.senders && c.recipients) { // the sender frames come last, so they lie on top
            const auto at = [&](std::size_t index) {
                return std::find(page.ZOrder().begin(), page.ZOrder().end(),
                                 page.IndividualFrames()[index].get());
            };
            // The front of ZOrder is the top, so a smaller position for frame 16 than for frame 7
            // means the sender frame is drawn above.
            EXPECT_LT(at(16), at(7));
        }
    }
}

TEST(FrameSets, BackToTheAutomaticSetItsMainFramesComeShownOrNot) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    openPostcard(page, TPrintTarget::RecipientAndSender);
    SelectFrameSet(page, true);
    page.AutoFrames()[2]->SetVisible(0);
    SelectFrameSet(page, false);
    // Frame 2 was hidden while the individual set was active, yet it still comes back onto the
    // page.
    EXPECT_TRUE(onPage(page, page.AutoFrames()[2]));
    EXPECT_FALSE(onPage(page, page.AutoFrames()[7])); // a hidden addition stays off
    // Seven frames: the automatic frames 0 to 6, the barcode included; the additions 7 and 8 stay
    // off.
    EXPECT_EQ(page.ZOrder().size(), 7u);
}

TEST(FrameSets, ABarcodeIsHeldToThePaper) {
    struct Case {
        std::int32_t height;
        bool shown;
        std::uint8_t size;
    };
    // Bars of 68.2, 74.4, 80.6 and 93.0 mm against the paper's height.
    for (const Case& c : {Case{1480, true, 2}, Case{750, true, 1}, Case{600, false, 0}}) {
        SCOPED_TRACE(c.height);
        TEditorPage page(TPrintDataKind::AddressLayout);
        openPostcard(page, TPrintTarget::RecipientAndSender, c.height);
        SelectFrameSet(page, true);
        const TBarcodeRect& barcode = barcodeAt(page.IndividualFrames(), 8);
        EXPECT_EQ(barcode.GetVisible() != 0, c.shown);
        EXPECT_EQ(onPage(page, page.IndividualFrames()[8]), c.shown);
        if (c.shown) {
            EXPECT_EQ(barcode.GetSizeIndex(), c.size);
        }
    }
}

TEST(FrameSets, BarcodeFitFollowsTheWritingDirectionAndTheLabelCell) {
    struct Case {
        TPrintDataKind kind;
        std::int32_t width, height, direction;
        bool fits;
        std::int32_t size;
    };
    // The first two cases share a 1480 height, but direction 1 with a 700 width drops the result
    // from size 3 to size 0, so the direction changes which side bounds the bars.
    for (const Case& c : {Case{TPrintDataKind::AddressLayout, 1000, 1480, 0, true, 3},
                          Case{TPrintDataKind::AddressLayout, 700, 1480, 1, true, 0},
                          Case{TPrintDataKind::AddressLayout, 2000, 680, 0, false, 0},
                          Case{TPrintDataKind::LabelSheet, 864, 421, 0, true, 2}}) {
        // The widths differ in every case, so they are enough to tell the cases apart in a
        // failure.
        SCOPED_TRACE(c.width);
        TEditorPage page(c.kind);
        page.Paper().PaperFormat.Width = c.width;
        page.Paper().PaperFormat.Height = c.height;
        page.Paper().PaperFormat.Direction = c.direction;
        MeasureBarcodeFit(page);
        EXPECT_EQ(page.Paper().BarcodeNotFitting, !c.fits);
        if (c.fits) {
            EXPECT_EQ(page.Paper().BarcodeMaxSize, c.size);
        }
    }
}

TEST(FrameSets, TheLabelEditorsNewSetTakesOverTheAdditions) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    page.ClearLayout();
    page.Paper().PaperFormat.Width = 864;
    page.Paper().PaperFormat.Height = 421;
    page.SetLayoutOpen(true);
    // In the label editor the automatic additions 3 to 6 map to the individual additions 8 to 11,
    // so automatic frame 4 is taken over as individual frame 9.
    auto& addition = dynamic_cast<TAdditionRect&>(*page.AutoFrames()[4]);
    addition.SetVisible(1);
    addition.ItemCode = 7;
    addition.SetValue(QStringLiteral("会員"));
    SelectFrameSet(page, true);
    const auto& taken = dynamic_cast<const TAdditionRect&>(*page.IndividualFrames()[9]);
    EXPECT_EQ(taken.GetVisible(), 1);
    EXPECT_EQ(taken.ItemCode, 7);
    EXPECT_EQ(taken.Value, QStringLiteral("会員"));
    EXPECT_TRUE(page.IsOnPage(&taken));
    // Individual frame 10 corresponds to automatic frame 5, which ClearLayout left hidden, so it
    // stays off the page.
    EXPECT_FALSE(page.IsOnPage(page.IndividualFrames()[10].get()));
}

} // namespace
