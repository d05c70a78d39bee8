#pragma once

#include "exchange/import/import_held_copies_rules.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
struct ProgramState;

// Shown before a run while safety copies are held: the copies, what restoring them undoes and
// where the run's own copy goes. The user lets go of copies no longer needed (解放), and starts
// the run (取り込み, which needs a free folder) or stores nothing (キャンセル).
class TImportHeldCopies : public QDialog {
    Q_OBJECT
public:
    TImportHeldCopies(QWidget* owner, const ProgramState& state, const QString& openBook);

    void btnReleaseClick();

    QTreeWidget* list() const { return lvCopies; }
    QLabel* message() const { return lblMessage; }
    QPushButton* releaseButton() const { return btnRelease; }
    QPushButton* importButton() const { return btnImport; }

private:
    void showChoice();
    void setButtons();

    const ProgramState& state_;
    QString openBook_;
    ImportSafetyFolderChoice choice_;
    QLabel* lblMessage;
    QTreeWidget* lvCopies;
    QPushButton* btnRelease;
    QPushButton* btnImport;
    QPushButton* btnCancel;
};
