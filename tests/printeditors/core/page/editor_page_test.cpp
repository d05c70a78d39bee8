#include "printeditors/core/page/editor_page.h"

#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/frames/free_frames.h"
#include "tests/printeditors/core/page/page_invariants.h"

#include <gtest/gtest.h>

namespace {

class EditorPage : public testing::Test {
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

std::vector<int> kindsOf(const std::vector<std::unique_ptr<TDrawRect>>& frames) {
    std::vector<int> kinds;
    for (const auto& frame : frames)
        kinds.push_back(frame->GetKind());
    return kinds;
}

using Frames = std::vector<TDrawRect*>;

// The first four fixed frames of the address layout editor (postal code, address, name,
// company), shown but not on the page yet.
Frames shownFixedFrames(const TEditorPage& page) {
    Frames frames;
    for (std::size_t i = 0; i < 4; ++i) {
        frames.push_back(page.FixedFrames().at(i));
        frames.back()->SetVisible(1);
    }
    return frames;
}

TEST_F(EditorPage, EachEditorHasItsFixedFrames) {
    struct Case {
        TPrintDataKind kind;
        std::vector<int> automatic;
        std::vector<int> individual;
    };
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout,
         {0, 1, 2, 9, 4, 5, 6, 8, 8},
         {0, 1, 1, 1, 2, 2, 2, 2, 9, 4, 5, 5, 5, 6, 6, 6, 6, 8, 8, 8, 8}},
        {TPrintDataKind::LabelSheet,
         {0, 1, 2, 8, 8, 8, 8, 9},
         {0, 1, 1, 1, 2, 2, 2, 2, 8, 8, 8, 8, 9}},
        {TPrintDataKind::BusinessCard, {0, 1, 2, 8, 8, 8, 8}, {0, 1, 1, 1, 2, 2, 2, 2, 8, 8, 8, 8}},
        {TPrintDataKind::Design, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const TEditorPage page(c.kind);
        EXPECT_EQ(kindsOf(page.AutoFrames()), c.automatic);
        EXPECT_EQ(kindsOf(page.IndividualFrames()), c.individual);
        EXPECT_EQ(page.FixedFrames().size(), page.AutoFrames().size());
        EXPECT_EQ(page.profile().autoFrameCount, static_cast<int>(c.automatic.size()));
        EXPECT_EQ(page.profile().individualFrameCount, static_cast<int>(c.individual.size()));
    }
    // The address layout editor's four individual additions are the sender's contacts.
    const TEditorPage layout(TPrintDataKind::AddressLayout);
    for (int i = 0; i < 4; ++i) {
        const auto* addition =
            dynamic_cast<const TAdditionRect*>(layout.IndividualFrames()[17 + i].get());
        ASSERT_NE(addition, nullptr);
        EXPECT_EQ(addition->ItemCode, 19 + i);
    }
}

TEST_F(EditorPage, ClearLayoutEmptiesThePageAndKeepsTheFile) {
    for (const TPrintDataKind kind :
         {TPrintDataKind::AddressLayout, TPrintDataKind::LabelSheet, TPrintDataKind::Design}) {
        SCOPED_TRACE(static_cast<int>(kind));
        TEditorPage page(kind);
        page.SetFileName(QStringLiteral("/tmp/x.gpl"));
        page.SetModified(true);
        page.SetLayoutOpen(true);
        page.SetZoom(1.5);
        page.DataForm().AddressSize = 4;
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        page.PlaceOnTop(page.Texts().back().get(), false);
        for (TDrawRect* frame : page.FixedFrames())
            page.PlaceOnTop(frame, false);
        page.SetSelection({page.ZOrder().front()}, 0);
        for (const auto& frame : page.IndividualFrames())
            frame->SetVisible(0);
        if (kind == TPrintDataKind::Design)
            page.SetSenderBlock(std::make_unique<TSenderRect>());

        page.ClearLayout();

        EXPECT_TRUE(page.ZOrder().empty());
        EXPECT_TRUE(page.Selection().empty());
        EXPECT_EQ(page.CurrentIndex(), -1);
        EXPECT_TRUE(page.Texts().empty());
        EXPECT_EQ(page.Zoom(), 0.0);
        EXPECT_EQ(page.UndoList().Count(), 0);
        EXPECT_EQ(page.DataForm().AddressSize, 0);
        EXPECT_EQ(page.DataForm().SendPosMark, kind == TPrintDataKind::Design ? 1 : 0);
        EXPECT_FALSE(page.SenderBlock());
        EXPECT_EQ(page.FileName(), QStringLiteral("/tmp/x.gpl"));
        EXPECT_TRUE(page.Modified());
        EXPECT_TRUE(page.LayoutOpen());
        for (const auto& frame : page.AutoFrames())
            if (frame->GetKind() == 8 || frame->GetKind() == 9) {
                EXPECT_EQ(frame->GetVisible(), 0) << "kind " << int(frame->GetKind());
            }
        // Individual additions stay shown in the address layout editor only.
        for (const auto& frame : page.IndividualFrames()) {
            const bool hidden = frame->GetKind() == 9 ||
                                (frame->GetKind() == 8 && kind == TPrintDataKind::LabelSheet);
            EXPECT_EQ(frame->GetVisible(), hidden ? 0 : 1) << "kind " << int(frame->GetKind());
        }
    }
}

TEST_F(EditorPage, PlaceOnTopAndRemoveKeepThePageConsistent) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    TDrawRect* postal = page.AutoFrames()[0].get();
    TDrawRect* address = page.AutoFrames()[1].get();
    TDrawRect* addition = page.AutoFrames()[7].get();
    addition->SetVisible(0);
    page.PlaceOnTop(postal, true);
    page.PlaceOnTop(address, true);
    page.PlaceOnTop(addition, true); // hidden: stays off the page
    page.PlaceOnTop(postal, true);   // already there: moves to the top, once
    EXPECT_EQ(page.ZOrder(), (std::vector<TDrawRect*>{postal, address}));

    page.SetSelection({address, postal}, 1);
    page.RemoveFromPage(address);
    EXPECT_EQ(page.ZOrder(), std::vector<TDrawRect*>{postal});
    EXPECT_EQ(page.Selection(), std::vector<TDrawRect*>{postal});
    EXPECT_EQ(page.CurrentIndex(), 0);
    EXPECT_EQ(page.CurrentFrame(), postal);
    page.RemoveFromPage(postal);
    EXPECT_EQ(page.CurrentIndex(), -1);
    EXPECT_EQ(page.CurrentFrame(), nullptr);
}

// Taking a frame off the page keeps the selection on the page and the current frame the one it
// was, and a current frame that goes leaves none current: whatever removes a frame (the set
// switch, the additions and the barcode hidden, deleting, undoing) leaves the same selection.
TEST_F(EditorPage, ARemovedFrameLeavesTheSelectionOnThePageAndNoOtherFrameCurrent) {
    struct Case {
        const char* name;
        std::size_t removed; // of postal code, address, name, company
        std::vector<std::size_t> selection;
        int current;
    };
    const Case cases[] = {
        {"the current frame", 1, {0, 2}, -1},
        {"a frame selected before it", 0, {1, 2}, 0},
        {"a frame selected after it", 2, {0, 1}, 1},
        {"a frame not selected", 3, {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorPage page(TPrintDataKind::AddressLayout);
        const Frames frames = shownFixedFrames(page);
        for (TDrawRect* frame : frames)
            page.PlaceOnTop(frame, true);
        page.SetSelection({frames[0], frames[1], frames[2]}, 1);
        ASSERT_TRUE(PageKeepsItsRules(page));
        page.RemoveFromPage(frames[c.removed]);
        EXPECT_FALSE(page.IsOnPage(frames[c.removed]));
        std::vector<TDrawRect*> selection;
        for (std::size_t i : c.selection)
            selection.push_back(frames[i]);
        EXPECT_EQ(page.Selection(), selection);
        EXPECT_EQ(page.CurrentIndex(), c.current);
        EXPECT_TRUE(PageKeepsItsRules(page));
    }
}

// A free frame or the sender block leaves the page one way: off the z-order, out of the
// selection and out of its list together, so nothing on the page points at a freed frame.
TEST_F(EditorPage, ADeletedFrameLeavesItsListTheZOrderAndTheSelectionTogether) {
    TEditorPage page(TPrintDataKind::Design);
    const auto add = [&](TFrameKind kind) {
        std::unique_ptr<TDrawRect> frame = NewFreeFrame(kind, QString());
        TDrawRect* added = frame.get();
        EXPECT_GE(page.AppendFreeFrame(std::move(frame)), 0);
        page.PlaceAtBottom(added);
        return added;
    };
    TDrawRect* picture = add(TFrameKind::Picture);
    TDrawRect* text1 = add(TFrameKind::Text);
    TDrawRect* figure = add(TFrameKind::Figure);
    TDrawRect* figure2 = add(TFrameKind::Figure);
    TDrawRect* text2 = add(TFrameKind::Text);
    TSenderRect& block = page.SetSenderBlock(std::make_unique<TSenderRect>());
    page.PlaceOnTop(&block, false);
    EXPECT_EQ(page.FreeFrames(), (Frames{picture, text1, text2, figure, figure2}));
    EXPECT_EQ(page.FreeFrameAt(TFrameKind::Figure, 1), figure2);
    EXPECT_EQ(page.FreeFrameListIndex(text2), 1);
    EXPECT_EQ(page.FreeFrameAt(TFrameKind::Text, 1), text2);
    EXPECT_EQ(page.FreeFrameAt(TFrameKind::Text, 2), nullptr);
    EXPECT_EQ(page.FreeFrameAt(TFrameKind::SenderBlock, 0), nullptr);
    EXPECT_EQ(page.FreeFrameListIndex(&block), -1);
    page.SetSelection({text1, picture, &block}, 1);

    page.DeleteFrame(picture);
    EXPECT_TRUE(page.Pictures().empty());
    EXPECT_EQ(page.ZOrder(), (Frames{&block, text1, figure, figure2, text2}));
    EXPECT_EQ(page.Selection(), (Frames{text1, &block}));
    EXPECT_EQ(page.CurrentFrame(), nullptr);
    EXPECT_TRUE(PageKeepsItsRules(page));

    // A new sender block takes the old one off the page.
    page.SetSelection({text1, &block}, 1);
    TSenderRect& other = page.SetSenderBlock(std::make_unique<TSenderRect>());
    EXPECT_EQ(page.SenderBlock(), &other);
    EXPECT_EQ(page.ZOrder(), (Frames{text1, figure, figure2, text2}));
    EXPECT_EQ(page.Selection(), Frames{text1});
    EXPECT_EQ(page.CurrentFrame(), nullptr);
    page.PlaceAtBottom(&other);
    page.DeleteFrame(&other);
    EXPECT_EQ(page.SenderBlock(), nullptr);
    EXPECT_EQ(page.ZOrder(), (Frames{text1, figure, figure2, text2}));

    // Taken off for undo and put back where it was in its list.
    std::unique_ptr<TDrawRect> again = NewFreeFrame(TFrameKind::Text, QString());
    TDrawRect* restored = again.get();
    page.DeleteFrame(text1);
    EXPECT_EQ(page.InsertFreeFrame(std::move(again), 0), 0);
    EXPECT_EQ(page.Texts().front().get(), restored);
    EXPECT_FALSE(page.IsOnPage(restored));
    EXPECT_EQ(page.InsertFreeFrame(std::make_unique<TSenderRect>(), 0), -1);
    EXPECT_EQ(page.Texts().size(), 2u);
    page.DeleteFrame(nullptr);
    EXPECT_EQ(page.ZOrder(), (Frames{figure, figure2, text2}));
}

TEST_F(EditorPage, ADeletedFixedFrameOnlyLeavesThePage) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    const Frames frames = shownFixedFrames(page);
    for (TDrawRect* frame : frames)
        page.PlaceAtBottom(frame);
    page.SelectOnly(frames[1]);
    page.DeleteFrame(frames[1]);
    EXPECT_FALSE(page.IsOnPage(frames[1]));
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(page.FixedFrames().at(1), frames[1]);
    EXPECT_EQ(page.AutoFrames().at(1).get(), frames[1]);
    EXPECT_TRUE(PageKeepsItsRules(page));
}

// Whatever a command hands the page, the selection holds only frames on the page, each once, and
// the current frame stays the one it was while it is still selected.
TEST_F(EditorPage, TheSelectionOperationsKeepThePagesRules) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    const Frames f = shownFixedFrames(page);
    page.PlaceFrames({f[0], f[1], f[2], f[0]}); // listed twice: the first place counts
    EXPECT_EQ(page.ZOrder(), (Frames{f[0], f[1], f[2]}));

    page.SetSelection({f[3], f[1], f[2], f[1]}, 2); // f[3] is off the page, f[1] given twice
    EXPECT_EQ(page.Selection(), (Frames{f[1], f[2]}));
    EXPECT_EQ(page.CurrentFrame(), f[2]);
    EXPECT_TRUE(PageKeepsItsRules(page));

    page.AddToSelection(f[3]); // off the page
    page.AddToSelection(f[1]); // selected already
    page.AddToSelection(f[0]);
    EXPECT_EQ(page.Selection(), (Frames{f[1], f[2], f[0]}));
    EXPECT_EQ(page.CurrentFrame(), f[2]);

    page.Deselect(f[1]); // before the current frame, which stays current
    EXPECT_EQ(page.Selection(), (Frames{f[2], f[0]}));
    EXPECT_EQ(page.CurrentIndex(), 0);
    page.Deselect(f[2]); // the current frame: none is current
    EXPECT_EQ(page.Selection(), Frames{f[0]});
    EXPECT_EQ(page.CurrentIndex(), -1);
    EXPECT_TRUE(PageKeepsItsRules(page));

    page.SetCurrentIndex(1); // past the selection
    EXPECT_EQ(page.CurrentIndex(), -1);
    page.SetCurrentIndex(0);
    EXPECT_EQ(page.CurrentFrame(), f[0]);
    page.PlaceFrames({f[1], f[2]}); // the current frame leaves the page and the selection
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(page.CurrentIndex(), -1);

    page.SelectOnly(f[1]);
    EXPECT_EQ(page.Selection(), Frames{f[1]});
    EXPECT_EQ(page.CurrentFrame(), f[1]);
    page.ClearSelection();
    EXPECT_TRUE(page.Selection().empty());
    EXPECT_EQ(page.CurrentFrame(), nullptr);
    EXPECT_TRUE(PageKeepsItsRules(page));
}

TEST_F(EditorPage, FramesArePlacedAndMovedInTheZOrderOnceEach) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    const Frames f = shownFixedFrames(page);
    page.PlaceFrames({f[0], f[1], f[2]});
    page.PlaceAt(f[3], 1);
    EXPECT_EQ(page.ZOrder(), (Frames{f[0], f[3], f[1], f[2]}));
    page.PlaceAt(f[0], 99); // held to the page's frames
    EXPECT_EQ(page.ZOrder(), (Frames{f[3], f[1], f[2], f[0]}));
    page.PlaceAtBottom(f[3]);
    EXPECT_EQ(page.ZOrder(), (Frames{f[1], f[2], f[0], f[3]}));
    page.MoveInZOrder(3, 0);
    EXPECT_EQ(page.ZOrder(), (Frames{f[3], f[1], f[2], f[0]}));
    for (const auto& [from, to] : {std::pair{-1, 0}, std::pair{0, 4}, std::pair{4, 0}})
        page.MoveInZOrder(from, to); // an index off the page changes nothing
    EXPECT_EQ(page.ZOrder(), (Frames{f[3], f[1], f[2], f[0]}));

    // A selected frame placed again leaves the selection; the current frame stays current.
    page.SetSelection({f[1], f[2]}, 1);
    page.PlaceOnTop(f[1], false);
    EXPECT_EQ(page.ZOrder(), (Frames{f[1], f[3], f[2], f[0]}));
    EXPECT_EQ(page.Selection(), Frames{f[2]});
    EXPECT_EQ(page.CurrentFrame(), f[2]);
    page.SetZoom(1.25);
    EXPECT_EQ(page.Zoom(), 1.25);
    EXPECT_TRUE(PageKeepsItsRules(page));
}

TEST_F(EditorPage, CaptionFollowsTheLayoutAndItsChanges) {
    TEditorPage page(TPrintDataKind::BusinessCard);
    int told = 0;
    page.SetOnModified([&] { ++told; });
    EXPECT_EQ(page.Caption(), QStringLiteral("名刺印刷"));
    page.SetLayoutOpen(true);
    page.MarkModified();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(page.Caption(), QStringLiteral("名刺印刷 - 新規"));
    page.SetFileName(QStringLiteral("/home/u/Card/取引先.v2.gpc"));
    EXPECT_EQ(page.Caption(), QStringLiteral("名刺印刷 - 取引先.v2 (更新)"));
    page.SetModified(false);
    EXPECT_EQ(page.Caption(), QStringLiteral("名刺印刷 - 取引先.v2"));
}

TEST_F(EditorPage, ApplyDataFormSizesTheFixedFrames) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.DataForm().AddressSize = 1;
    page.DataForm().NameSize = 2;
    page.DataForm().SendAddressSize = 4;
    page.DataForm().SendNameSize = 5;
    page.DataForm().SendAdditionSize = 2;
    page.DataForm().CorpRatio = 1;
    page.DataForm().DptmntRatio = 5;
    page.DataForm().PostRatio = 99; // damaged: read as the first row
    page.DataForm().VertNumeral = true;
    page.ApplyDataForm();
    const auto& automatic = page.AutoFrames();
    EXPECT_EQ(dynamic_cast<TAddressRect&>(*automatic[1]).SizeClass, 1);
    EXPECT_EQ(dynamic_cast<TNameRect&>(*automatic[2]).SizeClass, 2);
    EXPECT_EQ(dynamic_cast<TAddressRect&>(*automatic[5]).SizeClass, 4);
    EXPECT_EQ(dynamic_cast<TNameRect&>(*automatic[6]).SizeClass, 5);
    EXPECT_EQ(dynamic_cast<TAdditionRect&>(*automatic[7]).SizeClass, 2);
    EXPECT_EQ(dynamic_cast<TAddressRect&>(*page.IndividualFrames()[12]).SizeClass, 4);
    const auto& name = dynamic_cast<TNameRect&>(*automatic[2]);
    EXPECT_DOUBLE_EQ(name.CorpRatio, 0.9);
    EXPECT_DOUBLE_EQ(name.DptmntRatio, 0.5);
    EXPECT_DOUBLE_EQ(name.PostRatio, 1.0);

    TEditorPage label(TPrintDataKind::LabelSheet);
    label.DataForm().AdditionSize = 5;
    label.DataForm().SendAdditionSize = 1;
    label.ApplyDataForm();
    EXPECT_EQ(dynamic_cast<TAdditionRect&>(*label.AutoFrames()[3]).SizeClass, 5);
    // A size class of 0 (a reset or damaged record) takes the default instead of indexing
    // before the size table.
    EXPECT_EQ(dynamic_cast<TAddressRect&>(*label.AutoFrames()[1]).SizeClass, 3);
}

} // namespace
