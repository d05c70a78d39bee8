// New layouts on every format of the catalogue the build ships: what the user starts with on a
// paper is printable as it stands.

#include "base/binary_document.h"
#include "common/app/seam_guard.h"
#include "layoutobjects/objects/addition_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/corp_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/pdf_printer_backend.h"
#include "printeditors/core/files/layout_files.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/fill/frame_filler.h"
#include "printeditors/core/frames/earlier_frame_places.h"
#include "printeditors/core/frames/frame_choice.h"
#include "printeditors/core/frames/frame_roles.h"
#include "printeditors/core/frames/frame_sets.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/new_layout.h"
#include "printeditors/core/printing/layout_printing.h"
#include "printeditors/core/printing/print_preview.h"
#include "tests/printeditors/core/frame_fill_fixture.h"
#include "tests/support/cell_twins.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/name_glyphs.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace {

// A printer that cannot print within 3 mm of the paper's edges, as ordinary printers.
class MarginPrinter : public TEditorPrinter {
public:
    static constexpr int Dpi = 600;
    static constexpr int Margin = 71; // 3 mm at 600 dpi

    bool Installed() const override { return true; }
    void SelectPaper(const TPrinterPaperRequest& request) override {
        const bool landscape = request.orientation == 2;
        width_ = toDots(landscape ? request.height : request.width);
        height_ = toDots(landscape ? request.width : request.height);
    }
    TPrinterPage Page() const override {
        return {Dpi, Dpi, width_ - 2 * Margin, height_ - 2 * Margin, Margin, Margin};
    }

private:
    static int toDots(std::int32_t tenths) {
        return static_cast<int>(std::lround(tenths / 254.0 * Dpi));
    }
    int width_ = 0;
    int height_ = 0;
};

bool overlaps(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

bool inside(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}

TRect toRect(const QRect& rect) {
    return TRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A rectangle of 96-dpi pixels of the piece, in millimetres.
QRectF millimetresOf(const TRect& rect) {
    constexpr double MmPerPixel = 25.4 / 96.0;
    return QRectF(rect.Left * MmPerPixel, rect.Top * MmPerPixel, rect.Width() * MmPerPixel,
                  rect.Height() * MmPerPixel);
}

std::string describe(std::size_t index, const TPaperFormatRec& format) {
    return "record " + std::to_string(index) + " " + toWide(format.Name.text()).toStdString() +
           " direction " + std::to_string(format.Direction);
}

// One recipient at a company: its name block carries the company, department and position lines.
TAddressRecord companyRecipient() {
    TAddressRecord record;
    record.RecNo = 1;
    record.PrivCorp = false;
    record.NameKanji = wideForm("見本　一郎");
    record.CorpKanji = ansi("株式会社見本商事");
    record.Dptmnt = ansi("営業部");
    record.Post = ansi("部長");
    record.Pos = ansi("1500001");
    record.Tdfkn = ansi("東京都");
    record.Adrs1 = ansi("渋谷区神宮前");
    record.Adrs2 = ansi("一丁目２番３号");
    record.Adrs3 = ansi("見本ビル４階");
    return record;
}

// Characters drawn by a text frame, by text, with their height in millimetres on paper.
std::map<QString, double> drawnTextHeights(TMetaRect& frame) {
    frame.UpdateCache(true);
    const VectorPicture& picture = frame.GetMetafile();
    const TRect rect = frame.GetRect();
    const int designSide = std::max(rect.Right - rect.Left, rect.Bottom - rect.Top);
    // The cache is square, its side the frame's longer side at the printer's resolution.
    const double dotsPerMillimetre =
        designSide > 0 ? picture.width() / (designSide * 25.4 / 96.0) : 1.0;
    std::map<QString, double> heights;
    for (const PictureItem& item : picture.items())
        if (const auto* run = std::get_if<GlyphRunItem>(&item)) {
            QString text;
            for (const RecordedGlyph& glyph : run->glyphs)
                text += glyph.text;
            heights[text] = run->font.pixelSize() / dotsPerMillimetre;
        }
    return heights;
}

// The card maker's A4 10面 sheet for lying cards: 91 x 55 mm cards, two across from 14 mm and
// five down from 11 mm on an upright A4 paper. Cell `index` counts row by row from 0.
constexpr QSizeF LyingCardPaperMm(210.0, 297.0);
QRectF lyingCardCellMm(int index) {
    return QRectF(14.0 + 91.0 * (index % 2), 11.0 + 55.0 * (index / 2), 91.0, 55.0);
}

// What a page picture at `dotsPerMm` shows against the lying card sheet: the cells that carry
// ink, and how many inked dots lie outside every cell. Two dots of slack take anti-aliasing and
// the cell pitch rounded to whole pixels.
struct CardSheetInk {
    std::set<int> inkedCells;
    int strayDots = 0;
};

// The dots of a page picture that carry ink: darker than a light grey, which anti-aliasing leaves.
std::vector<QPoint> inkedDots(const QImage& page) {
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    std::vector<QPoint> dots;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) <= 200)
                dots.emplace_back(x, y);
    return dots;
}

CardSheetInk cardSheetInkOf(const QImage& page, double dotsPerMm) {
    std::vector<QRectF> cells;
    for (int cell = 0; cell < 10; ++cell) {
        const QRectF mm = lyingCardCellMm(cell);
        cells.emplace_back(mm.x() * dotsPerMm - 2, mm.y() * dotsPerMm - 2,
                           mm.width() * dotsPerMm + 4, mm.height() * dotsPerMm + 4);
    }
    CardSheetInk ink;
    for (const QPoint& inked : inkedDots(page)) {
        const QPointF dot = QPointF(inked) + QPointF(0.5, 0.5);
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [&](const QRectF& c) { return c.contains(dot); });
        if (cell == cells.end())
            ++ink.strayDots;
        else
            ink.inkedCells.insert(static_cast<int>(cell - cells.begin()));
    }
    return ink;
}

// Where the PDF page shows the character `mark`, in millimetres; empty when it does not.
QRectF pdfMarkPlaceMm(QPdfDocument& pdf, QChar mark) {
    const qsizetype at = pdf.getAllText(0).text().indexOf(mark);
    if (at < 0)
        return {};
    const QRectF points = pdf.getSelectionAtIndex(0, static_cast<int>(at), 1).boundingRectangle();
    const double mmPerPoint = 25.4 / 72.0;
    return QRectF(points.topLeft() * mmPerPoint, points.size() * mmPerPoint);
}

// A picture of a PDF page on white paper at `dotsPerMm`.
QImage pdfPageOnPaper(QPdfDocument& pdf, double dotsPerMm) {
    const QSizeF mm = pdf.pagePointSize(0) * 25.4 / 72.0;
    QImage paper((mm * dotsPerMm).toSize(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, pdf.render(0, paper.size()));
    return paper;
}

// The one page of the PDF file at `path`, of the size `paperMm`, as a picture on white paper at
// `dotsPerMm`; a failure and a null picture when the file holds anything else.
QImage onlyPageOf(const QString& path, const QSizeF& paperMm, double dotsPerMm) {
    QPdfDocument pdf;
    if (pdf.load(path) != QPdfDocument::Error::None || pdf.pageCount() != 1) {
        ADD_FAILURE() << "not a page: " << path.toStdString();
        return {};
    }
    const QSizeF printedMm = pdf.pagePointSize(0) * 25.4 / 72.0;
    EXPECT_NEAR(printedMm.width(), paperMm.width(), 0.5);
    EXPECT_NEAR(printedMm.height(), paperMm.height(), 0.5);
    return pdfPageOnPaper(pdf, dotsPerMm);
}

// Where ZELMOT_KEEP_PDF_DIR asks the printed pages to be kept for a look; empty: nowhere.
QString cataloguePagesKeptIn() {
    return QString::fromLocal8Bit(qgetenv("ZELMOT_KEEP_PDF_DIR"));
}

// The areas a paper's picture marks (the stamp's place, the postal-code boxes, a new-year card's
// lottery strip), in the picture's dots: each the rectangle round a group of dots not of the
// paper's own colour (the picture's middle), dots less than 1.7 mm apart in one group, so that a
// dashed outline is one place and the seven boxes one row.
std::vector<QRect> markedAreas(const QImage& picture) {
    const QImage dots = picture.convertToFormat(QImage::Format_RGB32);
    const int width = dots.width();
    const int height = dots.height();
    const QRgb paper = dots.pixel(width / 2, height / 2);
    constexpr int Reach = 6; // dots at 96 dpi
    std::vector<bool> grouped(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto take = [&](int x, int y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                               static_cast<std::size_t>(x);
        if (grouped[at] || dots.pixel(x, y) == paper)
            return false;
        grouped[at] = true;
        return true;
    };
    std::vector<QRect> areas;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!take(x, y))
                continue;
            QRect bounds(x, y, 1, 1);
            std::vector<QPoint> open{{x, y}};
            while (!open.empty()) {
                const QPoint dot = open.back();
                open.pop_back();
                bounds |= QRect(dot, QSize(1, 1));
                for (int ny = std::max(dot.y() - Reach, 0);
                     ny <= std::min(dot.y() + Reach, height - 1); ++ny)
                    for (int nx = std::max(dot.x() - Reach, 0);
                         nx <= std::min(dot.x() + Reach, width - 1); ++nx)
                        if (take(nx, ny))
                            open.emplace_back(nx, ny);
            }
            areas.push_back(bounds);
        }
    return areas;
}

// How the ink of a printed page keeps clear of a marked area: the inked dots (of a page picture
// at `dotsPerMm`) inside it, and the least distance of one from it in millimetres. Dots inside
// `own` do not count where it lies on the area: the postal code prints into its boxes.
struct AreaClearance {
    int dotsInside = 0;
    double nearestMm = std::numeric_limits<double>::infinity();
};

AreaClearance clearanceOf(const std::vector<QPoint>& inked, double dotsPerMm, const QRectF& areaMm,
                          const QRectF& ownMm) {
    const bool ownArea = ownMm.intersects(areaMm);
    AreaClearance clearance;
    for (const QPoint& at : inked) {
        const QRectF dot(at.x() / dotsPerMm, at.y() / dotsPerMm, 1 / dotsPerMm, 1 / dotsPerMm);
        if (ownArea && ownMm.intersects(dot))
            continue;
        if (areaMm.intersects(dot)) {
            ++clearance.dotsInside;
            clearance.nearestMm = 0.0;
            continue;
        }
        const double dx = std::max({areaMm.left() - dot.right(), dot.left() - areaMm.right(), 0.0});
        const double dy = std::max({areaMm.top() - dot.bottom(), dot.top() - areaMm.bottom(), 0.0});
        clearance.nearestMm = std::min(clearance.nearestMm, std::hypot(dx, dy));
    }
    return clearance;
}

// Clears the address fields of `record` after its first `fields`: the prefecture, then the three
// lines.
template <typename Record> Record withAddressFields(Record record, int fields) {
    if (fields < 2)
        record.Adrs1 = ansi("");
    if (fields < 3)
        record.Adrs2 = ansi("");
    if (fields < 4)
        record.Adrs3 = ansi("");
    return record;
}

// A recipient at a company, its address written in the first `fields` of its address fields:
// the prefecture, then the three lines.
TAddressRecord recipientWithAddressFields(int fields) {
    return withAddressFields(companyRecipient(), fields);
}

struct NoOtherWindows : TPrintWindowLink {
    void DisableOtherWindows() override {}
    void RestoreWindows() override {}
};

class CatalogueLayouts : public testing::Test, protected FillWorld {
protected:
    void SetUp() override {
        // The barcode library of the build makes the barcodes, writing its picture here.
        context.exeFolder = QString::fromStdString(programFolder()) + "/";
        context.settingsFolder = work.path() + "/";
        const auto read =
            readLayoutCatalogue(layoutCataloguePath(QString::fromStdString(programFolder()) + "/"));
        ASSERT_EQ(read.Reading, CatalogueReading::Read);
        catalogue = read.Content;
        book.records[1] = companyRecipient();
        book.firstSelected = 1;
    }

    static TPrintDataKind editorOf(const TPaperFormatRec& format) {
        switch (format.Kind) {
        case PaperKinds::LabelSheet:
            return TPrintDataKind::LabelSheet;
        case PaperKinds::BusinessCard:
            return TPrintDataKind::BusinessCard;
        default:
            return TPrintDataKind::AddressLayout;
        }
    }

    // A new layout on catalogue record `index`, as the paper dialog hands it over, filled with
    // the company recipient.
    std::unique_ptr<TEditorPage> start(std::size_t index, TEditorPrinter& printer,
                                       bool envelopeForSender = false) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        auto page = std::make_unique<TEditorPage>(editorOf(format));
        TNewLayoutChoice choice;
        choice.paper.FormatIndex = static_cast<std::int32_t>(index);
        choice.paper.PaperFormat = format;
        if (format.SheetIndex > 0)
            choice.paper.SheetFormat =
                catalogue.Sheets.at(static_cast<std::size_t>(format.SheetIndex - 1));
        choice.paper.HorizontalLayout = LabelHorizontalLayout(format);
        choice.envelopeForSender = envelopeForSender;
        TFrameFiller filler(*page, book, senders, context, &defaultSender);
        StartNewLayout(*page, choice, QString(), printer, filler);
        MeasureBarcodeFit(*page);
        return page;
    }

    void fill(TEditorPage& page) {
        TFrameFiller filler(page, book, senders, context, &defaultSender);
        filler.RefillFrames();
    }

    // Each postcard and envelope of the catalogue, by its record, traced.
    void forEachPiece(const std::function<void(std::size_t index, const TPaperFormatRec&)>& visit) {
        for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
            const TPaperFormatRec& format = catalogue.Formats[index];
            if (format.Kind != PaperKinds::Postcard && format.Kind != PaperKinds::Envelope)
                continue;
            SCOPED_TRACE(describe(index, format));
            visit(index, format);
        }
    }

    // Each postcard and envelope whose new layout prints the sender, in the automatic set and
    // then the individual one, filled; the number of such pieces.
    int forEachSenderSet(
        const std::function<void(const TPaperFormatRec&, TEditorPage&, bool individual)>& check) {
        int pieces = 0;
        forEachPiece([&](std::size_t index, const TPaperFormatRec& format) {
            auto page = start(index, noPrinter, true);
            if (page->PrintTarget() == TPrintTarget::RecipientOnly)
                return;
            ++pieces;
            for (const bool individual : {false, true}) {
                SCOPED_TRACE(individual ? "individual set" : "automatic set");
                SelectFrameSet(*page, individual);
                fill(*page);
                check(format, *page, individual);
            }
        });
        return pieces;
    }

    // Each postcard and envelope with a paper picture, and the areas its picture marks
    // (markedAreas: the picture has a dot for each of the piece's 96-dpi pixels); the number of
    // such pieces.
    int forEachPicturedPiece(const std::function<void(std::size_t index, const TPaperFormatRec&,
                                                      const std::vector<QRect>& areas)>& check) {
        int pictured = 0;
        forEachPiece([&](std::size_t index, const TPaperFormatRec& format) {
            const QString image = toWide(format.PaperImage.text());
            if (image.isEmpty())
                return;
            const QImage picture = paperPicture(format);
            EXPECT_FALSE(picture.isNull()) << image.toStdString();
            if (picture.isNull())
                return;
            ++pictured;
            const std::vector<QRect> areas = markedAreas(picture);
            EXPECT_GE(areas.size(), 2u) << "the stamp's place and the postal-code boxes";
            check(index, format, areas);
        });
        return pictured;
    }

    // Prints the records through the PDF printer on the paper the layout asks for; the file's
    // path, and a copy where the pages are kept for a look.
    QString printToPdf(TEditorPage& page, const TPrintState& state, const QString& name) {
        const std::optional<TPrinterPaperRequest> paper = PrinterPaperFor(page);
        if (!paper) {
            ADD_FAILURE() << "the layout asks for no paper";
            return {};
        }
        SetPrinterPaper(paper->paperId, paper->orientation, paper->width, paper->height);
        const QString path = work.filePath(name);
        FixedPdfOutputFile chooser(path);
        SeamGuard<setPdfOutputFileChooser> seam(&chooser);
        TFrameFiller filler(page, book, senders, context, &defaultSender);
        TFillerRecordFill fill(page, filler);
        NoOtherWindows windows;
        EXPECT_EQ(PrintLayout(page, state, &fill, &windows).outcome, TLayoutPrintOutcome::Printed);
        if (const QString keep = cataloguePagesKeptIn(); !keep.isEmpty())
            QFile::copy(path, QDir(keep).filePath(name));
        return path;
    }

    // The paper picture a catalogue format names, as the program ships it; null without one.
    QImage paperPicture(const TPaperFormatRec& format) const {
        const QString image = toWide(format.PaperImage.text());
        if (image.isEmpty())
            return {};
        return QImage(context.exeFolder + QStringLiteral("Common/Format/") + image)
            .convertToFormat(QImage::Format_RGB32);
    }

    // The folder of the user's files, made on first use.
    QString dataFolder() {
        const QString folder = work.filePath(QStringLiteral("data"));
        EXPECT_TRUE(QDir().mkpath(folder));
        return folder + "/";
    }

    // A layout the program saved on `old` (format `formatIndex`), as it wrote it: a new layout
    // whose contacts wrote as the card does, whatever their shape, and whose frames `move` moved;
    // read back now as the editor opens it. Null when it cannot be.
    std::unique_ptr<TEditorPage> reopenOld(const TPaperFormatRec& old, std::int32_t formatIndex,
                                           const QString& name,
                                           const std::function<void(TEditorPage&)>& move = {}) {
        TEditorPage written(TPrintDataKind::AddressLayout);
        TNewLayoutChoice choice;
        choice.paper.FormatIndex = formatIndex;
        choice.paper.PaperFormat = old;
        {
            TFrameFiller filler(written, book, senders, context, &defaultSender);
            StartNewLayout(written, choice, QString(), noPrinter, filler);
        }
        for (const auto* set : {&written.AutoFrames(), &written.IndividualFrames()})
            for (const auto& frame : *set)
                if (auto* contact = dynamic_cast<TAdditionRect*>(frame.get()))
                    contact->SetHorizontal(old.Direction == 0 ? 0 : 1);
        if (move)
            move(written);
        const QString path = work.filePath(name + QStringLiteral(".gpl"));
        if (!writeWholeFile(path, WriteLayoutBytes(written, {})))
            return nullptr;
        if (const QString keep = cataloguePagesKeptIn(); !keep.isEmpty())
            QFile::copy(path, QDir(keep).filePath(QFileInfo(path).fileName()));
        auto page = std::make_unique<TEditorPage>(TPrintDataKind::AddressLayout);
        page->ClearLayout();
        TLayoutLoadContext load;
        load.exeFolder = context.exeFolder;
        load.dataFolder = dataFolder();
        load.qrFolder = work.path() + "/";
        load.printer = &noPrinter;
        if (LoadLayoutWithPaper(*page, path, load) != TPaperReading::Read)
            return nullptr;
        return page;
    }

    QTemporaryDir work;
    TLayoutCatalogue catalogue;
    TNoPrinter noPrinter;
};

// The chooser shows a card's writing direction (横書き on directions 0 and 1, 縦書き on 2), and
// that is what prints: every text frame of both sets writes that way, and in rectangles made for
// it every filled frame draws its text inside itself at a legible size.
TEST_F(CatalogueLayouts, BusinessCardsWriteAsChosenAndTheirTextFitsItsFrames) {
    int cards = 0;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        if (format.Kind != PaperKinds::BusinessCard)
            continue;
        ++cards;
        SCOPED_TRACE(describe(index, format));
        const std::uint8_t horizontal = format.Direction == 2 ? 0 : 1;
        auto page = start(index, noPrinter);
        for (const bool individual : {false, true}) {
            SCOPED_TRACE(individual ? "individual set" : "automatic set");
            SelectFrameSet(*page, individual);
            fill(*page);
            int drawn = 0;
            for (TDrawRect* frame : page->ZOrder()) {
                auto* text = dynamic_cast<TMetaRect*>(frame);
                if (text == nullptr)
                    continue;
                if (frame->GetKind() != 0) { // a postal code always writes across
                    EXPECT_EQ(text->GetHorizontal(), horizontal) << "kind " << frame->GetKind();
                }
                const std::map<QString, double> heights = drawnTextHeights(*text);
                EXPECT_FALSE(heights.empty()) << "kind " << frame->GetKind() << " draws nothing";
                for (const auto& [what, height] : heights)
                    EXPECT_GE(height, 2.0) << what.toStdString();
                for (const GlyphListing& glyph : text->GetMetafile().glyphs()) {
                    EXPECT_GE(glyph.position.x(), 0) << glyph.text.toStdString();
                    EXPECT_GE(glyph.position.y(), 0) << glyph.text.toStdString();
                    EXPECT_LE(glyph.position.x(), text->GetMetafile().width());
                    EXPECT_LE(glyph.position.y(), text->GetMetafile().height());
                }
                drawn += heights.empty() ? 0 : 1;
            }
            EXPECT_GE(drawn, 3);
        }
    }
    EXPECT_EQ(cards, 3);
}

// The customer barcode of every layout that can carry one, in the layout's writing direction,
// at every size the paper allows (a larger size grows about the smaller one's centre): on the
// paper, inside a printer's printable area on a single piece, and over no other default frame.
TEST_F(CatalogueLayouts, TheBarcodeLiesOnThePaperClearOfEveryOtherFrame) {
    int barcodes = 0;
    MarginPrinter printer;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        if (format.Kind == PaperKinds::BusinessCard)
            continue;
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, printer);
        ASSERT_FALSE(page->Paper().BarcodeNotFitting);
        const TRect paper{0, 0, page->PageWidth(), page->PageHeight()};
        const TRect printable = toRect(page->PrintableRect());
        const bool vertical = page->profile().kind == TPrintDataKind::LabelSheet
                                  ? page->Paper().HorizontalLayout == 0
                                  : format.Direction == 0;
        for (const auto* set : {&page->AutoFrames(), &page->IndividualFrames()}) {
            const std::int32_t placed =
                set == &page->AutoFrames() ? format.FrameCount : format.IndividualFrameCount;
            auto barcode = std::find_if(set->begin(), set->end(), [](const auto& frame) {
                return dynamic_cast<TBarcodeRect*>(frame.get()) != nullptr;
            });
            if (barcode == set->end() || barcode - set->begin() >= placed)
                continue; // a recipient-only postcard's individual set has no default frames
            ++barcodes;
            auto& bar = static_cast<TBarcodeRect&>(**barcode);
            EXPECT_EQ(bar.GetHorizontal(), vertical ? 0 : 1);
            const TRect start = bar.GetRect();
            for (int size = 0; size <= page->Paper().BarcodeMaxSize; ++size) {
                SCOPED_TRACE("size " + std::to_string(size));
                bar.SetBarSize(0);
                bar.SetRect(start);
                bar.SetBarSize(static_cast<std::uint8_t>(size));
                const TRect drawn = bar.GetRect();
                EXPECT_EQ(drawn.Bottom - drawn.Top > drawn.Right - drawn.Left, vertical);
                EXPECT_TRUE(inside(drawn, paper));
                if (format.SheetIndex == 0) {
                    EXPECT_TRUE(inside(drawn, printable));
                }
                for (std::int32_t i = 0; i < placed; ++i) {
                    const auto& other = (*set)[static_cast<std::size_t>(i)];
                    if (other.get() != &bar) {
                        EXPECT_FALSE(overlaps(drawn, other->GetRect())) << "frame " << i;
                    }
                }
            }
        }
    }
    EXPECT_GE(barcodes, 40);
}

// On every label sheet the company and the department of a recipient print at least 2.5 mm
// high: in the name block of the automatic set and on their own lines in the individual set.
TEST_F(CatalogueLayouts, LabelsPrintCompanyAndDepartmentLegibly) {
    const QString company = QStringLiteral("株式会社見本商事");
    const QString department = QStringLiteral("営業部");
    int labels = 0;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        if (format.Kind != PaperKinds::LabelSheet)
            continue;
        ++labels;
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter);
        for (const bool individual : {false, true}) {
            SCOPED_TRACE(individual ? "individual set" : "automatic set");
            SelectFrameSet(*page, individual);
            fill(*page);
            std::map<QString, double> heights;
            for (TDrawRect* frame : page->ZOrder())
                if (dynamic_cast<TNameRect*>(frame) || dynamic_cast<TCorpRect*>(frame))
                    heights.merge(drawnTextHeights(static_cast<TMetaRect&>(*frame)));
            for (const QString& line : {company, department}) {
                ASSERT_TRUE(heights.contains(line)) << line.toStdString();
                EXPECT_GE(heights[line], 2.5) << line.toStdString();
            }
        }
    }
    EXPECT_EQ(labels, 6);
}

// A sender as a company writes it: company, department, position and name, and an address of
// 40 characters.
TSenderRecord companySender() {
    TSenderRecord sender = senderRecord(1, "会社", "見本　次郎");
    sender.SelectInfo = 2;
    sender.Corp = ansi("株式会社見本通信機器製作所");
    sender.Dptmnt = ansi("第二営業本部");
    sender.Post = ansi("課長");
    sender.Pos = ansi("1500002");
    sender.Tdfkn = ansi("東京都");
    sender.Adrs1 = ansi("渋谷区渋谷");
    sender.Adrs2 = ansi("三丁目１２番１８号");
    sender.Adrs3 = ansi("見本渋谷第二ビルディング１２階南側");
    return sender;
}

// The company sender, its address written in the first `fields` of its address fields.
TSenderRecord senderWithAddressFields(int fields) {
    return withAddressFields(companySender(), fields);
}

// On every postcard and envelope that prints a sender, each of the sender's lines (postal code,
// address, company, department, position, name) is at least 2.0 mm high, as the recipient's
// are. The automatic set prints them all; the individual set whatever frames it gives the
// sender.
TEST_F(CatalogueLayouts, SenderLinesArePrintedLegibly) {
    senders.senders = {companySender()};
    defaultSender = 1;
    const std::vector<QString> lines = {QStringLiteral("株式会社見本通信機器製作所"),
                                        QStringLiteral("第二営業本部"), QStringLiteral("課長"),
                                        QStringLiteral("次郎")};
    const int pieces =
        forEachSenderSet([&](const TPaperFormatRec&, TEditorPage& page, bool individual) {
            std::map<QString, double> heights;
            for (TDrawRect* frame : page.ZOrder()) {
                const int kind = frame->GetKind();
                if (kind >= 4 && kind <= 6)
                    heights.merge(drawnTextHeights(static_cast<TMetaRect&>(*frame)));
            }
            for (const auto& [text, height] : heights)
                EXPECT_GE(height, 2.0) << text.toStdString();
            if (individual)
                return;
            for (const QString& line : lines) {
                const bool drawn = std::any_of(heights.begin(), heights.end(), [&](const auto& h) {
                    return h.first.contains(line);
                });
                EXPECT_TRUE(drawn) << line.toStdString();
            }
        });
    EXPECT_GE(pieces, 18);
}

// The sender above with four contacts; the first two are marked to print.
TSenderRecord senderWithContacts() {
    TSenderRecord sender = companySender();
    const std::array<const char*, 4> heads = {"TEL", "FAX", "携帯", "HP"};
    const std::array<const char*, 4> values = {"0312345678", "0312345679", "09012345678",
                                               "mihon.example.jp"};
    for (std::size_t i = 0; i < 4; ++i) {
        sender.Head[i] = ansi(heads[i]);
        sender.Addition[i] = ansi(values[i]);
        sender.AdditionPrints[i] = i < 2;
    }
    return sender;
}

// Each set places every fixed frame it has: the automatic set of a postcard or envelope the
// recipient's four and the sender's five (postal code, address, name, two contacts), a
// return-address postcard the recipient's alone; the individual set the recipient's nine and the
// sender's twelve, or the recipient's nine. Labels and cards place all of theirs. Every default
// frame lies on the piece with room inside, and on postcards and envelopes no two frames of a
// side overlap, nor on a postcard a sender's frame a recipient's.
TEST_F(CatalogueLayouts, EveryFormatPlacesEachFixedFrameOfBothSets) {
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter);
        const bool addressed =
            format.Kind == PaperKinds::Postcard || format.Kind == PaperKinds::Envelope;
        const bool returnAddress = page->PrintTarget() == TPrintTarget::RecipientOnly &&
                                   format.Kind == PaperKinds::Postcard;
        const std::size_t automatic = returnAddress ? 4 : page->AutoFrames().size();
        const std::size_t individual = returnAddress ? 9 : page->IndividualFrames().size();
        EXPECT_EQ(format.FrameCount, static_cast<std::int32_t>(automatic));
        EXPECT_EQ(format.IndividualFrameCount, static_cast<std::int32_t>(individual));
        const TRect paper{0, 0, page->PageWidth(), page->PageHeight()};
        const auto check = [&](const auto& defaults, std::int32_t count, const auto& frames,
                               std::size_t senderStart, const char* set) {
            SCOPED_TRACE(set);
            const auto placed = static_cast<std::size_t>(std::max(count, 0));
            for (std::size_t i = 0; i < placed; ++i) {
                const TRect& frame = defaults[i];
                // A barcode keeps its own size wherever its frame is; text needs room.
                const int least = dynamic_cast<TBarcodeRect*>(frames[i].get()) ? 1 : 10;
                EXPECT_TRUE(frame.Width() >= least && frame.Height() >= least) << "frame " << i;
                EXPECT_TRUE(inside(frame, paper)) << "frame " << i;
                for (std::size_t j = i + 1; addressed && j < placed; ++j) {
                    const bool sameSide = (i < senderStart) == (j < senderStart);
                    if (sameSide || format.Kind == PaperKinds::Postcard) {
                        EXPECT_FALSE(overlaps(frame, defaults[j])) << "frames " << i << ", " << j;
                    }
                }
            }
        };
        check(format.Frames, format.FrameCount, page->AutoFrames(), 4, "automatic set");
        check(format.IndividualFrames, format.IndividualFrameCount, page->IndividualFrames(), 9,
              "individual set");
    }
}

// A sender with TEL and FAX marked to print shows both on every postcard and envelope that
// prints the sender: the automatic set the two marked, each in a frame of its own of the same
// size, the second after the first as the paper writes (below it across, left of it down); the
// individual set all four contacts. Every contact is at least 2.0 mm high and lies clear of
// the sender's other frames.
TEST_F(CatalogueLayouts, TheSendersContactsPrintEachInItsOwnFrame) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    const int pieces =
        forEachSenderSet([&](const TPaperFormatRec& format, TEditorPage& page, bool individual) {
            const TRect paper{0, 0, page.PageWidth(), page.PageHeight()};
            std::vector<TAdditionRect*> contacts;
            std::vector<TDrawRect*> others;
            for (TDrawRect* frame : page.ZOrder()) {
                if (auto* contact = dynamic_cast<TAdditionRect*>(frame))
                    contacts.push_back(contact);
                else if (frame->GetKind() >= 4 && frame->GetKind() <= 7)
                    others.push_back(frame);
            }
            ASSERT_EQ(contacts.size(), individual ? 4u : 2u);
            std::sort(contacts.begin(), contacts.end(),
                      [](auto* a, auto* b) { return a->ItemCode < b->ItemCode; });
            for (std::size_t i = 0; i < contacts.size(); ++i) {
                TAdditionRect& contact = *contacts[i];
                SCOPED_TRACE("contact " + std::to_string(i + 1));
                EXPECT_EQ(contact.ItemCode, 19 + i);
                const TRect rect = contact.GetRect();
                EXPECT_TRUE(inside(rect, paper));
                const std::map<QString, double> heights = drawnTextHeights(contact);
                EXPECT_FALSE(heights.empty()) << "draws nothing";
                for (const auto& [text, height] : heights)
                    EXPECT_GE(height, 2.0) << text.toStdString();
                for (TDrawRect* other : others)
                    EXPECT_FALSE(overlaps(rect, other->GetRect())) << "kind " << other->GetKind();
                for (std::size_t j = i + 1; j < contacts.size(); ++j)
                    EXPECT_FALSE(overlaps(rect, contacts[j]->GetRect())) << "contact " << j + 1;
            }
            if (individual)
                return;
            const TRect first = contacts[0]->GetRect();
            const TRect second = contacts[1]->GetRect();
            // The same size in thousandths of the paper, give or take a pixel of rounding.
            EXPECT_NEAR(second.Width(), first.Width(), 1);
            EXPECT_NEAR(second.Height(), first.Height(), 1);
            if (format.Direction == 0) {
                EXPECT_LE(second.Right, first.Left);
                EXPECT_EQ(second.Top, first.Top);
            } else {
                EXPECT_GE(second.Top, first.Bottom);
                EXPECT_EQ(second.Left, first.Left);
            }
        });
    EXPECT_GE(pieces, 18);
}

// 通常はがき, upright and across, with a sender whose TEL and FAX are marked to print: both
// come out of the PDF printer, the FAX after the TEL as the card writes.
TEST_F(CatalogueLayouts, AnOrdinaryPostcardPrintsTheSendersTelAndFax) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    for (const std::int32_t direction : {0, 1}) {
        const auto found = std::find_if(
            catalogue.Formats.begin(), catalogue.Formats.end(), [&](const TPaperFormatRec& f) {
                return f.Kind == PaperKinds::Postcard && f.Direction == direction &&
                       toWide(f.Name.text()) == QStringLiteral("通常はがき");
            });
        ASSERT_NE(found, catalogue.Formats.end());
        const auto index = static_cast<std::size_t>(found - catalogue.Formats.begin());
        SCOPED_TRACE(describe(index, *found));
        auto page = start(index, noPrinter);
        ASSERT_EQ(page->PrintTarget(), TPrintTarget::RecipientAndSender);
        TPrintState state;
        state.RecordNumbers = {1};
        const QString path =
            printToPdf(*page, state, QStringLiteral("contacts-%1.pdf").arg(direction));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        ASSERT_EQ(pdf.pageCount(), 1);
        QString printed;
        for (const QChar c : pdf.getAllText(0).text())
            if (QStringLiteral("ＴＥＬＦＡＸ０１２３４５６７８９").contains(c))
                printed += c;
        EXPECT_TRUE(printed.contains(QStringLiteral("ＴＥＬ０３１２３４５６７８")))
            << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("ＦＡＸ０３１２３４５６７９")))
            << printed.toStdString();
        const QRectF tel = pdfMarkPlaceMm(pdf, u'Ｔ');
        const QRectF fax = pdfMarkPlaceMm(pdf, u'Ｆ');
        ASSERT_FALSE(tel.isEmpty() || fax.isEmpty());
        if (direction == 0) {
            EXPECT_LT(fax.right(), tel.left()) << "left of the TEL";
        } else {
            EXPECT_GT(fax.top(), tel.bottom()) << "below the TEL";
        }
    }
}

// An envelope started for the sender prints the sender's lines through the PDF printer, in every
// direction, as soon as its frames are filled: nothing has to draw the layout on a screen first.
TEST_F(CatalogueLayouts, EnvelopesForTheSenderPrintTheSenderWithoutAScreenDrawingFirst) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    senders.senders = {companySender()};
    defaultSender = 1;
    int envelopes = 0;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        if (format.Kind != PaperKinds::Envelope)
            continue;
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter, true);
        ASSERT_EQ(page->PrintTarget(), TPrintTarget::SenderOnly);
        ++envelopes;
        fill(*page);
        const QString path =
            printToPdf(*page, TPrintState{}, QStringLiteral("sender-%1.pdf").arg(index));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        ASSERT_EQ(pdf.pageCount(), 1);
        // Vertical lines come out a character a line.
        const QString text =
            pdf.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
        for (const QString& line : {QStringLiteral("株式会社見本通信機器製作所"),
                                    QStringLiteral("見本次郎"), QStringLiteral("渋谷区渋谷")})
            EXPECT_TRUE(text.contains(line)) << line.toStdString() << " in " << text.toStdString();
    }
    EXPECT_EQ(envelopes, 12);
}

// Every catalogue layout, its barcode shown where it has one, prints two records through the PDF
// printer on its own paper: a page each on single pieces, both on one sheet of labels or cards.
// ZELMOT_KEEP_PDF_DIR keeps the files for a look at the pages.
TEST_F(CatalogueLayouts, EveryLayoutPrintsTwoRecordsOnItsPaper) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    book.records[2] = companyRecipient();
    book.records[2].RecNo = 2;
    book.records[2].PrivCorp = true;
    book.records[2].NameKanji = wideForm("試験　花子");
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter);
        for (const auto& frame : page->AutoFrames())
            if (auto* barcode = dynamic_cast<TBarcodeRect*>(frame.get())) {
                barcode->SetVisible(1);
                barcode->SetBarSize(static_cast<std::uint8_t>(page->Paper().BarcodeMaxSize));
                page->PlaceOnTop(barcode, true);
            }
        TPrintState state;
        state.RecordNumbers = {1, 2};
        const QString path = printToPdf(*page, state, QStringLiteral("layout-%1.pdf").arg(index));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        // A return-address postcard prints its layout once, not the records.
        EXPECT_EQ(pdf.pageCount(), format.SheetIndex > 0 || !PrintsRecords(*page) ? 1 : 2);
    }
}

// Lying cards, written across (横書き) and down (縦書き), use the card sheet turned: ten records
// print on one upright A4 paper, record after record into the cells row by row, and every card
// lies wholly on the paper inside its own cell. The preview shows the same page. (Upright cards
// print five across the landscape sheet, as EveryLayoutPrintsTwoRecordsOnItsPaper shows.)
TEST_F(CatalogueLayouts, LyingBusinessCardsPrintTenToAnUprightA4SheetEachInItsOwnCell) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    // Each record's name begins with a character nothing else on the cards carries.
    const QString cardMarks = QStringLiteral("松竹梅桜菊藤桐萩蘭葵");
    TPrintState state;
    for (std::int32_t recNo = 1; recNo <= 10; ++recNo) {
        TAddressRecord record = companyRecipient();
        record.RecNo = recNo;
        record.NameKanji = EncodeWideText(cardMarks[recNo - 1] + QStringLiteral("田　一郎"));
        book.records[recNo] = record;
        state.RecordNumbers.push_back(recNo);
    }
    int lying = 0;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        if (format.Kind != PaperKinds::BusinessCard || format.Direction == 0)
            continue;
        ++lying;
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter);
        const QString path = printToPdf(*page, state, QStringLiteral("cards-%1.pdf").arg(index));
        QPdfDocument pdf;
        ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
        ASSERT_EQ(pdf.pageCount(), 1);
        const QSizeF paperMm = pdf.pagePointSize(0) * 25.4 / 72.0;
        EXPECT_NEAR(paperMm.width(), LyingCardPaperMm.width(), 0.5);
        EXPECT_NEAR(paperMm.height(), LyingCardPaperMm.height(), 0.5);
        const CardSheetInk printed = cardSheetInkOf(pdfPageOnPaper(pdf, 4.0), 4.0);
        EXPECT_EQ(printed.strayDots, 0);
        EXPECT_EQ(printed.inkedCells.size(), 10u);
        for (int cell = 0; cell < 10; ++cell) {
            const QRectF place = pdfMarkPlaceMm(pdf, cardMarks[cell]);
            EXPECT_TRUE(!place.isEmpty() && lyingCardCellMm(cell).contains(place))
                << "record " << cell + 1 << " at " << place.x() << ", " << place.y();
        }

        TFrameFiller filler(*page, book, senders, context, &defaultSender);
        TFillerRecordFill fill(*page, filler);
        TPrintPreview preview;
        ASSERT_TRUE(preview.Enter(*page, state, &fill, TPrinterPage{}));
        EXPECT_EQ(preview.PageCount(), 1);
        EXPECT_EQ(preview.PageSize(), QSize(794, 1123)); // the upright A4 at 96 dpi
        const std::vector<TPreviewCell>& cells = preview.Cells(0);
        ASSERT_EQ(cells.size(), 10u);
        for (int cell = 0; cell < 10; ++cell) {
            EXPECT_EQ(cells[static_cast<std::size_t>(cell)], (TPreviewCell{cell, 0, cell}));
        }
        QImage shown(preview.PageSize(), QImage::Format_RGB32);
        shown.fill(Qt::white);
        {
            QPainter painter(&shown);
            painter.drawPicture(0, 0, preview.PreviewMetafile());
        }
        if (const QString keep = cataloguePagesKeptIn(); !keep.isEmpty())
            shown.save(QDir(keep).filePath(QStringLiteral("cards-%1-preview.png").arg(index)));
        const CardSheetInk previewed = cardSheetInkOf(shown, 96.0 / 25.4);
        EXPECT_EQ(previewed.strayDots, 0);
        EXPECT_EQ(previewed.inkedCells.size(), 10u);
        preview.Close();
    }
    EXPECT_EQ(lying, 2);
}

// The picture the open dialog shows of a saved layout: every catalogue layout, both frame sets
// filled with a company recipient and sender, draws its ink only inside its own frames and clear
// of the card's edges.
TEST_F(CatalogueLayouts, TheThumbnailDrawsEachLayoutInsideItsFramesOnTheCard) {
    senders.senders = {companySender()};
    defaultSender = 1;
    for (std::size_t index = 0; index < catalogue.Formats.size(); ++index) {
        const TPaperFormatRec& format = catalogue.Formats[index];
        SCOPED_TRACE(describe(index, format));
        auto page = start(index, noPrinter);
        const double scale = ThumbnailSize(format.Width, format.Height, 200).width() /
                             std::round(format.Width / 254.0 * 96.0);
        for (const bool individual : {false, true}) {
            // A return-address postcard has no individual frames to fill.
            if (individual && format.IndividualFrameCount == 0)
                continue;
            SCOPED_TRACE(individual ? "individual set" : "automatic set");
            SelectFrameSet(*page, individual);
            fill(*page);
            const QImage thumb = RenderThumbnail(*page, 200).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(thumb.isNull());
            // A dot of slack on each side takes anti-aliasing and frame edges rounded to dots.
            std::vector<QRectF> frames;
            for (TDrawRect* frame : page->ZOrder()) {
                const TRect r = frame->GetRect();
                frames.emplace_back(r.Left * scale - 1, r.Top * scale - 1, r.Width() * scale + 2,
                                    r.Height() * scale + 2);
            }
            int inked = 0;
            int stray = 0;
            int onEdge = 0;
            for (int y = 0; y < thumb.height(); ++y)
                for (int x = 0; x < thumb.width(); ++x) {
                    if (qGray(thumb.pixel(x, y)) > 200)
                        continue;
                    ++inked;
                    const QPointF dot(x + 0.5, y + 0.5);
                    if (std::none_of(frames.begin(), frames.end(),
                                     [&](const QRectF& f) { return f.contains(dot); }))
                        ++stray;
                    if (x == 0 || y == 0 || x == thumb.width() - 1 || y == thumb.height() - 1)
                        ++onEdge;
                }
            EXPECT_GT(inked, 0);
            EXPECT_EQ(stray, 0);
            EXPECT_EQ(onEdge, 0);
        }
    }
}

// The format as an earlier catalogue gave it (EarlierFramePlaces): the frames that catalogue
// placed elsewhere at their places then, in 96-dpi pixels as the catalogue's writer turned them.
// The catalogues before the one that placed every frame of both sets placed no frame of a
// postcard's sets after the last one they placed differently from today's: the frames after it
// had no place.
TPaperFormatRec asPlacedBy(TPaperFormatRec format, std::uint8_t edition) {
    std::int32_t automatic = 0;
    std::int32_t individual = 0;
    for (const TEarlierFramePlace& place : EarlierFramePlaces()) {
        if ((place.editions & edition) == 0 || place.direction != format.Direction ||
            QString::fromUtf8(place.paper) != toWide(format.Name.text()))
            continue;
        const TRect rect = PlaceOnPiece(place.thousandths, format.Width, format.Height);
        const auto at = static_cast<std::size_t>(place.frame);
        if (place.individual)
            format.IndividualFrames.at(at) = rect;
        else
            format.Frames.at(at) = rect;
        std::int32_t& last = place.individual ? individual : automatic;
        last = std::max(last, place.frame + 1);
    }
    if (edition >= TwoContactCatalogue)
        return format;
    const auto cut = [](auto& frames, std::int32_t& count, std::int32_t last) {
        count = last;
        std::fill(frames.begin() + count, frames.end(), TRect{});
    };
    cut(format.Frames, format.FrameCount, automatic);
    cut(format.IndividualFrames, format.IndividualFrameCount, individual);
    return format;
}

// The catalogue record of a postcard or an envelope by name and direction.
std::size_t pieceIndex(const TLayoutCatalogue& catalogue, const QString& name,
                       std::int32_t direction) {
    const auto found = std::find_if(
        catalogue.Formats.begin(), catalogue.Formats.end(), [&](const TPaperFormatRec& f) {
            return (f.Kind == PaperKinds::Postcard || f.Kind == PaperKinds::Envelope) &&
                   f.Direction == direction && toWide(f.Name.text()) == name;
        });
    return static_cast<std::size_t>(found - catalogue.Formats.begin());
}

// The sender's contacts the automatic set shows, first and second.
std::vector<TAdditionRect*> shownContacts(TEditorPage& page) {
    std::vector<TAdditionRect*> contacts;
    for (const auto& frame : page.AutoFrames())
        if (auto* contact = dynamic_cast<TAdditionRect*>(frame.get());
            contact && contact->GetVisible())
            contacts.push_back(contact);
    return contacts;
}

// The smallest character a contact draws, in millimetres; 0 when it draws nothing.
double smallestCharacter(TAdditionRect& contact) {
    const std::map<QString, double> heights = drawnTextHeights(contact);
    double smallest = heights.empty() ? 0.0 : heights.begin()->second;
    for (const auto& [text, height] : heights)
        smallest = std::min(smallest, height);
    return smallest;
}

// What the editor tells of the frames `captions` on what the paper's picture marks.
QString onTheMarksMessage(const QString& captions) {
    return captions +
           QStringLiteral("が用紙の切手の位置、郵便番号の枠またはお年玉くじの欄に掛かっています  ");
}

// Where the automatic (or individual) set's sender frames begin.
std::size_t senderStart(bool individual) {
    return individual ? 9 : 4;
}

// Layouts of 通常はがき saved by the program while the catalogue placed its frames as the last
// catalogue before the second contact did, on the catalogue's card and on a user format made from
// it then, opened now with a sender whose TEL and FAX are marked to print: both contacts have
// places on the card, clear of each other and of every frame of the layout, print legibly, and
// come out of the PDF printer. On the catalogue's card, whose frames the user left where the
// catalogue put them, the sender's frames stand where the catalogue puts them now, and the
// contacts print at the new layout's size. The user format written across keeps the address
// where that catalogue put it, over the stamp's place, and that is told; nothing else is.
TEST_F(CatalogueLayouts, OldPostcardLayoutsPrintTheSendersTelAndFax) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    for (const std::int32_t direction : {0, 1}) {
        const std::size_t index = pieceIndex(catalogue, QStringLiteral("通常はがき"), direction);
        ASSERT_LT(index, catalogue.Formats.size());
        const TPaperFormatRec& now = catalogue.Formats[index];
        const TPaperFormatRec old = asPlacedBy(now, LegibleCatalogue);
        double newSize = 0.0;
        {
            auto fresh = start(index, noPrinter);
            fill(*fresh);
            const std::vector<TAdditionRect*> contacts = shownContacts(*fresh);
            ASSERT_EQ(contacts.size(), 2u);
            newSize = smallestCharacter(*contacts[0]);
        }
        // The user format, as the format dialog made it from the card then.
        TCustomFormatRec custom;
        custom.Id = 1;
        custom.BaseIndex = static_cast<std::int32_t>(index);
        custom.Paper = old;
        custom.Paper.Name = ansi("私製はがき");
        TCustomFormatFile customs;
        customs.LastId = 1;
        customs.Formats = {custom};
        ASSERT_TRUE(writeWholeFile(customFormatPath(dataFolder()), customFormatFileBytes(customs)));
        for (const std::int32_t formatIndex : {static_cast<std::int32_t>(index), -1}) {
            SCOPED_TRACE("direction " + std::to_string(direction) + " format " +
                         std::to_string(formatIndex));
            const QString name =
                QStringLiteral("old-%1-%2").arg(direction).arg(formatIndex < 0 ? 1 : 0);
            const std::unique_ptr<TEditorPage> opened = reopenOld(old, formatIndex, name);
            ASSERT_TRUE(opened);
            TEditorPage& page = *opened;
            fill(page);
            EXPECT_EQ(FramesPrintingAmissMessage(page),
                      formatIndex < 0 && direction == 1 ? onTheMarksMessage(QStringLiteral("住所"))
                                                        : QString());
            if (formatIndex >= 0)
                for (std::size_t i = senderStart(false); i < 9; ++i)
                    EXPECT_EQ(page.AutoFrames()[i]->GetRect(), now.Frames[i]) << "frame " << i;
            const std::vector<TAdditionRect*> contacts = shownContacts(page);
            ASSERT_EQ(contacts.size(), 2u);
            const TRect paper{0, 0, page.PageWidth(), page.PageHeight()};
            for (std::size_t i = 0; i < 2; ++i) {
                SCOPED_TRACE("contact " + std::to_string(i + 1));
                TAdditionRect& contact = *contacts[i];
                EXPECT_EQ(contact.ItemCode, 19 + i);
                EXPECT_TRUE(page.IsOnPage(&contact));
                const TRect rect = contact.GetRect();
                EXPECT_FALSE(rect.IsEmpty());
                EXPECT_TRUE(inside(rect, paper));
                for (TDrawRect* other : page.ZOrder())
                    if (other != &contact) {
                        EXPECT_FALSE(overlaps(rect, other->GetRect()))
                            << "kind " << other->GetKind();
                    }
                // The card's contacts print as a new layout's; on the user format's upright card
                // the old strip's 27 mm hold the TEL line across at 1.7 mm, where the new column
                // prints 2.1 mm (and the strip written down the card drew it 0.2 mm high).
                const double size = smallestCharacter(contact);
                if (formatIndex >= 0)
                    EXPECT_NEAR(size, newSize, 0.01);
                else
                    EXPECT_GE(size, 0.8 * newSize) << "new: " << newSize;
            }
            TPrintState state;
            state.RecordNumbers = {1};
            const QString pdfPath = printToPdf(page, state, name + QStringLiteral(".pdf"));
            QPdfDocument pdf;
            ASSERT_EQ(pdf.load(pdfPath), QPdfDocument::Error::None);
            const QString text =
                pdf.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
            EXPECT_TRUE(text.contains(QStringLiteral("ＴＥＬ０３１２３４５６７８")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("ＦＡＸ０３１２３４５６７９")))
                << text.toStdString();
        }
    }
}

// Layouts of 年賀はがき saved while the catalogue placed its sender's frames as those of
// 通常はがき, upright and across, before and after the second contact had a place: opened now, no
// frame of the sender in either set lies on the lottery strip or anything else the card's picture
// marks; each stands where the catalogue puts it now, and nothing is told.
TEST_F(CatalogueLayouts, OldNewYearLayoutsPutNoSenderFrameInTheLotteryStrip) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    for (const std::int32_t direction : {0, 1})
        for (const std::uint8_t edition : {LegibleCatalogue, TwoContactCatalogue}) {
            const std::size_t index =
                pieceIndex(catalogue, QStringLiteral("年賀はがき"), direction);
            ASSERT_LT(index, catalogue.Formats.size());
            const TPaperFormatRec& now = catalogue.Formats[index];
            const TPaperFormatRec old = asPlacedBy(now, edition);
            const QString name = QStringLiteral("newyear-%1-%2").arg(direction).arg(edition);
            SCOPED_TRACE(name.toStdString());
            const std::unique_ptr<TEditorPage> page =
                reopenOld(old, static_cast<std::int32_t>(index), name);
            ASSERT_TRUE(page);
            fill(*page);
            const QSize size(page->PageWidth(), page->PageHeight());
            int marked = 0;
            for (const bool individual : {false, true}) {
                const auto& frames = individual ? page->IndividualFrames() : page->AutoFrames();
                for (std::size_t i = senderStart(individual); i < frames.size(); ++i) {
                    const TRect saved = individual ? old.IndividualFrames[i] : old.Frames[i];
                    const TRect place = individual ? now.IndividualFrames[i] : now.Frames[i];
                    marked += LiesOnPaperMarks(page->Paper(), size, saved) ? 1 : 0;
                    EXPECT_FALSE(LiesOnPaperMarks(page->Paper(), size, frames[i]->GetRect()))
                        << (individual ? "individual frame " : "frame ") << i;
                    EXPECT_EQ(frames[i]->GetRect(), place)
                        << (individual ? "individual frame " : "frame ") << i;
                }
            }
            EXPECT_GE(marked, 2) << "the old layout had sender frames in the strip";
            EXPECT_TRUE(FramesPrintingAmissMessage(*page).isEmpty())
                << FramesPrintingAmissMessage(*page).toStdString();
        }
}

// An old layout of 通常はがき the program opened and saved again while its sender's frames stood
// where the old catalogue put them, its second contact beside the first (right of it, where the
// program put it on both cards): opened now, every sender's frame stands where the
// catalogue puts it, the second contact too, and nothing is told.
TEST_F(CatalogueLayouts, AnOldLayoutSavedAgainTakesItsSecondContactAlong) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    for (const std::int32_t direction : {0, 1}) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        const std::size_t index = pieceIndex(catalogue, QStringLiteral("通常はがき"), direction);
        ASSERT_LT(index, catalogue.Formats.size());
        const TPaperFormatRec& now = catalogue.Formats[index];
        const TPaperFormatRec old = asPlacedBy(now, LegibleCatalogue);
        const TRect first = old.Frames[7];
        const TRect second = MovedRect(first, first.Width(), 0);
        const std::unique_ptr<TEditorPage> page =
            reopenOld(old, static_cast<std::int32_t>(index),
                      QStringLiteral("again-%1").arg(direction), [&](TEditorPage& written) {
                          written.AutoFrames()[8]->SetRect(second);
                          written.AutoFrames()[8]->SetVisible(1);
                      });
        ASSERT_TRUE(page);
        fill(*page);
        for (std::size_t i = senderStart(false); i < 9; ++i)
            EXPECT_EQ(page->AutoFrames()[i]->GetRect(), now.Frames[i]) << "frame " << i;
        EXPECT_TRUE(FramesPrintingAmissMessage(*page).isEmpty())
            << FramesPrintingAmissMessage(*page).toStdString();
    }
}

// A layout saved today on any postcard or envelope, its sender's frames where the catalogue
// puts them, opens with each of them in both sets where it was saved.
TEST_F(CatalogueLayouts, ALayoutSavedTodayOpensWithItsFramesWhereTheyWere) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    int pieces = 0;
    forEachPiece([&](std::size_t index, const TPaperFormatRec& format) {
        ++pieces;
        const std::unique_ptr<TEditorPage> page = reopenOld(
            format, static_cast<std::int32_t>(index), QStringLiteral("today-%1").arg(index));
        ASSERT_TRUE(page);
        for (const bool individual : {false, true}) {
            const auto& frames = individual ? page->IndividualFrames() : page->AutoFrames();
            const std::int32_t count = individual ? format.IndividualFrameCount : format.FrameCount;
            for (std::size_t i = senderStart(individual);
                 i < frames.size() && static_cast<std::int32_t>(i) < count; ++i)
                EXPECT_EQ(frames[i]->GetRect(),
                          individual ? format.IndividualFrames[i] : format.Frames[i])
                    << (individual ? "individual frame " : "frame ") << i;
        }
    });
    EXPECT_GE(pieces, 20);
}

// Layouts saved while the catalogue placed the recipient over the stamp's place (the address of
// the cards and of 長形4号 written across, the name of 長形4号 written down), by the catalogue
// that first put the postal codes on their boxes and by the last before today's: opened now, every
// frame of both sets stands where the catalogue puts it now, and nothing is told. A recipient's
// frame the user moved stays where the user put it.
TEST_F(CatalogueLayouts, OldLayoutsTakeTheRecipientOffTheStampsPlace) {
    struct Paper {
        const char* name;
        std::int32_t direction;
    };
    const Paper papers[] = {{"通常はがき", 1},   {"年賀はがき", 1}, {"宛名のみ", 1},
                            {"A4 はがき4面", 1}, {"長形4号", 0},    {"長形4号", 1}};
    for (const Paper& paper : papers)
        for (const std::uint8_t edition : {BoxedCatalogue, LotteryClearCatalogue}) {
            const std::size_t index =
                pieceIndex(catalogue, QString::fromUtf8(paper.name), paper.direction);
            ASSERT_LT(index, catalogue.Formats.size());
            const TPaperFormatRec& now = catalogue.Formats[index];
            const TPaperFormatRec old = asPlacedBy(now, edition);
            const QString name = QStringLiteral("recipient-%1-%2").arg(index).arg(edition);
            SCOPED_TRACE(name.toStdString() + " " + paper.name);
            const std::unique_ptr<TEditorPage> page =
                reopenOld(old, static_cast<std::int32_t>(index), name);
            ASSERT_TRUE(page);
            fill(*page);
            int moved = 0;
            for (const bool individual : {false, true}) {
                const auto& frames = individual ? page->IndividualFrames() : page->AutoFrames();
                const std::int32_t count = individual ? now.IndividualFrameCount : now.FrameCount;
                for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
                    const TRect saved = individual ? old.IndividualFrames[i] : old.Frames[i];
                    const TRect place = individual ? now.IndividualFrames[i] : now.Frames[i];
                    if (saved == place || saved.IsEmpty())
                        continue;
                    moved += i < senderStart(individual) ? 1 : 0;
                    EXPECT_EQ(frames[i]->GetRect(), place)
                        << (individual ? "individual frame " : "frame ") << i;
                }
            }
            EXPECT_GE(moved, 1) << "the old layout had the recipient elsewhere";
            EXPECT_TRUE(FramesPrintingAmissMessage(*page).isEmpty())
                << FramesPrintingAmissMessage(*page).toStdString();
        }

    const std::size_t index = pieceIndex(catalogue, QStringLiteral("年賀はがき"), 1);
    ASSERT_LT(index, catalogue.Formats.size());
    const TPaperFormatRec& now = catalogue.Formats[index];
    const TPaperFormatRec old = asPlacedBy(now, LotteryClearCatalogue);
    const TRect usersPlace = MovedRect(old.Frames[1], 0, -4);
    const std::unique_ptr<TEditorPage> page =
        reopenOld(old, static_cast<std::int32_t>(index), QStringLiteral("recipient-moved"),
                  [&](TEditorPage& written) { written.AutoFrames()[1]->SetRect(usersPlace); });
    ASSERT_TRUE(page);
    EXPECT_EQ(page->AutoFrames()[1]->GetRect(), usersPlace);
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_EQ(page->IndividualFrames()[i]->GetRect(), now.IndividualFrames[i])
            << "individual frame " << i;
}

// A sender's frame the user moved is the user's: it stays where it was put, in the lottery strip
// too, where it is told; the frames the catalogue placed go where the catalogue puts them now,
// except one whose new place a frame that stays covers, which stays where it was with it.
TEST_F(CatalogueLayouts, AFrameTheUserMovedStaysAndIsToldOnTheLotteryStrip) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    const std::size_t index = pieceIndex(catalogue, QStringLiteral("年賀はがき"), 0);
    ASSERT_LT(index, catalogue.Formats.size());
    const TPaperFormatRec& now = catalogue.Formats[index];
    const TPaperFormatRec old = asPlacedBy(now, LegibleCatalogue);
    const auto on = [&](const std::array<int, 4>& thousandths) {
        return PlaceOnPiece(thousandths, now.Width, now.Height);
    };
    struct Case {
        const char* what;
        std::size_t frame;
        TRect movedTo;
        std::vector<std::size_t> staying; // frames kept where the old catalogue put them
        QString told;                     // the frames told, on the strip
    };
    const Case cases[] = {
        {"the first contact into the strip, beside where it stood",
         7,
         on({400, 930, 700, 970}),
         {},
         QStringLiteral("差出人連絡先１")},
        {"the name over the address's new place: the address stays, and the first contact, "
         "whose new place the address covers, stays in the strip",
         6,
         on({182, 250, 262, 380}),
         {5, 7},
         QStringLiteral("差出人連絡先１、差出人連絡先２")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TEditorPage> page = reopenOld(
            old, static_cast<std::int32_t>(index), QStringLiteral("moved-%1").arg(c.frame),
            [&](TEditorPage& written) { written.AutoFrames()[c.frame]->SetRect(c.movedTo); });
        ASSERT_TRUE(page);
        fill(*page);
        for (std::size_t i = senderStart(false); i < 8; ++i) {
            const bool stays = std::find(c.staying.begin(), c.staying.end(), i) != c.staying.end();
            const TRect expected = i == c.frame ? c.movedTo : stays ? old.Frames[i] : now.Frames[i];
            EXPECT_EQ(page->AutoFrames()[i]->GetRect(), expected) << "frame " << i;
        }
        EXPECT_EQ(FramesPrintingAmissMessage(*page), onTheMarksMessage(c.told));
    }
}

// What the editor marks on a paper's picture (the stamp's place, the postal-code boxes, a new-year
// card's lottery strip) is no place for a frame of either side: on every postcard and envelope
// with a picture, no default frame in either set reaches into a marked area, but the recipient's
// postal code, which lies on its boxes.
TEST_F(CatalogueLayouts, NoFrameButThePostalCodeLiesOnWhatThePaperPictureMarks) {
    const int pictured = forEachPicturedPiece(
        [](std::size_t, const TPaperFormatRec& format, const std::vector<QRect>& areas) {
            const auto check = [&](const auto& frames, std::int32_t count, const char* set) {
                for (std::int32_t i = 1; i < std::min<std::int32_t>(count, frames.size()); ++i)
                    for (const QRect& area : areas) {
                        const TRect& frame = frames[static_cast<std::size_t>(i)];
                        EXPECT_FALSE(area.intersects(
                            QRect(frame.Left, frame.Top, frame.Width(), frame.Height())))
                            << set << " frame " << i << " on the area from " << area.x() << ", "
                            << area.y() << " of " << area.width() << " x " << area.height();
                    }
            };
            check(format.Frames, format.FrameCount, "automatic");
            check(format.IndividualFrames, format.IndividualFrameCount, "individual");
        });
    EXPECT_GE(pictured, 12);
}

// What the editor marks on a paper's picture (the stamp's place, the postal-code boxes, a new-year
// card's lottery strip) is no place for the recipient either: on every postcard and envelope with
// a picture, written down and across, in both sets, a company recipient with a department whose
// address takes one to four of its fields (on a return-address card the sender so) prints through
// the PDF printer no dot within a millimetre of a marked area, but its postal code in the boxes.
TEST_F(CatalogueLayouts, RecipientInkStaysOffWhatThePaperPictureMarks) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    constexpr double DotsPerMm = 8.0;
    const int pictured = forEachPicturedPiece([&](std::size_t index, const TPaperFormatRec& format,
                                                  const std::vector<QRect>& marked) {
        auto page = start(index, noPrinter);
        const QSizeF pieceMm(format.Width / 10.0, format.Height / 10.0);
        std::vector<QRectF> areas;
        for (const QRect& area : marked)
            areas.push_back(millimetresOf(toRect(area)));
        for (const bool individual : {false, true}) {
            if (individual && format.IndividualFrameCount == 0)
                continue;
            SelectFrameSet(*page, individual);
            const QRectF ownMm = millimetresOf(page->FixedFrames()[0]->GetRect());
            for (int fields = 1; fields <= 4; ++fields) {
                SCOPED_TRACE(std::string(individual ? "individual set, " : "automatic set, ") +
                             std::to_string(fields) + " address fields");
                book.records[1] = recipientWithAddressFields(fields);
                // A return-address postcard addresses the card to the sender; other pieces
                // print no sender, so that all their ink is the recipient's.
                const bool returnAddress = !PrintsRecords(*page);
                senders.senders.clear();
                if (returnAddress)
                    senders.senders.push_back(senderWithAddressFields(fields));
                defaultSender = returnAddress ? 1 : 0;
                if (returnAddress)
                    fill(*page);
                TPrintState state;
                state.RecordNumbers = {1};
                const QString path = printToPdf(*page, state,
                                                QStringLiteral("recipient-%1-%2-%3.pdf")
                                                    .arg(index)
                                                    .arg(individual)
                                                    .arg(fields));
                const std::vector<QPoint> inked = inkedDots(onlyPageOf(path, pieceMm, DotsPerMm));
                EXPECT_FALSE(inked.empty());
                for (const QRectF& area : areas) {
                    const AreaClearance clear = clearanceOf(inked, DotsPerMm, area, ownMm);
                    // A millimetre to spare, as a printer may feed the card that far off.
                    EXPECT_GE(clear.nearestMm, 1.0)
                        << clear.dotsInside << " dots on the area " << area.left() << "-"
                        << area.right() << " x " << area.top() << "-" << area.bottom() << " mm";
                }
            }
        }
    });
    EXPECT_GE(pictured, 12);
}

// A layout made from today's catalogue prints each frame clear of what the paper's picture marks,
// so opening or printing it tells nothing of the marks: on every postcard and envelope, written
// down and across, new for the recipient and for the sender, in both sets with every frame shown,
// as made and as saved and opened again.
TEST_F(CatalogueLayouts, NoLayoutOfTodaysCatalogueIsToldOfThePaperMarks) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    const auto expectNothingTold = [](TEditorPage& page) {
        for (const bool individual : {false, true}) {
            SCOPED_TRACE(individual ? "individual set" : "automatic set");
            SelectFrameSet(page, individual);
            for (TDrawRect* frame : page.FixedFrames())
                frame->SetVisible(1);
            EXPECT_TRUE(ShownFramesOnPaperMarks(page).isEmpty())
                << ShownFramesOnPaperMarks(page).join(QStringLiteral("、")).toStdString();
        }
    };
    int pictured = 0;
    forEachPiece([&](std::size_t index, const TPaperFormatRec& format) {
        pictured += paperPicture(format).isNull() ? 0 : 1;
        for (const bool envelopeForSender : {false, true}) {
            SCOPED_TRACE(envelopeForSender ? "for the sender" : "for the recipient");
            const std::unique_ptr<TEditorPage> made = start(index, noPrinter, envelopeForSender);
            fill(*made);
            expectNothingTold(*made);
        }
        const std::unique_ptr<TEditorPage> opened = reopenOld(
            format, static_cast<std::int32_t>(index), QStringLiteral("clear-%1").arg(index));
        ASSERT_TRUE(opened);
        fill(*opened);
        SCOPED_TRACE("opened again");
        expectNothingTold(*opened);
    });
    EXPECT_GE(pictured, 12);
}

// A recipient's frame the user moved onto what the paper's picture marks stays there and is told
// on opening, named with any sender's frame there in the one message; the recipient's postal code
// on its boxes is not told, nor a frame moved elsewhere on the card.
TEST_F(CatalogueLayouts, ARecipientFrameMovedOntoThePaperMarksIsTold) {
    senders.senders = {senderWithContacts()};
    defaultSender = 1;
    const std::size_t index = pieceIndex(catalogue, QStringLiteral("年賀はがき"), 1);
    ASSERT_LT(index, catalogue.Formats.size());
    const TPaperFormatRec& now = catalogue.Formats[index];
    const QImage picture = paperPicture(now);
    ASSERT_FALSE(picture.isNull());
    const std::vector<QRect> areas = markedAreas(picture);
    // The marked area whose middle lies in the part of the card given in thousandths.
    const auto areaIn = [&](const std::array<int, 4>& thousandths) {
        const TRect part = PlaceOnPiece(thousandths, now.Width, now.Height);
        const auto found = std::find_if(areas.begin(), areas.end(), [&](const QRect& area) {
            const QPoint middle = area.center();
            return middle.x() >= part.Left && middle.x() < part.Right && middle.y() >= part.Top &&
                   middle.y() < part.Bottom;
        });
        return found == areas.end() ? TRect{} : toRect(*found);
    };
    const TRect stamp = areaIn({0, 0, 500, 300});
    const TRect boxes = areaIn({500, 0, 1000, 200});
    const TRect strip = areaIn({0, 750, 1000, 1000});
    ASSERT_FALSE(stamp.IsEmpty() || boxes.IsEmpty() || strip.IsEmpty());
    const TRect clear = PlaceOnPiece({300, 450, 700, 550}, now.Width, now.Height);
    struct Move {
        std::size_t frame;
        TRect to;
    };
    struct Case {
        const char* what;
        bool individual;
        std::vector<Move> moves;
        QString told; // the frames told, empty: nothing
    };
    const Case cases[] = {
        {"the address onto the stamp's place", false, {{1, stamp}}, QStringLiteral("住所")},
        {"the name onto the postal-code boxes", false, {{2, boxes}}, QStringLiteral("名前")},
        {"the second address line and the company onto the lottery strip",
         true,
         {{2, strip}, {4, strip}},
         QStringLiteral("住所２、会社")},
        {"the department and the sender's name onto the stamp's place",
         true,
         {{5, stamp}, {16, stamp}},
         QStringLiteral("部署、差出人名前")},
        {"the barcode onto the stamp's place", false, {{3, stamp}}, QStringLiteral("バーコード")},
        {"the address into the middle of the card", false, {{1, clear}}, QString()},
        {"the postal code left on its boxes", false, {}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TEditorPage> page =
            reopenOld(now, static_cast<std::int32_t>(index),
                      QStringLiteral("onmarks-%1").arg(&c - cases), [&](TEditorPage& written) {
                          SelectFrameSet(written, c.individual);
                          for (const Move& move : c.moves) {
                              written.FixedFrames().at(move.frame)->SetRect(move.to);
                              written.FixedFrames().at(move.frame)->SetVisible(1);
                          }
                      });
        ASSERT_TRUE(page);
        fill(*page);
        ASSERT_EQ(page->IndividualLayout() != 0, c.individual);
        // Where the user put it: the barcode takes its height and length from the paper.
        for (const Move& move : c.moves) {
            const TRect rect = page->FixedFrames().at(move.frame)->GetRect();
            EXPECT_EQ(QPoint(rect.Left, rect.Top), QPoint(move.to.Left, move.to.Top))
                << "frame " << move.frame;
        }
        EXPECT_EQ(FramesPrintingAmissMessage(*page),
                  c.told.isEmpty() ? QString() : onTheMarksMessage(c.told));
    }
}

// The recipient's name frame of a page.
TNameRect* recipientName(const TEditorPage& page) {
    return FrameRoles(page.FixedFrames(), false, false).name;
}

// The glyphs the recipient's name frame of a filled page draws; none, failing, without one.
std::vector<GlyphListing> recipientNameGlyphs(const TEditorPage& page) {
    TNameRect* frame = recipientName(page);
    EXPECT_NE(frame, nullptr);
    if (frame == nullptr)
        return {};
    frame->UpdateCache(true);
    return frame->GetMetafile().glyphs();
}

// A recipient of the given name: a person, or the addressee at the company recipient's company.
TAddressRecord recipientNamed(const char* name, bool atCompany) {
    TAddressRecord record = companyRecipient();
    record.NameKanji = wideForm(name);
    record.PrivCorp = !atCompany;
    record.JointPrint = true; // the person's own name prints
    return record;
}

// 𠮷田 太郎 and 瀨川 𩸽子 (𠮷 and 𩸽 each two UTF-16 units) on 通常はがき, across and down, as
// persons and as addressees at a company: every character of the name takes one cell, so the
// glyphs stand where those of the name of as many characters of the basic plane stand and the
// family name steps as the given name does, with no empty cell inside the name. The printed
// card draws 𠮷 with IPAmj明朝's glyph.
TEST_F(CatalogueLayouts, NamesBeyondTheBasicPlaneTakeOneCellACharacterOnAnOrdinaryPostcard) {
    ASSERT_TRUE(NameCharactersFaceInstalled());
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    const struct {
        const char* name;
        const char* twin;
        bool atCompany;
    } names[] = {
        {"𠮷田　太郎", "吉田　太郎", false},
        {"瀨川　𩸽子", "瀨川　鰯子", false},
        {"𠮷田　太郎", "吉田　太郎", true},
    };
    for (const std::int32_t direction : {0, 1}) {
        const std::size_t index = pieceIndex(catalogue, QStringLiteral("通常はがき"), direction);
        ASSERT_LT(index, catalogue.Formats.size());
        SCOPED_TRACE(describe(index, catalogue.Formats[index]));
        for (const auto& n : names) {
            SCOPED_TRACE(std::string(n.name) + (n.atCompany ? " at a company" : ""));
            const auto nameGlyphs = [&](const char* name) {
                book.records[1] = recipientNamed(name, n.atCompany);
                auto page = start(index, noPrinter);
                fill(*page);
                return recipientNameGlyphs(*page);
            };
            const std::vector<GlyphListing> glyphs = nameGlyphs(n.name);
            const std::vector<GlyphListing> twins = nameGlyphs(n.twin);
            ASSERT_EQ(glyphs.size(), twins.size());
            QString drawn;
            for (std::size_t i = 0; i < glyphs.size(); ++i) {
                EXPECT_EQ(placeOf(glyphs[i]), placeOf(twins[i]))
                    << i << " " << glyphs[i].text.toStdString();
                drawn += glyphs[i].text;
            }
            // The name's glyphs: family name, blank, given name.
            std::vector<QString> name;
            for (const char32_t c : QString::fromUtf8(n.name).replace(u'　', u' ').toUcs4())
                name.push_back(QString::fromUcs4(&c, 1));
            const auto found = std::search(
                glyphs.begin(), glyphs.end(), name.begin(), name.end(),
                [](const GlyphListing& glyph, const QString& c) { return glyph.text == c; });
            ASSERT_NE(found, glyphs.end()) << drawn.toStdString();
            const auto step = [&](std::ptrdiff_t from) {
                const QPointF by = (found + from + 1)->position - (found + from)->position;
                return std::pair(by.x(), by.y());
            };
            EXPECT_EQ(step(0), step(3)) << "the family name steps as the given name does";
        }
        book.records[1] = recipientNamed("𠮷田　太郎", false);
        auto page = start(index, noPrinter);
        fill(*page);
        TNameRect* frame = recipientName(*page);
        ASSERT_NE(frame, nullptr);
        frame->UpdateCache(true);
        EXPECT_TRUE(DrawnFromNameCharactersFace(frame->GetMetafile(), QStringLiteral("𠮷")));
        EXPECT_TRUE(EveryGlyphReal(frame->GetMetafile()));
        TPrintState state;
        state.RecordNumbers = {1};
        const QString path =
            printToPdf(*page, state, QStringLiteral("names-%1.pdf").arg(direction));
        // The PDF printer keeps no text of a character beyond the basic plane to search or copy;
        // the face that draws it is in the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains("IPAmjMincho")) << "the card carries the face";
    }
}

// 葛󠄀城 花子 (葛 with the variation selector U+E0100), 辻󠄁本 一郎 (辻 with U+E0101)
// and がん田 太郎 (か with the combining voiced mark U+3099) on 通常はがき, across and down, as
// persons with a joint name and as addressees at a company: each selector and mark prints on the
// character before it, in that character's cell, so the card's name glyphs are those of 葛城 花子,
// 辻本 一郎 and がん田 太郎 one for one, standing where those stand, with no empty cell inside the
// name and the blank between family and given name kept.
TEST_F(CatalogueLayouts, MarksPrintOnTheCharacterBeforeThemOnAnOrdinaryPostcard) {
    const struct {
        const char* name;
        const char* twin;
    } names[] = {
        {"葛\U000E0100城　花子", "葛城　花子"},
        {"辻\U000E0101本　一郎", "辻本　一郎"},
        {"か\u3099ん田　太郎", "がん田　太郎"},
    };
    const std::size_t count = std::size(names);
    for (const std::int32_t direction : {0, 1}) {
        const std::size_t index = pieceIndex(catalogue, QStringLiteral("通常はがき"), direction);
        ASSERT_LT(index, catalogue.Formats.size());
        SCOPED_TRACE(describe(index, catalogue.Formats[index]));
        for (const bool atCompany : {false, true})
            for (std::size_t n = 0; n < count; ++n) {
                SCOPED_TRACE(std::string(names[n].name) + (atCompany ? " at a company" : ""));
                const auto nameGlyphs = [&](const char* name, const char* joint) {
                    book.records[1] = recipientNamed(name, atCompany);
                    if (!atCompany) {
                        book.records[1].Joint[0] = wideForm(joint);
                        book.records[1].JointPrints[0] = true;
                    }
                    auto page = start(index, noPrinter);
                    fill(*page);
                    return recipientNameGlyphs(*page);
                };
                const auto& joint = names[(n + 1) % count];
                const std::vector<GlyphListing> glyphs = nameGlyphs(names[n].name, joint.name);
                const std::vector<GlyphListing> twins = nameGlyphs(names[n].twin, joint.twin);
                QString drawn;
                for (const GlyphListing& glyph : glyphs)
                    drawn += glyph.text;
                ASSERT_EQ(glyphs.size(), twins.size()) << drawn.toStdString();
                for (std::size_t i = 0; i < glyphs.size(); ++i) {
                    EXPECT_EQ(cellTwin(glyphs[i].text), twins[i].text) << i;
                    EXPECT_EQ(placeOf(glyphs[i]), placeOf(twins[i]))
                        << i << " " << glyphs[i].text.toStdString();
                }
            }
    }
}

} // namespace
