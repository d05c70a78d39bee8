#include "exchange/listprint/list_print_job.h"

#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/data/address_record.h"
#include "common/data/address_record_mapper.h"
#include "common/data/record_service.h"
#include "platform/printing/printer_service.h"

#include <algorithm>

#include <memory>

TListPrintRecordReader ListPrintTableReader(Table& table) {
    auto service = std::make_shared<TRecordService>(table);
    return [service](std::int32_t recNo, TAddressRecord& record) {
        return service->Find(recNo,
                             [&](TableCursor& cursor) { record = ReadAddressRecord(cursor); });
    };
}

bool ListPrintRefusedForProtection(const TListPrintOrder& order, const ProgramState& state) {
    return !state.ProtectedDataAccessible() &&
           std::any_of(order.begin(), order.end(), [](const TListPrintItem& item) {
               return IsProtectedListPrintItem(item.ItemNo);
           });
}

std::vector<QString> ListPrintCellTexts(const TListPrintOrder& order, const TAddressRecord& record,
                                        const TListPrintCellContext& context) {
    std::vector<QString> cells;
    cells.reserve(order.size());
    for (const TListPrintItem& item : order)
        cells.push_back(ListPrintCellText(item.ItemNo, record, context));
    return cells;
}

namespace {

// The row's cells, each formatted once; only the protected items decrypt, so only their failure
// makes the record undecryptable (nothing). Any other failure is the caller's.
std::optional<std::vector<QString>> readableCellTexts(const TListPrintOrder& order,
                                                      const TAddressRecord& record,
                                                      const TListPrintCellContext& context) {
    std::vector<QString> cells;
    cells.reserve(order.size());
    for (const TListPrintItem& item : order) {
        if (!IsProtectedListPrintItem(item.ItemNo)) {
            cells.push_back(ListPrintCellText(item.ItemNo, record, context));
            continue;
        }
        try {
            cells.push_back(ListPrintCellText(item.ItemNo, record, context));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return cells;
}

} // namespace

TListPrintCellRows CollectListPrintCellRows(const TListPrintSource& source) {
    TListPrintCellRows rows;
    rows.cells.reserve(source.recNos.size());
    TListPrintCellContext context = source.context;
    for (const std::int32_t recNo : source.recNos) {
        TAddressRecord record;
        if (!source.read(recNo, record))
            continue;
        context.RunningNumber = static_cast<std::int32_t>(rows.cells.size() + 1);
        std::optional<std::vector<QString>> cells =
            readableCellTexts(source.order, record, context);
        if (!cells) {
            rows.undecryptable = recNo;
            return rows;
        }
        rows.cells.push_back(std::move(*cells));
    }
    return rows;
}

std::vector<std::vector<QString>> ListPrintPageRecords(const TListPrintSource& source,
                                                       const std::vector<std::int32_t>& recNos,
                                                       int pageNumber, int recordsPerPage,
                                                       const TListPrintRowTexts& rowTexts) {
    std::vector<std::vector<QString>> page;
    const long long first = static_cast<long long>(pageNumber - 1) * recordsPerPage;
    TListPrintCellContext context = source.context;
    for (long long i = first;
         i < first + recordsPerPage && i < static_cast<long long>(recNos.size()); ++i) {
        TAddressRecord record;
        // Read again: a record deleted since it was collected prints as an empty row rather
        // than shifting the numbering of the pages already printed.
        const bool found = source.read(recNos[static_cast<std::size_t>(i)], record);
        context.RunningNumber = static_cast<std::int32_t>(i + 1);
        page.push_back(found ? rowTexts(source.order, record, context)
                             : std::vector<QString>(source.order.size()));
    }
    return page;
}

namespace {

// The rows of one page, taken from the rows of the whole print.
std::vector<std::vector<QString>> pageRows(const TListPrintCellRows& rows, int pageNumber,
                                           int recordsPerPage) {
    const std::size_t first = static_cast<std::size_t>(pageNumber - 1) * recordsPerPage;
    const std::size_t last = std::min(rows.cells.size(), first + recordsPerPage);
    return {rows.cells.begin() + static_cast<std::ptrdiff_t>(first),
            rows.cells.begin() + static_cast<std::ptrdiff_t>(last)};
}

} // namespace

TListPrintJobResult PrintList(const TListPrintSource& source, TListPrintMeasure* measure) {
    using Outcome = TListPrintJobResult::Outcome;
    const TListPrintCellRows rows = CollectListPrintCellRows(source);
    if (rows.undecryptable)
        return {Outcome::Undecryptable, *rows.undecryptable, 0};
    PrinterService& printer = printerService();
    const TListPrintDevice page = TListPrintDevice::fromMetrics(printer.metrics());
    TListPrintTextMeasure textMeasure(page);
    TListPrintMeasure& measuring = measure ? *measure : textMeasure;
    const int perPage = ListPrintRecordsPerPage(source.layout, page, &measuring);
    if (perPage <= 0)
        return {Outcome::NothingFits, 0, 0};
    if (rows.cells.empty())
        return {Outcome::NoRecords, 0, 0};

    printer.setCopies(source.layout.Copies);
    const std::unique_ptr<PrintJob> job =
        printer.beginDoc(QString::fromUtf8(ListPrintDocumentTitle));
    if (!job)
        return {Outcome::NotStarted, 0, 0};
    const TListPrintDevice device = TListPrintDevice::fromMetrics(job->metrics());
    const int pageCount = ListPrintPageCount(static_cast<int>(rows.cells.size()), perPage);
    for (int page = 1; page <= pageCount; ++page) {
        const TListPrintPageInput input{source.layout, source.order, source.table,
                                        page,          pageCount,    pageRows(rows, page, perPage)};
        PaintListPrintPage(job->canvas(), PlanListPrintPage(input, device, measuring),
                           source.layout, device);
        if (page < pageCount && !job->newPage()) {
            job->abortDoc();
            return {Outcome::Failed, 0, page};
        }
    }
    if (!job->endDoc())
        return {Outcome::Failed, 0, pageCount};
    return {Outcome::Printed, 0, pageCount};
}
