/*
 * Tests copy, paste, delete and undo of frames on an editor page. CopyFrames writes the selection
 * into an optional byte array, and PasteFrames reads it back as new frames. DeleteFrames removes
 * free frames and hides the fixed frames the editor lets go. TEditorUndo replays the steps these
 * operations push onto the page's undo list. The fixture's open() destroys the old history before
 * opening a page and then builds one for the new page, while the clipboard member survives open(),
 * which lets a copy cross editors.
 */
#include "printeditors/core/frames/frame_clipboard.h"

#include "layoutobjects/objects/sender_rect.h"
#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/frames/frame_moves.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

class FrameEdits : public PageEditTest {
protected:
    void open(TPrintDataKind kind = TPrintDataKind::AddressLayout) {
        // The history made on the earlier page is destroyed before openPage runs, and a new one is
        // then made for the page now open.
        history.reset();
        openPage(kind);
        history = std::make_unique<TEditorUndo>(*page, QString());
    }

    // ZOrder index 0 is where pastes land. addFrame and addFigure append after earlier frames, so
    // the first-added frame has the lowest index.
    std::vector<TRect> zOrderRects() const {
        std::vector<TRect> rects;
        for (const TDrawRect* frame : page->ZOrder())
            rects.push_back(frame->GetRect());
        return rects;
    }

    std::vector<QString> choices() const {
        std::vector<QString> captions;
        for (const TFrameChoiceItem& item : FrameChoiceItems(*page))
            captions.push_back(item.caption);
        return captions;
    }

    bool listed(const QString& caption) const {
        const std::vector<QString> all = choices();
        return std::find(all.begin(), all.end(), caption) != all.end();
    }

    // The z-indexes of the selection, and the current frame's place in it.
    std::pair<std::vector<int>, int> selection() const {
        std::vector<int> zIndexes;
        for (const TDrawRect* frame : page->Selection())
            zIndexes.push_back(ZIndexOf(*page, frame));
        return {zIndexes, page->CurrentIndex()};
    }

    // This stays empty until CopyFrames fills it. PasteFramesEnabled takes the optional, so an
    // unfilled clipboard can be asked about.
    std::optional<QByteArray> clipboard;
    std::unique_ptr<TEditorUndo> history;
};

using Selection = std::pair<std::vector<int>, int>;

TEST_F(FrameEdits, PastedPicturesLieOnTopWithTheirGroupCornerAtThePageCorner) {
    open();
    TDrawRect* figure = addFigure({0, 0, 300, 300});
    TDrawRect* name = placeFixed(2, {300, 300, 400, 500});
    TDrawRect* first = addFrame(TFrameKind::Picture, {100, 120, 150, 170});
    TDrawRect* second = addFrame(TFrameKind::Picture, {130, 200, 200, 260});
    // The fixed name frame between the pictures is not copied: each paste selects only two frames.
    select({first, name, second}, 0);
    ASSERT_TRUE(CopyFramesEnabled(*page));
    CopyFrames(*page, clipboard);
    ASSERT_TRUE(PasteFramesEnabled(*page, clipboard));

    for (int paste = 1; paste <= 2; ++paste) {
        SCOPED_TRACE(paste);
        ASSERT_TRUE(PasteFrames(*page, *clipboard, QString()));
        ASSERT_EQ(page->Pictures().size(), 2U + 2U * static_cast<std::size_t>(paste));
        ASSERT_EQ(page->Selection().size(), 2U);
        TDrawRect* pastedFirst = page->Selection()[0];
        TDrawRect* pastedSecond = page->Selection()[1];
        // The group corner (100,120) moves to (0,0). First {100,120,150,170} becomes {0,0,50,50},
        // and second {130,200,200,260} becomes {30,80,100,140}. Each paste lands on the same spot.
        EXPECT_EQ(pastedFirst->GetRect(), (TRect{0, 0, 50, 50}));
        EXPECT_EQ(pastedSecond->GetRect(), (TRect{30, 80, 100, 140}));
        // The later copy goes to index 0 and the earlier to 1, while the first copied frame
        // becomes current.
        EXPECT_EQ(page->ZOrder()[0], pastedSecond);
        EXPECT_EQ(page->ZOrder()[1], pastedFirst);
        EXPECT_EQ(page->CurrentFrame(), pastedFirst);
        EXPECT_NE(pastedFirst, first);
        // Each paste pushes one Add step at the head of the undo list.
        EXPECT_EQ(page->UndoList().GetItem(0)->ActionKind, UndoActionAdd);
    }
    // The copies are independent of each other and of the originals.
    page->Selection()[0]->SetRect({5, 5, 55, 55});
    // After two pastes ZOrder holds the new pair, the first paste's pair, and then the four
    // originals. Index 3 is the first paste's copy of first, which the move of the newest copy
    // leaves alone.
    EXPECT_EQ(page->ZOrder()[3]->GetRect(), (TRect{0, 0, 50, 50}));
    EXPECT_EQ(first->GetRect(), (TRect{100, 120, 150, 170}));
    EXPECT_EQ(page->ZOrder().back(), second);
    EXPECT_EQ(page->ZOrder()[page->ZOrder().size() - 4], figure);
    // Six pictures, two originals plus two per paste, are numbered 1 to 6 in the chooser.
    EXPECT_TRUE(listed(QStringLiteral("イラスト6")));
    EXPECT_FALSE(listed(QStringLiteral("イラスト7")));
}

TEST_F(FrameEdits, UndoOfAPasteTakesTheFramesAwayAndRedoSelectsThemAgain) {
    open();
    addFigure({0, 0, 300, 300});
    TDrawRect* picture = addFrame(TFrameKind::Picture, {100, 120, 150, 170});
    addFrame(TFrameKind::Figure, {130, 200, 200, 260});
    select({picture, page->ZOrder()[2]}, 1);
    CopyFrames(*page, clipboard);
    const std::vector<TRect> before = zOrderRects();
    ASSERT_TRUE(PasteFrames(*page, *clipboard, QString()));
    const std::vector<TRect> after = zOrderRects();

    // Undo removes both copies and leaves no selection and no current frame (-1). Copying pushed
    // no step, so nothing more can be undone.
    const TUndoOutcome undone = history->Undo();
    EXPECT_TRUE(undone.framesChanged);
    EXPECT_EQ(zOrderRects(), before);
    EXPECT_EQ(page->Pictures().size(), 1U);
    EXPECT_EQ(page->Figures().size(), 2U);
    EXPECT_EQ(selection(), (Selection{{}, -1}));
    EXPECT_FALSE(history->UndoEnabled());

    EXPECT_TRUE(history->Redo().framesChanged);
    EXPECT_EQ(zOrderRects(), after);
    // Redo brings the copies back at z 1 and 0 in the copied order. The picture copy is current
    // even though the copied selection had index 1 current.
    EXPECT_EQ(selection(), (Selection{{1, 0}, 0}));
    EXPECT_EQ(page->Pictures().size(), 2U);
    EXPECT_EQ(page->Figures().size(), 3U);
    EXPECT_FALSE(history->RedoEnabled());
}

TEST_F(FrameEdits, DeletingANameAndAPictureTakesThePictureAndUndoPutsItBack) {
    open();
    TDrawRect* name = placeFixed(2, {300, 300, 400, 500});
    addFigure({0, 0, 30, 30});
    TDrawRect* picture = addFrame(TFrameKind::Picture, {100, 120, 150, 170});
    addFigure({40, 40, 90, 90});
    select({name, picture}, 1);
    const std::vector<TRect> before = zOrderRects();
    ASSERT_TRUE(DeleteFramesEnabled(*page));
    // Only the picture goes. The fixed name stays visible, selected and current.
    ASSERT_TRUE(DeleteFrames(*page));
    EXPECT_TRUE(page->Pictures().empty());
    EXPECT_EQ(page->ZOrder().size(), 3U);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{name});
    EXPECT_EQ(page->CurrentFrame(), name);
    EXPECT_EQ(name->GetVisible(), 1);

    EXPECT_TRUE(history->Undo().framesChanged);
    EXPECT_EQ(zOrderRects(), before);
    // Undo puts the picture back at z 2 and restores the two-frame selection with the picture
    // current.
    EXPECT_EQ(selection(), (Selection{{0, 2}, 1}));
    ASSERT_EQ(page->Pictures().size(), 1U);
    EXPECT_EQ(page->CurrentFrame(), page->Pictures()[0].get());
}

TEST_F(FrameEdits, AfterADeleteTheCurrentPlaceInTheSelectionStays) {
    struct Case {
        int current; // in the selection address, picture, name, figure
        int expected;
    };
    // The selection is address, picture, name, figure, and only address and name survive. A
    // current of 0 stays 0. A current of 1 becomes 1, since name takes that place. Current 2 is
    // name's own new place, 1. Current 3 falls back to 1, the last remaining place.
    for (const Case& c : std::vector<Case>{{1, 1}, {0, 0}, {2, 1}, {3, 1}}) {
        SCOPED_TRACE(c.current);
        open();
        TDrawRect* address = placeFixed(1, {0, 0, 100, 30});
        TDrawRect* name = placeFixed(2, {0, 40, 100, 70});
        select({address, addFrame(TFrameKind::Picture, {0, 80, 50, 130}), name,
                addFigure({60, 80, 90, 130})},
               c.current);
        ASSERT_TRUE(DeleteFrames(*page));
        EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{address, name}));
        EXPECT_EQ(page->CurrentIndex(), c.expected);
    }
}

TEST_F(FrameEdits, AFixedFrameTheEditorKeepsIsNotDeleted) {
    open();
    TDrawRect* name = placeFixed(2, {300, 300, 400, 500});
    select({name}, 0);
    EXPECT_FALSE(DeleteFramesEnabled(*page));
    // A refused delete pushes no undo step and leaves the page unmodified.
    EXPECT_FALSE(DeleteFrames(*page));
    EXPECT_EQ(page->ZOrder(), std::vector<TDrawRect*>{name});
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{name});
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_FALSE(page->Modified());
}

TEST_F(FrameEdits, DeletedFixedFramesHideAndUndoAndRedoFollowWithTheFrameChoice) {
    struct Case {
        TPrintDataKind editor;
        std::size_t position;
        const char* caption;
    };
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout, 3, "バーコード"},
        {TPrintDataKind::LabelSheet, 3, "追加情報１"},
        {TPrintDataKind::LabelSheet, 7, "バーコード"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        open(c.editor);
        page->SetPaperKind(TPaperKind::LabelSheet);
        page->SetPrintTarget(IsLabelEditor(c.editor) ? TPrintTarget::RecipientOnly
                                                     : TPrintTarget::RecipientAndSender);
        addFigure({0, 0, 30, 30});
        TDrawRect* frame = placeFixed(c.position, {100, 100, 300, 130});
        select({frame}, 0);
        const QString caption = QString::fromUtf8(c.caption);
        ASSERT_TRUE(listed(caption));
        // A fixed frame the editor allows is hidden and taken off the page rather than removed, so
        // the chooser drops its caption.
        ASSERT_TRUE(DeleteFrames(*page));
        EXPECT_EQ(frame->GetVisible(), 0);
        EXPECT_FALSE(page->IsOnPage(frame));
        EXPECT_FALSE(listed(caption));
        // Two rounds check that the step replays each time. Undo returns the same frame object at
        // z 1, under the figure added first, makes it current and leaves the target unchanged.
        for (int round = 0; round < 2; ++round) {
            history->Undo();
            EXPECT_EQ(frame->GetVisible(), 1);
            EXPECT_EQ(ZIndexOf(*page, frame), 1);
            EXPECT_EQ(page->CurrentFrame(), frame);
            EXPECT_TRUE(listed(caption));
            EXPECT_EQ(page->PrintTarget(), IsLabelEditor(c.editor)
                                               ? TPrintTarget::RecipientOnly
                                               : TPrintTarget::RecipientAndSender);
            history->Redo();
            EXPECT_EQ(frame->GetVisible(), 0);
            EXPECT_FALSE(page->IsOnPage(frame));
            EXPECT_FALSE(listed(caption));
        }
    }
}

TEST_F(FrameEdits, TheSenderDisplaySwitchIsUndoneAndRedone) {
    open();
    std::vector<TDrawRect*> senders;
    for (std::size_t position = 4; position <= 6; ++position)
        senders.push_back(placeFixed(position, {10, 10, 50, 50}));
    const auto senderShown = [&] {
        return std::all_of(senders.begin(), senders.end(),
                           [&](const TDrawRect* f) { return page->IsOnPage(f); });
    };
    const auto senderGone = [&] {
        return std::none_of(senders.begin(), senders.end(),
                            [&](const TDrawRect* f) { return page->IsOnPage(f); });
    };
    // Turning the sender off records the shown frames as they leave, from the top down.
    auto off = std::make_unique<TUndoDatas>(UndoActionDelete);
    for (std::size_t i = 0; i < senders.size(); ++i) {
        off->AddObject(*senders[i], 0, static_cast<std::int32_t>(4 + i), 0);
        page->RemoveFromPage(senders[i]);
    }
    // The target changes only after the frames have left, and the step is pushed once the page is
    // in its new state.
    page->SetPrintTarget(TPrintTarget::RecipientOnly);
    PushUndoStep(*page, std::move(off));

    const TUndoOutcome undone = history->Undo();
    // Undoing the removal reports refill and restores both the frames, in senders order, and the
    // target. Redo reports no refill.
    EXPECT_TRUE(undone.refill);
    EXPECT_TRUE(senderShown());
    EXPECT_EQ(page->ZOrder(), senders);
    EXPECT_EQ(page->PrintTarget(), TPrintTarget::RecipientAndSender);
    EXPECT_FALSE(history->Redo().refill);
    EXPECT_TRUE(senderGone());
    EXPECT_EQ(page->PrintTarget(), TPrintTarget::RecipientOnly);
    for (const TDrawRect* frame : senders)
        EXPECT_EQ(frame->GetVisible(), 1) << "the frames stay shown: only the target changes";

    // Turning it on records them as they come.
    auto on = std::make_unique<TUndoDatas>(UndoActionAdd);
    for (std::size_t i = 0; i < senders.size(); ++i) {
        // PlaceAt with index i rebuilds senders[0..2] at z 0..2, the order the redo below expects.
        page->PlaceAt(senders[i], static_cast<std::ptrdiff_t>(i));
        on->AddObject(*senders[i], static_cast<std::int32_t>(i), static_cast<std::int32_t>(4 + i),
                      1);
    }
    page->SetPrintTarget(TPrintTarget::RecipientAndSender);
    PushUndoStep(*page, std::move(on));
    history->Undo();
    EXPECT_TRUE(senderGone());
    EXPECT_EQ(page->PrintTarget(), TPrintTarget::RecipientOnly);
    // Here refill comes with redo, the direction that brings the sender frames back, just as undo
    // did for the off step.
    EXPECT_TRUE(history->Redo().refill);
    EXPECT_EQ(page->ZOrder(), senders);
    EXPECT_EQ(page->PrintTarget(), TPrintTarget::RecipientAndSender);
}

TEST_F(FrameEdits, TheHistoryKeepsFiveEdits) {
    open();
    TDrawRect* frame = addFigure({10, 10, 60, 60});
    select({frame}, 0);
    for (int edit = 0; edit < 6; ++edit)
        ASSERT_TRUE(MoveSelectionByKey(*page, TArrowKey::Right, false, false, false));
    // Six one-unit moves take Left from 10 to 16.
    EXPECT_EQ(frame->GetRect().Left, 16);
    int undone = 0;
    while (history->UndoEnabled()) {
        history->Undo();
        ++undone;
    }
    // Only five moves can be undone, back to Left 11, because the oldest step was dropped.
    EXPECT_EQ(undone, 5);
    EXPECT_EQ(frame->GetRect().Left, 11) << "the first edit is out of reach";
    // A new edit drops what was undone.
    ASSERT_TRUE(MoveSelectionByKey(*page, TArrowKey::Down, false, false, false));
    EXPECT_FALSE(history->RedoEnabled());
    // Undone steps are discarded, so only the new move remains.
    EXPECT_EQ(page->UndoList().Count(), 1);
}

TEST_F(FrameEdits, FramesCopiedInOneEditorPasteIntoAnother) {
    open();
    TDrawRect* picture = addFrame(TFrameKind::Picture, {100, 120, 150, 170});
    addFigure({200, 200, 260, 230});
    select({picture, page->ZOrder()[1]}, 0);
    CopyFrames(*page, clipboard);
    open(TPrintDataKind::Design);
    ASSERT_TRUE(PasteFramesEnabled(*page, clipboard));
    ASSERT_TRUE(PasteFrames(*page, *clipboard, QString()));
    // In the design editor the group corner again goes to (0,0). Picture {100,120,150,170} becomes
    // {0,0,50,50}, and figure {200,200,260,230} becomes {100,80,160,110}. The last selected frame
    // lands at index 0.
    EXPECT_EQ(zOrderRects(), (std::vector<TRect>{{100, 80, 160, 110}, {0, 0, 50, 50}}));
    EXPECT_EQ(choices(), (std::vector<QString>{QStringLiteral("なし"), QStringLiteral("イラスト1"),
                                               QStringLiteral("図形1")}));
}

// The entries of a clipboard stream: kind byte, record length, record.
QByteArray entry(char kind, const QByteArray& record) {
    QByteArray bytes(1, kind);
    // The length is written little-endian, so the five-byte header is the same on any host.
    const qint32 length = qToLittleEndian(static_cast<qint32>(record.size()));
    bytes.append(reinterpret_cast<const char*>(&length), 4);
    return bytes + record;
}

TEST_F(FrameEdits, ADamagedClipboardEntryIsLeftOutAndTheOthersStillArrive) {
    open();
    TDrawRect* figure = addFigure({100, 120, 150, 170});
    TDrawRect* picture = addFrame(TFrameKind::Picture, {200, 220, 260, 270});
    select({figure}, 0);
    CopyFrames(*page, clipboard);
    // A one-frame copy holds a single entry, so dropping the five-byte header leaves its record.
    const QByteArray figureRecord = clipboard->mid(5);
    select({picture}, 0);
    CopyFrames(*page, clipboard);
    const QByteArray pictureRecord = clipboard->mid(5);

    // Of these six entries only the first figure entry and the first picture entry are whole. The
    // entries with an extra byte, a short record, an unknown kind or a truncated length are
    // skipped.
    QByteArray damaged = entry(12, figureRecord);
    damaged += entry(12, figureRecord + QByteArray(1, '\0')); // a byte the record does not read
    damaged += entry(12, figureRecord.left(figureRecord.size() - 3)); // a record cut short
    damaged += entry(42, figureRecord);                               // no free frame's kind
    damaged += entry(10, pictureRecord);
    damaged += entry(10, pictureRecord).left(20); // its length runs past the end
    open(TPrintDataKind::LabelSheet);
    ASSERT_TRUE(PasteFrames(*page, damaged, QString()));
    EXPECT_EQ(page->Selection().size(), 2U);
    // On the label sheet the two survivors shift by the group corner (100,120). The picture
    // becomes {100,100,160,150} at index 0, and the figure becomes {0,0,50,50}.
    EXPECT_EQ(zOrderRects(), (std::vector<TRect>{{100, 100, 160, 150}, {0, 0, 50, 50}}));

    open();
    // A lone header whose length runs past the bytes given pastes nothing: the call returns false,
    // pushes no step and leaves the page unmodified.
    EXPECT_FALSE(PasteFrames(*page, QByteArray("\x0a\xff\xff\xff\x7f", 5), QString()));
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_FALSE(page->Modified());
}

TEST_F(FrameEdits, UndoOfAMoveToTheTopRestoresTheExactOrder) {
    open();
    for (int i = 0; i < 6; ++i)
        addFigure({10 * i, 0, 10 * i + 5, 5});
    const std::vector<TDrawRect*> before = page->ZOrder();
    select({before[5], before[3]}, 0);
    // To the top, as the order command records it: each move before it is made.
    auto step = std::make_unique<TUndoDatas>(UndoActionZOrder);
    // The selection is stored once before the moves and once after, so undo and redo each restore
    // their own.
    StoreUndoSelection(*page, *step, 0);
    int top = 0;
    // The scan finds before[3] at i=3 and moves it to 0, then before[5] at i=5 and moves it to 1.
    // A move from i to a slot above it leaves the later positions unchanged, so the scan stays
    // valid.
    for (int i = 0; i < 6; ++i) {
        TDrawRect* frame = page->ZOrder()[static_cast<std::size_t>(i)];
        if (std::find(page->Selection().begin(), page->Selection().end(), frame) ==
            page->Selection().end())
            continue;
        step->AddZOrder(top, i, 0);
        page->MoveInZOrder(i, top);
        ++top;
    }
    StoreUndoSelection(*page, *step, 1);
    PushUndoStep(*page, std::move(step));
    const std::vector<TDrawRect*> after = page->ZOrder();
    ASSERT_EQ(after[0], before[3]);
    ASSERT_EQ(after[1], before[5]);

    // Undo replays the moves backwards to the exact order and reports no frame change. The
    // selection comes back as z 5 and 3, with before[5] current.
    EXPECT_FALSE(history->Undo().framesChanged);
    EXPECT_EQ(page->ZOrder(), before);
    EXPECT_EQ(selection(), (Selection{{5, 3}, 0}));
    history->Redo();
    EXPECT_EQ(page->ZOrder(), after);
    EXPECT_EQ(selection(), (Selection{{1, 0}, 0}));
}

TEST_F(FrameEdits, ChangedFramesTakeTheirRecordedStateBack) {
    open();
    TDrawRect* figure = addFigure({10, 10, 60, 60});
    TDrawRect* barcode = page->FixedFrames().at(3);
    barcode->SetVisible(0);
    // A settings change that shows the barcode on top and moves the figure.
    auto step = std::make_unique<TUndoDatas>(UndoActionChange);
    step->AddObject(*barcode, 0, 3, 0);
    step->AddObject(*figure, 1, 0, 0); // its place below the shown barcode
    barcode->SetVisible(1);
    page->PlaceOnTop(barcode, false);
    figure->SetRect({20, 20, 90, 90});
    step->StoreObject(0, *barcode, 1);
    step->StoreObject(1, *figure, 1);
    PushUndoStep(*page, std::move(step));

    // Each round's undo hides the barcode, removes it from ZOrder and returns the figure to its
    // old rectangle. Redo puts the barcode back at index 0 above the moved figure.
    for (int round = 0; round < 2; ++round) {
        const TUndoOutcome undone = history->Undo();
        EXPECT_TRUE(undone.refill) << "the barcode is made again from the address";
        EXPECT_FALSE(undone.framesChanged);
        EXPECT_EQ(barcode->GetVisible(), 0);
        EXPECT_EQ(page->ZOrder(), std::vector<TDrawRect*>{figure});
        EXPECT_EQ(figure->GetRect(), (TRect{10, 10, 60, 60}));
        history->Redo();
        EXPECT_EQ(barcode->GetVisible(), 1);
        EXPECT_EQ(page->ZOrder(), (std::vector<TDrawRect*>{barcode, figure}));
        EXPECT_EQ(figure->GetRect(), (TRect{20, 20, 90, 90}));
    }
}

TEST_F(FrameEdits, TheDesignersSenderBlockIsDeletedAndComesBack) {
    open(TPrintDataKind::Design);
    page->SetSenderBlock(std::make_unique<TSenderRect>());
    page->SenderBlock()->SetZoom(1.0);
    page->SenderBlock()->SetRect({50, 50, 275, 200});
    page->PlaceAtBottom(page->SenderBlock());
    addFigure({0, 0, 30, 30});
    select({page->SenderBlock()}, 0);
    ASSERT_TRUE(DeleteFramesEnabled(*page));
    // The sender block is removed outright, SenderBlock becomes null, and the chooser loses 差出人.
    ASSERT_TRUE(DeleteFrames(*page));
    EXPECT_EQ(page->SenderBlock(), nullptr);
    EXPECT_EQ(page->ZOrder().size(), 1U);
    EXPECT_EQ(choices(), (std::vector<QString>{QStringLiteral("なし"), QStringLiteral("図形1")}));

    // Undo reports refill and brings a block back with the recorded rectangle at ZOrder index 0,
    // current and last in the chooser.
    const TUndoOutcome undone = history->Undo();
    EXPECT_TRUE(undone.refill);
    ASSERT_NE(page->SenderBlock(), nullptr);
    EXPECT_EQ(page->ZOrder().front(), page->SenderBlock());
    EXPECT_EQ(page->SenderBlock()->GetRect(), (TRect{50, 50, 275, 200}));
    EXPECT_EQ(page->CurrentFrame(), page->SenderBlock());
    EXPECT_EQ(choices().back(), QStringLiteral("差出人"));
}

TEST_F(FrameEdits, EachEditorLetsItsOwnFramesBeDeleted) {
    struct Case {
        TPrintDataKind editor;
        std::size_t position;
        bool individual;
        bool enabled;
    };
    // In the address layout a fixed frame is deletable only in the individual set: position 7 is
    // refused in the automatic set and allowed in the individual one. In the label sheet,
    // automatic position 3 is deletable, but 2 only in the individual set.
    const std::vector<Case> cases{
        {TPrintDataKind::AddressLayout, 2, false, false},
        {TPrintDataKind::AddressLayout, 7, false, false}, // a sender contact
        {TPrintDataKind::AddressLayout, 7, true, true},
        {TPrintDataKind::LabelSheet, 2, false, false},
        {TPrintDataKind::LabelSheet, 3, false, true}, // an addition
        {TPrintDataKind::LabelSheet, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.editor) << " at " << c.position
                                        << (c.individual ? " individual" : ""));
        open(c.editor);
        page->UseFrameSet(c.individual);
        TDrawRect* frame = placeFixed(c.position, {10, 10, 100, 40});
        select({frame}, 0);
        EXPECT_EQ(DeleteFramesEnabled(*page), c.enabled);
        EXPECT_EQ(DeleteFrames(*page), c.enabled);
        EXPECT_EQ(frame->GetVisible(), c.enabled ? 0 : 1);
    }
}

} // namespace
