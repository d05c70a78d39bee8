/*
 * Leads the user to an output file. ChooseOutputFile offers the remembered file, falls back to the
 * save dialog in showSaveDialog, and creates the target folder. It then asks through
 * askExistingFile what to do with a file that is already there. Every question goes through ask,
 * titled with the product title, and each Cancel returns Cancelled before File is touched.
 */
#include "common/app/output_file_choice.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/file_dialogs.h"
#include "common/app/window_helpers.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <algorithm>

namespace {

int ask(QWidget* owner, const QString& text, unsigned flags) {
    return AppMessageBox(owner, text, QString::fromUtf8(ProductTitle), flags);
}

// Keep the remembered file (No), choose another (Yes), or stop (Cancel).
int askChangeFile(QWidget* owner, const QString& file) {
    return ask(owner, file + QStringLiteral("  \r\nへ出力します  \r\n\r\n出力先を変更しますか？  "),
               MessageBoxFlags::YesNoCancelDefaultNo);
}

std::optional<QString> showSaveDialog(QWidget* owner, const TOutputFileChoice& choice,
                                      const QString& candidate, const QString& dataFolder) {
    FileDialogRequest request;
    request.owner = owner;
    request.kind = FileDialogKind::Save;
    request.filter = choice.Filter;
    // An existing candidate opens the dialog on its own folder with that file selected. Otherwise
    // the dialog starts in the data folder, and a relative DefaultName such as "list.txt" becomes
    // DataFolder + "list.txt". Nothing is inserted between the two, so DataFolder must end with a
    // separator.
    if (QFileInfo::exists(candidate)) {
        request.initialFolder = QFileInfo(candidate).absolutePath();
        request.fileName = candidate;
    } else {
        request.initialFolder = dataFolder;
        request.fileName = QFileInfo(choice.DefaultName).isAbsolute()
                               ? choice.DefaultName
                               : dataFolder + choice.DefaultName;
    }
    if (owner != nullptr)
        request.position = CornerDialogPosition(*owner);
    const std::optional<FileDialogAnswer> answer = ShowFileDialog(request);
    if (!answer)
        return std::nullopt;
    // Blanks around the typed name are dropped before Extend, when set, adds the extension that
    // fits the filter chosen at the end.
    const QString name = answer->fileName.trimmed();
    return choice.Extend != nullptr ? choice.Extend(name, answer->filterIndex) : name;
}

// What to do with an existing file.
int askExistingFile(QWidget* owner, bool offerAppend) {
    if (offerAppend) {
        // Yes maps to Overwrite and No to Append; Cancel, or any other result of the box, maps to
        // Cancelled.
        switch (ask(owner,
                    QStringLiteral("既にあるファイルを指定しました  \r\n上書きするなら「はい」  "
                                   "\r\n追加するなら「いいえ」  \r\n中止するなら「キャンセル」  "
                                   "\r\nを選択してください  "),
                    MessageBoxFlags::YesNoCancelDefaultNo)) {
        case MessageBoxResult::Yes:
            return OutputFileAnswer::Overwrite;
        case MessageBoxResult::No:
            return OutputFileAnswer::Append;
        default:
            return OutputFileAnswer::Cancelled;
        }
    }
    return ask(owner,
               QStringLiteral("既にあるファイルを指定しました  \r\n上書きしてもよろしいですか？  "),
               MessageBoxFlags::YesNo) == MessageBoxResult::Yes
               ? OutputFileAnswer::Overwrite
               : OutputFileAnswer::Cancelled;
}

} // namespace

int ChooseOutputFile(QWidget* Owner, const TOutputFileChoice& Choice, QString& File,
                     const QString& DataFolder) {
    QString candidate = File;
    bool showDialog = true;
    // A remembered file is offered only while its folder still exists. Yes opens the dialog, No
    // keeps the file, and any other answer ends the choice.
    if (!candidate.isEmpty() && QFileInfo(candidate).absoluteDir().exists()) {
        const int answer = askChangeFile(Owner, candidate);
        if (answer != MessageBoxResult::Yes && answer != MessageBoxResult::No)
            return OutputFileAnswer::Cancelled;
        showDialog = answer == MessageBoxResult::Yes;
    } else if (!candidate.isEmpty()) {
        // When the remembered folder is gone, only the bare name is kept and moved into the data
        // folder, so /old/out.txt becomes DataFolder + "out.txt". The dialog then opens, and it
        // preselects that name only if such a file exists there; otherwise it starts with
        // DefaultName.
        candidate = DataFolder + QFileInfo(candidate).fileName();
    }
    if (showDialog) {
        const std::optional<QString> chosen = showSaveDialog(Owner, Choice, candidate, DataFolder);
        if (!chosen)
            return OutputFileAnswer::Cancelled;
        candidate = *chosen;
    }
    // mkpath also succeeds for a folder that already exists, so only a folder that cannot be
    // created stops here.
    if (!QDir().mkpath(QFileInfo(candidate).absolutePath())) {
        AppMessageBox(Owner, QStringLiteral("フォルダーが作成できませんでした  "),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Stop);
        return OutputFileAnswer::Cancelled;
    }
    // A file that is not there yet needs no question and counts as Overwrite.
    const int result = QFileInfo::exists(candidate) ? askExistingFile(Owner, Choice.OfferAppend)
                                                    : OutputFileAnswer::Overwrite;
    if (result != OutputFileAnswer::Cancelled)
        File = candidate;
    return result;
}

QString UnwrittenFileMessage(const QString& File, const QString& Failed) {
    return File + QStringLiteral("  \r\nへ書き込めませんでした  \r\n") + Failed;
}
