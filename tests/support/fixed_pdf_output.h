#pragma once

#include "platform/printing/pdf_printer_backend.h"

#include <QString>
#include <optional>

// The PDF printer's output file, answered without a dialog: always the same path.
class FixedPdfOutputFile : public PdfOutputFileChooser {
public:
    explicit FixedPdfOutputFile(QString path) : path_(std::move(path)) {}
    std::optional<QString> choosePdfOutputFile(const QString&) override { return path_; }

private:
    QString path_;
};
