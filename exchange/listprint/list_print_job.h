#pragma once

#include "exchange/listprint/list_print_items.h"
#include "exchange/listprint/list_print_layout.h"
#include "exchange/listprint/list_print_page.h"
#include "platform/printing/print_job.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// Reads a record of the open book by its RecNo; false when there is none.
using TListPrintRecordReader = std::function<bool(std::int32_t recNo, TAddressRecord& record)>;

class Table;
struct ProgramState;

// Reads the records of an address-book table by RecNo, on a cursor of its own.
TListPrintRecordReader ListPrintTableReader(Table& table);

// Whether the order holds an item the administrator keeps to himself while his password is set
// and his mode is off: then nothing is printed.
bool ListPrintRefusedForProtection(const TListPrintOrder& order, const ProgramState& state);

// What one print of the table needs: the layout, its columns, the rows of the chosen range as
// record numbers in the list's order, and how records and cells are read.
struct TListPrintSource {
    const TListPrintLayout& layout;
    const TListPrintOrder& order;
    const TListPrintItemTable& table;
    TListPrintCellContext context; // its running number is set per record
    std::vector<std::int32_t> recNos;
    TListPrintRecordReader read;
};

// One text per column of the order for the record.
std::vector<QString> ListPrintCellTexts(const TListPrintOrder& order, const TAddressRecord& record,
                                        const TListPrintCellContext& context);

// The records of the range that the book still holds, in order. Every record is read and its
// protected cells decrypted before anything is printed, so a value that cannot be decrypted is
// found first: its RecNo is given and the records stop there. The print then reads the records
// of each page again as it draws the page, so it holds no more than one page's texts however
// many pages it prints.
struct TListPrintHeldRecords {
    std::vector<std::int32_t> recNos;
    std::optional<std::int32_t> undecryptable;
};
TListPrintHeldRecords HeldListPrintRecords(const TListPrintSource& source);

// How one record's row of cells is made: the printer's texts, or the preview's masked ones.
using TListPrintRowTexts = std::function<std::vector<QString>(
    const TListPrintOrder&, const TAddressRecord&, const TListPrintCellContext&)>;

// The cell texts of the records on one page; running numbers continue from earlier pages.
std::vector<std::vector<QString>>
ListPrintPageRecords(const TListPrintSource& source, const std::vector<std::int32_t>& recNos,
                     int pageNumber, int recordsPerPage,
                     const TListPrintRowTexts& rowTexts = ListPrintCellTexts);

struct TListPrintJobResult {
    enum class Outcome {
        Printed,
        NothingFits,   // not one record fits on the page
        NoRecords,     // the range holds no record of the book
        Undecryptable, // RecNo names the record; nothing was printed
        NotStarted,    // the document could not begin (no printer, no output file)
        Failed         // the document could not be completed
    };
    Outcome outcome = Outcome::Printed;
    std::int32_t recNo = 0;
    int pages = 0;
    // Failed: where the document was going.
    PrintJobFailure failure;
};

inline constexpr const char* ListPrintDocumentTitle = "一覧表データ";

// Prints the records on the program's printer with the layout's copies, the driver making the
// copies. `measure` (tests) replaces measuring with the text output.
TListPrintJobResult PrintList(const TListPrintSource& source, TListPrintMeasure* measure = nullptr);
