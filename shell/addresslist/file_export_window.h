#pragma once

#include "exchange/fileexport/file_export.h"

class TOpenBook;

// The text export on the open book: it reads the book's rows, selection, senders and table,
// and follows the book's rows, selection, keyword and protected-memo names.
class TFileExportWindow final : public TFileExport {
public:
    explicit TFileExportWindow(TOpenBook& book);
};
