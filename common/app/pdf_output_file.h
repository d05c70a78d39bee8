#pragma once

#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/print_job.h"

// The PDF printer's question for its output file, answered through the program's file-save
// dialog: the document's title as the file name, in the documents folder, "*.pdf", asking
// before a file is replaced.
class PdfOutputFileDialog : public PdfOutputFileChooser {
public:
    std::optional<QString> choosePdfOutputFile(const QString& documentTitle) override;
};

// Makes the PDF printer ask through the dialog above; the application does it at start.
void installPdfOutputFileDialog();

// The message of a print that failed: `failed` says what could not be printed; before it, the
// file that a document for the PDF printer could not be written to, or the print queue that
// refused the document.
QString PrintFailureMessage(const QString& failed, const PrintJobFailure& failure);
