#include "printeditors/core/frames/frame_moves.h"

#include "printeditors/core/files/print_data_file.h"
#include "tests/printeditors/core/page_edit_fixture.h"

#include <gtest/gtest.h>

namespace {

class FrameMoves : public PageEditTest {
protected:
    // The layout written, read back and written again gives the same bytes.
    void expectSavedAsRead() {
        const std::string written = WriteLayoutBytes(*page, {});
        TEditorPage read(TPrintDataKind::AddressLayout);
        ASSERT_EQ(ReadLayoutBytes(written, read, {}).result, TLayoutReading::Result::Read);
        EXPECT_TRUE(WriteLayoutBytes(read, {}) == written) << "the second save differs";
    }
};

bool withinDesign(const TRect& r) {
    for (const std::int32_t edge : {r.Left, r.Top, r.Right, r.Bottom})
        if (edge < -MaxDesignCoordinate || edge > MaxDesignCoordinate)
            return false;
    return true;
}

enum class Drag { RightBottomHandle, LeftTopHandle, Body };

// The feedback rectangle of one drag by (dx, dy) screen pixels.
TRect dragged(TRect screen, Drag drag, int dx, int dy) {
    switch (drag) {
    case Drag::RightBottomHandle:
        screen.Right += dx;
        screen.Bottom += dy;
        return screen;
    case Drag::LeftTopHandle:
        screen.Left += dx;
        screen.Top += dy;
        return screen;
    case Drag::Body:
        break;
    }
    return MovedRect(screen, dx, dy);
}

// A frame dragged past the window, drop after drop, stops at the design's coordinates, so the
// layout saved reads back as saved: a handle pulled out keeps the frame's other edges, a body
// moved out keeps its size; arrow keys stop there too.
TEST_F(FrameMoves, DropsAndKeysStayWithinTheDesignsCoordinates) {
    constexpr std::int32_t M = MaxDesignCoordinate;
    const struct {
        const char* what;
        TRect start;
        Drag drag;
        int dx, dy; // design units per drop
        TRect expected;
    } cases[] = {
        {"handle right and down",
         {10, 10, 300, 200},
         Drag::RightBottomHandle,
         600,
         600,
         {10, 10, M, M}},
        {"handle left and up",
         {10, 10, 300, 200},
         Drag::LeftTopHandle,
         -600,
         -600,
         {-M, -M, 300, 200}},
        {"wide body right", {10, 10, 4000, 300}, Drag::Body, 300, 0, {M - 3990, 10, M, 300}},
        {"tall body down", {10, 10, 300, 4000}, Drag::Body, 0, 300, {10, M - 3990, 300, M}},
    };
    for (const double zoom : {1.0, 0.5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " at zoom " + std::to_string(zoom));
            openPage(TPrintDataKind::AddressLayout, zoom);
            TDrawRect* frame = addFigure(c.start);
            select({frame}, 0);
            for (int drop = 0; drop < 10; ++drop)
                ASSERT_TRUE(DropSelection(
                    *page, {dragged(frame->GetScreenRect(), c.drag, static_cast<int>(c.dx * zoom),
                                    static_cast<int>(c.dy * zoom))}));
            EXPECT_EQ(frame->GetRect(), c.expected);
            expectSavedAsRead();

            for (const bool resize : {false, true})
                for (const TArrowKey key : {TArrowKey::Right, TArrowKey::Down})
                    for (int press = 0; press < 50; ++press)
                        MoveSelectionByKey(*page, key, resize, true, false);
            EXPECT_TRUE(withinDesign(frame->GetRect())) << frame->GetRect();
            expectSavedAsRead();
        }
    }
}

} // namespace
