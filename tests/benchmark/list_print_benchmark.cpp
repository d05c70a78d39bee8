// A table print of 1,000 records of a book to the PDF printer: five columns, title, date, page
// numbers, every rule and two row colours, at most 20 records per page. Target: under 5 s. The
// floor is reading the same records from the table.
//
// Run: build/tests/list_print_benchmark [records]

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
    const double floor = timedMs([&] {
        for (std::int32_t recNo = 1; recNo <= count; ++recNo) {
            TAddressRecord record;
            if (read(recNo, record))
                recNos.push_back(recNo);
        }
    });
    TListPrintJobResult result;
    const double print = timedMs([&] {
        result = PrintList(
            {layout, order, table, {&state.GroupNames, FieldKeyText(), false, 0}, recNos, read});
    });
    setPdfOutputFileChooser(nullptr);
    std::printf("reading %d records:            %8.1f ms\n", count, floor);
    std::printf("printing them to PDF (%d pages): %8.1f ms (%.1f x reading)\n", result.pages, print,
                print / floor);
    return result.outcome == TListPrintJobResult::Outcome::Printed ? 0 : 2;
}
