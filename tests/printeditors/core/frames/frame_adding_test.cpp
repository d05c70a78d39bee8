/*
 * Tests adding and editing text, figure and QR code frames through WordExecute, FigureExecute and
 * QRCodeExecute. Each is run with FrameAdd or FrameEdit against a page from PageEditTest.
 * ScriptedDialogs replaces the frame dialogs: each call counts itself, records what it was opened
 * with, and returns the scripted answer or nothing. The cases check where new frames land and how
 * an edit spreads to the other selected frames of the same kind. They also check how the page's
 * default styles learn from a dialog, and that a completed command is one undo step while a
 * refusal leaves the page untouched.
 */
#include "printeditors/core/frames/frame_adding.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/qr_control.h"
#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Answers the frame dialogs as a test scripts them; nothing set means Cancel. Remembers what
// each dialog was opened with.
class ScriptedDialogs : public TFrameDialogs {
public:
    // figure and code are scripts run on a working copy rather than finished answers, so a test
    // changes only the settings it cares about.
    std::optional<TWordEditAnswer> words;
    std::function<void(TFigureRect&)> figure;
    std::function<void(TQRCodeRect&)> code;

    // Counts every dialog call of any kind, answered or not, which lets the cancel and wrong-kind
    // tests check that exactly one dialog, or none, appeared.
    int shown = 0;
    // Starts at 9, a value no test passes, so it differs from both directions 0 and 1 until
    // EditWords runs.
    std::uint8_t openedDirection = 9;
    // Stays null when the words dialog opens for a new text, and points at the frame when it opens
    // for an edit.
    const TWordRect* openedText = nullptr;

    std::optional<TWordEditAnswer> EditWords(std::uint8_t direction,
                                             const TWordRect* edited) override {
        ++shown;
        openedDirection = direction;
        openedText = edited;
        return words;
    }
    std::unique_ptr<TFigureRect> EditFigure(const TFigureRect& source) override {
        return answer(source, figure);
    }
    std::unique_ptr<TQRCodeRect> EditQRCode(const TQRCodeRect& source) override {
        return answer(source, code);
    }

private:
    // A working copy the script changes; the dialog's copy sits somewhere else on its preview.
    template <typename Frame>
    std::unique_ptr<Frame> answer(const Frame& source, const std::function<void(Frame&)>& script) {
        // Counted before the script is checked, so a dialog that returns nothing still counts as
        // shown.
        ++shown;
        if (!script)
            return nullptr;
        auto work = std::make_unique<Frame>();
        work->Assign(source);
        // The copy is set to 80 x 40 at the origin. An edit keeps the edited frame's place but
        // takes this size, so a figure at {10, 10, 110, 60} ends as {10, 10, 90, 50}.
        work->SetRect({0, 0, 80, 40});
        script(*work);
        return work;
    }
};

using FigureStyle = std::tuple<int, int, int, int, int, int, int, int, int, int, int, int, int>;

// Packs the thirteen style settings and leaves out the rectangle, so two figures compare equal
// whatever their places.
FigureStyle styleOf(const TFigureRect& f) {
    return {f.GetFigureKind(), f.GetLineDirection(), f.GetDiameter(0), f.GetDiameter(1),
            f.GetFrame(),      f.GetBack(),          f.GetGradation(), f.GetLineType(),
            f.GetLineWidth(),  f.GetFrameColor(),    f.GetColor1(),    f.GetColor2(),
            f.GetAngle()};
}

// Sets each setting styleOf reads. SetFrame(0) differs from the frame of 1 that a new figure
// starts with, so its spread to other figures is visible.
void styleRoundRect(TFigureRect& f) {
    f.SetFigureKind(FigureRoundRect);
    f.SetLineDirection(LineVertical);
    f.SetDiameter(0, 2);
    f.SetDiameter(1, 1);
    f.SetFrame(0);
    f.SetBack(1);
    f.SetGradation(1);
    f.SetLineType(2);
    f.SetLineWidth(9);
    f.SetFrameColor(0x0000FF);
    f.SetColor1(0x00FF00);
    f.SetColor2(0xFF0000);
    f.SetAngle(45);
}

class FrameAdding : public PageEditTest {
protected:
    void SetUp() override {
        // Points the program folder and the add context's settings folder at test folders and
        // creates the latter, which new QR codes receive as their WorkFolder.
        programState().ExeFolder = QString::fromStdString(programFolder());
        context.settingsFolder =
            QString::fromStdString(testRootFolder()) + QStringLiteral("/settings/");
        QDir().mkpath(context.settingsFolder);
    }
    // Every QR code lets go of the control with its page.
    void TearDown() override {
        // The page must go before the count is read, because while it lives its QR codes still
        // hold the control.
        page.reset();
        EXPECT_EQ(QRControl::Holders(), 0);
    }

    TWordRect* addText(TRect rect, std::uint8_t direction) {
        // A Text frame is a TWordRect, so the cast holds. Direction 0 is vertical and 1 is
        // horizontal, as the cases below pair them.
        auto* text = static_cast<TWordRect*>(addFrame(TFrameKind::Text, rect));
        text->SetHorizontal(direction);
        return text;
    }

    ScriptedDialogs dialogs;
    TFrameAddContext context;
};

TEST_F(FrameAdding, NewFramesFitThePageAndGrowOutwardOntoTheGrid) {
    enum What { VerticalText, HorizontalText, Figure };
    // Each case reopens the page with its own size, zoom and grid, and expects the one added
    // frame's rectangle. A gridIndex of 0 turns snapping off even when snap is set.
    struct Case {
        const char* what;
        What frame;
        std::int32_t width, height;
        double zoom;
        int gridIndex, pitch;
        bool snap;
        TRect expected;
    } cases[] = {
        // A vertical text on a page of 40 x 20 mm is scaled down, then moved up.
        {"scaled", VerticalText, 151, 76, 1.0, 0, 0, false, {15, 0, 61, 76}},
        {"across", HorizontalText, 560, 800, 1.0, 0, 0, false, {50, 50, 300, 200}},
        {"300 x 300", Figure, 300, 300, 1.0, 0, 0, false, {50, 50, 300, 300}},
        {"scaled, up", Figure, 200, 100, 1.0, 0, 0, false, {20, 0, 120, 100}},
        // Snapping grows the frame outward onto the grid, in screen pixels at any zoom.
        {"grid 15", Figure, 560, 800, 1.0, 1, 15, true, {45, 45, 300, 300}},
        {"grid 35, 200 %", Figure, 560, 800, 2.0, 3, 35, true, {35, 35, 315, 315}},
        {"no snapping", Figure, 560, 800, 1.0, 1, 15, false, {50, 50, 300, 300}},
        {"no grid", Figure, 560, 800, 1.0, 0, 15, true, {50, 50, 300, 300}},
    };
    // Snapping works in screen pixels. At 200 % a left of 50 is 100 pixels, which snaps down to 70
    // on the 35-pixel grid and comes back as 35. The right of 300 is 600 pixels, which snaps up to
    // 630, giving 315.
    for (const Case& c : cases) {
        // Reopening drops the previous case's frame, so the z-order holds exactly one frame to
        // check.
        openPage(TPrintDataKind::AddressLayout, c.zoom);
        page->SetPageWidth(c.width);
        page->SetPageHeight(c.height);
        page->SetGridIndex(c.gridIndex);
        page->SetGridPitch(c.pitch);
        context.snapToGrid = c.snap;
        TFrameEditOutcome done;
        if (c.frame == Figure) {
            // An empty script accepts the dialog with the figure left unchanged; without it the
            // figure dialog would return nothing.
            dialogs.figure = [](TFigureRect&) {};
            done = FigureExecute(*page, FrameAdd, dialogs, context);
        } else {
            // The second member is the direction chosen in the dialog.
            dialogs.words = TWordEditAnswer{
                {"見本"}, c.frame == HorizontalText ? std::uint8_t{1} : std::uint8_t{0}};
            done = WordExecute(*page, FrameAdd, dialogs, context);
        }
        ASSERT_TRUE(done.done) << c.what;
        ASSERT_EQ(page->ZOrder().size(), 1u) << c.what;
        EXPECT_EQ(page->ZOrder()[0]->GetRect(), c.expected) << c.what;
    }
}

TEST_F(FrameAdding, ANewQRCodeKeepsTheSymbolsSizeAtFiftyOrAtTheOrigin) {
    struct Case {
        std::int32_t page;
        TRect expected;
    } cases[] = {{560, {50, 50, 137, 137}}, {120, {0, 0, 87, 87}}, {60, {0, 0, 87, 87}}};
    // The added symbol keeps its 87 x 87 size. It sits at 50, 50 on a 560 page, but at the origin
    // on a 120 page, where 50 plus 87 would pass the edge. It is still 87 on a 60 page, which is
    // smaller than the symbol.
    for (const Case& c : cases) {
        openPage(TPrintDataKind::LabelSheet);
        page->SetPageWidth(c.page);
        page->SetPageHeight(c.page);
        dialogs.code = [](TQRCodeRect& code) { code.Text = ansiFromUtf8("HELLO"); };
        ASSERT_TRUE(QRCodeExecute(*page, FrameAdd, dialogs, context).done);
        ASSERT_EQ(page->QRCodes().size(), 1u);
        EXPECT_EQ(page->QRCodes()[0]->GetRect(), c.expected) << c.page;
        EXPECT_EQ(page->QRCodes()[0]->WorkFolder, context.settingsFolder);
    }
}

TEST_F(FrameAdding, ANewFrameLiesOnTopAloneSelectedAndNamedInTheChoice) {
    openPage(TPrintDataKind::AddressLayout);
    TEditorUndo undo(*page, context.settingsFolder);
    // Two texts and a figure already exist. The first text and the figure are selected, with the
    // figure current, to show that the add replaces that selection.
    TDrawRect* first = addText({0, 0, 10, 10}, 0);
    addText({0, 0, 10, 10}, 0);
    TDrawRect* figure = addFigure({0, 0, 10, 10});
    select({first, figure}, 1);

    dialogs.words = TWordEditAnswer{{"一行目", "二行目"}, 0};
    const TFrameEditOutcome done = WordExecute(*page, FrameAdd, dialogs, context);
    EXPECT_TRUE(done.done && done.added);
    // The words dialog was opened with no frame, as it is for any add.
    EXPECT_EQ(dialogs.openedText, nullptr);
    ASSERT_EQ(page->Texts().size(), 3u);
    TWordRect* added = page->Texts().back().get();
    EXPECT_EQ(added->GetLines(), (QStringList{"一行目", "二行目"}));
    // The front of the z-order is the top of the stack.
    EXPECT_EQ(page->ZOrder().front(), added);
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{added});
    EXPECT_EQ(page->CurrentIndex(), 0);
    // The chosen entry in the frame choice list is the new text, and the figure's entry comes
    // directly after it.
    const std::vector<TFrameChoiceItem> choice = FrameChoiceItems(*page);
    const int chosen = FrameChoiceIndex(choice, *page);
    EXPECT_EQ(choice.at(static_cast<std::size_t>(chosen)).caption, "文章3");
    EXPECT_EQ(choice.at(static_cast<std::size_t>(chosen) + 1).caption, "図形1");
    EXPECT_TRUE(page->Modified());

    // One step: undo takes the text away, redo brings it back on top and selected.
    ASSERT_EQ(page->UndoList().Count(), 1);
    // Undo reports that the set of frames changed. After it, the text is gone from both the text
    // list and the z-order.
    EXPECT_TRUE(undo.Undo().framesChanged);
    EXPECT_EQ(page->Texts().size(), 2u);
    EXPECT_EQ(page->ZOrder().size(), 3u);
    undo.Redo();
    ASSERT_EQ(page->Texts().size(), 3u);
    EXPECT_EQ(page->ZOrder().front(), page->Texts().back().get());
    EXPECT_EQ(page->Texts().back()->GetLines(), (QStringList{"一行目", "二行目"}));
    EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{page->ZOrder().front()});
}

TEST_F(FrameAdding, ANewTextTakesTheDefaultStyleAndTeachesItOnlyADirection) {
    struct Case {
        std::uint8_t defaultDirection, chosen;
        bool learns;
    } cases[] = {{0, 0, false}, {0, 1, true}, {1, 0, true}, {1, 1, false}};
    // The default text's style, set before the add, reaches the new text except for its border.
    // FrameDefaultsChanged turns true only where the chosen direction differs from the default's,
    // and the default then takes the chosen direction.
    for (const Case& c : cases) {
        openPage(TPrintDataKind::Design);
        TWordRect& style = page->DefaultText();
        TFont font = style.GetFont();
        font.SetName(QStringLiteral("ＭＳ 明朝"));
        style.SetFont(font);
        style.SetHorizontal(c.defaultDirection);
        style.SetAlignment(4);
        style.SetWrap(1);
        style.SetFontSizeIndex(3);
        style.SetWidthRatio(80);
        style.SetLineSpace(2);
        style.GetFrame().SetBorder(1);

        dialogs.words = TWordEditAnswer{{"x"}, c.chosen};
        WordExecute(*page, FrameAdd, dialogs, context);
        // The dialog opens with the default's direction rather than a fixed one.
        EXPECT_EQ(dialogs.openedDirection, c.defaultDirection);
        const TWordRect& text = *page->Texts().at(0);
        EXPECT_EQ(text.GetHorizontal(), c.chosen);
        EXPECT_EQ(text.GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(std::tuple(text.GetAlignment(), text.GetWrap(), text.GetFontSizeIndex(),
                             text.GetWidthRatio(), text.GetLineSpace()),
                  std::tuple(4, std::uint8_t{1}, 3, 80, std::uint8_t{2}));
        EXPECT_EQ(text.GetFrame().GetBorder(), 0) << "a new text has no border";
        EXPECT_EQ(page->FrameDefaultsChanged(), c.learns);
        EXPECT_EQ(style.GetHorizontal(), c.chosen);
        EXPECT_EQ(style.GetFont().Name(), QStringLiteral("ＭＳ 明朝"));
        EXPECT_EQ(style.GetAlignment(), 4);
    }
}

TEST_F(FrameAdding, ATextTurnedInItsDialogTurnsTheOtherSelectedTexts) {
    openPage(TPrintDataKind::AddressLayout);
    TEditorUndo undo(*page, context.settingsFolder);
    TWordRect* edited = addText({10, 20, 60, 120}, 0);
    TWordRect* other = addText({200, 200, 230, 260}, 0);
    TWordRect* alreadyAcross = addText({300, 300, 400, 330}, 1);
    TWordRect* notSelected = addText({0, 400, 20, 500}, 0);
    TDrawRect* figure = addFigure({5, 5, 50, 50});
    // other gets its own line, which must survive, because only the edited text takes the dialog's
    // lines.
    other->SetLineCount(1);
    other->SetLine(0, "そのまま");
    // The selection mixes the edited text as current, another vertical text, a text already
    // horizontal and a figure. notSelected stays outside it.
    select({other, edited, alreadyAcross, figure}, 1);

    dialogs.words = TWordEditAnswer{{"新しい行"}, 1};
    ASSERT_TRUE(WordExecute(*page, FrameEdit, dialogs, context).done);
    EXPECT_EQ(dialogs.openedText, edited);
    EXPECT_EQ(dialogs.openedDirection, 0);
    EXPECT_EQ(edited->GetLines(), QStringList{"新しい行"});
    EXPECT_EQ(edited->GetHorizontal(), 1);
    // Turning swaps width and height about the top-left corner: 50 x 100 becomes 100 x 50, so {10,
    // 20, 60, 120} ends as {10, 20, 110, 70}.
    EXPECT_EQ(edited->GetRect(), (TRect{10, 20, 110, 70}));
    EXPECT_EQ(other->GetHorizontal(), 1);
    EXPECT_EQ(other->GetRect(), (TRect{200, 200, 260, 230}));
    EXPECT_EQ(other->GetLines(), QStringList{"そのまま"});
    // This text is already horizontal, so its rectangle does not change.
    EXPECT_EQ(alreadyAcross->GetRect(), (TRect{300, 300, 400, 330}));
    EXPECT_EQ(notSelected->GetHorizontal(), 0);
    EXPECT_EQ(figure->GetRect(), (TRect{5, 5, 50, 50}));
    EXPECT_EQ(page->DefaultText().GetHorizontal(), 1);

    // One step with an item for each changed text.
    ASSERT_EQ(page->UndoList().Count(), 1);
    // The two items are the edited text and other; the already horizontal text adds none.
    EXPECT_EQ(page->UndoList().GetItem(0)->Count(), 2);
    undo.Undo();
    EXPECT_EQ(edited->GetHorizontal(), 0);
    EXPECT_EQ(edited->GetRect(), (TRect{10, 20, 60, 120}));
    EXPECT_EQ(other->GetHorizontal(), 0);
    EXPECT_EQ(other->GetRect(), (TRect{200, 200, 230, 260}));
}

TEST_F(FrameAdding, ATextTurnedLeftOfThePageComesBackToItsEdge) {
    openPage(TPrintDataKind::AddressLayout);
    TWordRect* edited = addText({-300, -100, -250, -40}, 0); // 50 x 60
    select({edited}, 0);
    dialogs.words = TWordEditAnswer{{"x"}, 1};
    WordExecute(*page, FrameEdit, dialogs, context);
    // The turn makes it 60 x 50, and then it is moved so its left and top sit on the page edge at
    // 0, 0.
    EXPECT_EQ(edited->GetRect(), (TRect{0, 0, 60, 50}));
}

TEST_F(FrameAdding, AFigureEditGivesTheOtherFiguresEverySettingButTheirPlace) {
    openPage(TPrintDataKind::LabelSheet);
    auto* edited = static_cast<TFigureRect*>(addFigure({10, 10, 110, 60}));
    auto* formerLine = static_cast<TFigureRect*>(addFigure({200, 200, 260, 220}));
    // A new figure starts with a frame of 1. The edited style's 0 must replace it, even though
    // this figure is now a line figure.
    formerLine->SetFigureKind(FigureLines);
    ASSERT_EQ(formerLine->GetFrame(), 1);
    select({edited, formerLine}, 0);

    dialogs.figure = styleRoundRect;
    ASSERT_TRUE(FigureExecute(*page, FrameEdit, dialogs, context).done);
    TFigureRect expected;
    styleRoundRect(expected);
    EXPECT_EQ(styleOf(*edited), styleOf(expected));
    EXPECT_EQ(edited->GetRect(), (TRect{10, 10, 90, 50})) << "its place, the copy's size";
    EXPECT_EQ(styleOf(*formerLine), styleOf(expected));
    EXPECT_EQ(formerLine->GetFrame(), 0);
    // Other figures keep their own rectangles; only the edited one takes the copy's size.
    EXPECT_EQ(formerLine->GetRect(), (TRect{200, 200, 260, 220}));
    EXPECT_EQ(styleOf(page->DefaultFigure()), styleOf(expected));
    EXPECT_TRUE(page->FrameDefaultsChanged());
    // One undo step holds an item for each of the two figures.
    EXPECT_EQ(page->UndoList().GetItem(0)->Count(), 2);

    // The next new figure starts with that style.
    dialogs.figure = [](TFigureRect&) {};
    FigureExecute(*page, FrameAdd, dialogs, context);
    EXPECT_EQ(styleOf(*page->Figures().back()), styleOf(expected));
}

TEST_F(FrameAdding, AQRCodeEditGivesTheOtherCodesItsLookButNotTheirPayload) {
    openPage(TPrintDataKind::Design);
    // Builds a code of zero size at the given corner, hands ownership to the page, and returns the
    // raw pointer kept for the checks.
    auto makeCode = [&](const char* text, TRect rect) {
        auto code = std::make_unique<TQRCodeRect>();
        code->WorkFolder = context.settingsFolder;
        code->Text = ansiFromUtf8(text);
        code->SetRect(rect);
        TQRCodeRect* placed = code.get();
        page->AppendFreeFrame(std::move(code));
        page->PlaceAtBottom(placed);
        return placed;
    };
    TQRCodeRect* edited = makeCode("A", {100, 100, 0, 0});
    TQRCodeRect* other = makeCode("B", {300, 300, 0, 0});
    select({edited, other}, 0);
    dialogs.code = [](TQRCodeRect& code) {
        code.Text = ansiFromUtf8("C");
        code.SetModuleSize(2);
        code.SetForeColor(0x0000FF);
        code.SetBackColor(0x00FFFF);
    };
    ASSERT_TRUE(QRCodeExecute(*page, FrameEdit, dialogs, context).done);
    // Only the edited code takes the new text, and it keeps its corner.
    EXPECT_EQ(edited->Text, ansiFromUtf8("C"));
    EXPECT_EQ(edited->GetRect().Left, 100);
    EXPECT_EQ(edited->GetRect().Top, 100);
    EXPECT_EQ(other->Text, ansiFromUtf8("B"));
    EXPECT_EQ(std::tuple(other->GetModuleSize(), other->GetForeColor(), other->GetBackColor()),
              std::tuple(2, COLORREF{0x0000FF}, COLORREF{0x00FFFF}));
    EXPECT_EQ(other->GetRect().Left, 300);
    EXPECT_FALSE(page->FrameDefaultsChanged()) << "there is no default QR style";
}

TEST_F(FrameAdding, CancelChangesNothing) {
    // Covers every pairing of FrameAdd or FrameEdit with the three commands. Each runs on a fresh
    // page with one frame of each kind and the command's own kind selected.
    for (int tag : {FrameAdd, FrameEdit})
        for (int command = 0; command < 3; ++command) {
            openPage(TPrintDataKind::AddressLayout);
            TWordRect* text = addText({10, 10, 60, 110}, 0);
            TDrawRect* figure = addFigure({100, 100, 150, 150});
            auto code = std::make_unique<TQRCodeRect>();
            code->WorkFolder = context.settingsFolder;
            TDrawRect* qr = code.get();
            page->AppendFreeFrame(std::move(code));
            page->PlaceAtBottom(qr);
            TDrawRect* current = command == 0 ? text : command == 1 ? figure : qr;
            select({current}, 0);
            const std::vector<TDrawRect*> zorder = page->ZOrder();

            // A new ScriptedDialogs has nothing scripted, so every dialog returns nothing and
            // shown counts only this run.
            ScriptedDialogs cancelling;
            // The three commands share one signature, so one function pointer runs whichever is
            // picked.
            const auto run = command == 0   ? WordExecute
                             : command == 1 ? FigureExecute
                                            : QRCodeExecute;
            EXPECT_FALSE(run(*page, tag, cancelling, context).done);
            // Exactly one dialog shows even when its answer is Cancel.
            EXPECT_EQ(cancelling.shown, 1) << tag << command;
            EXPECT_EQ(page->ZOrder(), zorder);
            EXPECT_EQ(page->Selection(), std::vector<TDrawRect*>{current});
            EXPECT_EQ(text->GetRect(), (TRect{10, 10, 60, 110}));
            EXPECT_EQ(page->UndoList().Count(), 0);
            EXPECT_FALSE(page->Modified());
            EXPECT_FALSE(page->FrameDefaultsChanged());
            // No direction was learned, so the default text stays at 0.
            EXPECT_EQ(page->DefaultText().GetHorizontal(), 0);
        }
}

TEST_F(FrameAdding, AnEditOfAnotherKindOfFrameShowsNoDialog) {
    openPage(TPrintDataKind::AddressLayout);
    // With a figure current, the word and QR edits find no frame of their own kind and show no
    // dialog.
    select({addFigure({0, 0, 10, 10})}, 0);
    dialogs.words = TWordEditAnswer{{"x"}, 1};
    dialogs.code = [](TQRCodeRect&) {};
    EXPECT_FALSE(WordExecute(*page, FrameEdit, dialogs, context).done);
    EXPECT_FALSE(QRCodeExecute(*page, FrameEdit, dialogs, context).done);
    // An empty selection has current index -1, and the word edit still shows nothing.
    select({}, -1);
    EXPECT_FALSE(WordExecute(*page, FrameEdit, dialogs, context).done);
    EXPECT_EQ(dialogs.shown, 0);
}

TEST_F(FrameAdding, AnAdditionEndsTheDesignersSenderBlockItemMode) {
    openPage(TPrintDataKind::Design);
    page->SetSenderBlock(std::make_unique<TSenderRect>());
    // WholeBlock 0 puts the sender block in item mode. Adding any frame sets it back to 1 and
    // reports that in the outcome.
    page->SenderBlock()->WholeBlock = 0;
    dialogs.figure = [](TFigureRect&) {};
    const TFrameEditOutcome done = FigureExecute(*page, FrameAdd, dialogs, context);
    EXPECT_TRUE(done.senderBlockWhole);
    EXPECT_EQ(page->SenderBlock()->WholeBlock, 1);
    // A second add finds the block already whole and reports nothing.
    EXPECT_FALSE(FigureExecute(*page, FrameAdd, dialogs, context).senderBlockWhole);
}

} // namespace
