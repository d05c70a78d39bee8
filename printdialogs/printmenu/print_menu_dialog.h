#pragma once

#include "layoutobjects/printdata/print_kinds.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// "印刷　メニュー": how a print editor begins — a new document, an existing file, or the file
// edited last. One form for the four kinds of print data; only two captions change.
class TPrintMenuDialog : public QDialog {
    Q_OBJECT

public:
    explicit TPrintMenuDialog(QWidget* owner = nullptr);

    // Prefixes the caption with the kind's word (once per call) and names the kind in the
    // "new" choice.
    void SetKind(TPrintDataKind Kind);
    // Selects choice 0, 1 or 2 (anything else selects nothing); reopening the last file stays
    // enabled only when it is the selected choice, that is when it is offered.
    void SetChoice(int Choice);
    // 0 new, 1 open, 2 the last file.
    int GetChoice() const;
    bool GetShowNextTime() const;

    QGroupBox* gbxMenu;
    QRadioButton* rbNew;
    QRadioButton* rbOpen;
    QRadioButton* rbContinue;
    QCheckBox* ckbShowMenu;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void FormCreate();
    void rbMenuClick(QRadioButton* clicked);
    void ckbShowMenuClick();
};
