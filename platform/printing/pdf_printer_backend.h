#pragma once

#include "platform/printing/printer_backend.h"

#include <QString>
#include <optional>

// The printer that is always there: it writes each document to a PDF file the user names when
// the document starts, whole or not at all (the document's end says which; the job names the
// file).
class PdfPrinterBackend : public PrinterBackend {
public:
    static constexpr const char* Key = "pdf";
    static constexpr const char* PrinterName = "PDF ファイルに保存";

    std::vector<PrinterDescription> printers() const override;
    QString defaultPrinter() const override { return QString::fromUtf8(PrinterName); }
    std::unique_ptr<PrintJobEngine> startJob(const PrinterDescription& printer,
                                             const DevModeBlock& settings,
                                             const QString& title) override;
};

// How the PDF printer asks for its output file. The application installs one that shows its
// file-save dialog; tests install one that answers a path. Without one, or when it answers
// nothing, the document does not start.
class PdfOutputFileChooser {
public:
    virtual ~PdfOutputFileChooser() = default;
    virtual std::optional<QString> choosePdfOutputFile(const QString& documentTitle) = 0;
};

// Installs a chooser (nullptr: none). Returns the previous one.
PdfOutputFileChooser* setPdfOutputFileChooser(PdfOutputFileChooser* chooser);
