#include "platform/printing/pdf_printer_backend.h"

#include "base/file_replace.h"
#include "platform/printing/qprinter_job.h"

#include <QPdfWriter>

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

// Takes every byte and keeps none. A document whose file cannot even be made is printed
// through onto it, so that its end reports the file as any other failed write does.
class DiscardingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override { return length; }
};

// A document written to its PDF file whole or not at all: the pages go to a temporary file
// beside it, which takes the file's place only when every byte of it reached the disc. Until
// then, and after a failure, a file of that name stays as it was.
class PdfFileJobEngine : public PrintJobEngine {
public:
    // Nothing when painting on the document cannot begin.
    static std::unique_ptr<PrintJobEngine> start(const QString& path, const QString& title,
                                                 int resolution, const QPageLayout& page) {
        std::unique_ptr<PdfFileJobEngine> engine(new PdfFileJobEngine(path));
        QPdfWriter& writer = *engine->writer_;
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zelmot215"));
        writer.setResolution(resolution);
        writer.setPageLayout(page);
        if (!engine->painter_.begin(&writer))
            return nullptr;
        return engine;
    }

    QPainter& painter() override { return painter_; }
    bool newPage() override { return writer_->newPage(); }
    bool finish() override {
        const bool ended = painter_.end();
        return ended && replacement_ && replacement_->commit();
    }
    void abort() override {
        painter_.end();
        writer_.reset();
        replacement_.reset();
    }
    QString outputFile() const override { return path_; }

private:
    explicit PdfFileJobEngine(const QString& path)
        : path_(path), replacement_(std::make_unique<FileReplacement>(path)) {
        QIODevice* file = replacement_->open();
        if (!file) {
            replacement_.reset();
            discarded_.open(QIODevice::WriteOnly);
            file = &discarded_;
        }
        writer_ = std::make_unique<QPdfWriter>(file);
    }

    QString path_;
    std::unique_ptr<FileReplacement> replacement_;
    DiscardingDevice discarded_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
};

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
    return PdfFileJobEngine::start(*path, title, printer.dpiX,
                                   printerPageLayout(printer, settings));
}
