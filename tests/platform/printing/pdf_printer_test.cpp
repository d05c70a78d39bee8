/*
 * Checks the PDF printer's file writing, run through the shared printer service with only the PDF
 * backend installed. For each case the test sets up the target path (a new file, an older file, a
 * folder, or a missing parent folder), fixes the chosen output path with a seam guard, and may cap
 * the size of written files. It then prints two pages and checks that the folder holds exactly the
 * expected entry with the expected contents.
 */
#include "common/app/seam_guard.h"
#include "platform/printing/pdf_printer_backend.h"
#include "platform/printing/printer_service.h"

#include "tests/support/file_size_limit.h"
#include "tests/support/fixed_pdf_output.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <gtest/gtest.h>

namespace {

// A document of two pages, large enough that a disc refusing it refuses it part-way.
void printTwoPages(PrintJob& job) {
    // The pixels are coloured from x and y so that neighbouring pixels differ. The picture is
    // drawn stretched to 2000 device pixels. An ASSERT inside this void helper leaves only the
    // helper, not the test.
    QPainter& canvas = job.canvas();
    QImage picture(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    canvas.drawImage(QRect(0, 0, 2000, 2000), picture);
    ASSERT_TRUE(job.newPage());
    canvas.drawText(100, 100, QString::fromUtf8("二頁目"));
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // An unreadable file yields a marker that can never equal the older contents, so that
    // comparison fails with a readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

class PdfPrinterFile : public testing::Test {
protected:
    // Everything is written under the test's root folder. The target has a Japanese file name, so
    // non-ASCII paths are covered too.
    QString folder() const { return QString::fromStdString(testRootFolder()) + "/out"; }
    QString target() const { return folder() + QString::fromUtf8("/宛名面.pdf"); }
    QStringList filesInFolder() const {
        // Hidden entries are listed as well, so a leftover temporary file beside the target makes
        // the comparison fail.
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }

    // Each test gets its own PDF-only backend scope, which ends with the fixture.
    ScopedPrinterBackends pdfOnly{std::make_unique<PdfPrinterBackend>()};
};

} // namespace

// The file is written beside its place and put there only whole: a disc that refuses part of
// it, a folder of that name or a document dropped part-way leave no file, no cut-off file and
// no temporary file behind, and keep an older file of that name as it was.
TEST_F(PdfPrinterFile, IsWrittenWholeOrNotAtAllAndAFailureNamesIt) {
    const QByteArray old("%PDF-1.4 older print\n");
    enum class Old { None, File, Folder, NoFolder };
    const struct Case {
        const char* what;
        Old before;
        std::optional<rlim_t> discLimit;
        bool aborted;
        bool written;
    } cases[] = {
        {"a new file", Old::None, std::nullopt, false, true},
        {"in place of an older file", Old::File, std::nullopt, false, true},
        {"a full disc", Old::None, 0, false, false},
        {"a disc full part-way, an older file", Old::File, 4000, false, false},
        {"a folder of that name", Old::Folder, std::nullopt, false, false},
        {"in a folder that is not there", Old::NoFolder, std::nullopt, false, false},
        {"dropped part-way, an older file", Old::File, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case may have left either a folder or a file under the target name, so both
        // are removed.
        QDir(target()).removeRecursively();
        QFile::remove(target());
        if (c.before == Old::Folder)
            ASSERT_TRUE(QDir().mkpath(target()));
        if (c.before == Old::File) {
            QFile file(target());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(old), old.size());
        }
        const QString file =
            c.before == Old::NoFolder ? folder() + QString::fromUtf8("/なし/宛名面.pdf") : target();
        FixedPdfOutputFile output(file);
        const SeamGuard<setPdfOutputFileChooser> chooser(&output);

        std::unique_ptr<PrintJob> job = printerService().beginDoc(QString::fromUtf8("宛名面"));
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->outputFile(), file);
        bool ended = false;
        {
            // The size limit lives only in this block, so it covers drawing and endDoc but not the
            // checks that follow.
            std::optional<FileSizeLimit> full;
            if (c.discLimit)
                full.emplace(*c.discLimit);
            printTwoPages(*job);
            if (c.aborted)
                job->abortDoc();
            else
                ended = job->endDoc();
        }
        job.reset();
        EXPECT_EQ(ended, c.written);
        // Only a finished write or an entry that was already there should leave anything under the
        // target name.
        const bool named = c.written || c.before == Old::File || c.before == Old::Folder;
        EXPECT_EQ(filesInFolder(),
                  named ? QStringList{QString::fromUtf8("宛名面.pdf")} : QStringList());
        if (c.written) {
            QPdfDocument document;
            ASSERT_EQ(document.load(target()), QPdfDocument::Error::None);
            EXPECT_EQ(document.pageCount(), 2);
        } else if (c.before == Old::File) {
            EXPECT_EQ(contentsOf(target()), old);
        } else if (c.before == Old::Folder) {
            EXPECT_TRUE(QFileInfo(target()).isDir());
            EXPECT_TRUE(QDir(target()).isEmpty());
        }
    }
    // The last case may have left something under the target name, so it is cleared after the
    // loop.
    QDir(target()).removeRecursively();
}
