#pragma once

#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"

#include <QDir>
#include <memory>
#include <vector>

// For as long as it lives: the PDF printer is the program's only printer, on A4 portrait, and
// prints into one file of the temporary folder.
class PdfPrinterOnA4 : public PdfOutputFileChooser {
public:
    explicit PdfPrinterOnA4(const QString& fileName)
        : path_(QDir::tempPath() + QLatin1Char('/') + fileName), printers_(pdfOnly()) {
        previous_ = setPdfOutputFileChooser(this);
        SetPrinterPaper(9, OrientationPortrait, 2100, 2970);
    }
    ~PdfPrinterOnA4() override { setPdfOutputFileChooser(previous_); }
    PdfPrinterOnA4(const PdfPrinterOnA4&) = delete;
    PdfPrinterOnA4& operator=(const PdfPrinterOnA4&) = delete;

    std::optional<QString> choosePdfOutputFile(const QString&) override { return path_; }

private:
    static std::vector<std::unique_ptr<PrinterBackend>> pdfOnly() {
        std::vector<std::unique_ptr<PrinterBackend>> backends;
        backends.push_back(std::make_unique<PdfPrinterBackend>());
        return backends;
    }

    QString path_;
    ScopedPrinterBackends printers_;
    PdfOutputFileChooser* previous_ = nullptr;
};
