// Renders a page object to PNG at a zoom and to PDF at the printer's resolution, and lists the
// glyphs its content cache recorded: for looking at what the objects draw, not for tests.
//
//   objrender --sample vertical --zoom 3 --png v.png --pdf v.pdf --list
//   objrender --sample vertical --record stored.bin --version 500 --png v.png
//
// The PDF printer is the current printer, so the content is laid out at its resolution; with
// --no-printer there is none and content is laid out at 96 dpi.

#include "base/exceptions.h"
#include "common/app/seam_guard.h"
#include "layoutobjects/objects/meta_rect.h"
#include "layoutobjects/printer/printer_paper.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"
#include "tools/objrender/samples.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// One stream on stdout for every listing, so lines written by `--samples` and `--list` share its
// buffer; `Qt::endl` flushes after each line.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

// Returns 1 so `main` can hand the result straight back as its exit status.
int fail(const QString& message) {
    QTextStream(stderr) << "objrender: " << message << Qt::endl;
    return 1;
}

// The paper in design pixels (96 dpi) at the zoom.
QSize paperOnScreen(const QSize& paper, double zoom) {
    // Paper sizes are in tenths of a millimetre (254 to the inch). A postcard's 1000 x 1480 gives
    // 1000 / 254 * 96 = 377.95, so 378 x 559 pixels at zoom 1, and 1134 x 1678 at zoom 3.
    return QSize(qRound(paper.width() / 254.0 * 96 * zoom),
                 qRound(paper.height() / 254.0 * 96 * zoom));
}

// The zoom is set before the screen rectangle is read, so the light blue outline matches the
// zoomed object. The outline is drawn first, so the object paints over it.
bool writePng(TDrawRect& object, const QSize& paper, double zoom, const QString& path) {
    object.SetZoom(zoom);
    QImage image(paperOnScreen(paper, zoom), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const TRect screen = object.GetScreenRect();
    painter.setPen(QColor(200, 200, 255));
    // Width and height less one keep the one-pixel outline inside the object's rectangle.
    painter.drawRect(screen.Left, screen.Top, screen.Width() - 1, screen.Height() - 1);
    object.Draw(painter, 0, 0);
    // Painting ends before the image is saved, so the saved image holds everything drawn.
    painter.end();
    return image.save(path, "PNG");
}

// The PDF printer answers the file given on the command line.
class CommandLineOutputFile : public PdfOutputFileChooser {
public:
    explicit CommandLineOutputFile(QString path) : path_(std::move(path)) {}
    // Gives the command-line path whatever name the printer suggests.
    std::optional<QString> choosePdfOutputFile(const QString&) override { return path_; }

private:
    QString path_;
};

// Prints the object on the sample's paper through the PDF printer.
bool writePdf(TDrawRect& object, const PaperInfo& paper, const QString& path) {
    // `file` is declared before the guard, so it outlives the guard's whole scope.
    CommandLineOutputFile file(path);
    const SeamGuard<setPdfOutputFileChooser> chooser(&file);
    // The paper is set before the cache is rebuilt and the print is prepared, so both see the
    // sample's paper.
    SetPrinterPaper(paper.id, OrientationPortrait, paper.size.width(), paper.size.height());
    object.UpdateCache(true);
    object.PreparePrint(QPoint(0, 0), false);
    const std::unique_ptr<PrintJob> job = printerService().beginDoc(QStringLiteral("objrender"));
    // No print job means nothing is written; `main` reports the PDF path as unwritable.
    if (!job)
        return false;
    object.Print(job->canvas(), 0, 0);
    return job->endDoc();
}

void listGlyphs(TDrawRect& object) {
    // Only text objects keep a recorded picture. A grouped sample is not one of them, so for a
    // group only the note is printed.
    auto* text = dynamic_cast<TMetaRect*>(&object);
    if (!text) {
        out() << "(文字を持たないオブジェクトです)" << Qt::endl;
        return;
    }
    const VectorPicture& picture = text->GetMetafile();
    out() << "# " << picture.width() << " x " << picture.height() << " device pixels" << Qt::endl;
    for (const GlyphListing& glyph : picture.glyphs()) {
        // Turns the glyph angle into a word: 0 is upright, 90 is turned, and any other angle is
        // shown as its number.
        const QString stance = glyph.angle == 0    ? QStringLiteral("upright")
                               : glyph.angle == 90 ? QStringLiteral("turned")
                                                   : QStringLiteral("angle %1").arg(glyph.angle);
        out() << glyph.text << '\t' << qRound(glyph.position.x()) << '\t'
              << qRound(glyph.position.y()) << '\t' << stance << Qt::endl;
    }
}

std::optional<std::string> readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives no value. An empty file gives an empty string, which is
    // still a value.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().toStdString();
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen is chosen only when no platform was given, and it must be set before the
    // application object is built.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication application(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("ページオブジェクトの描画を確かめる"));
    parser.addHelpOption();
    parser.addOptions({
        {"sample", "見本の名前", "name"},
        {"samples", "見本の一覧"},
        {"record", "オブジェクトのレコードを読むファイル", "file"},
        {"version", "レコードの形式の版 (既定 600)", "version", "600"},
        {"save", "オブジェクトのレコードを書くファイル", "file"},
        {"zoom", "PNG の倍率 (既定 1)", "zoom", "1"},
        {"no-printer", "プリンターなし (96 dpi で組む; PDF は出せない)"},
        {"png", "PNG の出力先", "file"},
        {"pdf", "PDF の出力先", "file"},
        {"list", "記録された文字の一覧"},
    });
    parser.process(application);

    // `--samples` lists the samples and exits before any other option is checked.
    if (parser.isSet("samples")) {
        for (const RenderSample& sample : RenderSamples())
            out() << sample.name << '\t' << QString::fromUtf8(sample.description) << Qt::endl;
        return 0;
    }
    // Without `--sample` the name is empty, no sample matches, and the error names the empty
    // sample.
    const RenderSample* sample = findRenderSample(parser.value("sample"));
    if (!sample)
        return fail(QStringLiteral("見本 \"%1\" はありません (--samples で一覧)")
                        .arg(parser.value("sample")));
    bool ok = false;
    const double zoom = parser.value("zoom").toDouble(&ok);
    if (!ok || zoom <= 0 || zoom > 20)
        return fail(QStringLiteral("倍率は 0 より大きく 20 以下にしてください"));
    const bool noPrinter = parser.isSet("no-printer");
    // This is rejected before any printer is installed, since with no printer the PDF could not be
    // made.
    if (noPrinter && parser.isSet("pdf"))
        return fail(QStringLiteral("プリンターなしでは PDF を出せません"));
    const int version = parser.value("version").toInt(&ok);
    if (!ok)
        return fail(QStringLiteral("版は整数にしてください"));

    std::vector<std::unique_ptr<PrinterBackend>> backends;
    if (!noPrinter)
        backends.push_back(std::make_unique<PdfPrinterBackend>());
    // The printer backends stay installed until `main` returns. With `--no-printer` the list is
    // empty.
    const ScopedPrinterBackends printers(std::move(backends));
    std::unique_ptr<TDrawRect> object = sample->create();
    try {
        // A record replaces the sample's built settings, read in the format of `--version` (600
        // unless given). Loader errors end the run with their message.
        if (parser.isSet("record")) {
            const std::optional<std::string> bytes = readFile(parser.value("record"));
            if (!bytes)
                return fail(QStringLiteral("%1 を読めません").arg(parser.value("record")));
            ObjectRecordReader reader(*bytes, version);
            object->LoadFromStream(reader);
        }
    } catch (const Exception& error) {
        return fail(error.message());
    }
    // Forced after any load, so the cache reflects the loaded record rather than the built sample.
    object->UpdateCache(true);

    // The save comes after the load, so `--record` with `--save` writes back what was read.
    if (parser.isSet("save")) {
        ObjectRecordWriter writer;
        object->SaveToStream(writer);
        QFile file(parser.value("save"));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(writer.bytes().data(), static_cast<qint64>(writer.bytes().size())) < 0)
            return fail(QStringLiteral("%1 に書けません").arg(parser.value("save")));
    }
    if (parser.isSet("png") && !writePng(*object, sample->paper, zoom, parser.value("png")))
        return fail(QStringLiteral("%1 に書けません").arg(parser.value("png")));
    // The paper information is built from the sample's paper id, an empty middle member and the
    // sample's paper size.
    if (parser.isSet("pdf") &&
        !writePdf(*object, {sample->paperId, {}, sample->paper}, parser.value("pdf")))
        return fail(QStringLiteral("%1 に書けません").arg(parser.value("pdf")));
    // Listing comes last, so with `--pdf` it shows the glyphs recorded by the print's cache
    // update.
    if (parser.isSet("list"))
        listGlyphs(*object);
    return 0;
}
