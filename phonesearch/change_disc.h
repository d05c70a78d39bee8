#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

// The small dialog that asks where the data disc is: the disc drives with their labels, one
// preselected, and a disc icon that turns while the dialog is open.
class TChangeDisc : public QDialog {
public:
    explicit TChangeDisc(QWidget* owner);

    void SetDrive(const QString& drive);
    QString selectedDrive() const { return SelectedDrive; }

    void FormCreate();
    void FormShow();
    void bbtnUpdateClick();
    void tmrReloadTimer();
    void btnOkClick();
    void btnCancelClick();

    QLabel* imgCD;
    QLabel* lblMsg;
    QComboBox* cbxCD;
    QPushButton* bbtnUpdate;
    QPushButton* btnOk;
    QPushButton* btnCancel;
    QTimer* tmrReload;

    bool animationPhase() const { return AnimationPhase; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool AnimationPhase = true;
    QString SelectedDrive;
};

// The entry of a drive in the list: the mount point, then the trimmed label in brackets when
// there is one.
QString driveEntryText(const QString& drive, const QString& label);

// The entry to preselect: the first whose drive equals `selected` without regard to letter
// case, else the first; -1 for an empty list.
int preselectedDrive(const QStringList& drives, const QString& selected);
