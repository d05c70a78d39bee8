// The search window's export of hits: the items it writes, the file it writes to, the export of
// every hit by the worker and of the selected rows on the spot.

#include "base/exceptions.h"
#include "base/file_replace.h"
#include "common/app/app_message_box.h"
#include "common/app/file_dialogs.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "common/controls/sort_list_view.h"
#include "phonesearch/phone_region.h"
#include "phonesearch/search_export.h"
#include "phonesearch/searchwindow/export_item_select.h"
#include "phonesearch/searchwindow/name_adrs_search.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace Rules = NameAdrsSearchRules;
namespace Texts = SearchExportTexts;

namespace {

// These numbers are the int that ChooseExportFile returns and that bbtnFileExportClick passes
// unchanged to the worker's SetExportFile, so the values themselves matter and not only the names.
enum ExportChoice { NewFile = 0, Append = 1, Cancelled = 9 };

// Checks only the folder that would hold the file: for "C:/out/list.csv" it asks whether "C:/out"
// is a directory, so a file not yet written still counts.
bool folderOfExists(const QString& path) {
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Items

void TNameAdrsSearch::sbtnExportItemSelectClick() {
    // The wait cursor lives only inside the immediately invoked lambda, so it is gone again before
    // the dialog runs modally in exec.
    auto* dialog = [this] {
        const WaitCursor wait;
        auto* created = new TExportItemSelect(this);
        ExportItemSelect = created;
        CenterFormOnOwner(created, this);
        created->SetItems(Settings.ExportItems);
        return created;
    }();
    // The dialog is deleted when the method returns, whatever its answer; on any answer other than
    // Accepted, Settings.ExportItems keeps its earlier items.
    const std::unique_ptr<TExportItemSelect> owned(dialog);
    if (dialog->exec() == QDialog::Accepted) {
        dialog->GetItems(Settings.ExportItems);
        SaveExportItems();
    }
}

// Runs as soon as the item dialog is accepted, writing the list into the program settings file at
// once rather than when the window closes.
void TNameAdrsSearch::SaveExportItems() {
    IniFile ini(programSettingsFile());
    Rules::SaveExportItems(ini, Settings.ExportItems);
}

AnsiString TNameAdrsSearch::BuildHeaderLine() const {
    return ExportFormat->BuildHeaderLine(Settings.ExportItems);
}

// Results.at throws for a row outside the page's results; the lambda lets the format fetch a
// listing's details through GetDetail only for the items that need them.
AnsiString TNameAdrsSearch::BuildExportRow(int row) {
    return ExportFormat->BuildExportRow(
        Results.at(std::size_t(row)), Settings.ExportItems,
        [this](const AnsiString& number, std::int32_t subNumber, TListingDetail& detail) {
            return GetDetail(number, subNumber, detail);
        });
}

// ---------------------------------------------------------------------------------------------
// The file

QPoint TNameAdrsSearch::SaveDialogShow() const {
    return CornerDialogPosition(*this);
}

// A remembered path whose folder exists leads to a question: Yes opens the save dialog, No keeps
// the path without a dialog, anything else cancels. A remembered path whose folder is gone keeps
// only its file name under the history folder, joined with no separator added, e.g.
// "D:/gone/a.csv" becomes HistoryFolder + "a.csv".
int TNameAdrsSearch::ChooseExportFile(QString& path) {
    const QString historyFolder = programState().HistoryFolder;
    QString target = path;
    bool choose = true;
    if (!target.isEmpty() && folderOfExists(target)) {
        switch (AppMessageBox(this, Texts::AskChangeTarget(target), Rules::Caption,
                              MessageBoxFlags::YesNoCancelDefaultNo)) {
        case MessageBoxResult::Yes:
            break;
        case MessageBoxResult::No:
            choose = false;
            break;
        default:
            return Cancelled;
        }
    } else if (!target.isEmpty()) {
        target = historyFolder + QFileInfo(target).fileName();
    }
    if (choose) {
        FileDialogRequest request;
        request.owner = this;
        request.kind = FileDialogKind::Save;
        request.filter = Texts::SaveFilter;
        // The dialog opens on the target only when that file already exists; otherwise it starts
        // in the history folder with the default name.
        if (!target.isEmpty() && QFileInfo(target).isFile()) {
            request.initialFolder = QFileInfo(target).absolutePath();
            request.fileName = QFileInfo(target).fileName();
        } else {
            request.initialFolder = historyFolder;
            request.fileName = Texts::DefaultFileName;
        }
        request.position = SaveDialogShow();
        const std::optional<FileDialogAnswer> answer = ShowFileDialog(request);
        if (!answer)
            return Cancelled;
        // The filter the user picked takes part in the final name; an empty result counts as a
        // cancel.
        target = ChosenExportFileName(answer->fileName, answer->filterIndex);
        if (target.isEmpty())
            return Cancelled;
    }
    // Runs for a kept path too, so a folder removed since the question is made again; a folder
    // that already exists passes.
    if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
        AppMessageBox(this, Texts::FolderNotCreated, Rules::Caption, MessageBoxFlags::Stop);
        return Cancelled;
    }
    int choice = NewFile;
    // Yes overwrites (NewFile), No appends. The caller's path is only replaced when the answer is
    // not a cancel, so a cancel leaves it as it was.
    if (QFileInfo::exists(target)) {
        switch (AppMessageBox(this, Texts::AskOverwrite(), Rules::Caption,
                              MessageBoxFlags::YesNoCancelDefaultNo)) {
        case MessageBoxResult::Yes:
            choice = NewFile;
            break;
        case MessageBoxResult::No:
            choice = Append;
            break;
        default:
            return Cancelled;
        }
    }
    path = target;
    return choice;
}

// ---------------------------------------------------------------------------------------------
// Every hit, by the worker

void TNameAdrsSearch::bbtnFileExportClick() {
    // The worker searches the conditions on screen, so the data checked is that of the region now
    // chosen.
    if (!CheckConditions(SearchOperation::Export) || !CheckRegionData(CurrentRegion))
        return;
    if (AppMessageBox(this, Texts::ConfirmExportAll(), Rules::Caption, MessageBoxFlags::YesNo) !=
        MessageBoxResult::Yes)
        return;
    // ChooseExportFile writes straight into Settings.ExportFile; the earlier name is kept so
    // ExportCompleted can put it back when the export fails.
    PreviousExportFile = Settings.ExportFile;
    ExportedCount = 0;
    const int choice = ChooseExportFile(Settings.ExportFile);
    if (choice == Cancelled)
        return;
    // Only a new or overwritten file gets the header line; appended lines follow the header
    // already in the file.
    ExportHeader = choice == NewFile;
    const WaitCursor wait;
    // The worker gets every condition, the mode and the file settings before Start and Wake, so it
    // runs with the values set here.
    StartJob(QStringLiteral("ファイル出力"));
    EnsureSearchThread();
    BuildConditions();
    SearchThread->SetConditions(Conditions);
    SearchThread->SetMode(SearchMode::Export);
    SearchThread->SetDirection(SearchDirection::New);
    SearchThread->SetExportFile(choice, Settings.ExportFile, ExportHeader);
    SearchThread->SetExportItems(Settings.ExportItems);
    SearchThread->SetExportLineFormat(ExportFormat);
    StartAnimation();
    SearchThread->Start();
    SearchThread->Wake();
}

void TNameAdrsSearch::ExportCompleted() {
    StopAnimation();
    // Nothing found leaves the count at zero; any other failure brings back the previous file
    // name, so the next export offers that file again.
    const std::int32_t result = SearchThread->Result();
    // A stopped export keeps the rows written before the stop.
    if (result == QuarniSuccess || result == QuarniStoppedByCallback)
        ExportedCount = SearchThread->ExportedRows();
    // The file is closed on every result before the end is reported.
    SearchThread->CloseExportFile();
    const QString failure = result == ExportFileNotWritable
                                ? Texts::NotWritable(Settings.ExportFile)
                                : Texts::Failed(result);
    if (result != QuarniSuccess && result != QuarniNothingFound &&
        result != QuarniStoppedByCallback)
        Settings.ExportFile = PreviousExportFile;
    ReportJobEnd(result, Rules::StatusExportDone, Texts::Done(ExportedCount), failure);
}

// ---------------------------------------------------------------------------------------------
// The selected rows of the page shown, on the spot

QList<int> TNameAdrsSearch::SelectedResultRows() const {
    // The selection model lists rows in the order they were picked; sorting makes the file follow
    // the list, e.g. picking row 5 then row 2 writes row 2 first.
    QList<int> rows;
    for (const QModelIndex& index : lvResult->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Keeps the status texts and the visible label the same; panel must be 0 to 11, the twelve status
// labels.
void TNameAdrsSearch::SetStatusPanel(int panel, const QString& text) {
    status_.panels[std::size_t(panel)] = text;
    stbarInfo[std::size_t(panel)]->setText(text);
}

void TNameAdrsSearch::sbtnFileExportClick() {
    const QList<int> rows = SelectedResultRows();
    // The details of the rows come from the region that was searched, whatever the region list
    // shows now.
    if (rows.isEmpty() || !CheckRegionData(SearchedRegion))
        return;
    if (AppMessageBox(this, Texts::ConfirmExportSelected(int(rows.size())), Rules::Caption,
                      MessageBoxFlags::YesNo) != MessageBoxResult::Yes)
        return;
    // Set and repainted before the file dialog, so the panel shows the job while the user chooses.
    SetStatusPanel(6, QStringLiteral("ファイル出力"));
    repaint();
    const WaitCursor wait;
    ExportedCount = 0;
    const int choice = ChooseExportFile(Settings.ExportFile);
    if (choice == Cancelled)
        return;
    ExportHeader = choice == NewFile;
    // Written whole beside the file, after its old lines when appending, and put in its place
    // only when every line is on the disc: a failure leaves the earlier file as it was.
    FileReplaceOptions options;
    options.append = choice == Append;
    // The writer signals a failed line by throwing EInOutError; a false return from the
    // replacement turns into the same error with the file's name.
    if (!replaceFileWith(
            Settings.ExportFile,
            [this](QIODevice& file) {
                WriteSelectedRows(file);
                return true;
            },
            options))
        throw EInOutError(Texts::NotWritable(Settings.ExportFile));
    // ExportedCount counts only rows that gave a non-empty line, so it can be lower than the
    // number of rows selected.
    SetStatusPanel(7, QStringLiteral(" 件数： ") + QString::number(ExportedCount));
    SetStatusPanel(8, QStringLiteral("出力完了"));
    AppMessageBox(this, Texts::Done(ExportedCount), Rules::Caption, MessageBoxFlags::Information);
}

void TNameAdrsSearch::WriteSelectedRows(QIODevice& file) {
    // Each line is written as its bytes plus CRLF; a short write throws, which stops the rest of
    // the rows.
    const auto writeLine = [&file](const AnsiString& line) {
        const std::string bytes = line.bytes() + "\r\n";
        if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw EInOutError(QStringLiteral("ファイルに書き込めません。"));
    };
    if (ExportHeader) {
        writeLine(BuildHeaderLine());
        // Cleared after writing, so one export writes at most one header line.
        ExportHeader = false;
    }
    for (int row : SelectedResultRows()) {
        const AnsiString line = BuildExportRow(row);
        // A row that builds to an empty line is skipped and left out of the count.
        if (line.empty())
            continue;
        writeLine(line);
        ++ExportedCount;
    }
}
