// 1,000 address records printed on a label sheet of 2 x 5 cells through the PDF printer at 600
// dpi: 100 sheets by the editors' printing loop (one free text of three lines per cell, filled
// with the next record for every cell), next to a floor that draws the same three lines per cell
// straight onto a QPdfWriter. Prints both times and their ratio.

#include "common/fonts/font_helpers.h"
#include "printeditors/core/page/editor_page.h"
#include "printeditors/core/printing/layout_printing.h"
#include "tests/benchmark/pdf_printer_on_a4.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int Records = 1000;
constexpr int Columns = 2;
constexpr int Rows = 5;
constexpr int Dpi = 600;
const TRect TextRect{20, 20, 300, 140}; // design pixels inside a cell

QStringList linesOf(std::int32_t recNo) {
    return {QStringLiteral("〒100-%1").arg(recNo % 9000 + 1000, 4, 10, QLatin1Char('0')),
            QStringLiteral("東京都千代田区丸の内一丁目%1番").arg(recNo % 97 + 1),
            QStringLiteral("見本 太郎%1 様").arg(recNo)};
}

TFont sampleFont() {
    TFont font;
    SetFontAttributes(&font, FontCharset::SHIFTJIS_CHARSET, QStringLiteral("ＭＳ 明朝"), 12, 0);
    return font;
}

// A label sheet of 86.4 x 42.1 mm cells, 2 across and 5 down on A4, with one text frame.
struct LabelSheet : TPrintRecordFill {
    LabelSheet() {
        page.Paper().PaperFormat.Width = 864;
        page.Paper().PaperFormat.Height = 421;
        page.Paper().PaperFormat.SheetIndex = 1;
        page.Paper().SheetFormat = TSheetRec{2100, 2970, Columns, Rows, 186, 432, 0, 0};
        page.SetPrintTarget(TPrintTarget::RecipientOnly);
        page.SetPageWidth(327);
        page.SetPageHeight(159);
        auto text = std::make_unique<TWordRect>();
        text->SetFont(sampleFont());
        text->SetHorizontal(1);
        text->SetLineCount(3);
        text->SetRect(TextRect);
        page.PlaceAtBottom(text.get());
        page.AppendFreeFrame(std::move(text));
    }
    bool FillRecord(std::int32_t recNo) override {
        const QStringList lines = linesOf(recNo);
        for (int i = 0; i < lines.size(); ++i)
            page.Texts()[0]->SetLine(i, lines[i]);
        // A free text is not refilled by the loop: it draws its new lines at once.
        page.Texts()[0]->UpdateCache(true);
        return true;
    }
    void RestoreFrames() override {}

    TEditorPage page{TPrintDataKind::LabelSheet};
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double printThroughTheEditor() {
    LabelSheet sheet;
    TPrintState state;
    for (int i = 1; i <= Records; ++i)
        state.RecordNumbers.push_back(i);
    const auto start = std::chrono::steady_clock::now();
    PrintLayout(sheet.page, state, &sheet, nullptr);
    return secondsSince(start);
}

// The same lines at the same places in the same face, drawn by hand.
double printTheFloor() {
    const auto start = std::chrono::steady_clock::now();
    QPdfWriter writer(QDir::tempPath() + QStringLiteral("/label_sheet_print_floor.pdf"));
    writer.setResolution(Dpi);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    QFont font(QStringLiteral("ＭＳ 明朝"));
    font.setPixelSize(12 * Dpi / 72);
    painter.setFont(font);
    const double scale = Dpi / 96.0;
    const int cellWidth = 864 * Dpi / 254;
    const int cellHeight = 421 * Dpi / 254;
    const int lineHeight = font.pixelSize() * 5 / 4;
    for (int record = 1; record <= Records; ++record) {
        const int cell = (record - 1) % (Columns * Rows);
        if (cell == 0 && record > 1)
            writer.newPage();
        const int x = 186 * Dpi / 254 + (cell % Columns) * cellWidth + int(TextRect.Left * scale);
        const int y = 432 * Dpi / 254 + (cell / Columns) * cellHeight + int(TextRect.Top * scale);
        const QStringList lines = linesOf(record);
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(x, y + (i + 1) * lineHeight, lines[i]);
    }
    painter.end();
    return secondsSince(start);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    const PdfPrinterOnA4 printer(QStringLiteral("label_sheet_print_benchmark.pdf"));
    printTheFloor(); // fonts loaded once before either run is timed
    const double floor = printTheFloor();
    const double editor = printThroughTheEditor();
    std::printf("1000 records, 2 x 5 label sheet, 100 sheets to PDF at %d dpi\n", Dpi);
    std::printf("printing loop:     %.3f s\n", editor);
    std::printf("bare QPdfWriter:   %.3f s\n", floor);
    std::printf("ratio:             %.2f\n", floor > 0 ? editor / floor : 0.0);
    setPdfOutputFileChooser(nullptr);
    return 0;
}
