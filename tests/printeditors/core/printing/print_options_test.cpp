/*
 * Drives the printer setup command and the address-book record commands against fake printers and
 * a fake row list. The PrinterSetup fixture installs two fake printers and a responder that plays
 * the user in the setup dialog. It then builds a page holding two counting figures and checks
 * three things: the result code, the printable rectangle in design units and on screen, and how
 * many figures were rendered again. The record tests pair a FakeRows list with a page to check
 * when the first, prior, next, last and edit commands are enabled, and which row each one selects.
 */
#include "printeditors/core/printing/print_options.h"

#include "layoutobjects/objects/figure_rect.h"
#include "layoutobjects/printer/printer_info.h"
#include "platform/printing/fake_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "platform/printing/printer_setup_dialog.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/paper/editor_paper.h"

#include <gtest/gtest.h>

namespace {

// A figure that counts how often its content is rendered again.
class CountingFigure : public TFigureRect {
public:
    // Counts each cache rebuild before handing on to the base class, so a test can tell whether a
    // printer change rendered the frame again.
    void UpdateCache(bool Force) override {
        ++updates;
        TFigureRect::UpdateCache(Force);
    }
    int updates = 0;
};

// The printer setup as the user answers it: another printer chosen, or cancel.
class ChoosePrinter : public PrinterSetupResponder {
public:
    QString choice;
    bool confirm = true;
    // Switches to the named printer only when a choice is set, leaving the default otherwise; the
    // return value stands for confirming or cancelling the dialog.
    bool respond(PrinterService& printer) override {
        if (!choice.isEmpty())
            printer.setPrinterIndex(printer.indexOfPrinter(choice));
        return confirm;
    }
};

class SetupLink : public TPrinterSetupLink {
public:
    std::vector<QString> messages;
    // Goes through the dialog entry point with no parent, which the tests expect the installed
    // responder to answer.
    bool ShowPrinterSetup() override { return ExecutePrinterSetupDialog(nullptr); }
    // Records each no-printer message so a test can check both how many were shown and their text.
    void ShowNoPrinter(const QString& text) override { messages.push_back(text); }
};

// Two test printers: "Low" at 300 dpi without margins, the default, and "High" at 600 dpi on a
// postcard with 5.1 mm margins all round (120 pixels).
std::unique_ptr<FakePrinterBackend> twoPrinters() {
    auto backend = std::make_unique<FakePrinterBackend>();
    backend->addPrinter(FakePrinterBackend::describe(QStringLiteral("Low")));
    PrinterDescription high = FakePrinterBackend::describe(QStringLiteral("High"));
    high.dpiX = high.dpiY = 600;
    high.defaultPaper = 43;
    high.margins = {51, 51, 51, 51};
    backend->addPrinter(high);
    // Low stays the default, so a setup run with no choice keeps 300 dpi and no margins.
    backend->setDefaultPrinter(QStringLiteral("Low"));
    return backend;
}

class PrinterSetup : public testing::Test {
protected:
    void open(TPrintDataKind kind) {
        // The page is 378 x 559 design units at zoom 0.5; each figure is owned by the page, while
        // the raw pointer lets the test read its count.
        page = std::make_unique<TEditorPage>(kind);
        page->SetLayoutOpen(true);
        page->SetPageWidth(378);
        page->SetPageHeight(559);
        page->SetZoom(0.5);
        for (int i = 0; i < 2; ++i) {
            auto figure = std::make_unique<CountingFigure>();
            figures.push_back(figure.get());
            page->PlaceAtBottom(figure.get());
            page->AppendFreeFrame(std::move(figure));
        }
    }

    int updates() const {
        int total = 0;
        for (const CountingFigure* figure : figures)
            total += figure->updates;
        return total;
    }

    // Declared before the printer members so the fake printers exist when those members are built.
    ScopedPrinterBackends printers{twoPrinters()};
    ChoosePrinter responder;
    // Installed in the initializer and put back in the destructor, so this responder answers for
    // the whole test and the previous one is active again afterwards.
    PrinterSetupResponder* previous = setPrinterSetupResponder(&responder);
    TPrinterInfo info{QString()};
    TPrinterInfoPrinter printer{info};
    SetupLink link;
    std::unique_ptr<TEditorPage> page;
    std::vector<CountingFigure*> figures;

    ~PrinterSetup() override { setPrinterSetupResponder(previous); }
};

TEST_F(PrinterSetup, AnotherResolutionRendersEveryFrameOnceAndMovesThePrintableArea) {
    open(TPrintDataKind::AddressLayout);
    responder.choice = QStringLiteral("High");

    // High has 600 dpi against 96 design units per inch, 6.25 pixels each: the 120-pixel margin
    // gives 19, while (2362 - 240) / 6.25 = 339.5 and (3496 - 240) / 6.25 = 520.96 round to 340
    // and 521.
    EXPECT_EQ(RunPrinterSetup(*page, printer, link), TPrinterSetupResult::Changed);

    // A postcard at 600 dpi: 2362 x 3496 pixels, 120 of them margin on each side; 6.25 printer
    // pixels to a design unit.
    EXPECT_EQ(page->PrintableRect(), QRect(19, 19, 340, 521));
    // At zoom 0.5 the area from 19 to 359 and from 19 to 540 becomes 9 to 179 and 9 to 270,
    // rounded down; QRect's corner points are inclusive, hence 178 and 269.
    EXPECT_EQ(page->PrintableScreenRect(), QRect(QPoint(9, 9), QPoint(178, 269)));
    // Each of the two figures is rendered exactly once for the new resolution.
    EXPECT_EQ(figures[0]->updates, 1);
    EXPECT_EQ(figures[1]->updates, 1);
}

TEST_F(PrinterSetup, TheSameResolutionOrCancelRendersNothing) {
    open(TPrintDataKind::AddressLayout);
    // No choice keeps Low, so the rectangle is the whole A4 sheet in design units, and the count
    // checked at the end shows no figure was rendered for the same resolution.
    EXPECT_EQ(RunPrinterSetup(*page, printer, link), TPrinterSetupResult::Changed);
    EXPECT_EQ(page->PrintableRect(), QRect(0, 0, 794, 1123)); // A4 without margins
    responder.choice = QStringLiteral("High");
    responder.confirm = false;
    // A marker rectangle shows whether the cancelled run writes the printable area.
    page->SetPrintableRect(QRect(1, 2, 3, 4));
    // The responder switches to High before answering cancel, yet the result is Cancelled and
    // nothing is applied.
    EXPECT_EQ(RunPrinterSetup(*page, printer, link), TPrinterSetupResult::Cancelled);
    EXPECT_EQ(page->PrintableRect(), QRect(1, 2, 3, 4));
    EXPECT_EQ(updates(), 0);
}

TEST_F(PrinterSetup, OnASheetTheAreaIsRelativeToTheFirstPiece) {
    open(TPrintDataKind::LabelSheet);
    page->Paper().PaperFormat.SheetIndex = 1;
    page->Paper().SheetFormat.OffsetX = 127; // 48 design units
    page->Paper().SheetFormat.OffsetY = 254; // 96
    responder.choice = QStringLiteral("High");
    RunPrinterSetup(*page, printer, link);
    // The sheet offsets, 48 and 96 design units here, are subtracted from the margin origin, so
    // the area is measured from the first piece.
    EXPECT_EQ(page->PrintableRect(), QRect(19 - 48, 19 - 96, 340, 521));
}

TEST_F(PrinterSetup, WithoutAPrinterTheWholePageIsPrintableAndOnlyTheDesignerSaysSo) {
    // An empty backend list for the rest of the test hides the fixture's two printers.
    const ScopedPrinterBackends none{std::vector<std::unique_ptr<PrinterBackend>>{}};
    for (const TPrintDataKind kind : {TPrintDataKind::AddressLayout, TPrintDataKind::Design}) {
        open(kind);
        // Both kinds report NoPrinter and make the whole 378 x 559 page printable, but only one
        // message is recorded over the two runs.
        EXPECT_EQ(RunPrinterSetup(*page, printer, link), TPrinterSetupResult::NoPrinter);
        EXPECT_EQ(page->PrintableRect(), QRect(0, 0, 378, 559));
    }
    EXPECT_EQ(link.messages,
              std::vector<QString>{QStringLiteral("プリンターがインストールされていません  ")});
}

// The rows of the address-book window as the test sets them; remembers what was asked.
class FakeRows : public TRecordListLink {
public:
    // Five rows, so the last row is 4; first of -1 means nothing is selected, and editorOpenedOn
    // of -2 shows the editor was never opened.
    int rows = 5;
    int first = -1;
    std::vector<int> selected;
    int editorOpenedOn = -2;

    int RowCount() const override { return rows; }
    int FirstSelectedRow() const override { return first; }
    // Selecting a row also makes it the first selected one, so later queries see the move.
    void SelectRow(int row) override {
        selected.push_back(row);
        first = row;
    }
    void OpenRecordEditor() override { editorOpenedOn = first; }
};

// One row of the table below: the command tag, the first selected row before the move, whether the
// command is enabled, and the single row it selects.
struct MoveCase {
    int tag;
    int firstSelected;
    bool enabled;
    int target;
};

class RecordCommands : public testing::TestWithParam<MoveCase> {};

TEST_P(RecordCommands, EnableAndMoveFromTheFirstSelectedRow) {
    TEditorPage page(TPrintDataKind::AddressLayout);
    page.SetLayoutOpen(true);
    page.SetPrintTarget(TPrintTarget::RecipientAndSender);
    FakeRows rows;
    rows.first = GetParam().firstSelected;
    EXPECT_EQ(MoveEnabled(page, rows, GetParam().tag), GetParam().enabled);
    // The command runs whether or not it is enabled and always selects exactly one row; at the
    // edges it stays on row 0 or row 4.
    RunMoveCommand(rows, GetParam().tag);
    EXPECT_EQ(rows.selected, std::vector<int>{GetParam().target});
}

// Tags 0 to 3 are first, prior, next and last over five rows: from row 2, prior goes to 1 and
// first to 0; with nothing selected, next starts at row 0 and last goes to 4.
INSTANTIATE_TEST_SUITE_P(FirstPriorNextLast, RecordCommands,
                         testing::Values(
                             // Nothing selected: first and prior are off, next goes to row 0.
                             MoveCase{0, -1, false, 0}, MoveCase{1, -1, false, 0},
                             MoveCase{2, -1, true, 0}, MoveCase{3, -1, true, 4},
                             // On row 0 "前のデータ" is off.
                             MoveCase{1, 0, false, 0}, MoveCase{2, 0, true, 1},
                             MoveCase{1, 2, true, 1}, MoveCase{0, 2, true, 0},
                             // On the last row next and last are off.
                             MoveCase{2, 4, false, 4}, MoveCase{3, 4, false, 4}));

TEST(RecordCommandsOffered, OnlyForLayoutsPrintingAddressRecordsOfAShownRow) {
    TEditorPage labels(TPrintDataKind::LabelSheet);
    labels.SetLayoutOpen(true);
    labels.SetPrintTarget(TPrintTarget::RecipientOnly);
    FakeRows rows;
    rows.first = 1;
    // A label sheet printing recipients, with row 1 of five selected, offers the edit command.
    EXPECT_TRUE(EditDataEnabled(labels, rows));
    labels.SetPrintTarget(TPrintTarget::SenderOnly);
    // Printing only the sender leaves neither edit nor move offered.
    EXPECT_FALSE(EditDataEnabled(labels, rows));
    EXPECT_FALSE(MoveEnabled(labels, rows, 2));

    TEditorPage returnAddress(TPrintDataKind::AddressLayout);
    returnAddress.SetLayoutOpen(true);
    returnAddress.SetPrintTarget(TPrintTarget::RecipientOnly);
    returnAddress.Paper().PaperFormat.FrameCount = 4;
    // With PaperFormat.FrameCount at 4, the address layout offers no edit even for a recipient
    // target.
    EXPECT_FALSE(EditDataEnabled(returnAddress, rows));

    labels.SetPrintTarget(TPrintTarget::RecipientOnly);
    rows.rows = 0;
    // An empty list turns edit off again.
    EXPECT_FALSE(EditDataEnabled(labels, rows));
}

TEST(EditData, OpensTheRecordEditorOnTheFirstSelectedRowAlone) {
    FakeRows rows;
    // With nothing selected, the command selects row 0 and opens the editor there.
    RunEditDataCommand(rows);
    EXPECT_EQ(rows.selected, std::vector<int>{0});
    EXPECT_EQ(rows.editorOpenedOn, 0);
    rows.first = 3;
    rows.selected.clear();
    // With row 3 first selected, only row 3 is selected again before the editor opens.
    RunEditDataCommand(rows);
    EXPECT_EQ(rows.selected, std::vector<int>{3});
    EXPECT_EQ(rows.editorOpenedOn, 3);
}

} // namespace
