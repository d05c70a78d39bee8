/*
 * Scaffolding for the formatting command tests. FakeFormatDialogs replaces the three dialogs: it
 * stores each request it receives and replies with an answer the test set beforehand. FormatTest
 * builds an editor page of a chosen kind, with a frame filler over the shared fill world. A test
 * must call open first, because page and filler stay null until then. The filler is bound to that
 * page and to the address book, sender table, context and default sender.
 */
#pragma once

#include "layoutobjects/objects/sender_rect.h"
#include "printeditors/core/commands/format_dialogs.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/printeditors/core/frame_fill_fixture.h"

#include <gtest/gtest.h>
#include <memory>

// The formatting, detail and addition dialogs as the test answers them; each remembers what it
// was handed.
class FakeFormatDialogs : public TFormatDialogs {
public:
    // Left empty, a dialog returns std::nullopt to the command under test.
    std::optional<TDataFormRec> dataForm;
    std::optional<TLayoutDetailAnswer> detail;
    std::optional<TAdditionAnswer> addition;
    // These are overwritten on each call, so after repeated calls they hold only the last request.
    std::optional<TDataFormAsk> dataFormAsked;
    std::optional<TLayoutDetailAsk> detailAsked;
    std::optional<TAdditionAsk> additionAsked;

    std::optional<TDataFormRec> EditDataForm(const TDataFormAsk& ask) override {
        dataFormAsked = ask;
        return dataForm;
    }
    std::optional<TLayoutDetailAnswer> EditLayoutDetail(const TLayoutDetailAsk& ask) override {
        detailAsked = ask;
        return detail;
    }
    std::optional<TAdditionAnswer> EditAdditionInfo(const TAdditionAsk& ask) override {
        additionAsked = ask;
        return addition;
    }
};

// An open layout of an editor kind on a postcard of nine default frames, its automatic set's
// recipient frames on the page, with a recipient and a sender to fill them.
class FormatTest : public testing::Test, protected FillWorld {
protected:
    // Each call builds a new page and a filler that refers to it, dropping the previous pair.
    void open(TPrintDataKind kind) {
        page = std::make_unique<TEditorPage>(kind);
        filler = std::make_unique<TFrameFiller>(*page, book, senders, context, &defaultSender);
        page->ClearLayout();
        page->SetLayoutOpen(true);
        page->SetZoom(1.0);
        page->SetPageWidth(378);
        page->SetPageHeight(559);
        page->Paper().PaperFormat.Width = 1000;
        page->Paper().PaperFormat.Height = 1480;
        // Label editors get seven frames and every other kind gets nine.
        page->Paper().PaperFormat.FrameCount = IsLabelEditor(kind) ? 7 : 9;
        page->Paper().BarcodeMaxSize = 3;
        page->SetPrintTarget(kind == TPrintDataKind::Design ? TPrintTarget::SenderOnly
                             : IsLabelEditor(kind)          ? TPrintTarget::RecipientOnly
                                                            : TPrintTarget::RecipientAndSender);
        // A design page gets a sender block, placed and selected as the current frame. It returns
        // before any automatic recipient frame is placed.
        if (kind == TPrintDataKind::Design) {
            page->SetSenderBlock(std::make_unique<TSenderRect>());
            page->PlaceFrames({page->SenderBlock()});
            page->SetSelection({page->SenderBlock()}, 0);
            return;
        }
        // Only the first three automatic frames go on the page, so AutoFrames must hold at least
        // three.
        for (std::size_t i = 0; i < 3; ++i)
            page->PlaceAtBottom(page->AutoFrames()[i].get());
    }

    TEditorPage& layout() { return *page; }

    std::unique_ptr<TEditorPage> page;
    std::unique_ptr<TFrameFiller> filler;
    FakeFormatDialogs dialogs;
};
