/*
 * Tests the text commands: a layout font applied to the selection or to the whole active set, text
 * settings passed from a dialog working copy onto the selected frames, how a working copy's
 * rectangle is carried back, the reset to the paper format's standard layout, and when these
 * commands are enabled. The fixture reopens the page and rebuilds its TEditorUndo, addText makes a
 * free text frame with a chosen orientation in a Mincho face, and faces lists each frame's font
 * face so whole sets can be compared in one assertion. Each command is expected to record a single
 * undo step, which the tests undo to check that the old state returns.
 */
#include "printeditors/core/commands/text_settings.h"

#include "layoutobjects/objects/barcode_rect.h"
#include "printeditors/core/commands/working_copy.h"
#include "printeditors/core/page/editor_undo.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a size-12 font with the given face; the charset defaults to Shift-JIS.
TFont fontOf(const QString& face, std::uint8_t charset = FontCharset::SHIFTJIS_CHARSET) {
    TFont font;
    font.SetName(face);
    font.SetCharset(charset);
    font.SetSize(12);
    return font;
}

class TextSettings : public PageEditTest {
protected:
    void open(TPrintDataKind kind = TPrintDataKind::AddressLayout) {
        history.reset();
        openPage(kind);
        history = std::make_unique<TEditorUndo>(*page, QString());
    }

    TWordRect* addText(TRect rect, std::uint8_t horizontal) {
        auto* text = static_cast<TWordRect*>(addFrame(TFrameKind::Text, rect));
        text->SetHorizontal(horizontal);
        // Each text starts in Mincho, so any change to Gothic is visible.
        text->SetFont(fontOf(QStringLiteral("ＭＳ 明朝")));
        return text;
    }

    // The faces of the text frames of a set, in order ("" for a frame without text).
    static std::vector<QString> faces(const std::vector<std::unique_ptr<TDrawRect>>& set) {
        std::vector<QString> names;
        for (const auto& frame : set) {
            // Frames that are not a TMetaRect, such as pictures and barcodes, contribute an empty
            // face.
            const auto* text = dynamic_cast<const TMetaRect*>(frame.get());
            names.push_back(text ? text->GetFont().Name() : QString());
        }
        return names;
    }

    std::unique_ptr<TEditorUndo> history;
};

TEST_F(TextSettings, TheFontReachesTheSelectedTextFramesOrWithApplyToAllEveryOneOfTheActiveSet) {
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    for (const bool applyToAll : {false, true}) {
        open();
        // Every text frame in both fixed sets starts in Mincho, so any change to Gothic is
        // visible.
        for (const auto* set : {&page->AutoFrames(), &page->IndividualFrames()})
            for (const auto& frame : *set)
                if (auto* text = dynamic_cast<TMetaRect*>(frame.get()))
                    text->SetFont(fontOf(QStringLiteral("ＭＳ 明朝")));
        TDrawRect* postal = placeFixed(0, {10, 10, 100, 40});
        TDrawRect* address = placeFixed(1, {10, 50, 100, 200});
        placeFixed(2, {110, 50, 200, 200});
        TWordRect* selectedText = addText({0, 300, 100, 350}, 1);
        TWordRect* otherText = addText({0, 400, 100, 450}, 1);
        TDrawRect* picture = addFrame(TFrameKind::Picture, {300, 300, 350, 350});
        // Selected: fixed frames 0 and 1, one free text and a picture; fixed frame 2 and the other
        // free text stay unselected.
        select({postal, selectedText, address, picture}, 0);

        ApplyLayoutFont(*page, fontOf(gothic), applyToAll);

        const QString mincho = QStringLiteral("ＭＳ 明朝");
        // There are nine auto frames, and the fourth (the barcode) has no text. Without
        // applyToAll, only the two selected fixed frames turn Gothic. With it, every text frame in
        // the auto set turns Gothic, and so does the unselected free text.
        const std::vector<QString> expected =
            applyToAll ? std::vector<QString>{gothic, gothic, gothic, "",    gothic,
                                              gothic, gothic, gothic, gothic}
                       : std::vector<QString>{gothic, gothic, mincho, "",    mincho,
                                              mincho, mincho, mincho, mincho};
        EXPECT_EQ(faces(page->AutoFrames()), expected) << applyToAll;
        EXPECT_EQ(selectedText->GetFont().Name(), gothic);
        EXPECT_EQ(otherText->GetFont().Name(), applyToAll ? gothic : mincho);
        // The individual set is never touched, even with applyToAll.
        for (const QString& face : faces(page->IndividualFrames()))
            EXPECT_TRUE(face.isEmpty() || face == mincho) << face.toStdString();
        EXPECT_EQ(page->UndoList().Count(), 1);

        history->Undo();
        for (const QString& face : faces(page->AutoFrames()))
            EXPECT_TRUE(face.isEmpty() || face == mincho) << face.toStdString();
        EXPECT_EQ(otherText->GetFont().Name(), mincho);
    }
}

TEST_F(TextSettings, TextSettingsPassTheirStyleOnAndTurnASelectedVerticalText) {
    open();
    TWordRect* current = addText({100, 100, 300, 150}, 1);
    TWordRect* vertical = addText({400, 100, 450, 300}, 0);
    TDrawRect* name = placeFixed(2, {10, 10, 60, 200});
    TDrawRect* picture = addFrame(TFrameKind::Picture, {300, 300, 350, 350});
    TDrawRect* barcode = placeFixed(3, {10, 400, 200, 420});
    const TRect barcodeRect = barcode->GetRect();
    select({current, vertical, name, picture, barcode}, 0);

    TWordRect working;
    working.Assign(*current);
    working.SetRect({20, 20, 260, 80}); // the dialog's preview place
    working.SetFont(fontOf(QStringLiteral("ＭＳ ゴシック")));
    working.SetAlignment(4);
    working.SetLineSpace(2);
    working.SetWidthRatio(80);
    working.GetFrame().SetBorder(1);
    ApplyTextSettings(*page, working);

    // The current frame keeps its corner and takes the preview size, 240 x 60: 100 + 240 = 340 and
    // 100 + 60 = 160.
    EXPECT_EQ(current->GetRect(), (TRect{100, 100, 340, 160}));
    EXPECT_EQ(vertical->GetHorizontal(), 1);
    // The vertical text is turned to horizontal with width and height swapped, 50 x 200 becoming
    // 200 x 50, and it takes the style fields.
    EXPECT_EQ(vertical->GetRect(), (TRect{400, 100, 600, 150}));
    EXPECT_EQ(vertical->GetAlignment(), 4);
    EXPECT_EQ(vertical->GetLineSpace(), 2);
    EXPECT_EQ(vertical->GetWidthRatio(), 80);
    EXPECT_EQ(vertical->GetFrame().GetBorder(), 1);
    // The fixed name frame takes the font, and the picture takes the border.
    EXPECT_EQ(static_cast<TMetaRect*>(name)->GetFont().Name(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(static_cast<TIllustRect*>(picture)->GetFrame().GetBorder(), 1);
    // The barcode's rectangle is kept.
    EXPECT_EQ(barcode->GetRect(), barcodeRect);
    EXPECT_EQ(page->UndoList().Count(), 1);
    EXPECT_TRUE(page->FrameDefaultsChanged());
    // The page's default text takes the alignment but keeps border 0, so the frame border is not
    // carried into the defaults.
    EXPECT_EQ(page->DefaultText().GetAlignment(), 4);
    EXPECT_EQ(page->DefaultText().GetFrame().GetBorder(), 0);

    history->Undo();
    // Undo restores the orientation and both rectangles in one step.
    EXPECT_EQ(vertical->GetHorizontal(), 0);
    EXPECT_EQ(vertical->GetRect(), (TRect{400, 100, 450, 300}));
    EXPECT_EQ(current->GetRect(), (TRect{100, 100, 300, 150}));
}

TEST_F(TextSettings, AWesternFontStaysOnTheTextButNewTextsKeepAJapaneseFace) {
    struct Case {
        QString face;
        std::uint8_t charset;
        QString defaultFace;
    };
    // A Shift-JIS face is copied into the defaults; a Western or symbol charset stays on the
    // frame, but the default face becomes ＭＳ Ｐゴシック, and the default charset stays Shift-JIS in
    // every case.
    const std::vector<Case> cases{
        {QStringLiteral("ＭＳ ゴシック"), FontCharset::SHIFTJIS_CHARSET,
         QStringLiteral("ＭＳ ゴシック")},
        {QStringLiteral("Arial"), FontCharset::ANSI_CHARSET, QStringLiteral("ＭＳ Ｐゴシック")},
        {QStringLiteral("Symbol"), FontCharset::SYMBOL_CHARSET, QStringLiteral("ＭＳ Ｐゴシック")},
    };
    for (const Case& c : cases) {
        open();
        TWordRect* text = addText({0, 0, 100, 50}, 1);
        select({text}, 0);
        TWordRect working;
        working.Assign(*text);
        working.SetFont(fontOf(c.face, c.charset));
        ApplyTextSettings(*page, working);
        EXPECT_EQ(text->GetFont().Name(), c.face);
        EXPECT_EQ(text->GetFont().Charset(), c.charset);
        EXPECT_EQ(page->DefaultText().GetFont().Name(), c.defaultFace) << c.face.toStdString();
        EXPECT_EQ(page->DefaultText().GetFont().Charset(), FontCharset::SHIFTJIS_CHARSET);
    }
}

TEST_F(TextSettings, AWorkingCopyIsTakenInTheFramesCornerAndOnlyAFrameWhollyOffThePageMoves) {
    struct Case {
        TRect frame;
        TRect copy;
        TRect result;
    };
    // The frame takes the copy's size at its own corner, so 200 x 40 from (5, 5) becomes 50..250
    // by 60..100. A frame wholly left of or above the page moves to 0 on that axis; one only
    // partly off keeps its place.
    const std::vector<Case> cases{
        {{50, 60, 150, 90}, {5, 5, 205, 45}, {50, 60, 250, 100}},
        {{-100, 60, -40, 90}, {0, 0, 50, 30}, {0, 60, 50, 90}},
        {{-20, 60, 40, 90}, {0, 0, 50, 30}, {-20, 60, 30, 90}},
        {{50, -80, 90, -30}, {0, 0, 40, 60}, {50, 0, 90, 60}},
        {{50, -30, 90, 10}, {0, 0, 40, 60}, {50, -30, 90, 30}},
    };
    for (const Case& c : cases) {
        TWordRect frame;
        frame.SetRect(c.frame);
        TWordRect copy;
        copy.SetZoom(0.3);
        copy.SetRect(c.copy);
        TakeOverWorkingCopy(frame, copy, 2.0);
        EXPECT_EQ(frame.GetRect(), c.result) << c.frame;
        // The zoom comes from the argument, not from the copy's 0.3.
        EXPECT_EQ(frame.GetZoom(), 2.0);
    }
}

TEST_F(TextSettings, TheStandardLayoutResetsTheActiveSetAndCentresTheBarcode) {
    open();
    TPaperFormatRec& format = page->Paper().PaperFormat;
    format.FrameCount = 9;
    for (int i = 0; i < 9; ++i)
        format.Frames[static_cast<std::size_t>(i)] =
            TRect{10 * i, 20 * i, 10 * i + 100, 20 * i + 30};
    format.Frames[3] = TRect{300, 500, 310, 510}; // smaller than the barcode
    format.IndividualFrameCount = 21;
    // Every frame starts at a common off-format rectangle, so a reset is visible per frame.
    for (auto& frame : page->AutoFrames())
        frame->SetRect({1, 1, 41, 41});
    for (auto& frame : page->IndividualFrames())
        frame->SetRect({1, 1, 41, 41});
    TDrawRect* barcode = page->FixedFrames()[3];
    const TRect barcodeBefore = barcode->GetRect();
    TDrawRect* picture = addFrame(TFrameKind::Picture, {400, 400, 450, 450});
    placeFixed(0, {1, 1, 41, 41});

    ResetStandardLayout(*page);
    for (std::size_t i = 0; i < 9; ++i) {
        if (i == 3)
            continue;
        // Each fixed frame except the barcode takes its paper-format rectangle.
        EXPECT_EQ(page->FixedFrames()[i]->GetRect(), format.Frames[i]) << i;
    }
    // The barcode keeps its own size and is centred in its 10 x 10 slot; the offset (10 - width) /
    // 2 is negative when the barcode is wider than 10.
    const int width = barcodeBefore.Width();
    const int height = barcodeBefore.Height();
    EXPECT_EQ(barcode->GetRect(),
              (TRect{300 + (10 - width) / 2, 500 + (10 - height) / 2,
                     300 + (10 - width) / 2 + width, 500 + (10 - height) / 2 + height}));
    // Individual frames and free frames keep their rectangles.
    EXPECT_EQ(page->IndividualFrames()[0]->GetRect(), (TRect{1, 1, 41, 41}));
    EXPECT_EQ(picture->GetRect(), (TRect{400, 400, 450, 450}));
    history->Undo();
    // Undo puts the fixed frames back at their earlier rectangles.
    EXPECT_EQ(page->FixedFrames()[8]->GetRect(), (TRect{1, 1, 41, 41}));

    // With a selection only its fixed frames move, and free frames stay.
    placeFixed(1, {1, 1, 41, 41});
    // The fixed frame is current (index 1 refers to the picture only when it is current).
    select({page->FixedFrames()[1], picture}, 1);
    ResetStandardLayout(*page);
    EXPECT_EQ(page->FixedFrames()[1]->GetRect(), format.Frames[1]);
    EXPECT_EQ(page->FixedFrames()[0]->GetRect(), (TRect{1, 1, 41, 41}));
    EXPECT_EQ(picture->GetRect(), (TRect{400, 400, 450, 450}));
    EXPECT_EQ(page->UndoList().Count(), 1);
}

TEST_F(TextSettings, TheStandardLayoutIsOfferedUnlessAFreeFrameIsCurrent) {
    open();
    TDrawRect* picture = addFrame(TFrameKind::Picture, {0, 0, 10, 10});
    TDrawRect* name = placeFixed(2, {10, 10, 60, 200});
    // The reset is enabled with nothing selected, and while a fixed frame is current.
    EXPECT_TRUE(StandardLayoutEnabled(*page));
    select({name, picture}, 0);
    EXPECT_TRUE(StandardLayoutEnabled(*page));
    select({name, picture}, 1);
    // Making the picture current disables both the standard layout and the layout font.
    EXPECT_FALSE(StandardLayoutEnabled(*page));
    EXPECT_FALSE(LayoutFontEnabled(*page));
    select({name, picture}, 0);
    EXPECT_TRUE(LayoutFontEnabled(*page));
}

} // namespace
