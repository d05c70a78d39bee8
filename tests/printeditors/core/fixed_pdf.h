#pragma once

#include "platform/printing/pdf_printer_backend.h"

#include <QString>
#include <optional>

// The PDF printer's file dialog answered with one path.
class FixedPdf : public PdfOutputFileChooser {
public:
    explicit FixedPdf(QString path) : path_(std::move(path)) {}
    std::optional<QString> choosePdfOutputFile(const QString&) override { return path_; }

private:
    QString path_;
};
