#pragma once

#include "base/ansi_string.h"
#include "quarni17.h"

#include <cstdint>
#include <functional>
#include <vector>

// One entry of the export item list, in output order: the item's id, its index in the export
// item table and whether it is written.
struct TExportItemEntry {
    std::int32_t Id = 0;
    std::int32_t Index = 0;
    std::int32_t Output = 0;
};

// Fetches the full listing of a hit: the library's result, 0 with the detail filled.
using DetailFetch = std::function<std::int32_t(const AnsiString& number, std::int32_t subNumber,
                                               TListingDetail& detail)>;

// What an export line holds. One format serves the window's export of selected rows and the
// worker's export of all hits; the worker only writes the lines it is given.
class ExportLineFormat {
public:
    virtual ~ExportLineFormat() = default;
    // The captions of the items written, joined by ",".
    virtual AnsiString BuildHeaderLine(const std::vector<TExportItemEntry>& items) const = 0;
    // One hit's line, its values joined by ","; empty (and then not written) only when it
    // holds nothing: no item written, or a single one whose value is empty.
    virtual AnsiString BuildExportRow(const TAreaSearchItem& hit,
                                      const std::vector<TExportItemEntry>& items,
                                      const DetailFetch& fetchDetail) const = 0;
};
