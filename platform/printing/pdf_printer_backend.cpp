#include "platform/printing/pdf_printer_backend.h"

#include "platform/printing/qprinter_job.h"

#include <QPrinter>

namespace {

PdfOutputFileChooser* outputFileChooser = nullptr;

struct PdfPaper {
    std::int16_t id;
    const char* name;
};

// The usual papers of Japanese offices and homes, by the paper numbers of the original
// platform; their sizes come from the Qt page size of the same number.
constexpr PdfPaper PdfPapers[] = {
    {9, "A4"},         {8, "A3"},         {11, "A5"},         {12, "B4 (JIS)"},
    {13, "B5 (JIS)"},  {43, "はがき"},    {69, "往復はがき"}, {73, "長形 3 号"},
    {74, "長形 4 号"}, {71, "角形 2 号"}, {1, "レター"},      {5, "リーガル"},
};

std::vector<PaperInfo> pdfPapers() {
    std::vector<PaperInfo> papers;
    for (const PdfPaper& paper : PdfPapers) {
        PaperInfo info = paperOf(QPageSize(QPageSize::id(paper.id)), paper.id);
        info.name = QString::fromUtf8(paper.name);
        papers.push_back(info);
    }
    papers.push_back(userSizePaper());
    return papers;
}

} // namespace

PdfOutputFileChooser* setPdfOutputFileChooser(PdfOutputFileChooser* chooser) {
    PdfOutputFileChooser* previous = outputFileChooser;
    outputFileChooser = chooser;
    return previous;
}

std::vector<PrinterDescription> PdfPrinterBackend::printers() const {
    PrinterDescription printer;
    printer.backend = QString::fromLatin1(Key);
    printer.name = QString::fromUtf8(PrinterName);
    printer.driver = QStringLiteral("PDF");
    printer.port = QStringLiteral("FILE:");
    printer.driverVersion = 1;
    printer.dpiX = 600;
    printer.dpiY = 600;
    printer.papers = pdfPapers();
    printer.defaultPaper = 9;
    return {printer};
}

std::unique_ptr<PrintJobEngine> PdfPrinterBackend::startJob(const PrinterDescription& printer,
                                                            const DevModeBlock& settings,
                                                            const QString& title) {
    if (!outputFileChooser)
        return nullptr;
    const std::optional<QString> path = outputFileChooser->choosePdfOutputFile(title);
    if (!path || path->isEmpty())
        return nullptr;
    auto target = std::make_unique<QPrinter>(QPrinter::HighResolution);
    target->setOutputFormat(QPrinter::PdfFormat);
    target->setOutputFileName(*path);
    target->setDocName(title);
    target->setCreator(QStringLiteral("Zelmot215"));
    applyPrinterSettings(*target, printer, settings);
    return QPrinterJobEngine::start(std::move(target));
}
