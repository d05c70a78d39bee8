#pragma once

#include "phonesearch/hdd_install_rules.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The dialog in which the user copies regions of the phone book from the data disc to the hard
// disk or removes them again. It keeps AreaOnHdd and AreaHddFolder and the record file up to
// date itself.
class THDDInstall : public QDialog {
public:
    explicit THDDInstall(QWidget* owner);

    void FormCreate();
    void pgctlInstallChange();
    void btnCloseClick();
    void lvInstAreaChange(QTreeWidgetItem* item);
    void lvUninstAreaChange(QTreeWidgetItem* item);
    void lvAreaDblClick(QTreeWidget* list);
    void bbtnUpdateClick();
    void bbtnInstallClick();
    void bbtnUninstallClick();

    const THDDInstallRules& rules() const { return rules_; }

    QLabel* lblTitle;
    QTabWidget* pgctlInstall;
    QWidget* tabstInstall;
    QWidget* tabstUninstall;
    QTreeWidget* lvInstArea;
    QTreeWidget* lvUninstArea;
    QPushButton* bbtnInstall;
    QPushButton* bbtnUninstall;
    QPushButton* bbtnUpdate1;
    QPushButton* bbtnUpdate2;
    QLineEdit* edtNeedSize1;
    QLineEdit* edtNeedSize2;
    QLineEdit* edtFreeSize1;
    QLineEdit* edtFreeSize2;
    QPushButton* btnClose;

private:
    void FillAreaLists();
    void Recalculate();
    void ShowSizes();
    void CopyRegionsFromDisc(const std::array<bool, RegionCount>& regions);
    // The drive holding the data disc, asking the user while none is found; empty on Cancel.
    std::optional<QString> findDataDisc();
    // The data folders that are still there, by region (empty where the folder went).
    std::array<QString, RegionCount> RemoveRegions(const std::array<bool, RegionCount>& regions);
    // Whether the drive of the settings folder holds what the copy of `regions` from `source`
    // takes, with the working space beyond it.
    bool EnoughSpaceForCopy(const QString& source, const std::array<bool, RegionCount>& regions);
    void fillList(QTreeWidget* list, bool onHdd);
    void afterRecordChange();
    void checkChanged(AreaList list, QTreeWidgetItem* item);
    int message(const char* text, unsigned flags);

    THDDInstallRules rules_;
    bool Filling = false;
};

// Opens the installer over `owner` (the environment dialog) and waits until it is closed.
void ShowHddInstall(QWidget* owner);
