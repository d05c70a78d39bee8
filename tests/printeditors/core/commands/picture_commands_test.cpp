/*
 * Exercises the picture commands on a page: natural size taken from a file's resolution, shrinking
 * into the printable area, replacing or adding pictures, dropping several files, grid snapping,
 * restoring natural size and passing picture settings on. The fixture reopens the page with the
 * printable rectangle set to the whole page and builds a TEditorUndo over it, so each test can
 * undo and redo the command it ran. PictureFiles writes the JPEG, bitmap and text files the tests
 * feed in. Results are read back through the page's pictures, selection, current index, undo list
 * and modified flag.
 */
#include "printeditors/core/commands/picture_commands.h"

#include "layoutobjects/objects/sender_rect.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"
#include "tests/printeditors/core/picture_fixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class PictureCommands : public PageEditTest {
protected:
    void open(TPrintDataKind kind = TPrintDataKind::AddressLayout, double zoom = 1.0) {
        // The undo history is built on *page, so it is dropped before openPage and rebuilt
        // afterwards.
        history.reset();
        openPage(kind, zoom);
        // With the printable rectangle covering the whole page, a picture shrinks only when it is
        // larger than the page itself.
        page->SetPrintableRect(QRect(0, 0, page->PageWidth(), page->PageHeight()));
        history = std::make_unique<TEditorUndo>(*page, QString());
    }
    // A large page, so no picture of the size tests is shrunk.
    void openLarge() {
        open();
        page->SetPageWidth(3000);
        page->SetPageHeight(3000);
        page->SetPrintableRect(QRect(0, 0, 3000, 3000));
    }

    std::vector<TRect> pictureRects() const {
        std::vector<TRect> rects;
        for (const auto& picture : page->Pictures())
            rects.push_back(picture->GetRect());
        return rects;
    }

    PictureFiles files;
    std::unique_ptr<TEditorUndo> history;
};

TEST_F(PictureCommands, APictureComesInAtItsNaturalSizeByTheResolutionItsFileGives) {
    struct Case {
        const char* what;
        std::function<QString(PictureFiles&)> file;
        QSize size;
    };
    // Sizes come out at 96 units per inch: 600 pixels at 72 dpi gives 600 * 96 / 72 = 800, and 400
    // gives 533.3, kept as 533; 300 pixels at 300 dpi gives 96. An aspect-only JFIF density and 0
    // pixels per metre both fall back to 72 dpi, so 72 pixels gives 96.
    const std::vector<Case> cases{
        {"JPEG of 600 x 400 at 72 dpi",
         [](PictureFiles& f) { return f.jpeg("a.jpg", 600, 400, 1, 72); },
         {800, 533}},
        {"JPEG at 300 dpi",
         [](PictureFiles& f) { return f.jpeg("b.JPEG", 300, 150, 1, 300); },
         {96, 48}},
        {"JFIF aspect ratio only: unknown, 72 dpi",
         [](PictureFiles& f) { return f.jpeg("c.jpg", 72, 36, 0, 300); },
         {96, 48}},
        {"bitmap of 11811 pixels per metre: 300 dpi",
         [](PictureFiles& f) { return f.bitmap("d.bmp", 300, 150, 11811); },
         {96, 48}},
        {"bitmap of 0 pixels per metre: 72 dpi",
         [](PictureFiles& f) { return f.bitmap("e.BMP", 72, 36, 0); },
         {96, 48}},
        {"bitmap without the 40-byte header: 72 dpi",
         [](PictureFiles& f) { return f.coreBitmap("f.bmp", 36, 18); },
         {48, 24}},
    };
    for (const Case& c : cases) {
        openLarge();
        ASSERT_TRUE(ReceivePicturePath(*page, c.file(files), false).changed) << c.what;
        // Each case runs on a freshly opened page, so exactly one picture is expected.
        ASSERT_EQ(page->Pictures().size(), 1u) << c.what;
        const TRect rect = page->Pictures()[0]->GetRect();
        EXPECT_EQ(QSize(rect.Width(), rect.Height()), c.size) << c.what;
    }
}

TEST_F(PictureCommands, APictureLargerThanThePrintableAreaShrinksToItFromItsCorner) {
    open();
    page->SetPrintableRect(QRect(20, 30, 400, 300));
    const QString large = files.jpeg("large.jpg", 600, 400, 1, 72);
    const QString small = files.jpeg("small.jpg", 60, 40, 1, 72);
    ReceivePicturePath(*page, large, false);
    // 800 x 533 scaled by min(300 / 533, 400 / 800) = 0.5; 266.5 rounds away from zero.
    EXPECT_EQ(page->Pictures()[0]->GetRect(), (TRect{20, 30, 420, 297}));
    // Clearing the selection matters: with a picture selected, a received path replaces that
    // picture instead of adding a new one.
    page->ClearSelection();
    ReceivePicturePath(*page, small, false);
    // 60 x 40 at 72 dpi is 80 x 53, which fits, so it keeps its natural size at the printable
    // corner: 20 + 80 = 100 and 30 + 53 = 83.
    EXPECT_EQ(page->Pictures()[1]->GetRect(), (TRect{20, 30, 100, 83}));
}

TEST_F(PictureCommands, AReceivedPathReplacesTheCurrentPictureInItsRectangle) {
    openLarge();
    TDrawRect* figure = addFigure({0, 0, 50, 50});
    ReceivePicturePath(*page, files.bitmap("first.bmp", 96, 48, 0), false);
    TIllustRect& picture = *page->Pictures()[0];
    picture.SetRect({200, 100, 260, 160});
    // The picture is current (index 0), with a figure selected alongside it.
    page->SetSelection({&picture, figure}, 0);

    const TPictureOutcome outcome =
        ReceivePicturePath(*page, files.bitmap("second.bmp", 30, 20, 0), false);
    EXPECT_TRUE(outcome.changed);
    EXPECT_FALSE(outcome.framesAdded);
    ASSERT_EQ(page->Pictures().size(), 1u);
    // The bitmap is swapped, but the rectangle set by hand and the mixed selection are both kept.
    EXPECT_EQ(picture.GetBitmap().size(), QSize(30, 20));
    EXPECT_EQ(picture.GetRect(), (TRect{200, 100, 260, 160}));
    EXPECT_EQ(page->Selection(), (std::vector<TDrawRect*>{&picture, figure}));

    // A single undo brings back the first bitmap, so the replacement is recorded as one step.
    history->Undo();
    EXPECT_EQ(page->Pictures()[0]->GetBitmap().size(), QSize(96, 48));
}

TEST_F(PictureCommands, AReceivedPathAddsAtThePrintableCornerAndSelectsOnlyTheNewPicture) {
    openLarge();
    // The printable left edge of -10 lies off the page, and the expected rectangle starts at x 0,
    // so the corner is held on the page while y follows the printable top of 25.
    page->SetPrintableRect(QRect(-10, 25, 2000, 2000));
    TDrawRect* figure = addFigure({0, 0, 50, 50});
    select({figure}, 0);
    const TPictureOutcome outcome =
        ReceivePicturePath(*page, files.bitmap("new.bmp", 72, 72, 0), false);
    EXPECT_TRUE(outcome.framesAdded);
    ASSERT_EQ(page->Pictures().size(), 1u);
    TIllustRect* picture = page->Pictures()[0].get();
    // 72 pixels at 0 pixels per metre is read as 72 dpi, giving 96: x runs 0 to 96 and y 25 to
    // 121.
    EXPECT_EQ(picture->GetRect(), (TRect{0, 25, 96, 121}));
    // The new picture is expected at the front of ZOrder, and the figure that was selected before
    // is dropped from the selection.
    EXPECT_EQ(page->ZOrder().front(), picture);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{picture});
    EXPECT_EQ(page->CurrentIndex(), 0);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_TRUE(page->Modified());

    // An addition records no selection before it: undone, nothing is selected.
    history->Undo();
    EXPECT_TRUE(page->Pictures().empty());
    EXPECT_TRUE(page->Selection().empty());
}

TEST_F(PictureCommands, AFileThatGivesNoPictureChangesNothingAndRecordsNoStep) {
    openLarge();
    const QString text = files.write("note.txt", "メモ");
    const QString namedLikeAPicture = files.write("broken.jpg", "no picture at all");
    // Text content, a name that only looks like a JPEG, and a path with no file must all fail the
    // same way.
    for (const QString& path : {text, namedLikeAPicture, QStringLiteral("/nowhere/gone.bmp")}) {
        EXPECT_FALSE(ReceivePicturePath(*page, path, false).changed);
        // AddIllustrationFromFile is called with a throwaway undo list and must report false for
        // each of these paths.
        EXPECT_FALSE(AddIllustrationFromFile(*page, *std::make_unique<TUndoDatas>(0), path,
                                             QPoint(0, 0), true, false));
    }
    EXPECT_TRUE(page->Pictures().empty());
    EXPECT_EQ(page->UndoList().Count(), 0);
    EXPECT_FALSE(page->Modified());
}

TEST_F(PictureCommands, ADropPlacesEachPicture10ApartAllSelectedTheLastCurrentInOneStep) {
    struct Case {
        const char* what;
        std::vector<bool> pictures; // false: a text file
        std::vector<TRect> rects;
    };
    // In the second case the text file yields no picture, yet the lone picture still lands at the
    // second offset (110, 130), so the text file's slot still counts toward the 10-unit steps.
    const std::vector<Case> cases{
        {"three pictures",
         {true, true, true},
         {{100, 120, 196, 168}, {110, 130, 206, 178}, {120, 140, 216, 188}}},
        {"a text file and a picture", {false, true}, {{110, 130, 206, 178}}},
    };
    for (const Case& c : cases) {
        open(TPrintDataKind::AddressLayout, 0.5);
        page->SetPageWidth(3000);
        page->SetPageHeight(3000);
        page->SetPrintableRect(QRect(0, 0, 3000, 3000));
        TDrawRect* figure = addFigure({0, 0, 50, 50});
        select({figure}, 0);
        QStringList dropped;
        // Each bitmap is 72 x 36 at 72 dpi, so each picture is 96 x 48.
        for (std::size_t i = 0; i < c.pictures.size(); ++i)
            dropped.append(c.pictures[i] ? files.bitmap(QStringLiteral("p%1.bmp").arg(i), 72, 36, 0)
                                         : files.write(QStringLiteral("t%1.txt").arg(i), "text"));
        // The panel point (50, 60) is (100, 120) on the page at 50 %.
        const TPictureOutcome outcome = DropPictureFiles(*page, dropped, QPoint(50, 60), false);
        EXPECT_TRUE(outcome.framesAdded) << c.what;
        EXPECT_EQ(pictureRects(), c.rects) << c.what;
        // Every added picture is selected, the last is current, and the figure selected before the
        // drop is not.
        ASSERT_EQ(page->Selection().size(), c.rects.size()) << c.what;
        EXPECT_EQ(page->CurrentFrame(), page->Pictures().back().get()) << c.what;
        EXPECT_EQ(page->UndoList().Count(), 1) << c.what;

        // One undo removes every dropped picture and leaves nothing selected; redo puts them back
        // at the same rectangles.
        history->Undo();
        EXPECT_TRUE(page->Pictures().empty()) << c.what;
        EXPECT_TRUE(page->Selection().empty()) << c.what;
        history->Redo();
        EXPECT_EQ(pictureRects(), c.rects) << c.what;
    }
}

TEST_F(PictureCommands, ADropWithoutAnyPictureLeavesNothingCurrentAndNoStep) {
    open();
    TDrawRect* figure = addFigure({0, 0, 50, 50});
    select({figure}, 0);
    const TPictureOutcome outcome =
        DropPictureFiles(*page, {files.write("a.txt", "x")}, QPoint(0, 0), false);
    EXPECT_FALSE(outcome.changed);
    // Even with nothing added, the figure's selection is cleared and no frame is current.
    EXPECT_TRUE(page->Selection().empty());
    EXPECT_EQ(page->CurrentIndex(), -1);
    EXPECT_EQ(page->UndoList().Count(), 0);
}

TEST_F(PictureCommands, NewPicturesSnapTheirScreenCornerDownToTheGrid) {
    open(TPrintDataKind::AddressLayout, 1.0);
    page->SetGridIndex(2);
    page->SetGridPitch(25);
    // With grid index 2 and a pitch of 25, the point (60, 49) snaps down to (50, 25); the 96 x 48
    // size is unchanged.
    DropPictureFiles(*page, {files.bitmap("g.bmp", 72, 36, 0)}, QPoint(60, 49), true);
    EXPECT_EQ(page->Pictures()[0]->GetScreenRect(), (TRect{50, 25, 146, 73}));
}

TEST_F(PictureCommands, AnAdditionEndsTheChildEditingOfTheDesignersSenderBlock) {
    open(TPrintDataKind::Design);
    page->SetSenderBlock(std::make_unique<TSenderRect>());
    // WholeBlock 0 puts the designer's sender block into child editing; the drop must turn it back
    // to 1 and report that through senderBlockWhole.
    page->SenderBlock()->WholeBlock = 0;
    EXPECT_TRUE(
        DropPictureFiles(*page, {files.bitmap("s.bmp", 10, 10, 0)}, {}, false).senderBlockWhole);
    EXPECT_EQ(page->SenderBlock()->WholeBlock, 1);
    // By the time of this second addition WholeBlock is already 1, and senderBlockWhole is
    // expected to be false.
    EXPECT_FALSE(
        ReceivePicturePath(*page, files.bitmap("t.bmp", 10, 10, 0), false).senderBlockWhole);
}

TEST_F(PictureCommands, NaturalSizeAgainFollowsTheTurnedBitmapAndKeepsTheCornerOnThePage) {
    open();
    DropPictureFiles(*page, {files.bitmap("a.bmp", 72, 36, 0), files.bitmap("b.bmp", 72, 36, 0)},
                     QPoint(0, 0), false);
    TIllustRect& upright = *page->Pictures()[0];
    TIllustRect& turned = *page->Pictures()[1];
    // After turning, the 72 x 36 bitmap is 36 x 72, so its natural size becomes 48 x 96.
    turned.Rotate(BitmapTurn::Right);
    upright.SetRect({-30, 40, 10, 60});
    turned.SetRect({200, -5, 210, 300});
    TDrawRect* figure = addFigure({5, 5, 15, 15});
    select({&upright, figure, &turned}, 0);

    ASSERT_TRUE(RestoreNaturalSize(*page));
    // The upright picture's left of -30 is pulled to 0 while its top of 40 stays: 0..96 by 40..88.
    // The turned picture's top of -5 goes to 0: 200..248 by 0..96.
    EXPECT_EQ(upright.GetRect(), (TRect{0, 40, 96, 88}));
    EXPECT_EQ(turned.GetRect(), (TRect{200, 0, 248, 96}));
    // A figure in the selection is left alone.
    EXPECT_EQ(figure->GetRect(), (TRect{5, 5, 15, 15}));
    // One undo restores both pictures' rectangles.
    history->Undo();
    EXPECT_EQ(upright.GetRect(), (TRect{-30, 40, 10, 60}));
    EXPECT_EQ(turned.GetRect(), (TRect{200, -5, 210, 300}));

    select({figure}, 0);
    // With no picture selected, there is nothing to resize and the command reports false.
    EXPECT_FALSE(RestoreNaturalSize(*page));
}

TEST_F(PictureCommands, PictureSettingsTurnInPlaceAndPassOnShapeBorderAndFillOnly) {
    open();
    DropPictureFiles(*page, {files.bitmap("a.bmp", 72, 36, 0), files.bitmap("b.bmp", 72, 36, 0)},
                     QPoint(0, 0), false);
    TIllustRect& current = *page->Pictures()[0];
    TIllustRect& other = *page->Pictures()[1];
    current.SetRect({100, 50, 196, 98});
    auto text = std::make_unique<TWordRect>();
    TWordRect& word = *text;
    page->AppendFreeFrame(std::move(text));
    page->PlaceAtBottom(&word);
    TDrawRect* figure = addFigure({0, 0, 40, 40});
    select({&current, &other, &word, figure}, 0);

    // The working copy plays the part of the dialog's frame: it is a copy of the current picture,
    // turned, moved to a preview rectangle and restyled.
    TIllustRect working;
    working.Assign(current);
    working.Rotate(BitmapTurn::Left);
    working.SetRect({5, 5, 53, 101}); // the dialog's preview place, turned
    working.SetShapeIndex(3);
    working.GetFrame().SetBorder(1);
    working.GetFrame().SetFillColor(0x00FF00);
    ApplyPictureSettings(*page, working);

    // The current picture keeps its corner (100, 50) and takes the working copy's turned size 48 x
    // 96, along with its turned 36 x 72 bitmap.
    EXPECT_EQ(current.GetRect(), (TRect{100, 50, 148, 146}));
    EXPECT_EQ(current.GetBitmap().size(), QSize(36, 72));
    // The other picture takes the shape and border but not the turn; the text frame takes only the
    // fill colour.
    EXPECT_EQ(other.GetShapeIndex(), 3);
    EXPECT_EQ(other.GetFrame().GetBorder(), 1);
    EXPECT_EQ(other.GetBitmap().size(), QSize(72, 36));
    EXPECT_EQ(word.GetFrame().GetFillColor(), 0x00FF00);
    // Two entries are recorded in the undo list, yet the single undo below restores every frame
    // checked.
    EXPECT_EQ(page->UndoList().Count(), 2);

    history->Undo();
    EXPECT_EQ(current.GetRect(), (TRect{100, 50, 196, 98}));
    EXPECT_EQ(current.GetBitmap().size(), QSize(72, 36));
    EXPECT_EQ(other.GetShapeIndex(), -1);
    EXPECT_EQ(word.GetFrame().GetFillColor(), 0);
}

} // namespace
