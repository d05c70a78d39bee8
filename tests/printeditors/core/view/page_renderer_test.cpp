/*
 * Paints an editor page into an image through PaintPage and checks the colours that come out.
 * ColourFrame fills its own screen rectangle, so stacking, selection handles and outlines show as
 * plain colours. The fixture supplies a 200 x 150 panel with no print range and no printer
 * installed. The tests cover frame order, resize handles by editor and frame kind, the paper
 * picture, suppressed painting, and the grid with the dotted printable area.
 */
#include "printeditors/core/view/page_renderer.h"

#include "platform/printing/printer_service.h"
#include "printeditors/core/page/editor_page.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A frame that fills its screen rectangle with one colour, standing in for any kind.
class ColourFrame : public TDrawRect {
public:
    // The tests read pixels at the coordinates of the given rectangles, taken at zoom 1.0.
    ColourFrame(std::uint8_t kind, QColor colour, TRect rect) : kind_(kind), colour_(colour) {
        SetRect(rect);
        SetZoom(1.0);
    }
    std::uint8_t GetKind() const override { return kind_; }
    // Offsets by Dx and Dy as the renderer passes them; the kind is all that tells one frame type
    // from another here.
    void Draw(QPainter& Canvas, int Dx, int Dy) override {
        const TRect r = GetScreenRect();
        Canvas.fillRect(r.Left + Dx, r.Top + Dy, r.Width(), r.Height(), colour_);
    }
    // Printing draws nothing; these tests only paint the screen.
    void Print(QPainter&, int, int) override {}

private:
    std::uint8_t kind_;
    QColor colour_;
};

class PageRenderer : public testing::Test {
protected:
    QImage paint(TEditorPage& page, const TPageRenderOptions& options) {
        QImage image(options.panelSize, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPage(painter, page, options);
        return image;
    }
    TPageRenderOptions plain() const {
        TPageRenderOptions options;
        options.panelSize = QSize(200, 150);
        options.showPrintRange = false;
        return options;
    }
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
};

TEST_F(PageRenderer, LowerZIndexCoversTheOther) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    ColourFrame top(11, Qt::red, {20, 20, 80, 80});
    ColourFrame below(12, Qt::blue, {50, 50, 120, 120});
    // The first frame in the list is painted on top: red wins at 60,60 where both overlap, and
    // swapping the list order gives blue.
    page.PlaceFrames({&top, &below});
    const QImage image = paint(page, plain());
    EXPECT_EQ(image.pixelColor(60, 60), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::blue));
    // The corners of the panel show the black page border.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "page border";
    EXPECT_EQ(image.pixelColor(199, 149), QColor(Qt::black)) << "page border";

    page.PlaceFrames({&below, &top});
    EXPECT_EQ(paint(page, plain()).pixelColor(60, 60), QColor(Qt::blue));
}

TEST_F(PageRenderer, HandlesShowWhatCanBeResized) {
    struct Case {
        TPrintDataKind editor;
        std::uint8_t kind;
        bool current;
        QColor inside; // a pixel inside the top-left handle, off its border
    };
    const QColor grey = QColor::fromRgb(OtherHandleColour);
    for (const Case& c : {Case{TPrintDataKind::AddressLayout, 11, true, Qt::black},
                          Case{TPrintDataKind::AddressLayout, 11, false, grey},
                          Case{TPrintDataKind::AddressLayout, 9, true, Qt::white},
                          Case{TPrintDataKind::LabelSheet, 13, true, Qt::white},
                          Case{TPrintDataKind::Design, 13, false, Qt::white},
                          Case{TPrintDataKind::Design, 12, false, grey}}) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << " current " << c.current);
        TEditorPage page(c.editor);
        ColourFrame frame(c.kind, Qt::red, {40, 40, 140, 100});
        ColourFrame other(11, Qt::red, {150, 120, 190, 140});
        page.PlaceFrames({&frame, &other});
        // The second argument picks the current frame by its place in the list, so 1 makes the
        // tested frame current.
        page.SetSelection({&other, &frame}, c.current ? 1 : 0);
        const QImage image = paint(page, plain());
        // 38,38 lies inside the top-left handle at corner 40,40, and 37,37 on its border. Kind 11
        // shows a black handle when current and grey otherwise, and kind 12 shows grey. Kinds 9
        // and 13 leave white inside a black border.
        EXPECT_EQ(image.pixelColor(38, 38), c.inside);
        EXPECT_EQ(image.pixelColor(37, 37), c.inside == grey ? grey : QColor(Qt::black));
        // The outline is drawn in XOR: yellow on red gives green.
        EXPECT_EQ(image.pixelColor(70, 40), QColor(0, 255, 0));
    }
}

TEST_F(PageRenderer, PaperPictureOnlyWhereTheFrontIsPrinted) {
    struct Case {
        TPrintDataKind editor;
        TPaperKind paper;
        TPrintTarget target;
        bool shown;
    };
    for (const Case& c :
         {Case{TPrintDataKind::AddressLayout, TPaperKind::Envelope,
               TPrintTarget::RecipientAndSender, true},
          Case{TPrintDataKind::AddressLayout, TPaperKind::Envelope, TPrintTarget::SenderOnly,
               false},
          Case{TPrintDataKind::AddressLayout, TPaperKind::Postcard, TPrintTarget::SenderOnly, true},
          Case{TPrintDataKind::LabelSheet, TPaperKind::LabelSheet, TPrintTarget::RecipientOnly,
               false}}) {
        TEditorPage page(c.editor);
        page.SetPaperKind(c.paper);
        page.SetPrintTarget(c.target);
        TPageRenderOptions options = plain();
        options.paperImageCache = QImage(options.panelSize, QImage::Format_RGB32);
        options.paperImageCache.fill(Qt::green);
        // The green cache shows through only for an envelope printing recipient and sender, or for
        // a postcard printing only the sender; a sender-only envelope and a label sheet show no
        // paper picture.
        EXPECT_EQ(paint(page, options).pixelColor(50, 50) == QColor(Qt::green), c.shown);
    }
}

TEST_F(PageRenderer, NothingIsPaintedWhilePrintingOrSuspended) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    ColourFrame frame(11, Qt::red, {20, 20, 80, 80});
    page.PlaceFrames({&frame});
    for (const bool printing : {true, false}) {
        TPageRenderOptions options = plain();
        // Either flag leaves the image white, with no border and no frame drawn.
        options.printing = printing;
        options.paintSuspended = !printing;
        const QImage image = paint(page, options);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(50, 50), QColor(Qt::white));
    }
}

TEST_F(PageRenderer, GridAndPrintableAreaInSilver) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    // Grid lines every 10 pixels put silver at 50,50 and leave white at 55,55 between them.
    page.SetGridIndex(1);
    page.SetGridPitch(10);
    page.SetGridColumns(19);
    page.SetGridRows(14);
    page.SetPrintableScreenRect(QRect(5, 5, 100, 100));
    TPageRenderOptions options = plain();
    options.showPrintRange = true;
    const QImage image = paint(page, options);
    const QColor silver = QColor::fromRgb(GridColour);
    EXPECT_EQ(image.pixelColor(50, 50), silver);
    EXPECT_EQ(image.pixelColor(55, 55), QColor(Qt::white));
    // Counts silver on x 5 from y 12 to 99. Since x 5 is off the 10-pixel grid, only the
    // printable-area edge can colour it, and 20 to 80 silver pixels out of 88 means a dotted line.
    const auto silverOnLeftEdge = [&](const QImage& painted) {
        int count = 0;
        for (int y = 12; y < 100; ++y)
            count += painted.pixelColor(5, y) == silver ? 1 : 0;
        return count;
    };
    EXPECT_GT(silverOnLeftEdge(image), 20) << "printable area, dotted";
    EXPECT_LT(silverOnLeftEdge(image), 80) << "printable area, dotted";
    options.showPrintRange = false;
    // With the print range off, the edge vanishes entirely.
    EXPECT_EQ(silverOnLeftEdge(paint(page, options)), 0);
}

} // namespace
