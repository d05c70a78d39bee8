/*
 * A dialog that installs regional phone-book data from a data disc onto the hard disk, and removes
 * installed regions. Its two tabs list the regions not yet on disk and those already on disk,
 * split by programState().AreaOnHdd. The check boxes feed THDDInstallRules, which keeps the
 * selected byte sums and the free space shown in the size fields. Install finds a disc, checks the
 * space again against the disc's files and copies each region under a cancelable progress window.
 * Both actions then write the install record and rebuild the lists. The Filling flag mutes the
 * check handlers while the lists are being rebuilt.
 */
#include "phonesearch/hdd_install.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/folder_helpers.h"
#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/app/wait_cursor.h"
#include "common/app/window_helpers.h"
#include "phonesearch/change_disc.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// pgctlInstallChange picks one of these help topics according to the current tab.
constexpr HelpTopic InstallHelpContext = HelpTopic::InstallDisc;
constexpr HelpTopic UninstallHelpContext = HelpTopic::UninstallDisc;
// Progress runs from 0 to 1000, so copied bytes map to parts per thousand of the region.
constexpr int ProgressSteps = 1000;

// fillList stores each row's region index under Qt::UserRole in column 0, and regionOf reads it
// back.
QTreeWidget* areaList(QWidget* parent, const char* name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("地域"), QStringLiteral("必要容量")});
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionsClickable(false);
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, 108);
    list->setColumnWidth(1, 80);
    list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    list->setFixedWidth(220);
    return list;
}

QLineEdit* sizeField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(100);
    return field;
}

QPushButton* glyphButton(const QString& text, QStyle::StandardPixmap glyph, QWidget* parent,
                         const char* name) {
    // The icon comes from the current style's standard pixmaps, so it follows the platform look.
    auto* button = new QPushButton(parent->style()->standardIcon(glyph), text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// One tab: the list, its action and refresh buttons, and the two size fields.
QWidget* areaPage(QTreeWidget* list, QPushButton* action, QPushButton* update,
                  const char* sizeLabel, QLineEdit* sizeField, QLineEdit* freeField) {
    // The page is created without a parent. addTab reparents it to the tab widget, which then owns
    // it.
    auto* page = new QWidget;
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(action);
    buttons->addWidget(update);
    buttons->addStretch();
    auto* upper = new QHBoxLayout;
    upper->addWidget(list);
    upper->addLayout(buttons);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(QString::fromUtf8(sizeLabel), page));
    sizes->addWidget(sizeField);
    sizes->addWidget(new QLabel(QStringLiteral("MB"), page));
    sizes->addWidget(new QLabel(QStringLiteral("／"), page));
    sizes->addWidget(new QLabel(QStringLiteral("現在の空き容量："), page));
    sizes->addWidget(freeField);
    sizes->addWidget(new QLabel(QStringLiteral("MB"), page));
    sizes->addStretch();
    auto* note = new QLabel(
        QStringLiteral("※必要サイズは環境によって誤差がでますので、目安として参考にしてください"),
        page);
    note->setStyleSheet(QStringLiteral("color: red"));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(upper);
    layout->addLayout(sizes);
    layout->addWidget(note);
    return page;
}

int regionOf(const QTreeWidgetItem* item) {
    // Rows skip the regions shown on the other tab, so the region must come from the stored index,
    // not from the row number.
    return item->data(0, Qt::UserRole).toInt();
}

// Disables a dialog's own controls while a copy runs, but not the progress window it owns, so
// that the progress window's Cancel stays usable; enables them again when it goes.
class ControlsDisabled {
public:
    ControlsDisabled(QWidget& dialog, const QWidget& progress) {
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Child windows such as the progress dialog are skipped so its Cancel stays usable.
            // Controls that were already disabled are left out, so the destructor does not enable
            // them.
            if (child == &progress || child->isWindow() || !child->isEnabled())
                continue;
            child->setEnabled(false);
            disabled_.emplace_back(child);
        }
    }
    ~ControlsDisabled() {
        // QPointer drops a control that was deleted during the copy, so only live controls are
        // enabled again.
        for (const QPointer<QWidget>& child : disabled_)
            if (child)
                child->setEnabled(true);
    }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

private:
    std::vector<QPointer<QWidget>> disabled_;
};

} // namespace

THDDInstall::THDDInstall(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblTitle(new QLabel(
          QStringLiteral(
              "電話帳データをハードディスクにインストールしたり、アンインストールしたりします"),
          this)),
      pgctlInstall(new QTabWidget(this)), lvInstArea(areaList(this, "lvInstArea")),
      lvUninstArea(areaList(this, "lvUninstArea")),
      bbtnInstall(
          glyphButton(QStringLiteral("インストール"), QStyle::SP_DriveHDIcon, this, "bbtnInstall")),
      bbtnUninstall(glyphButton(QStringLiteral("アンインストール"), QStyle::SP_TrashIcon, this,
                                "bbtnUninstall")),
      bbtnUpdate1(
          glyphButton(QStringLiteral("更新"), QStyle::SP_BrowserReload, this, "bbtnUpdate1")),
      bbtnUpdate2(
          glyphButton(QStringLiteral("更新"), QStyle::SP_BrowserReload, this, "bbtnUpdate2")),
      edtNeedSize1(sizeField(this, "edtNeedSize1")), edtNeedSize2(sizeField(this, "edtNeedSize2")),
      edtFreeSize1(sizeField(this, "edtFreeSize1")), edtFreeSize2(sizeField(this, "edtFreeSize2")),
      btnClose(new QPushButton(QStringLiteral("閉じる"), this)) {
    setObjectName(QStringLiteral("HDDInstall"));
    setWindowTitle(QStringLiteral("電話帳データのインストール"));
    pgctlInstall->setObjectName(QStringLiteral("pgctlInstall"));
    btnClose->setObjectName(QStringLiteral("btnClose"));

    tabstInstall = areaPage(lvInstArea, bbtnInstall, bbtnUpdate1, "必要なサイズ：", edtNeedSize1,
                            edtFreeSize1);
    tabstUninstall = areaPage(lvUninstArea, bbtnUninstall, bbtnUpdate2, "削除されるサイズ：",
                              edtNeedSize2, edtFreeSize2);
    tabstInstall->setObjectName(QStringLiteral("tabstInstall"));
    tabstUninstall->setObjectName(QStringLiteral("tabstUninstall"));
    pgctlInstall->addTab(tabstInstall, QStringLiteral("インストール"));
    pgctlInstall->addTab(tabstUninstall, QStringLiteral("アンインストール"));

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(pgctlInstall);
    layout->addLayout(closeRow);

    connectHandler(pgctlInstall, &QTabWidget::currentChanged, this,
                   &THDDInstall::pgctlInstallChange);
    connectHandler(btnClose, &QPushButton::clicked, this, &THDDInstall::btnCloseClick);
    connectHandler(lvInstArea, &QTreeWidget::itemChanged, this, &THDDInstall::lvInstAreaChange);
    connectHandler(lvUninstArea, &QTreeWidget::itemChanged, this, &THDDInstall::lvUninstAreaChange);
    // A double click acts on the current item of whichever list was clicked.
    connectHandler(lvInstArea, &QTreeWidget::itemDoubleClicked, this,
                   [this] { lvAreaDblClick(lvInstArea); });
    connectHandler(lvUninstArea, &QTreeWidget::itemDoubleClicked, this,
                   [this] { lvAreaDblClick(lvUninstArea); });
    connectHandler(bbtnUpdate1, &QPushButton::clicked, this, &THDDInstall::bbtnUpdateClick);
    connectHandler(bbtnUpdate2, &QPushButton::clicked, this, &THDDInstall::bbtnUpdateClick);
    connectHandler(bbtnInstall, &QPushButton::clicked, this, &THDDInstall::bbtnInstallClick);
    connectHandler(bbtnUninstall, &QPushButton::clicked, this, &THDDInstall::bbtnUninstallClick);
    // Runs after the connections. FillAreaLists sets Filling, so the check changes made while
    // filling are ignored.
    FormCreate();
    // The size is fixed at 457 by 377, or at the layout's hint where that is larger.
    setFixedSize(sizeHint().expandedTo(QSize(457, 377)));
}

void THDDInstall::FormCreate() {
    // The cluster size is taken for the settings folder, where regions are installed. The sums are
    // then cleared before the first recalculation.
    rules_.ClusterSize = GetClusterSize(programState().SettingsFolder);
    rules_.clearSums();
    Recalculate();
    FillAreaLists();
    pgctlInstallChange();
}

void THDDInstall::Recalculate() {
    const QString& settings = programState().SettingsFolder;
    // Free space is read again on every recalculation, so the Refresh buttons pick up changes made
    // outside the program.
    rules_.recalculate(rules_.ClusterSize, GetFreeBytes(settings));
    ShowSizes();
}

void THDDInstall::ShowSizes() {
    edtNeedSize1->setText(THDDInstallRules::megabytes(rules_.InstallSelectedBytes));
    edtNeedSize2->setText(THDDInstallRules::megabytes(rules_.UninstallSelectedBytes));
    // A free-space value of 0 is shown as "--- " rather than as 0 MB.
    const QString free = rules_.FreeBytes == 0 ? QStringLiteral("--- ")
                                               : THDDInstallRules::megabytes(rules_.FreeBytes);
    edtFreeSize1->setText(free);
    edtFreeSize2->setText(free);
}

void THDDInstall::fillList(QTreeWidget* list, bool onHdd) {
    list->clear();
    for (int region = 0; region < RegionCount; ++region) {
        // onHdd picks the tab: false fills the install list, true fills the uninstall list.
        if (programState().AreaOnHdd[region] != onHdd)
            continue;
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, QString::fromUtf8(RegionNames[region]));
        item->setText(1, THDDInstallRules::megabytes(rules_.RegionBytes[region]) + " MB");
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setData(0, Qt::UserRole, region);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Each row starts unchecked, which matches the clearChecks call made after filling.
        item->setCheckState(0, Qt::Unchecked);
    }
}

void THDDInstall::FillAreaLists() {
    Filling = true;
    // The guard resets Filling on every exit, including an exception.
    struct FillingEnd {
        bool& filling;
        ~FillingEnd() { filling = false; }
    } fillingEnd{Filling};
    fillList(lvInstArea, false);
    fillList(lvUninstArea, true);
    // New rows are all unchecked, so the rules' checks are cleared to match.
    rules_.clearChecks();
    // An empty list disables its action button.
    bbtnInstall->setEnabled(lvInstArea->topLevelItemCount() > 0);
    bbtnUninstall->setEnabled(lvUninstArea->topLevelItemCount() > 0);
}

void THDDInstall::pgctlInstallChange() {
    setHelpContext(*this,
                   pgctlInstall->currentIndex() == 0 ? InstallHelpContext : UninstallHelpContext);
}

void THDDInstall::btnCloseClick() {
    reject();
}

void THDDInstall::checkChanged(AreaList list, QTreeWidgetItem* item) {
    // Changes made while filling, or with no item, leave the sums alone.
    if (Filling || !item)
        return;
    rules_.checkChanged(list, regionOf(item), item->checkState(0) == Qt::Checked);
    ShowSizes();
}

void THDDInstall::lvInstAreaChange(QTreeWidgetItem* item) {
    checkChanged(AreaList::Install, item);
}

void THDDInstall::lvUninstAreaChange(QTreeWidgetItem* item) {
    checkChanged(AreaList::Uninstall, item);
}

void THDDInstall::lvAreaDblClick(QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    if (list->topLevelItemCount() == 0 || !item)
        return;
    // Changing the check state raises itemChanged, so the sums are updated through checkChanged.
    item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void THDDInstall::bbtnUpdateClick() {
    Recalculate();
}

int THDDInstall::message(const char* text, unsigned flags) {
    return AppMessageBox(this, QString::fromUtf8(text), QString::fromUtf8(ProductTitle), flags);
}

void THDDInstall::bbtnInstallClick() {
    using Start = THDDInstallRules::InstallStart;
    // Copied before the install, because afterRecordChange clears the rules' checks, while the
    // completion message still needs the original selection.
    const std::array<bool, RegionCount> checked = rules_.InstallChecked;
    const bool anyChecked = std::find(checked.begin(), checked.end(), true) != checked.end();
    switch (
        THDDInstallRules::installStart(rules_.FreeBytes, rules_.InstallSelectedBytes, anyChecked)) {
    case Start::NotEnoughSpace:
        message(THDDInstallRules::NotEnoughSpaceMessage, MessageBoxFlags::Information);
        return;
    case Start::NothingChecked:
        message(THDDInstallRules::NothingToInstallMessage, MessageBoxFlags::Information);
        lvInstArea->setFocus();
        return;
    case Start::Confirm:
        break;
    }
    if (message(THDDInstallRules::ConfirmInstallMessage, MessageBoxFlags::YesNoDefaultNo) !=
        MessageBoxResult::Yes)
        return;
    // Repaints before the long copy so the closed confirmation box leaves no trace on the dialog.
    repaint();
    int installed = 0;
    {
        WaitCursor busy;
        CopyRegionsFromDisc(checked);
        for (int region = 0; region < RegionCount; ++region)
            installed += checked[region] && programState().AreaOnHdd[region] ? 1 : 0;
        // The record is written and the lists rebuilt only when at least one region was copied.
        if (installed > 0)
            afterRecordChange();
    }
    // Shown after the wait cursor's scope has ended. It is built from the checked regions and
    // their state after the copy.
    AppMessageBox(this, THDDInstallRules::installDoneMessage(checked, programState().AreaOnHdd),
                  QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
    if (installed > 0)
        btnClose->setFocus();
}

void THDDInstall::afterRecordChange() {
    WriteInstallRecord(programState());
    rules_.clearSums();
    Recalculate();
    FillAreaLists();
}

std::optional<QString> THDDInstall::findDataDisc() {
    // Takes the first optical drive that holds a data disc. If none does, the first drive is the
    // one proposed when asking for the disc.
    EnumerateDrives(DriveKinds::Optical);
    const ProgramState& state = programState();
    QString source = state.DriveList[0];
    for (int index = 0; index < state.DriveCount; ++index) {
        if (CheckDataDisc(state.DriveList[index]) == 0) {
            source = state.DriveList[index];
            break;
        }
    }
    // Asks until the chosen drive holds a data disc. Cancelling the picker abandons the install
    // with no source.
    while (CheckDataDisc(source) != 0) {
        TChangeDisc picker(this);
        CenterFormOnOwner(&picker, this);
        picker.SetDrive(source);
        picker.lblMsg->setText(QString::fromUtf8(THDDInstallRules::AskForDiscMessage));
        if (picker.exec() != QDialog::Accepted)
            return std::nullopt;
        source = picker.selectedDrive();
    }
    return source;
}

bool THDDInstall::EnoughSpaceForCopy(const QString& source,
                                     const std::array<bool, RegionCount>& regions) {
    const ProgramState& state = programState();
    std::int64_t needed = 0;
    for (int region = 0; region < RegionCount; ++region) {
        // Only checked regions not yet on disk add to the need, measured on the disc's own files
        // with the cluster size.
        if (regions[region] && !state.AreaOnHdd[region])
            needed += RegionCopyBytes(source, region, rules_.ClusterSize);
    }
    const std::int64_t free = GetFreeBytes(state.SettingsFolder);
    // anyChecked is passed as true, so the only outcome that matters here is whether the space
    // suffices.
    return THDDInstallRules::installStart(free, needed, true) !=
           THDDInstallRules::InstallStart::NotEnoughSpace;
}

void THDDInstall::CopyRegionsFromDisc(const std::array<bool, RegionCount>& regions) {
    const std::optional<QString> source = findDataDisc();
    // Without a disc nothing is copied and no message is shown.
    if (!source)
        return;
    // The sizes of the list are those of the seven data files; what goes includes the fax set
    // the disc holds, so the space is tested again on the files themselves.
    if (!EnoughSpaceForCopy(*source, regions)) {
        message(THDDInstallRules::NotEnoughSpaceMessage, MessageBoxFlags::Information);
        return;
    }
    ProgramState& state = programState();
    for (int region = 0; region < RegionCount; ++region) {
        if (!regions[region] || state.AreaOnHdd[region])
            continue;
        QProgressDialog progress(QString::fromUtf8(RegionNames[region]) +
                                     "版のデータをインストール中．．．",
                                 QStringLiteral("キャンセル"), 0, ProgressSteps, this);
        progress.setObjectName(QStringLiteral("InstallProgress"));
        progress.setWindowTitle(QString::fromUtf8(ProductTitle));
        // Window-modal with no delay, so the progress window appears at once and blocks only this
        // dialog.
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        bool copied = false;
        {
            const ControlsDisabled disabled(*this, progress);
            copied = CopyRegionFromDisc(
                *source, region, state.SettingsFolder, [&](std::int64_t done, std::int64_t total) {
                    // Computed in 64 bits before dividing. Example: 300 of 400 MB gives 750. An
                    // empty total shows 0.
                    progress.setValue(total > 0 ? static_cast<int>(done * ProgressSteps / total)
                                                : 0);
                    // Processing events lets the Cancel button be pressed during the copy. The
                    // callback then answers false once Cancel has been pressed.
                    QCoreApplication::processEvents();
                    return !progress.wasCanceled();
                });
            // Resetting closes the progress window before the controls are enabled again, when
            // disabled goes out of scope.
            progress.reset();
        }
        ForceForegroundWindow(this);
        // Only a region whose copy succeeded is recorded in the settings folder. A cancelled or
        // failed region stays off the disk.
        if (copied)
            state.setAreaHddFolder(region, state.SettingsFolder);
    }
}

void THDDInstall::bbtnUninstallClick() {
    const std::array<bool, RegionCount> checked = rules_.UninstallChecked;
    // With nothing checked, the user is told so and the focus returns to the list.
    if (std::find(checked.begin(), checked.end(), true) == checked.end()) {
        message(THDDInstallRules::NothingToUninstallMessage, MessageBoxFlags::Information);
        lvUninstArea->setFocus();
        return;
    }
    if (message(THDDInstallRules::ConfirmUninstallMessage, MessageBoxFlags::YesNoDefaultNo) !=
        MessageBoxResult::Yes)
        return;
    repaint();
    std::array<QString, RegionCount> left;
    {
        WaitCursor busy;
        left = RemoveRegions(checked);
        // Unlike install, the record is always rewritten here, since every checked region stops
        // counting as on disk.
        afterRecordChange();
    }
    const THDDInstallRules::Message done = THDDInstallRules::uninstallDoneMessage(left);
    // Both the text and the icon of the completion box come from the rules, based on which folders
    // were left.
    AppMessageBox(this, done.text, QString::fromUtf8(ProductTitle), done.flags);
    btnClose->setFocus();
}

std::array<QString, RegionCount>
THDDInstall::RemoveRegions(const std::array<bool, RegionCount>& regions) {
    ProgramState& state = programState();
    // Regions that were not removed keep an empty entry.
    std::array<QString, RegionCount> left;
    for (int region = 0; region < RegionCount; ++region) {
        // Unchecked regions and regions not on disk are skipped.
        if (!regions[region] || !state.AreaOnHdd[region])
            continue;
        // The region no longer counts as on the hard disk even when its folder stays; the
        // completion names that folder so the user can remove it.
        left[region] = RemoveRegionFolder(state.AreaHddFolder[region], region);
        state.setAreaHddFolder(region, QString());
    }
    return left;
}

void ShowHddInstall(QWidget* owner) {
    // The wait cursor covers building the dialog, which measures sizes and free space. It is
    // released before the modal loop starts.
    std::optional<WaitCursor> busy(std::in_place);
    THDDInstall dialog(owner);
    CenterFormOnOwner(&dialog, owner);
    busy.reset();
    dialog.exec();
}
