// A table print of 1,000 records of a book to the PDF printer: five columns, title, date, page
// numbers, every rule and two row colours, at most 20 records per page. Target: within 1.5 times
// the floor: reading the same records from the table once, and a bare loop that draws the same
// texts, colours and rules on the same pages straight onto a QPdfWriter of the printer's page and
// resolution (the pages planned beforehand, outside the time). Prints and floors take turns;
// their medians are printed.
//
// Run: build/tests/list_print_benchmark [records] [rounds]

#include "base/colorref.h"
#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/codecs/machine_keys.h"
#include "common/data/address_record.h"
#include "common/data/data_module.h"
#include "exchange/listprint/list_print_job.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tests/benchmark/sample_address_book.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/machine_settings.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

TListPrintLayout benchmarkLayout() {
    TListPrintLayout layout;
    layout.Title = ansiFromUtf8("顧客一覧表");
    layout.Line = {true, true, true, true, true, true};
    layout.LineType = {2, 3, 1, 0, 5, 0};
    layout.HeaderColorExists = true;
    layout.Color = {makeColorRef(255, 255, 255), makeColorRef(240, 240, 240)};
    layout.PageType = 5;
    layout.RowCount = 2;
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    for (layout.FontSize = 9; layout.FontSize <= MaxFontPoints; ++layout.FontSize)
        if (ListPrintRecordsPerPage(layout, device, &measure) <= 20)
            break;
    return layout;
}

// The pages the print draws, planned as the printer's page takes them from the rows the print
// collects.
std::vector<TListPrintPagePlan> plannedPages(const TListPrintSource& source) {
    const TListPrintDevice device = TListPrintDevice::fromMetrics(printerService().metrics());
    TListPrintTextMeasure measure(device);
    const int perPage = ListPrintRecordsPerPage(source.layout, device, &measure);
    const TListPrintCellRows rows = CollectListPrintCellRows(source);
    const int pageCount = ListPrintPageCount(static_cast<int>(rows.cells.size()), perPage);
    std::vector<TListPrintPagePlan> plans;
    for (int page = 1; page <= pageCount; ++page) {
        const auto first = rows.cells.begin() + static_cast<std::ptrdiff_t>(page - 1) * perPage;
        const auto last = page == pageCount ? rows.cells.end() : first + perPage;
        const TListPrintPageInput input{source.layout, source.order, source.table,
                                        page,          pageCount,    {first, last}};
        plans.push_back(PlanListPrintPage(input, device, measure));
    }
    return plans;
}

void drawBareRule(QPainter& painter, const TListPrintRule& rule) {
    const int lines = rule.band.last - rule.band.first + 1;
    const int length = rule.to - rule.from;
    const QRect band = rule.horizontal() ? QRect(rule.from, rule.band.first, length, lines)
                                         : QRect(rule.band.first, rule.from, lines, length);
    if (RulePenOf(rule.lineType) == RulePen::Solid) {
        painter.fillRect(band, Qt::black);
        return;
    }
    QPen pen(Qt::black, lines, Qt::DotLine, Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(rule.horizontal()
                         ? QLine(band.left(), band.center().y(), band.right(), band.center().y())
                         : QLine(band.center().x(), band.top(), band.center().x(), band.bottom()));
}

// The floor's drawing: every fill, rule and text of the planned pages, by hand.
void drawBarePages(const QString& path, const std::vector<TListPrintPagePlan>& plans,
                   const TListPrintLayout& layout) {
    const DeviceMetrics metrics = printerService().metrics();
    QPdfWriter writer(path);
    writer.setResolution(metrics.dpiX);
    writer.setPageSize(QPageSize(QSizeF(metrics.physicalWidth * 25.4 / metrics.dpiX,
                                        metrics.physicalHeight * 25.4 / metrics.dpiY),
                                 QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    QFont font(layout.FontName);
    font.setPixelSize(TListPrintDevice::fromMetrics(metrics).pointToDevice(layout.FontSize));
    QFont titleFont = font;
    titleFont.setPixelSize(font.pixelSize() * 4 / 3);
    titleFont.setBold(true);
    for (std::size_t page = 0; page < plans.size(); ++page) {
        if (page > 0)
            writer.newPage();
        for (const TListPrintOperation& operation : plans[page].operations) {
            if (const auto* fill = std::get_if<TListPrintFill>(&operation)) {
                painter.fillRect(fill->rect, colorFromColorRef(fill->color));
            } else if (const auto* rule = std::get_if<TListPrintRule>(&operation)) {
                drawBareRule(painter, *rule);
            } else {
                const auto& text = std::get<TListPrintText>(operation);
                painter.setPen(Qt::black);
                painter.setFont(text.font == TListPrintText::Font::Title ? titleFont : font);
                painter.drawText(text.rect, Qt::AlignLeft | Qt::AlignVCenter, text.text);
            }
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    QTemporaryDir root;
    useBenchmarkHome(root.path());
    installShippedMachineSettings();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);
    prepareBenchmarkBook(root.path(), "Bench", count);
    ProgramState& state = programState();
    TDMZelmot215 module;
    DMZelmot215 = &module;
    module.CreateAdrsTable(state.AdrsName);
    if (!module.OpenAdrsTable())
        return 1;

    const ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    FixedPdfOutputFile output(root.path() + "/list.pdf");
    setPdfOutputFileChooser(&output);
    const TListPrintLayout layout = benchmarkLayout();
    const TListPrintOrder order{{1, 5, 2}, {21, 16, 0}, {4, 13, 0}, {10, 8, 1}, {11, 40, 0}};
    const TListPrintItemTable table =
        BuildListPrintItemTable(state.KeywordCaptions, state.ProtectMemoCaptions);
    const TListPrintRecordReader read = ListPrintTableReader(*module.AdrsTable);
    std::vector<std::int32_t> recNos;
    for (std::int32_t recNo = 1; recNo <= count; ++recNo)
        recNos.push_back(recNo);
    const TListPrintSource source{
        layout, order, table, {&state.GroupNames, FieldKeyText(), false, 0}, recNos, read};
    const std::vector<TListPrintPagePlan> plans = plannedPages(source);

    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<double> floors, prints, ratios;
    TListPrintJobResult result;
    for (int round = 0; round < rounds; ++round) {
        const double floor = timedMs([&] {
            for (const std::int32_t recNo : recNos) {
                TAddressRecord record;
                read(recNo, record);
            }
            drawBarePages(root.path() + "/floor.pdf", plans, layout);
        });
        const double print = timedMs([&] { result = PrintList(source); });
        floors.push_back(floor);
        prints.push_back(print);
        ratios.push_back(print / floor);
    }
    setPdfOutputFileChooser(nullptr);
    std::printf("floor (reading, bare drawing of %zu pages): %8.1f ms\n", plans.size(),
                median(floors));
    std::printf("printing %d records to PDF (%d pages):   %8.1f ms (%.2f x the floor, medians of "
                "%d)\n",
                count, result.pages, median(prints), median(ratios), rounds);
    return result.outcome == TListPrintJobResult::Outcome::Printed ? 0 : 2;
}
