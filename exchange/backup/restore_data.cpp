/*
 * Runs the restore wizard in three pages: folders, confirmation, result. TRestoreDataRules holds
 * the state the pages share. btnNextClick has it check the folders, find the backup books and
 * count the needed size before the confirmation page shows. btnRestoreClick has it confirm,
 * closing the sub-windows, and copy, then shows the results. btnCloseClick saves the data path
 * when asked and accepts the dialog.
 */
#include "exchange/backup/restore_data.h"

#include "common/app/app_message_box.h"
#include "common/app/folder_helpers.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/program_state.h"
#include "common/app/wait_cursor.h"
#include "common/controls/enter_moves_focus.h"
#include "common/controls/named_component.h"
#include "common/text/text_helpers.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic RestoreHelpContext = HelpTopic::Restore;

// The chosen option's caption is blue.
void showChosen(QAbstractButton* button) {
    button->setStyleSheet(button->isChecked() ? QStringLiteral("color: blue") : QString());
}

// A disabled edit takes the button background, so a target that cannot be typed does not look like
// an input field.
void showEditable(QLineEdit* edit, bool editable) {
    edit->setEnabled(editable);
    edit->setBackgroundRole(editable ? QPalette::Base : QPalette::Button);
}

} // namespace

TRestoreData::TRestoreData(QWidget* owner, CloseSubWindowsStep closeSubWindows)
    : TDataFolderWizard(owner, QStringLiteral("復元"), RestoreHelpContext), pgctlRestore(pages()),
      edtSrc(makeFolderEdit("edtSrc")), bbtnBrowseSrc(makeBrowseButton("bbtnBrowseSrc")),
      rbNowDataPath(
          named<QRadioButton>("rbNowDataPath", this, "現在のデータ保存フォルダーに上書きする")),
      rbSelectDataPath(named<QRadioButton>("rbSelectDataPath", this, "フォルダーを指定する")),
      edtDest(makeFolderEdit("edtDest")), bbtnBrowseDest(makeBrowseButton("bbtnBrowseDest")),
      pnlConfirmationSrc(nullptr), pnlConfirmationDest(nullptr),
      chkChangeDataPath(named<QCheckBox>("chkChangeDataPath", this,
                                         "データ保存フォルダーを復元したフォルダーに変更する")),
      btnRestore(named<QPushButton>("btnRestore", this, "復元")), Rules(programState()),
      closeSubWindows_(std::move(closeSubWindows)) {
    setObjectName(QStringLiteral("RestoreData"));
    pgctlRestore->setObjectName(QStringLiteral("pgctlRestore"));
    // Only the target's browse button gets tag 1. The source button has no tag, which reads as 0,
    // so bbtnBrowseClick fills edtSrc for it.
    bbtnBrowseDest->setProperty("tag", 1);
    addActionButton(btnRestore);

    folderPage()->addWidget(new QLabel("バックアップしたデータを使用できる状態にします"));
    folderPage()->addWidget(new QLabel(
        "復元する元のデータフォルダーと、復元する先のデータフォルダーを指定してください"));
    folderPage()->addWidget(new QLabel("開かれている画面はすべて閉じて作業を行います"));
    auto* folders = new QGridLayout;
    folders->addWidget(new QLabel("復元元："), 0, 0);
    folders->addWidget(edtSrc, 0, 1);
    folders->addWidget(bbtnBrowseSrc, 0, 2);
    folders->addWidget(new QLabel("復元先："), 1, 0);
    folders->addWidget(rbNowDataPath, 1, 1, 1, 2);
    folders->addWidget(rbSelectDataPath, 2, 1, 1, 2);
    folders->addWidget(edtDest, 3, 1);
    folders->addWidget(bbtnBrowseDest, 3, 2);
    folderPage()->addLayout(folders);
    folderPage()->addStretch();

    confirmationPage()->addWidget(new QLabel("必要なサイズと空き容量を確認してください"));
    confirmationPage()->addWidget(new QLabel("よろしければ復元ボタンを押してください"));
    auto* grid = new QGridLayout;
    confirmationPage()->addLayout(grid);
    pnlConfirmationSrc = addPanelRow(grid, 0, "復元元：", "pnlConfirmationSrc");
    pnlConfirmationDest = addPanelRow(grid, 1, "復元先：", "pnlConfirmationDest");
    // The size rows start at row 2, below the source and target rows.
    addSizeRows(grid, 2);

    addResultHeading("復元が完了しました", "復元できなかったファイルがあります");
    resultPage()->addWidget(lvResult);
    resultPage()->addWidget(chkChangeDataPath);

    handleEnterIn(edtSrc, [this] { edtSrcKeyPress(); });
    handleEnterIn(edtDest, [this] { edtDestKeyPress(); });
    moveFocusOnEnter({rbNowDataPath, rbSelectDataPath, lvResult, chkChangeDataPath});
    connectHandler(bbtnBrowseSrc, &QPushButton::clicked, this,
                   [this] { bbtnBrowseClick(bbtnBrowseSrc); });
    connectHandler(bbtnBrowseDest, &QPushButton::clicked, this,
                   [this] { bbtnBrowseClick(bbtnBrowseDest); });
    connectHandler(btnNext, &QPushButton::clicked, this, &TRestoreData::btnNextClick);
    connectHandler(btnPrior, &QPushButton::clicked, this, &TRestoreData::btnPriorClick);
    connectHandler(btnRestore, &QPushButton::clicked, this, &TRestoreData::btnRestoreClick);
    // Drops every connection from btnClose to this dialog, so btnCloseClick is its only handler
    // and the data path can be saved before accept.
    disconnect(btnClose, nullptr, this, nullptr);
    connectHandler(btnClose, &QPushButton::clicked, this, &TRestoreData::btnCloseClick);
    connectHandler(rbNowDataPath, &QRadioButton::clicked, this, &TRestoreData::rbDataPathClick);
    connectHandler(rbSelectDataPath, &QRadioButton::clicked, this, &TRestoreData::rbDataPathClick);
    connectHandler(chkChangeDataPath, &QCheckBox::clicked, this,
                   &TRestoreData::chkChangeDataPathClick);
    // Runs last, after every widget and handler exists, since it drives rbDataPathClick.
    FormCreate();
}

void TRestoreData::FormCreate() {
    const QString dataFolder = programState().DataFolder;
    // Both fields start at the current data folder, with the target fixed to it by the checked
    // radio button.
    edtSrc->setText(dataFolder);
    edtDest->setText(dataFolder);
    rbNowDataPath->setChecked(true);
    // Called directly because setChecked does not emit clicked. It colours the chosen option and
    // locks edtDest and its browse button.
    rbDataPathClick();
    pgctlRestore->setCurrentIndex(0);
    putCaretAtEnd(edtSrc);
}

bool TRestoreData::GetChangeDataPath() const {
    return chkChangeDataPath->isChecked();
}

void TRestoreData::rbDataPathClick() {
    showChosen(rbNowDataPath);
    showChosen(rbSelectDataPath);
    const bool select = rbSelectDataPath->isChecked();
    showEditable(edtDest, select);
    bbtnBrowseDest->setEnabled(select);
}

void TRestoreData::chkChangeDataPathClick() {
    showChosen(chkChangeDataPath);
}

// Past its 参照 on to the choice of the target, from which Enter goes on to 次へ.
void TRestoreData::edtSrcKeyPress() {
    moveOnFromFolder(edtSrc, bbtnBrowseSrc, nextTabStop(bbtnBrowseSrc));
}

// A target folder given, Enter goes past its 参照 to 次へ, as in the backup wizard.
void TRestoreData::edtDestKeyPress() {
    moveOnFromFolder(edtDest, bbtnBrowseDest, btnNext);
}

void TRestoreData::bbtnBrowseClick(QPushButton* button) {
    const bool target = button->property("tag").toInt() == 1;
    QLineEdit* edit = target ? edtDest : edtSrc;
    QString folder = TrimBlanks(edit->text());
    {
        const WaitCursor wait;
        // A text that is no existing folder starts the browse at the settings folder instead.
        if (!QFileInfo(folder).isDir())
            folder = programState().SettingsFolder;
    }
    const QString title = target ? QStringLiteral("復元する先のデータフォルダー")
                                 : QStringLiteral("復元する元のデータフォルダー");
    // A cancelled browse leaves the field as it was.
    if (!BrowseForFolder(folder, this, title + QStringLiteral("を指定してください"), false, true))
        return;
    edit->setText(folder);
    putCaretAtEnd(edit);
}

void TRestoreData::btnNextClick() {
    QString message;
    const auto check =
        Rules.CheckFolders(edtSrc->text(), rbNowDataPath->isChecked(), edtDest->text(), message);
    if (check != TRestoreDataRules::Accepted) {
        askUser(this, message.toUtf8().constData(), MessageBoxFlags::Information);
        // BadSource puts the caret in edtSrc; any other rejection puts it in the target field.
        putCaretAtEnd(check == TRestoreDataRules::BadSource ? edtSrc : edtDest);
        return;
    }
    // The panels show the folders as Rules holds them after the check, not as typed.
    Rules.FindBackupBooks();
    pnlConfirmationSrc->setText(Rules.SourceFolder);
    pnlConfirmationDest->setText(Rules.TargetFolder);
    Rules.ComputeNeededSize();
    showSizes(Rules.NeedSizeText(), Rules.FreeSizeText());
    // The sizes are shown, but with nothing to restore the wizard stays on the folder page.
    if (Rules.NeedBytes == 0) {
        askUser(this, "復元元フォルダーには復元するデータがありません  ",
                MessageBoxFlags::Information);
        return;
    }
    // On the confirmation page only 戻る and 復元 are live, so 次へ cannot run the checks again from
    // there.
    btnPrior->setEnabled(true);
    btnRestore->setEnabled(true);
    btnNext->setEnabled(false);
    pgctlRestore->setCurrentIndex(1);
    btnRestore->setFocus();
}

void TRestoreData::btnPriorClick() {
    pgctlRestore->setCurrentIndex(0);
    btnPrior->setEnabled(false);
    btnNext->setEnabled(true);
    btnRestore->setEnabled(false);
    putCaretAtEnd(edtSrc);
}

void TRestoreData::btnRestoreClick() {
    if (!readyToCopy(Rules.ConfirmRestore(this, closeSubWindows_)))
        return;
    // Draws the dialog now, before the copy blocks the event loop.
    repaint();
    {
        const WaitCursor wait;
        Rules.Restore();
    }
    // Restoring into the data folder leaves nothing to switch to, so the box is cleared and
    // locked. Any other target offers the switch, checked by default.
    const bool intoDataFolder = Rules.TargetIsDataFolder();
    chkChangeDataPath->setChecked(!intoDataFolder);
    chkChangeDataPath->setEnabled(!intoDataFolder);
    // setChecked emits no clicked, so the caption colour is set here.
    chkChangeDataPathClick();
    showResults(Rules.Results, btnRestore);
}

void TRestoreData::btnCloseClick() {
    // The path is saved only while the box is checked. OpenRestore then reads the same box through
    // GetChangeDataPath to report DataFolderChanged.
    if (chkChangeDataPath->isChecked())
        Rules.SaveDataPath();
    accept();
}
