/*
 * Checks the page's paper handling: the printable rectangle derived from a printer's page, the
 * paper each editor asks the printer for, page extents, reading catalogue and user formats from
 * files, the deleted-paper message, and scaling of the paper picture. FakeEditorPrinter returns a
 * page the test sets and records every SelectPaper request. The EditorPaper fixture creates
 * exe/Common/Format and data folders inside a temporary directory, so ReadPaperFormat and
 * ReadCustomFormat find the catalogue, user formats and pictures that a test writes there before
 * calling them.
 */
#include "printeditors/core/paper/editor_paper.h"

#include "base/binary_document.h"
#include "base/cp932_codec.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "platform/printing/dev_mode.h"
#include "printeditors/core/page/editor_page.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A printer whose page the test sets; it remembers the papers it was asked for.
class FakeEditorPrinter : public TEditorPrinter {
public:
    // Setting this false makes UpdatePrintableRect treat the whole page as printable and ask for
    // no paper.
    bool installed = true;
    TPrinterPage page;
    // Requests are kept in call order, so tests read the latest one with back().
    std::vector<TPrinterPaperRequest> requests;

    bool Installed() const override { return installed; }
    void SelectPaper(const TPrinterPaperRequest& request) override { requests.push_back(request); }
    TPrinterPage Page() const override { return page; }
};

// Fields not passed keep the record's defaults.
TPaperFormatRec format(std::uint8_t kind, std::int32_t width, std::int32_t height,
                       std::int32_t direction = 0, std::int32_t sheet = 0) {
    TPaperFormatRec record;
    record.Kind = kind;
    record.Width = width;
    record.Height = height;
    record.Direction = direction;
    // Sheet indexes count from 1 into the catalogue's sheets; postcards here use 0, while 9, or 2
    // with a single sheet, name no sheet.
    record.SheetIndex = sheet;
    return record;
}

TSheetRec sheet(std::int32_t columns, std::int32_t rows) {
    // 2100 by 2970 tenths of a millimetre, with 80 and 120 as the offsets to the first cell and
    // the two zeros as the gaps between cells.
    return TSheetRec{2100, 2970, columns, rows, 80, 120, 0, 0};
}

class EditorPaper : public testing::Test {
protected:
    void SetUp() override {
        // Pictures are looked up under Common/Format, and user formats are kept in the data
        // folder.
        ASSERT_TRUE(QDir().mkpath(exeFolder() + "Common/Format"));
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }
    QString exeFolder() const { return dir.path() + "/exe/"; }
    QString dataFolder() const { return dir.path() + "/data/"; }

    void writeCatalogue(const TLayoutCatalogue& catalogue) const {
        ASSERT_TRUE(
            writeWholeFile(layoutCataloguePath(exeFolder()), layoutCatalogueBytes(catalogue)));
    }

    // QTemporaryDir removes its folder when the fixture is destroyed, so each test starts with
    // empty folders.
    QTemporaryDir dir;
    FakeEditorPrinter printer;
};

TEST_F(EditorPaper, PrintableAreaComesFromThePrintersPageInDesignUnits) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.Paper().PaperFormat = format(PaperKinds::Postcard, 1000, 1480);
    page.SetPageWidth(378);
    page.SetPageHeight(559);
    // A 600 dpi page with printable offsets of 100 and 120 dots; the expected values agree with 96
    // design units to the inch.
    printer.page = TPrinterPage{600, 600, 4760, 6800, 100, 120, 4960, 7016};
    UpdatePrintableRect(page, printer);
    // 100 dots are 16 units, 120 are 19.2 → 19, 4860 are 777.6 → 778, and 6920 are 1107.2 → 1107;
    // a QRect built from two points includes the bottom-right one, hence 777 and 1106.
    EXPECT_EQ(page.PrintableRect(), QRect(QPoint(16, 19), QPoint(777, 1106))); // (16,19)-(778,1107)

    // Without a printer the page is printable whole and no paper is asked for.
    printer.installed = false;
    printer.requests.clear();
    UpdatePrintableRect(page, printer);
    EXPECT_EQ(page.PrintableRect(), QRect(0, 0, 378, 559));
    EXPECT_TRUE(printer.requests.empty());

    // Postcards on a sheet measure from the sheet's first postcard: 80 and 120 tenths of a
    // millimetre are 30 and 45 design units.
    printer.installed = true;
    page.Paper().PaperFormat.SheetIndex = 1;
    page.Paper().SheetFormat = sheet(2, 2);
    UpdatePrintableRect(page, printer);
    EXPECT_EQ(page.PrintableRect().topLeft(), QPoint(16 - 30, 19 - 45));
    // With a sheet index set, the request names the whole 2100 × 2970 sheet rather than the
    // postcard.
    EXPECT_EQ(printer.requests.back(), (TPrinterPaperRequest{0, 1, 2100, 2970}));
}

TEST_F(EditorPaper, EachEditorAsksThePrinterForItsPaper) {
    struct Case {
        const char* what;
        TPrintDataKind editor;
        TPaperFormatRec paper;
        TDesignFormatRec design;
        std::optional<TPrinterPaperRequest> expected;
    };
    TDesignFormatRec lyingPostcard;
    lyingPostcard.Kind = 0;
    lyingPostcard.Landscape = 1;
    lyingPostcard.Width = 1480;
    lyingPostcard.Height = 1000;
    TDesignFormatRec plainPaper;
    plainPaper.Kind = 1;
    plainPaper.Width = 2100;
    plainPaper.Height = 2970;
    // The envelope with direction 2 is stored lying down (2350 × 1200) but is requested landscape
    // with its upright sizes; a label in the address editor requests nothing (nullopt).
    const std::vector<Case> cases{
        {"postcard",
         TPrintDataKind::AddressLayout,
         format(PaperKinds::Postcard, 1000, 1480),
         {},
         TPrinterPaperRequest{0, OrientationPortrait, 1000, 1480}},
        {"upright envelope",
         TPrintDataKind::AddressLayout,
         format(PaperKinds::Envelope, 1200, 2350, 1),
         {},
         TPrinterPaperRequest{0, OrientationPortrait, 1200, 2350}},
        {"landscape envelope",
         TPrintDataKind::AddressLayout,
         format(PaperKinds::Envelope, 2350, 1200, 2),
         {},
         TPrinterPaperRequest{0, OrientationLandscape, 1200, 2350}},
        {"label in the address editor",
         TPrintDataKind::AddressLayout,
         format(PaperKinds::LabelSheet, 864, 421),
         {},
         std::nullopt},
        {"turned labels keep their sizes",
         TPrintDataKind::LabelSheet,
         format(PaperKinds::LabelSheet, 864, 421, 1),
         {},
         TPrinterPaperRequest{0, OrientationLandscape, 864, 421}},
        {"lying design postcard",
         TPrintDataKind::Design,
         {},
         lyingPostcard,
         TPrinterPaperRequest{43, OrientationLandscape, 1000, 1480}},
        {"plain design paper",
         TPrintDataKind::Design,
         {},
         plainPaper,
         TPrinterPaperRequest{0, OrientationPortrait, 2100, 2970}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TEditorPage page(c.editor);
        page.Paper().PaperFormat = c.paper;
        page.Paper().DesignFormat = c.design;
        // PrinterPaperFor returns an optional, so the nullopt case is compared directly.
        EXPECT_EQ(PrinterPaperFor(page), c.expected);
    }
}

TEST_F(EditorPaper, TurnedLabelCellsMeasureFromTheSheetsOtherCorner) {
    TEditorPage page(TPrintDataKind::LabelSheet);
    page.Paper().PaperFormat = format(PaperKinds::LabelSheet, 864, 421, 1, 1);
    // 2100 - 2 x 421 - 10 x 1 - 80 = 1168 tenths of a millimetre across.
    page.Paper().SheetFormat = TSheetRec{2100, 2970, 2, 5, 80, 120, 10, 0};
    // At 96 dpi with no offsets, printer units and design units coincide.
    printer.page = TPrinterPage{96, 96, 700, 1000, 0, 0, 700, 1000};
    UpdatePrintableRect(page, printer);
    // 120 tenths are 45 units and 1168 tenths are 441.4 → 441; on a turned cell the axes swap, so
    // the top offset gives x and the distance from the far side gives y.
    EXPECT_EQ(page.PrintableRect().topLeft(), QPoint(-45, -441));
}

TEST_F(EditorPaper, PageExtentFollowsTheEditor) {
    // Labels and cards give 1296 whichever way round their sides are, while the address and design
    // editors take the larger side.
    EXPECT_EQ(PageExtentOf(TPrintDataKind::LabelSheet, 864, 421), 1296);
    EXPECT_EQ(PageExtentOf(TPrintDataKind::BusinessCard, 421, 865), 1296);
    EXPECT_EQ(PageExtentOf(TPrintDataKind::AddressLayout, 864, 421), 864);
    EXPECT_EQ(PageExtentOf(TPrintDataKind::Design, 1000, 1480), 1480);
}

TEST_F(EditorPaper, DamagedCatalogueRecordsAreHeldOrCountAsDeleted) {
    TLayoutCatalogue catalogue;
    TPaperFormatRec tooManyFrames = format(PaperKinds::Postcard, 1000, 1480);
    // A frame count of 40 is replaced by the editor's 9, a negative individual count becomes 0,
    // and out-of-range coordinates are clamped to ±MaxDesignCoordinate.
    tooManyFrames.FrameCount = 40;
    tooManyFrames.IndividualFrameCount = -3;
    tooManyFrames.Frames[0] = TRect{-90000, 5, 30, 90000};
    catalogue.Formats.push_back(tooManyFrames);
    catalogue.Formats.push_back(format(PaperKinds::LabelSheet, 864, 421, 0, 1)); // 0 columns
    TPaperFormatRec climbingPicture = format(PaperKinds::Postcard, 1000, 1480);
    // This name leads out of the Format folder to a picture that does exist, yet the read leaves
    // the image null.
    climbingPicture.PaperImage = toAnsi(QStringLiteral("../x"));
    catalogue.Formats.push_back(climbingPicture);
    catalogue.Formats.push_back(format(PaperKinds::LabelSheet, 864, 421, 0, 9)); // no sheet 9
    catalogue.Formats.push_back(format(PaperKinds::Postcard, 0, 1480));          // no width
    catalogue.Sheets.push_back(sheet(0, 5));
    writeCatalogue(catalogue);
    // A picture where "../x" would lead.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(exeFolder() + "Common/x", "BMP"));

    TEditorPage page(TPrintDataKind::AddressLayout);
    page.Paper().FormatIndex = 0;
    ASSERT_EQ(ReadPaperFormat(page, exeFolder(), printer), TPaperReading::Read);
    EXPECT_EQ(page.Paper().PaperFormat.FrameCount, 9); // the editor's automatic set
    EXPECT_EQ(page.Paper().PaperFormat.IndividualFrameCount, 0);
    EXPECT_EQ(page.Paper().PaperFormat.Frames[0],
              (TRect{-MaxDesignCoordinate, 5, 30, MaxDesignCoordinate}));
    EXPECT_EQ(page.PageWidth(), 378);
    EXPECT_EQ(page.PageHeight(), 559);
    // PageExtent without arguments gives the 1480 height once this postcard has been read.
    EXPECT_EQ(PageExtent(), 1480);

    page.Paper().FormatIndex = 2;
    ASSERT_EQ(ReadPaperFormat(page, exeFolder(), printer), TPaperReading::Read);
    EXPECT_TRUE(page.Paper().PaperImage.isNull());

    TEditorPage labels(TPrintDataKind::LabelSheet);
    // 1 has zero columns, 3 names sheet 9, 4 has no width, 5 is one past the five formats, and 700
    // is far past them.
    for (const std::int32_t deleted : {1, 3, 4, 5, 700}) {
        SCOPED_TRACE(deleted);
        labels.Paper().FormatIndex = deleted;
        EXPECT_EQ(ReadPaperFormat(labels, exeFolder(), printer), TPaperReading::Deleted);
        EXPECT_EQ(labels.PageWidth(), 0); // the page keeps what it had
    }
    labels.Paper().FormatIndex = 0;
    ASSERT_EQ(ReadPaperFormat(labels, exeFolder(), printer), TPaperReading::Read);
    // The label record's frame count of 0 is likewise replaced, here by the label editor's
    // automatic 8.
    EXPECT_EQ(labels.Paper().PaperFormat.FrameCount, 8);
}

// A label writes horizontally on a landscape cell; a business card in the writing direction it
// was chosen with, whatever its shape: upright and lying 横書き cards, and the lying 縦書き one.
TEST_F(EditorPaper, ANamedPictureIsLoadedAndLabelsWriteAsTheirCellOrCardDirectionSays) {
    TLayoutCatalogue catalogue;
    TPaperFormatRec pictured = format(PaperKinds::Postcard, 1000, 1480);
    // The stored name "card.bmp" finds the file saved as Card.BMP, so the lookup ignores letter
    // case.
    pictured.PaperImage = toAnsi(QStringLiteral("card.bmp"));
    catalogue.Formats.push_back(pictured);
    catalogue.Formats.push_back(format(PaperKinds::LabelSheet, 864, 421, 0, 1));
    catalogue.Formats.push_back(format(PaperKinds::BusinessCard, 550, 910, 1, 1));
    catalogue.Formats.push_back(format(PaperKinds::BusinessCard, 550, 910, 0, 1));
    catalogue.Formats.push_back(format(PaperKinds::BusinessCard, 910, 550, 2, 1));
    catalogue.Formats.push_back(format(PaperKinds::LabelSheet, 423, 864, 1, 1));
    catalogue.Sheets.push_back(sheet(2, 5));
    writeCatalogue(catalogue);
    QImage picture(8, 12, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(exeFolder() + "Common/Format/Card.BMP", "BMP"));

    TEditorPage page(TPrintDataKind::AddressLayout);
    ASSERT_EQ(ReadPaperFormat(page, exeFolder(), printer), TPaperReading::Read);
    EXPECT_EQ(page.Paper().PaperImage.size(), QSize(8, 12));

    TEditorPage labels(TPrintDataKind::BusinessCard);
    // The same page reads each format in turn, so each read must set HorizontalLayout itself: 1 is
    // a label, 2 to 4 are cards with directions 1, 0 and 2, and 5 is a turned label.
    for (const auto& [index, horizontal] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}) {
        labels.Paper().FormatIndex = index;
        ASSERT_EQ(ReadPaperFormat(labels, exeFolder(), printer), TPaperReading::Read);
        EXPECT_EQ(labels.Paper().HorizontalLayout, horizontal) << index;
        EXPECT_TRUE(labels.Paper().PaperImage.isNull()); // labels have no paper picture
    }
}

TEST_F(EditorPaper, AnotherFileInPlaceOfTheCatalogueKeepsThePaper) {
    // 700 bytes that are not a catalogue give NotCatalogue and leave the paper unchanged; the data
    // folder holds no catalogue at all, which gives Unreadable.
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exeFolder()), std::string(700, 'Z')));
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.Paper().PaperFormat = format(PaperKinds::Envelope, 1200, 2350);
    EXPECT_EQ(ReadPaperFormat(page, exeFolder(), printer), TPaperReading::NotCatalogue);
    EXPECT_EQ(page.Paper().PaperFormat.Kind, PaperKinds::Envelope);
    EXPECT_EQ(ReadPaperFormat(page, dataFolder(), printer), TPaperReading::Unreadable);
}

TEST_F(EditorPaper, UserFormatsAreFoundByIdAndKind) {
    TCustomFormatFile file;
    file.LastId = 8;
    TCustomFormatRec envelope;
    envelope.Id = 7;
    envelope.Paper = format(PaperKinds::Envelope, 2350, 1200, 2);
    TCustomFormatRec label;
    label.Id = 8;
    label.Paper = format(PaperKinds::LabelSheet, 421, 864, 0, 2); // beyond the one sheet
    file.Formats = {envelope, label};
    file.Sheets.push_back(sheet(2, 5));
    ASSERT_TRUE(writeWholeFile(customFormatPath(dataFolder()), customFormatFileBytes(file)));

    TEditorPage page(TPrintDataKind::AddressLayout);
    // A negative index names a user format by its Id, so -7 picks the envelope.
    page.Paper().FormatIndex = -7;
    ASSERT_TRUE(ReadCustomFormat(page, exeFolder(), dataFolder(), printer));
    EXPECT_EQ(page.Paper().PaperFormat.Width, 2350);
    EXPECT_EQ(page.PaperKind(), TPaperKind::Envelope);
    // The lying 2350 × 1200 envelope is requested upright in landscape, as a catalogue envelope
    // would be.
    EXPECT_EQ(printer.requests.back(), (TPrinterPaperRequest{0, OrientationLandscape, 1200, 2350}));

    TEditorPage labels(TPrintDataKind::LabelSheet);
    // -7 is an envelope, which this label editor does not take, -8 names sheet 2 of a single
    // sheet, and no format has Id 9.
    for (const std::int32_t missing : {-7, -8, -9}) {
        labels.Paper().FormatIndex = missing;
        EXPECT_FALSE(ReadCustomFormat(labels, exeFolder(), dataFolder(), printer)) << missing;
    }
}

// A layout on a user postcard made while its base gave the sender no second contact reads the
// format with that frame, as the base gives it now, rescaled to the format's size.
TEST_F(EditorPaper, AUserFormatReadsWithTheFramesItsBaseGivesNow) {
    TLayoutCatalogue catalogue;
    catalogue.Formats = {format(PaperKinds::Postcard, 1000, 1480)};
    TPaperFormatRec& base = catalogue.Formats[0];
    base.FrameCount = 9;
    for (std::size_t i = 0; i < 9; ++i) {
        const auto n = static_cast<std::int32_t>(i);
        // Each frame is 190 wide and 30 high, placed 40 apart, so frame 8 is {10, 340, 200, 370}.
        base.Frames[i] = {10, 20 + 40 * n, 200, 50 + 40 * n};
    }
    writeCatalogue(catalogue);
    TCustomFormatRec user;
    user.Id = 4;
    user.BaseIndex = 0;
    user.Paper = base;
    user.Paper.Width = 2000;
    user.Paper.FrameCount = 8;
    // The user format keeps only eight frames, as if its base once gave none for the ninth.
    user.Paper.Frames[8] = {};
    TCustomFormatFile file;
    file.LastId = 4;
    file.Formats = {user};
    ASSERT_TRUE(writeWholeFile(customFormatPath(dataFolder()), customFormatFileBytes(file)));

    TEditorPage page(TPrintDataKind::AddressLayout);
    page.Paper().FormatIndex = -4;
    ASSERT_TRUE(ReadCustomFormat(page, exeFolder(), dataFolder(), printer));
    const TPaperFormatRec& read = page.Paper().PaperFormat;
    EXPECT_EQ(read.FrameCount, 9);
    EXPECT_EQ(read.Frames[7], base.Frames[7]) << "its own frames as they were";
    // The width of 2000 against the base's 1000 doubles the x coordinates of frame 8, giving {20,
    // 340, 400, 370}.
    EXPECT_EQ(read.Frames[8], (TRect{20, 340, 400, 370})) << "twice as wide as the base's";
}

TEST(EditorPaperMessages, TheDeletedPaperIsNamedInTheEditorsWords) {
    EXPECT_EQ(DeletedPaperMessage(TPrintDataKind::AddressLayout),
              QStringLiteral("選択された宛名レイアウトは用紙情報が削除されています  "));
    EXPECT_EQ(DeletedPaperMessage(TPrintDataKind::BusinessCard),
              QStringLiteral("選択された名刺は用紙情報が削除されています  "));
}

// The picture is stretched to the panel, whatever the format it was loaded in; without a picture
// or a panel there is nothing to paint.
TEST(EditorPaperPicture, IsResampledToThePanel) {
    TEditorPaper paper;
    EXPECT_TRUE(PaperPictureForPanel(paper, QSize(50, 80)).isNull());
    // An indexed image whose single colour-table entry is red, filled with that entry, and then
    // resampled from 100 × 148 to the 50 × 74 panel.
    paper.PaperImage = QImage(100, 148, QImage::Format_Indexed8);
    paper.PaperImage.setColorTable({qRgb(255, 0, 0)});
    paper.PaperImage.fill(0);
    EXPECT_TRUE(PaperPictureForPanel(paper, QSize()).isNull());
    const QImage cache = PaperPictureForPanel(paper, QSize(50, 74));
    EXPECT_EQ(cache.size(), QSize(50, 74));
    // The centre pixel reads as plain RGB red, so the indexed format is resolved in the result.
    EXPECT_EQ(cache.pixel(25, 37), qRgb(255, 0, 0));
}

} // namespace
