/*
 * Sends each file request to the installed responder or, when none is installed, builds Qt's
 * non-native QFileDialog from it. The filter string is turned into Qt entries by qtNameFilters,
 * and filter indexes are counted from 1 both in the request and in the answer.
 */
#include "common/app/file_dialogs.h"

#include <QFileDialog>
#include <utility>

namespace {

FileDialogResponder* installedFileResponder = nullptr;

std::optional<FileDialogAnswer> showRealDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner, request.title, request.initialFolder);
    // Qt's own dialog, which speaks the program's language and can be placed.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setDefaultSuffix(request.defaultExtension);
    const QStringList filters = qtNameFilters(request.filter);
    dialog.setNameFilters(filters);
    // An index outside the list leaves Qt's own choice, the first filter.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.position)
        dialog.move(*request.position);
    // Cancel, or an accepted dialog with no file, both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 for a filter not in the list, which becomes 0 here and then 1 below.
    const int chosenFilter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return FileDialogAnswer{dialog.selectedFiles().constFirst(),
                            chosenFilter > 0 ? chosenFilter : 1};
}

} // namespace

FileDialogResponder* setFileDialogResponder(FileDialogResponder* responder) {
    return std::exchange(installedFileResponder, responder);
}

std::optional<FileDialogAnswer> ShowFileDialog(const FileDialogRequest& request) {
    return installedFileResponder ? installedFileResponder->chooseFile(request)
                                  : showRealDialog(request);
}

QStringList qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps over description and pattern pairs; a last description without patterns is dropped.
    // "テキスト|*.txt;*.log|すべて (*.*)|*.*" gives "テキスト (*.txt *.log)" and, unchanged, "すべて (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts.at(i);
        const QString patterns =
            QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString bracketed = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters.append(description.endsWith(bracketed)
                           ? description
                           : description + QLatin1Char(' ') + bracketed);
    }
    return filters;
}
