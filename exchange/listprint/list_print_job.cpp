/*
 * Drives one print of the table from the selected record numbers to printed pages. PrintList first
 * runs HeldListPrintRecords, which reads every record and test-decrypts its protected cells, then
 * works out how many records fit, begins the printer document and, per page, rereads that page's
 * records through the source's reader, turns them into cell texts and paints them. Only one page
 * of texts is held at a time. The record reader and the row-text function are std::function
 * values, so a caller can supply its own, as the preview does with masked rows.
 */
#include "exchange/listprint/list_print_job.h"

#include "base/exceptions.h"
#include "common/app/program_state.h"
#include "common/data/address_record.h"
#include "common/data/address_record_mapper.h"
#include "platform/printing/printer_service.h"
#include "platform/table/table_cursor.h"

#include <algorithm>

#include <memory>

// The cursor is held by shared_ptr so every copy of the returned function moves the same cursor
// and it lives as long as any copy; a recNo the cursor cannot reach returns false and leaves
// record untouched.
TListPrintRecordReader ListPrintTableReader(Table& table) {
    // The record number is the table's row number: a record is found by it straight away.
    auto cursor = std::make_shared<TableCursor>(table);
    return [cursor](std::int32_t recNo, TAddressRecord& record) {
        if (!cursor->gotoRecord(recNo))
            return false;
        record = ReadAddressRecord(*cursor);
        return true;
    };
}

bool ListPrintRefusedForProtection(const TListPrintOrder& order, const ProgramState& state) {
    // Refuses only when protected data is inaccessible and at least one column is a protected
    // item; an empty order is never refused.
    return !state.ProtectedDataAccessible() &&
           std::any_of(order.begin(), order.end(), [](const TListPrintItem& item) {
               return IsProtectedListPrintItem(item.ItemNo);
           });
}

std::vector<QString> ListPrintCellTexts(const TListPrintOrder& order, const TAddressRecord& record,
                                        const TListPrintCellContext& context) {
    std::vector<QString> cells;
    // One cell per column, in column order, even for an item that yields no text.
    cells.reserve(order.size());
    for (const TListPrintItem& item : order)
        cells.push_back(ListPrintCellText(item.ItemNo, record, context));
    return cells;
}

namespace {

// Whether every protected cell of the row decrypts; only their decryption can fail.
bool protectedCellsReadable(const TListPrintOrder& order, const TAddressRecord& record,
                            const TListPrintCellContext& context) {
    for (const TListPrintItem& item : order) {
        if (!IsProtectedListPrintItem(item.ItemNo))
            continue;
        try {
            // The text is computed and discarded; only whether the call throws matters, and any
            // std::exception counts as unreadable. Items that are not protected are not evaluated
            // at all.
            ListPrintCellText(item.ItemNo, record, context);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

} // namespace

TListPrintHeldRecords HeldListPrintRecords(const TListPrintSource& source) {
    TListPrintHeldRecords held;
    held.recNos.reserve(source.recNos.size());
    for (const std::int32_t recNo : source.recNos) {
        TAddressRecord record;
        // A recNo the reader cannot find is dropped, so held.recNos can be shorter than
        // source.recNos.
        if (!source.read(recNo, record))
            continue;
        if (!protectedCellsReadable(source.order, record, source.context)) {
            // Stops at the first undecryptable record; the recNos gathered so far come back with
            // it, but PrintList prints none of them.
            held.undecryptable = recNo;
            return held;
        }
        held.recNos.push_back(recNo);
    }
    return held;
}

std::vector<std::vector<QString>> ListPrintPageRecords(const TListPrintSource& source,
                                                       const std::vector<std::int32_t>& recNos,
                                                       int pageNumber, int recordsPerPage,
                                                       const TListPrintRowTexts& rowTexts) {
    std::vector<std::vector<QString>> page;
    // Pages are 1-based: page 3 with 20 per page starts at index 40 and gives running numbers 41
    // to 60, or fewer on the last page. The product is taken in long long so a large page number
    // cannot overflow int.
    const long long first = static_cast<long long>(pageNumber - 1) * recordsPerPage;
    TListPrintCellContext context = source.context;
    for (long long i = first;
         i < first + recordsPerPage && i < static_cast<long long>(recNos.size()); ++i) {
        TAddressRecord record;
        // Read again: a record deleted since it was collected prints as an empty row rather
        // than shifting the numbering of the pages already printed.
        const bool found = source.read(recNos[static_cast<std::size_t>(i)], record);
        // The number follows the position in recNos, so a missing record still uses up its number.
        context.RunningNumber = static_cast<std::int32_t>(i + 1);
        page.push_back(found ? rowTexts(source.order, record, context)
                             : std::vector<QString>(source.order.size()));
    }
    return page;
}

TListPrintJobResult PrintList(const TListPrintSource& source, TListPrintMeasure* measure) {
    using Outcome = TListPrintJobResult::Outcome;
    // Decryption is checked before anything else, so an undecryptable record is reported even when
    // nothing would fit or the range is empty.
    const TListPrintHeldRecords held = HeldListPrintRecords(source);
    if (held.undecryptable)
        return {Outcome::Undecryptable, *held.undecryptable, 0, {}};
    PrinterService& printer = printerService();
    // Records per page are worked out on the printer's metrics before the document begins; pages
    // are then drawn with the metrics of the started job.
    const TListPrintDevice page = TListPrintDevice::fromMetrics(printer.metrics());
    TListPrintTextMeasure textMeasure(page);
    // A caller's measure replaces textMeasure, which lives only for this call.
    TListPrintMeasure& measuring = measure ? *measure : textMeasure;
    const int perPage = ListPrintRecordsPerPage(source.layout, page, &measuring);
    // Checked before the empty-range case, so a layout where no row fits reports NothingFits even
    // for an empty range.
    if (perPage <= 0)
        return {Outcome::NothingFits, 0, 0, {}};
    if (held.recNos.empty())
        return {Outcome::NoRecords, 0, 0, {}};

    // The driver makes the copies, so each page below is painted only once whatever the copy
    // count.
    printer.setCopies(source.layout.Copies);
    const std::unique_ptr<PrintJob> job =
        printer.beginDoc(QString::fromUtf8(ListPrintDocumentTitle));
    if (!job)
        return {Outcome::NotStarted, 0, 0, {}};
    const TListPrintDevice device = TListPrintDevice::fromMetrics(job->metrics());
    const int pageCount = ListPrintPageCount(static_cast<int>(held.recNos.size()), perPage);
    for (int page = 1; page <= pageCount; ++page) {
        const TListPrintPageInput input{
            source.layout, source.order, source.table,
            page,          pageCount,    ListPrintPageRecords(source, held.recNos, page, perPage)};
        PaintListPrintPage(job->canvas(), PlanListPrintPage(input, device, measuring),
                           source.layout, device);
        // newPage is called only between pages and the last page is closed by endDoc; a failed new
        // page aborts the document and reports the page just painted.
        if (page < pageCount && !job->newPage()) {
            job->abortDoc();
            return {Outcome::Failed, 0, page, job->failure()};
        }
    }
    if (!job->endDoc())
        return {Outcome::Failed, 0, pageCount, job->failure()};
    return {Outcome::Printed, 0, pageCount, {}};
}
