/*
 * Builds the backup wizard's three pages on the shared folder-wizard base and drives them. The
 * constructor lays out the destination page, the confirmation page with its size rows and the
 * result page, and wires each button to its handler. It then calls FormCreate to fill in a default
 * destination. Next hands the edit's text to Rules, which refuses the data folder in use, then
 * shows the needed and free sizes on page 1; Prior goes back to page 0. Backup asks the
 * confirmation questions through Rules, copies under a wait cursor and shows Rules.Results.
 */
#include "exchange/backup/backup_data.h"

#include "common/app/app_message_box.h"
#include "common/app/folder_helpers.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/text/text_helpers.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic BackupHelpContext = HelpTopic::Backup;

} // namespace

// pnlConfirmationDest stays null until the confirmation grid is built below. Rules takes the
// program state, so its SourceFolder is the data folder in use.
TBackupData::TBackupData(QWidget* owner)
    : TDataFolderWizard(owner, QStringLiteral("バックアップ"), BackupHelpContext),
      pgctlBackup(pages()), edtDest(makeFolderEdit("edtDest")),
      bbtnBrowseDest(makeBrowseButton("bbtnBrowseDest")), pnlConfirmationDest(nullptr),
      btnBackup(named<QPushButton>("btnBackup", this, "バックアップ")), Rules(programState()) {
    setObjectName(QStringLiteral("BackupData"));
    pgctlBackup->setObjectName(QStringLiteral("pgctlBackup"));
    addActionButton(btnBackup);

    folderPage()->addWidget(new QLabel("使用しているデータのバックアップをとります"));
    folderPage()->addWidget(new QLabel("保存先のフォルダーを指定してください"));
    auto* destRow = new QHBoxLayout;
    destRow->addWidget(new QLabel("保存先："));
    destRow->addWidget(edtDest, 1);
    destRow->addWidget(bbtnBrowseDest);
    folderPage()->addLayout(destRow);
    folderPage()->addStretch();

    confirmationPage()->addWidget(new QLabel("必要なサイズと空き容量を確認してください"));
    confirmationPage()->addWidget(new QLabel("よろしければバックアップボタンを押してください"));
    auto* grid = new QGridLayout;
    confirmationPage()->addLayout(grid);
    pnlConfirmationDest = addPanelRow(grid, 0, "保存先：", "pnlConfirmationDest");
    addSizeRows(grid, 1);

    addResultHeading("バックアップが完了しました", "バックアップできなかったファイルがあります");
    resultPage()->addWidget(lvResult);

    handleEnterIn(edtDest, [this] { edtDestKeyPress(); });
    moveFocusOnEnter({lvResult});
    connectHandler(bbtnBrowseDest, &QPushButton::clicked, this, &TBackupData::bbtnBrowseDestClick);
    connectHandler(btnNext, &QPushButton::clicked, this, &TBackupData::btnNextClick);
    connectHandler(btnPrior, &QPushButton::clicked, this, &TBackupData::btnPriorClick);
    connectHandler(btnBackup, &QPushButton::clicked, this, &TBackupData::btnBackupClick);
    FormCreate();
}

void TBackupData::FormCreate() {
    // The proposed destination is a new folder named by the current time, appended directly to the
    // data folder.
    edtDest->setText(TBackupDataRules::DefaultDestination(Rules.SourceFolder));
    pgctlBackup->setCurrentIndex(0);
    putCaretAtEnd(edtDest);
}

void TBackupData::edtDestKeyPress() {
    moveOnFromFolder(edtDest, bbtnBrowseDest, btnNext);
}

// The wait cursor lives only in the inner block, so it is gone before the folder dialog opens.
void TBackupData::bbtnBrowseDestClick() {
    QString folder = TrimBlanks(edtDest->text());
    {
        const WaitCursor wait;
        // When the typed folder does not exist, browsing starts in the settings folder instead.
        if (!QFileInfo(folder).isDir())
            folder = programState().SettingsFolder;
    }
    // On cancel the edit keeps whatever text it had.
    if (!BrowseForFolder(folder, this, QStringLiteral("保存先のフォルダーを指定してください"),
                         false, true))
        return;
    edtDest->setText(folder);
    putCaretAtEnd(edtDest);
}

void TBackupData::btnNextClick() {
    // When the data folder in use is refused, the page does not change and DestFolder keeps its
    // previous value.
    if (!Rules.AcceptDestination(edtDest->text())) {
        askUser(this, "現在使用しているデータ保存フォルダーを指定しています  ",
                MessageBoxFlags::Information);
        putCaretAtEnd(edtDest);
        return;
    }
    pnlConfirmationDest->setText(Rules.DestFolder);
    // ComputeSizes must run before showSizes, because the size texts read the NeedBytes and
    // FreeBytes it sets.
    Rules.ComputeSizes();
    showSizes(Rules.NeedSizeText(), Rules.FreeSizeText());
    // Page 1 enables Prior and Backup and disables Next; btnPriorClick restores the opposite
    // states for page 0.
    btnPrior->setEnabled(true);
    btnBackup->setEnabled(true);
    btnNext->setEnabled(false);
    pgctlBackup->setCurrentIndex(1);
    btnBackup->setFocus();
}

void TBackupData::btnPriorClick() {
    pgctlBackup->setCurrentIndex(0);
    btnPrior->setEnabled(false);
    btnNext->setEnabled(true);
    btnBackup->setEnabled(false);
    putCaretAtEnd(edtDest);
}

void TBackupData::btnBackupClick() {
    // ConfirmBackup asks the questions, and the copy runs only when readyToCopy accepts their
    // outcome.
    if (!readyToCopy(Rules.ConfirmBackup(this)))
        return;
    // repaint draws the dialog at once, so it is redrawn after the message box closes and before
    // the copy blocks the event loop.
    repaint();
    {
        const WaitCursor wait;
        Rules.Backup();
    }
    // The results are shown only after the wait cursor's block has ended.
    showResults(Rules.Results, btnBackup);
}
