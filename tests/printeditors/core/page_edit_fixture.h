#pragma once

#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/objects/illust_rect.h"
#include "platform/printing/printer_service.h"
#include "printeditors/core/frames/free_frames.h"
#include "printeditors/core/page/editor_page.h"

#include <gtest/gtest.h>
#include <memory>

// A free frame of the kind (pictures and figures) placed at the bottom of the page's z-order.
inline TDrawRect* placeFreeFrame(TEditorPage& page, TFrameKind kind, TRect rect) {
    std::unique_ptr<TDrawRect> frame = NewFreeFrame(kind, QString());
    frame->SetZoom(page.Zoom());
    frame->SetRect(rect);
    TDrawRect* placed = frame.get();
    page.AppendFreeFrame(std::move(frame));
    page.PlaceAtBottom(placed);
    return placed;
}

// An open page of an editor kind, 560 x 800 design units at a zoom, without a printer.
class PageEditTest : public testing::Test {
protected:
    void openPage(TPrintDataKind kind, double zoom = 1.0) {
        page = std::make_unique<TEditorPage>(kind);
        page->SetLayoutOpen(true);
        page->SetPageWidth(560);
        page->SetPageHeight(800);
        page->SetZoom(zoom);
    }

    // A free frame of the kind (pictures and figures) placed at the bottom of the z-order.
    TDrawRect* addFrame(TFrameKind kind, TRect rect) { return placeFreeFrame(*page, kind, rect); }
    TDrawRect* addFigure(TRect rect) { return addFrame(TFrameKind::Figure, rect); }

    // A fixed frame of the active set, shown and placed at the bottom of the z-order.
    TDrawRect* placeFixed(std::size_t position, TRect rect) {
        TDrawRect* frame = page->FixedFrames().at(position);
        frame->SetVisible(1);
        frame->SetZoom(page->Zoom());
        frame->SetRect(rect);
        page->PlaceAtBottom(frame);
        return frame;
    }

    void select(const std::vector<TDrawRect*>& frames, int current) {
        page->SetSelection(frames, current);
    }

    std::unique_ptr<TEditorPage> page;
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

inline std::ostream& operator<<(std::ostream& out, const TRect& r) {
    return out << '(' << r.Left << ',' << r.Top << ")-(" << r.Right << ',' << r.Bottom << ')';
}
