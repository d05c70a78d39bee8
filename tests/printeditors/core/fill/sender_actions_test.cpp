/*
 * Tests the editor commands around the sender: showing or hiding the sender frames with one undo
 * step each way, choosing a sender through a dialog link, the starting rectangle of a designer's
 * sender block, adding that block, and the designer's sender command. FakeSenderDialogLink stands
 * in for the dialog and the address-book window, answering from its fields and counting the calls
 * it gets. The SenderActions fixture builds an address layout that prints only the recipient, with
 * three auto frames placed. It also sets up two sender records numbered 1 and 3, and address
 * record 1, whose sender is 1.
 */
#include "printeditors/core/fill/sender_actions.h"

#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/sender_rect.h"
#include "layoutobjects/objects/undo_list.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/printeditors/core/frame_fill_fixture.h"

#include <gtest/gtest.h>

namespace {

// The sender dialog and the address-book window as the test answers for them.
class FakeSenderDialogLink : public TSenderDialogLink {
public:
    // ChooseSender returns this as the dialog's answer; an empty optional plays a cancelled
    // dialog.
    std::optional<std::int32_t> answer;
    // Stays -1 until the dialog is shown, then holds the sender it was opened with.
    std::int32_t shownWith = -1;
    // Counts reloads; the tests expect one per command, even when the dialog is cancelled.
    int reloads = 0;
    // One (record number, sender number) pair per SetRecordSender call, in call order.
    std::vector<std::pair<std::int32_t, std::int32_t>> recordSenders;
    // Set to false to make the address book refuse the sender it is given.
    bool recordTakesSender = true;

    std::optional<std::int32_t> ChooseSender(std::int32_t current) override {
        shownWith = current;
        return answer;
    }
    void ReloadSenderList() override { ++reloads; }
    bool SetRecordSender(std::int32_t recNo, std::int32_t senderRecNo) override {
        recordSenders.push_back({recNo, senderRecNo});
        return recordTakesSender;
    }
};

// Collects the ListIndex of each frame in one undo step; the reference dynamic_cast throws
// std::bad_cast, failing the test, if an item is not frame undo data.
std::vector<std::int32_t> listIndexes(const TUndoDatas& step) {
    std::vector<std::int32_t> indexes;
    for (const auto& item : step.Items)
        indexes.push_back(dynamic_cast<const TDrawRectUndoData&>(*item).ListIndex);
    return indexes;
}

class SenderActions : public testing::Test, protected FillWorld {
protected:
    SenderActions() {
        // Matches record 1's sender, so a refill starts on sender 1.
        defaultSender = 1;
        // The record numbers 1 and 3 leave a gap, so choosing 3 picks the second entry, not a
        // number past the list.
        senders.senders = {senderRecord(1, "自宅", "山田　太郎"),
                           senderRecord(3, "会社", "山田　一郎")};
        book.records[1].RecNo = 1;
        book.records[1].PrivCorp = true;
        book.records[1].Sender = 1;
        layout.ClearLayout();
        layout.DataForm() = TDataFormRec::forAddressLayout(false);
        // With 9 frames the sender toggle is enabled; the first test drops this to 4 and expects
        // it disabled.
        layout.Paper().PaperFormat.FrameCount = 9;
        layout.SetLayoutOpen(true);
        layout.SetPrintTarget(TPrintTarget::RecipientOnly);
        layout.PlaceFrames({layout.AutoFrames()[0].get(), layout.AutoFrames()[1].get(),
                            layout.AutoFrames()[2].get()});
    }

    FakeSenderDialogLink link;
    TEditorPage layout{TPrintDataKind::AddressLayout};
};

TEST_F(SenderActions, ShowingTheSenderIsOneUndoStepEachWay) {
    ASSERT_TRUE(SenderToggleEnabled(layout));
    // This selection is saved in the undo step and then cleared by the toggle.
    layout.SetSelection({layout.AutoFrames()[1].get()}, 0);
    const auto& frames = layout.AutoFrames();

    // Frames 4 to 6 go on top in that order; contact frames 3 and 7 stay hidden.
    ToggleSenderPrinted(layout);
    EXPECT_EQ(layout.PrintTarget(), TPrintTarget::RecipientAndSender);
    // The shown sender frames (the contacts are hidden) on top, in their order.
    EXPECT_EQ(layout.ZOrder(),
              (std::vector<TDrawRect*>{frames[4].get(), frames[5].get(), frames[6].get(),
                                       frames[0].get(), frames[1].get(), frames[2].get()}));
    ASSERT_EQ(layout.UndoList().Count(), 1);
    const TUndoDatas& shown = *layout.UndoList().GetItem(0);
    EXPECT_EQ(shown.ActionKind, UndoActionAdd);
    EXPECT_EQ(listIndexes(shown), (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(shown.GetSelection(0, 0), 1);
    EXPECT_EQ(shown.GetSelectionCount(1), 0);
    EXPECT_TRUE(layout.Selection().empty());
    EXPECT_TRUE(layout.Modified());

    // Placing frame 7 makes the hiding step remove four frames (4, 5, 6, 7) rather than three.
    layout.PlaceAtBottom(frames[7].get()); // a contact shown since
    ToggleSenderPrinted(layout);
    EXPECT_EQ(layout.PrintTarget(), TPrintTarget::RecipientOnly);
    EXPECT_EQ(layout.ZOrder(),
              (std::vector<TDrawRect*>{frames[0].get(), frames[1].get(), frames[2].get()}));
    // Item 0 is the newest step: after the second toggle it is the delete step, no longer the add
    // step.
    const TUndoDatas& hidden = *layout.UndoList().GetItem(0);
    EXPECT_EQ(hidden.ActionKind, UndoActionDelete);
    EXPECT_EQ(listIndexes(hidden), (std::vector<std::int32_t>{4, 5, 6, 7}));

    layout.Paper().PaperFormat.FrameCount = 4;
    EXPECT_FALSE(SenderToggleEnabled(layout));
}

TEST_F(SenderActions, AChosenSenderBecomesCurrentAndTheRecordsSender) {
    TFrameFiller filler(layout, book, senders, context, &defaultSender);
    filler.RefillFrames();
    ASSERT_EQ(filler.CurrentSender(), 1);
    // Taken once: the name frame pointer stays valid and shows each refill.
    const TFrameRoles roles = FrameRoles(layout.FixedFrames(), true, true);

    link.answer = 3;
    EditSender(layout, filler, book, link);
    EXPECT_EQ(link.shownWith, 1);
    EXPECT_EQ(link.reloads, 1);
    EXPECT_EQ(filler.CurrentSender(), 3);
    EXPECT_EQ(link.recordSenders, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));
    EXPECT_EQ(roles.name->Name, QStringLiteral("山田 一郎"));

    // Cancelled, or a sender-only layout: no record changes its sender.
    link.answer.reset();
    EditSender(layout, filler, book, link);
    layout.SetPrintTarget(TPrintTarget::SenderOnly);
    link.answer = 1;
    // Here sender 1 becomes current and is printed, but it is not stored on the record.
    EditSender(layout, filler, book, link);
    EXPECT_EQ(link.reloads, 3);
    EXPECT_EQ(link.recordSenders.size(), 1u);
    EXPECT_EQ(roles.name->Name, QStringLiteral("山田 太郎"));
}

// A record that cannot take the chosen sender keeps the editor on the sender it prints with.
TEST_F(SenderActions, ASenderTheRecordCannotTakeDoesNotBecomeCurrent) {
    TFrameFiller filler(layout, book, senders, context, &defaultSender);
    filler.RefillFrames();
    const TFrameRoles roles = FrameRoles(layout.FixedFrames(), true, true);
    // With the record refusing sender 3, the current sender and the printed name stay on sender 1.
    link.recordTakesSender = false;
    link.answer = 3;
    EditSender(layout, filler, book, link);
    EXPECT_EQ(link.recordSenders, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 3}}));
    EXPECT_EQ(filler.CurrentSender(), 1);
    EXPECT_EQ(roles.name->Name, QStringLiteral("山田 太郎"));
}

TEST_F(SenderActions, TheSenderBlockStartsFittedIntoThePage) {
    struct Case {
        bool horizontal;
        std::int32_t width;
        std::int32_t height;
        TRect expected;
    };
    // A horizontal block is 225×150 at (50,50); a vertical one is 150×225. On a page 200 wide,
    // 200/225 scales 150 to about 133, and the block is pinned to the bottom edge at 16–150. On a
    // page 260 high, the vertical block fits unscaled but is moved up to 35, because 260−225 = 35.
    const std::vector<Case> cases{
        {true, 378, 559, {50, 50, 275, 200}},
        {false, 378, 559, {50, 50, 200, 275}},
        // Scaled by 200 / 225, then moved back inside.
        {true, 200, 150, {0, 16, 200, 150}},
        {false, 378, 260, {50, 35, 200, 260}},
    };
    // The streamed values name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(SenderBlockStartRect(c.horizontal, c.width, c.height), c.expected)
            << c.horizontal << " " << c.width << "x" << c.height;
}

TEST_F(SenderActions, TheDesignerAddsItsSenderBlockOnTopAndSelected) {
    TEditorPage design(TPrintDataKind::Design);
    design.ClearLayout();
    design.SetLayoutOpen(true);
    design.SetPageWidth(378);
    design.SetPageHeight(559);
    TFrameFiller filler(design, book, senders, context, &defaultSender);
    TSenderRect templateBlock;
    templateBlock.Title = QStringLiteral("会社");
    templateBlock.SetHorizontal(1);
    // With 0 as the second argument the command is disabled; with 2 it is enabled until a block
    // exists.
    EXPECT_FALSE(AddSenderBlockEnabled(design, 0));
    ASSERT_TRUE(AddSenderBlockEnabled(design, 2));

    // The template's title matches sender 3's title, so the new block prints that sender's name.
    AddSenderBlock(design, templateBlock, filler);
    ASSERT_TRUE(design.SenderBlock());
    EXPECT_FALSE(AddSenderBlockEnabled(design, 2));
    EXPECT_EQ(design.ZOrder().front(), design.SenderBlock());
    EXPECT_EQ(design.CurrentFrame(), design.SenderBlock());
    // A horizontal template on a 378×559 page gets the same rectangle as the first fitting case.
    EXPECT_EQ(design.SenderBlock()->GetBlockRect(), (TRect{50, 50, 275, 200}));
    EXPECT_EQ(design.SenderBlock()->GetPersonalName().Name, QStringLiteral("山田 一郎"));
    EXPECT_EQ(design.UndoList().GetItem(0)->ActionKind, UndoActionAdd);
    EXPECT_TRUE(design.Modified());

    // Each call flips WholeBlock on the selected block; with nothing selected the call returns
    // false.
    ASSERT_TRUE(ToggleSenderBlockChildMode(design));
    EXPECT_EQ(design.SenderBlock()->WholeBlock, 0);
    ASSERT_TRUE(ToggleSenderBlockChildMode(design));
    EXPECT_EQ(design.SenderBlock()->WholeBlock, 1);
    design.ClearSelection();
    EXPECT_FALSE(ToggleSenderBlockChildMode(design));
}

TEST_F(SenderActions, TheDesignersSenderCommandFollowsTheTemplatesTitle) {
    TEditorPage design(TPrintDataKind::Design);
    design.ClearLayout();
    design.SetPageWidth(378);
    design.SetPageHeight(559);
    TFrameFiller filler(design, book, senders, context, &defaultSender);
    TSenderRect templateBlock;
    templateBlock.Title = QStringLiteral("会社");

    // No design open: only the template learns the chosen sender.
    link.answer = 1;
    // Without an open design, the dialog opens on the sender whose title matches the template's.
    // Only the template's title changes, here to sender 1's.
    EXPECT_TRUE(EditDesignSender(design, templateBlock, filler, senders, link));
    EXPECT_EQ(link.shownWith, 3);
    EXPECT_EQ(templateBlock.Title, QStringLiteral("自宅"));
    EXPECT_FALSE(design.SenderBlock());

    // A design without a block gets one.
    design.SetLayoutOpen(true);
    link.answer = 3;
    EXPECT_TRUE(EditDesignSender(design, templateBlock, filler, senders, link));
    ASSERT_TRUE(design.SenderBlock());
    EXPECT_EQ(design.SenderBlock()->GetPersonalName().Name, QStringLiteral("山田 一郎"));

    // The block on the page takes the new title as one step.
    link.answer = 1;
    // The retitle must add exactly one change step on top of what the block's creation left.
    const int steps = design.UndoList().Count();
    EXPECT_TRUE(EditDesignSender(design, templateBlock, filler, senders, link));
    EXPECT_EQ(design.SenderBlock()->Title, QStringLiteral("自宅"));
    EXPECT_EQ(design.SenderBlock()->GetPersonalName().Name, QStringLiteral("山田 太郎"));
    EXPECT_EQ(design.UndoList().Count(), steps + 1);
    EXPECT_EQ(design.UndoList().GetItem(0)->ActionKind, UndoActionChange);

    link.answer.reset();
    // A cancelled dialog returns false; the fourth call makes the fourth reload.
    EXPECT_FALSE(EditDesignSender(design, templateBlock, filler, senders, link));
    EXPECT_EQ(link.reloads, 4);
}

} // namespace
