// A page of 40 label cells (4 across, 10 down on A4), each with postal code, a two-line address,
// name and customer barcode, filled with the next 40 recipients and printed through the PDF
// printer at 600 dpi. The first page loads fonts and the barcode library; the figure that
// counts is the time per page after it.

#include "base/cp932_codec.h"
#include "common/fonts/font_helpers.h"
#include "layoutobjects/objects/address_rect.h"
#include "layoutobjects/objects/barcode_rect.h"
#include "layoutobjects/objects/name_rect.h"
#include "layoutobjects/objects/pos_rect.h"
#include "tests/benchmark/pdf_printer_on_a4.h"

#include <QDir>
#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Builds the 40 cells' layout objects once, then each page refills those same objects with
// consecutive recipient numbers and prints them into one print job. The cells vector and the
// running recipient counter are the only state carried from page to page. Within a cell each
// object is filled, prepared, cached and printed in that order. main must create the application
// and the PDF printer before any benchmark runs.
constexpr int Columns = 4;
constexpr int Rows = 10;
constexpr int CellWidth = 198;  // 52.5 mm in design pixels
constexpr int CellHeight = 112; // 29.7 mm

// Each cell owns its four layout objects, which are created with the cell and reused for every
// page.
struct Cell {
    std::unique_ptr<TPosRect> code = std::make_unique<TPosRect>();
    std::unique_ptr<TAddressRect> address = std::make_unique<TAddressRect>();
    std::unique_ptr<TNameRect> name = std::make_unique<TNameRect>();
    std::unique_ptr<TBarcodeRect> barcode = std::make_unique<TBarcodeRect>();
};

TFont sampleFont() {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
    return font;
}

std::vector<Cell> makeCells() {
    std::vector<Cell> cells(Columns * Rows);
    const TFont font = sampleFont();
    for (int i = 0; i < Columns * Rows; ++i) {
        Cell& cell = cells[static_cast<std::size_t>(i)];
        // Cells fill row by row from a 10,20 margin; for example, i = 5 gives column 1 and row 1,
        // so left = 208 and top = 132.
        const int left = 10 + (i % Columns) * CellWidth;
        const int top = 20 + (i / Columns) * CellHeight;
        for (TMetaRect* text : std::initializer_list<TMetaRect*>{
                 cell.code.get(), cell.address.get(), cell.name.get()}) {
            text->SetFont(font);
            text->SetHorizontal(1);
        }
        cell.code->SetRect({left + 6, top + 4, left + 90, top + 18});
        cell.address->SetRect({left + 6, top + 18, left + 190, top + 52});
        cell.name->SetRect({left + 6, top + 52, left + 190, top + 82});
        // The barcode gets only its top-left corner; the right and bottom are zero.
        cell.barcode->SetRect({left + 6, top + 86, 0, 0});
        // Font sizes are reset only after both the font and the rect of each text object are set.
        for (TMetaRect* text : std::initializer_list<TMetaRect*>{
                 cell.code.get(), cell.address.get(), cell.name.get()})
            text->ResetFontSize();
    }
    return cells;
}

void fill(Cell& cell, int recipient) {
    // The value runs from 1 to 97; recipient 130 gives 130 % 97 + 1 = "34".
    const QString number = QString::number(recipient % 97 + 1);
    // This always yields a seven-digit code: recipient 130 gives 130 % 90 + 10 = 50, so the code
    // is "1000050".
    cell.code->SetPostalCode(QStringLiteral("10000%1").arg(recipient % 90 + 10));
    cell.address->ClearContent();
    cell.address->SetLine(0, QStringLiteral("東京都千代田区丸の内一丁目%1番").arg(number));
    cell.address->SetLine(1, QStringLiteral("見本ビルディング%1階").arg(number));
    cell.name->ClearContent();
    cell.name->SetName(QStringLiteral("見本 太郎%1").arg(recipient % 10));
    cell.name->SetHonor(QStringLiteral("様"));
    // The barcode library reads from the build's bin folder and its Dic subfolder, and it is given
    // the system temp folder as its last path.
    const QString folder = QStringLiteral(ZELMOT_BIN_DIR "/");
    cell.barcode->Clear();
    cell.barcode->MakeBarcode(
        AnsiString::fromAscii("1000005"), ansiFromUtf8("東京都千代田区丸の内１－") + toAnsi(number),
        folder, folder + QStringLiteral("Dic/"), QDir::tempPath() + QStringLiteral("/"));
}

void printPage(std::vector<Cell>& cells, int firstRecipient) {
    const std::unique_ptr<PrintJob> job = printerService().beginDoc(QStringLiteral("labels"));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        fill(cell, firstRecipient + static_cast<int>(i));
        // Offsets of 0,0 are passed because each rect already holds its absolute page position.
        for (TDrawRect* object : std::initializer_list<TDrawRect*>{
                 cell.code.get(), cell.address.get(), cell.name.get(), cell.barcode.get()}) {
            object->PreparePrint(QPoint(0, 0), false);
            object->UpdateCache(false);
            object->Print(job->canvas(), 0, 0);
        }
    }
    job->endDoc();
}

void LabelPageOf40Cells(benchmark::State& state) {
    std::vector<Cell> cells = makeCells();
    int recipient = 0;
    printPage(cells, recipient);
    // Each iteration moves on by 40 recipients, so the first timed page prints recipients 40 to
    // 79.
    for (auto _ : state) {
        recipient += Columns * Rows;
        printPage(cells, recipient);
    }
}

} // namespace

// Results are reported in milliseconds, and the benchmark runs for at least three seconds.
BENCHMARK(LabelPageOf40Cells)->Unit(benchmark::kMillisecond)->MinTime(3.0);

int main(int argc, char** argv) {
    // This is set before the QGuiApplication is built so that no display is needed.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const PdfPrinterOnA4 printer(QStringLiteral("label_page_benchmark.pdf"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The output chooser is cleared while the printer object still exists; the printer is
    // destroyed when main returns.
    setPdfOutputFileChooser(nullptr);
    return 0;
}
