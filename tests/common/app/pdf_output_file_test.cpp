/*
 * Checks that starting a print job with only the PDF backend asks for the output file through the
 * file-dialog seam, with SaveAnswer as a responder that records each request. Accepting lets
 * endDoc write the chosen file. Cancel makes beginDoc return null and leaves the service not
 * printing.
 */
#include "common/app/pdf_output_file.h"

#include "common/app/file_dialogs.h"
#include "common/app/seam_guard.h"
#include "platform/printing/printer_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records the save dialog's request and answers a fixed file, or Cancel.
class SaveAnswer : public FileDialogResponder {
public:
    // A nullopt path makes every call answer Cancel.
    explicit SaveAnswer(std::optional<QString> path) : path_(std::move(path)) {}
    std::optional<FileDialogAnswer> chooseFile(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (!path_)
            return std::nullopt;
        // Answers filter index 1 together with the fixed path.
        return FileDialogAnswer{*path_, 1};
    }
    std::vector<FileDialogRequest> requests;

private:
    std::optional<QString> path_;
};

} // namespace

// The program's application object makes the PDF printer ask through the save dialog.
TEST(PdfOutputFile, ThePdfPrinterAsksThroughTheSaveDialog) {
    // Only the PDF printer backend is available during this test.
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    QTemporaryDir folder;
    const QString path = folder.filePath("out.pdf");
    SaveAnswer answer(path);
    SeamGuard<setFileDialogResponder> scope(&answer);

    std::unique_ptr<PrintJob> job = printerService().beginDoc(QString::fromUtf8("宛名/印刷"));
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(job->endDoc());
    EXPECT_TRUE(QFile::exists(path));
    ASSERT_EQ(answer.requests.size(), 1u);
    const FileDialogRequest& request = answer.requests[0];
    EXPECT_EQ(request.kind, FileDialogKind::Save);
    // The slash in the job title becomes an underscore and .pdf is appended, forming the suggested
    // name.
    EXPECT_EQ(request.fileName, QString::fromUtf8("宛名_印刷.pdf"));
    EXPECT_EQ(request.filter, QString::fromUtf8("PDF ファイル (*.pdf)|*.pdf"));
    EXPECT_EQ(request.defaultExtension, "pdf");
    // The dialog is asked to confirm before overwriting.
    EXPECT_TRUE(request.overwritePrompt);
}

TEST(PdfOutputFile, CancelInTheSaveDialogStartsNoDocument) {
    ScopedPrinterBackends pdfOnly(std::make_unique<PdfPrinterBackend>());
    SaveAnswer cancel(std::nullopt);
    SeamGuard<setFileDialogResponder> scope(&cancel);
    EXPECT_EQ(printerService().beginDoc("x"), nullptr);
    EXPECT_FALSE(printerService().printing());
    // The dialog is asked once, even though no document starts.
    EXPECT_EQ(cancel.requests.size(), 1u);
}
