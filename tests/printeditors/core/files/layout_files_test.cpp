/*
 * Tests loading and saving layout files against the paper catalogues of the program folder. SetUp
 * writes a layout catalogue of two postcards and a design catalogue under exe/, creates data/, and
 * points a TLayoutLoadContext at them with a printer that has no backends. The helper save writes
 * a page's layout bytes straight to a path. The helper load clears the page and calls
 * LoadLayoutWithPaper, returning a TPaperReading value, or nullopt when the file is not a layout.
 * Messages shown during a load are captured by the MessageBoxRecorder, so tests can check that
 * none or exactly one was asked for.
 */
#include "printeditors/core/files/layout_files.h"

#include "base/binary_document.h"
#include "base/exceptions.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/paperformats/design_catalogue.h"
#include "layoutobjects/paperformats/paper_catalogues.h"
#include "platform/printing/printer_service.h"
#include "printdialogs/paperformat/paper_geometry.h"
#include "printeditors/core/files/frame_defaults.h"
#include "printeditors/core/files/print_data_file.h"
#include "printeditors/core/page/editor_page.h"
#include "tests/support/message_box_recorder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Only the height changes between records; width 1000 gives a page width of 378 pixels in the
// tests below.
TPaperFormatRec postcard(std::int32_t height) {
    TPaperFormatRec paper;
    paper.Kind = PaperKinds::Postcard;
    paper.Width = 1000;
    paper.Height = height;
    paper.FrameCount = 7;
    return paper;
}

// The program's folders with a catalogue of two postcards: record 0 takes the barcode up to
// size 1, record 1 is too short for any barcode.
class LayoutFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(exeFolder() + "Common/Format"));
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        TLayoutCatalogue catalogue;
        // Heights 750 and 600 make record 0 fit a barcode only up to size 1 and record 1 fit none.
        catalogue.Formats = {postcard(750), postcard(600)};
        ASSERT_TRUE(
            writeWholeFile(layoutCataloguePath(exeFolder()), layoutCatalogueBytes(catalogue)));
        TDesignFormatRec design;
        design.Width = 1000;
        design.Height = 1480;
        ASSERT_TRUE(
            writeWholeFile(designCataloguePath(exeFolder()), designCatalogueBytes({design})));
        context.exeFolder = exeFolder();
        context.dataFolder = dataFolder();
        context.qrFolder = dataFolder();
        // The context holds a pointer, so the printer must outlive every load in the test.
        context.printer = &printer;
    }
    QString exeFolder() const { return dir.path() + "/exe/"; }
    QString dataFolder() const { return dir.path() + "/data/"; }
    QString layoutPath() const { return dataFolder() + "見本.gpl"; }

    void save(TEditorPage& page, const QString& path) {
        // The bytes are written directly, bypassing SaveLayoutAs, so these tests see only what the
        // load does.
        ASSERT_TRUE(writeWholeFile(path, WriteLayoutBytes(page, {})));
    }
    std::optional<TPaperReading> load(TEditorPage& page, const QString& path) {
        // Clearing first lets one page be reused for several loads in a test without carrying
        // frames over.
        page.ClearLayout();
        return LoadLayoutWithPaper(page, path, context);
    }

    // Installs an empty set of printer backends for the fixture's lifetime, so no real printer is
    // consulted.
    ScopedPrinterBackends noPrinter{std::vector<std::unique_ptr<PrinterBackend>>{}};
    QTemporaryDir dir;
    TNoPrinter printer;
    TLayoutLoadContext context;
    MessageBoxRecorder messages;
};

// A postcard layout whose automatic barcode is shown at size 3, with two texts and a figure.
void buildLayout(TEditorPage& page, std::int32_t formatIndex) {
    page.ClearLayout();
    page.Paper().FormatIndex = formatIndex;
    // Auto frame 3 is the barcode; the cast throws if it is not.
    auto& barcode = dynamic_cast<TBarcodeRect&>(*page.AutoFrames()[3]);
    barcode.SetVisible(1);
    barcode.SetBarSize(3);
    // Placing auto frame 0 and the barcode, then two texts and a figure, gives a z-order of 5
    // frames, or 4 once the barcode is removed.
    page.PlaceFrames({page.AutoFrames()[0].get(), &barcode});
    for (const int alignment : {1, 2}) {
        page.AppendFreeFrame(std::make_unique<TWordRect>());
        page.Texts().back()->SetAlignment(alignment);
        page.PlaceAtBottom(page.Texts().back().get());
    }
    page.AppendFreeFrame(std::make_unique<TFigureRect>());
    page.Figures().back()->SetFigureKind(4);
    page.PlaceAtBottom(page.Figures().back().get());
}

// Record 0 keeps the barcode but lowers its saved size 3 to 1, and record 1 hides it and takes it
// off the page. In both cases the last text and figure set the default alignment (2) and figure
// kind (4), and the load leaves the page unmodified.
TEST_F(LayoutFiles, ALayoutComesWithItsPaperItsBarcodeHeldToItAndTheLastStyles) {
    struct Case {
        std::int32_t format;
        bool barcodeShown;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}}) {
        SCOPED_TRACE(c.format);
        TEditorPage written(TPrintDataKind::AddressLayout);
        buildLayout(written, c.format);
        save(written, layoutPath());

        TEditorPage page(TPrintDataKind::AddressLayout);
        ASSERT_EQ(load(page, layoutPath()), TPaperReading::Read);
        EXPECT_TRUE(messages.requests.empty());
        EXPECT_TRUE(page.LayoutOpen());
        EXPECT_FALSE(page.Modified());
        EXPECT_EQ(page.FileName(), layoutPath());
        EXPECT_EQ(page.PageWidth(), 378);
        // The page height follows the paper record: 750 or 600 paper units converted by
        // PaperToPixels.
        EXPECT_EQ(page.PageHeight(), PaperToPixels(c.format == 0 ? 750 : 600));
        const auto& barcode = dynamic_cast<const TBarcodeRect&>(*page.AutoFrames()[3]);
        EXPECT_EQ(barcode.GetVisible() != 0, c.barcodeShown);
        EXPECT_EQ(page.IsOnPage(&barcode), c.barcodeShown);
        if (c.barcodeShown) {
            EXPECT_EQ(barcode.GetSizeIndex(), 1);
        }
        EXPECT_EQ(page.DefaultText().GetAlignment(), 2);
        EXPECT_EQ(page.DefaultFigure().GetFigureKind(), 4);
        EXPECT_EQ(page.ZOrder().size(), c.barcodeShown ? 5u : 4u);
    }
}

// A layout saved while its paper gave the second contact and the sender's individual frames no
// rectangle opens as it was saved, and those frames, which had no place, take the places the
// paper gives them now.
TEST_F(LayoutFiles, FramesSavedWithoutAPlaceTakeThePapersPlacesTheRestStayAsSaved) {
    TLayoutCatalogue catalogue;
    catalogue.Formats = {postcard(1480)};
    TPaperFormatRec& paper = catalogue.Formats[0];
    // Paper places sit at 10+i, 20+i and upward, apart from the saved places at 200+i and up, so
    // no saved frame overlaps a default.
    const auto defaultAt = [](std::size_t i) {
        const auto n = static_cast<std::int32_t>(i);
        return TRect{10 + n, 20 + n, 40 + n, 60 + n};
    };
    // The paper now has 9 auto and 21 individual frames while the layout saves places for only 8
    // and 12; the rest are saved without a rect.
    paper.FrameCount = 9;
    paper.IndividualFrameCount = 21;
    for (std::size_t i = 0; i < paper.Frames.size(); ++i)
        paper.Frames[i] = defaultAt(i);
    for (std::size_t i = 0; i < paper.IndividualFrames.size(); ++i)
        paper.IndividualFrames[i] = defaultAt(i + 100);
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exeFolder()), layoutCatalogueBytes(catalogue)));

    TEditorPage written(TPrintDataKind::AddressLayout);
    written.ClearLayout();
    const auto savedAt = [](std::size_t i) {
        const auto n = static_cast<std::int32_t>(i);
        return TRect{200 + n, 300 + n, 250 + n, 390 + n};
    };
    for (std::size_t i = 0; i < 8; ++i)
        written.AutoFrames()[i]->SetRect(savedAt(i));
    for (std::size_t i = 0; i < 12; ++i)
        written.IndividualFrames()[i]->SetRect(savedAt(i + 50));
    save(written, layoutPath());

    TEditorPage page(TPrintDataKind::AddressLayout);
    ASSERT_EQ(load(page, layoutPath()), TPaperReading::Read);
    // Frames 0 to 7 keep their saved rects, and frame 8 takes defaultAt(8) from the paper.
    for (std::size_t i = 0; i < 9; ++i)
        EXPECT_EQ(page.AutoFrames()[i]->GetRect(),
                  i < 8 ? written.AutoFrames()[i]->GetRect() : defaultAt(i))
            << i;
    // Individual frames 0 to 11 keep their saved rects, and 12 to 20 take defaultAt(i + 100).
    for (std::size_t i = 0; i < 21; ++i)
        EXPECT_EQ(page.IndividualFrames()[i]->GetRect(),
                  i < 12 ? written.IndividualFrames()[i]->GetRect() : defaultAt(i + 100))
            << i;
}

// Where the paper now places a frame the layout saved without a place, a frame saved with one
// may already stand (the paper put it there when the layout was made): that frame stays without
// a place rather than printing over the other, and a frame whose place is clear still takes it.
TEST_F(LayoutFiles, AFrameWithoutAPlaceNeverTakesAPlaceOverAFrameSavedThere) {
    TLayoutCatalogue catalogue;
    catalogue.Formats = {postcard(1480)};
    TPaperFormatRec& paper = catalogue.Formats[0];
    paper.FrameCount = 9;
    paper.IndividualFrameCount = 21;
    // Auto frame i sits at y = 100i to 100i+90, and individual frame i at y = 60i to 60i+50.
    for (std::size_t i = 0; i < 9; ++i)
        paper.Frames[i] = {100, static_cast<std::int32_t>(100 * i), 500,
                           static_cast<std::int32_t>(100 * i + 90)};
    for (std::size_t i = 0; i < 21; ++i)
        paper.IndividualFrames[i] = {600, static_cast<std::int32_t>(60 * i), 900,
                                     static_cast<std::int32_t>(60 * i + 50)};
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exeFolder()), layoutCatalogueBytes(catalogue)));

    TEditorPage written(TPrintDataKind::AddressLayout);
    written.ClearLayout();
    for (std::size_t i = 0; i < 8; ++i)
        written.AutoFrames()[i]->SetRect(paper.Frames[i]);
    // The first contact saved a little off where the second one goes now.
    written.AutoFrames()[7]->SetRect({100, 805, 500, 890});
    for (std::size_t i = 0; i < 12; ++i)
        written.IndividualFrames()[i]->SetRect(paper.IndividualFrames[i]);
    // The saved 700 to 760 overlaps frame 12's place at 720 to 770; frames 13 onward start at 780
    // and are clear.
    written.IndividualFrames()[11]->SetRect({600, 700, 900, 760}); // over frame 12's place
    save(written, layoutPath());

    TEditorPage page(TPrintDataKind::AddressLayout);
    ASSERT_EQ(load(page, layoutPath()), TPaperReading::Read);
    EXPECT_EQ(page.AutoFrames()[7]->GetRect(), (TRect{100, 805, 500, 890}));
    EXPECT_TRUE(page.AutoFrames()[8]->GetRect().IsEmpty()) << "not over the first contact";
    EXPECT_EQ(page.IndividualFrames()[11]->GetRect(), (TRect{600, 700, 900, 760}));
    EXPECT_TRUE(page.IndividualFrames()[12]->GetRect().IsEmpty());
    for (std::size_t i = 13; i < 21; ++i)
        EXPECT_EQ(page.IndividualFrames()[i]->GetRect(), paper.IndividualFrames[i]) << i;
}

// The steps run in order: a missing user paper gives Deleted and still opens the layout, and a
// catalogue that is not one gives NotCatalogue. A missing catalogue throws EInOutError and leaves
// the page closed. A layout file that is not a layout gives nullopt and exactly one
// WrongFormatMessage box.
TEST_F(LayoutFiles, AMissingPaperIsToldToTheCallerAndAMissingCatalogueStopsTheLoad) {
    TEditorPage written(TPrintDataKind::AddressLayout);
    buildLayout(written, -4); // a user format that is not there
    save(written, layoutPath());
    TEditorPage page(TPrintDataKind::AddressLayout);
    EXPECT_EQ(load(page, layoutPath()), TPaperReading::Deleted);
    // Deleted and NotCatalogue raise no message box during the load; only the wrong-format case
    // below does.
    EXPECT_TRUE(messages.requests.empty()); // the window reports it, once
    EXPECT_TRUE(page.LayoutOpen());
    EXPECT_EQ(page.Texts().size(), 2u);

    // Another file in the catalogue's place: the editor keeps its paper.
    ASSERT_TRUE(writeWholeFile(layoutCataloguePath(exeFolder()), "no catalogue"));
    buildLayout(written, 0);
    save(written, layoutPath());
    EXPECT_EQ(load(page, layoutPath()), TPaperReading::NotCatalogue);
    EXPECT_TRUE(messages.requests.empty());

    ASSERT_TRUE(QFile::remove(layoutCataloguePath(exeFolder())));
    TEditorPage other(TPrintDataKind::AddressLayout);
    // The page was cleared before the throw, so it is left with no layout open.
    EXPECT_THROW(load(other, layoutPath()), EInOutError);
    EXPECT_FALSE(other.LayoutOpen());

    ASSERT_TRUE(writeWholeFile(layoutPath(), "something else"));
    EXPECT_EQ(load(other, layoutPath()), std::nullopt);
    ASSERT_EQ(messages.requests.size(), 1u);
    EXPECT_EQ(messages.requests[0].text, WrongFormatMessage);
}

// Loading a design keeps its sender block on the page as saved, sized from the data form's name
// size class 5, and copies the block into the default style. That style keeps the group but not
// the border or upside-down setting, and it marks the defaults changed so they are saved later.
TEST_F(LayoutFiles, ADesignsSenderBlockBecomesTheStyleOfNewOnes) {
    TEditorPage written(TPrintDataKind::Design);
    written.ClearLayout();
    written.SetSenderBlock(std::make_unique<TSenderRect>());
    TSenderRect& block = *written.SenderBlock();
    block.SetGroup(TSenderRect::CompanyGroup);
    block.GetFrame().SetBorder(2);
    block.SetUpsideDown(1);
    written.PlaceFrames({&block});
    written.DataForm().SendNameSize = 5;
    written.DataForm().CorpRatio = 2;
    const QString path = dataFolder() + "見本.gpd";
    save(written, path);

    TEditorPage page(TPrintDataKind::Design);
    ASSERT_EQ(load(page, path), TPaperReading::Read);
    ASSERT_TRUE(page.SenderBlock());
    EXPECT_TRUE(page.IsOnPage(page.SenderBlock()));
    EXPECT_EQ(page.SenderBlock()->GetPersonalName().SizeClass, 5);
    EXPECT_EQ(page.SenderBlock()->GetCorp().SizeClass, 5);
    EXPECT_EQ(page.SenderBlock()->GetUpsideDown(), 1); // the block on the page stays as it was
    const TSenderRect& style = page.DefaultSenderBlock();
    EXPECT_EQ(style.GetGroup(), TSenderRect::CompanyGroup);
    EXPECT_EQ(style.GetFrame().GetBorder(), 0);
    EXPECT_EQ(style.GetUpsideDown(), 0);
    EXPECT_TRUE(page.FrameDefaultsChanged());
    EXPECT_EQ(page.PageWidth(), 378);
}

// SaveLayoutAs sets WholeBlock back to 1 on the page's own block, clears Modified and takes the
// new path as the page's file name.
TEST_F(LayoutFiles, SavingMakesASenderBlockWholeAgain) {
    TEditorPage page(TPrintDataKind::Design);
    page.ClearLayout();
    page.SetSenderBlock(std::make_unique<TSenderRect>());
    page.SenderBlock()->WholeBlock = 0;
    page.PlaceFrames({page.SenderBlock()});
    page.SetModified(true);
    ASSERT_TRUE(SaveLayoutAs(page, dataFolder() + "a.gpd", nullptr));
    EXPECT_EQ(page.SenderBlock()->WholeBlock, 1);
    EXPECT_FALSE(page.Modified());
    EXPECT_EQ(page.FileName(), dataFolder() + "a.gpd");
}

} // namespace
