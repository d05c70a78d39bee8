/*
 * Answers the PDF printer's question for an output file through the shared save dialog, and builds
 * the message for a failed print. installPdfOutputFileDialog hands a function-static chooser to
 * setPdfOutputFileChooser, so the object outlives every print. A cancelled dialog reaches the
 * printer as nullopt.
 */
#include "common/app/pdf_output_file.h"

#include "common/app/file_dialogs.h"
#include "common/app/output_file_choice.h"

#include <QApplication>
#include <QStandardPaths>

namespace {

// A title may hold characters a file name cannot.
QString fileNameFor(const QString& documentTitle) {
    QString name = documentTitle.trimmed();
    // Only '/' is replaced. "A/B report" gives "A_B report.pdf", and a blank title gives
    // "document.pdf".
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("document");
    return name + QStringLiteral(".pdf");
}

} // namespace

std::optional<QString> PdfOutputFileDialog::choosePdfOutputFile(const QString& documentTitle) {
    FileDialogRequest request;
    // The printer code passes no window, so the dialog belongs to the active window, which may be
    // none.
    request.owner = QApplication::activeWindow();
    request.kind = FileDialogKind::Save;
    request.title = QString::fromUtf8("PDF ファイルの保存");
    request.filter = QString::fromUtf8("PDF ファイル (*.pdf)|*.pdf");
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.fileName = fileNameFor(documentTitle);
    request.defaultExtension = QStringLiteral("pdf");
    request.overwritePrompt = true;
    const std::optional<FileDialogAnswer> answer = ShowFileDialog(request);
    if (!answer)
        return std::nullopt;
    return answer->fileName;
}

void installPdfOutputFileDialog() {
    static PdfOutputFileDialog dialog;
    setPdfOutputFileChooser(&dialog);
}

QString PrintFailureMessage(const QString& failed, const PrintJobFailure& failure) {
    // A file that could not be written wins over a refusing queue; with neither, `failed` stands
    // alone.
    if (!failure.unwrittenFile.isEmpty())
        return UnwrittenFileMessage(failure.unwrittenFile, failed);
    if (!failure.refusingQueue.isEmpty())
        return QStringLiteral("プリンター「%1」が印刷を受け付けませんでした  \r\n")
                   .arg(failure.refusingQueue) +
               failed;
    return failed;
}
