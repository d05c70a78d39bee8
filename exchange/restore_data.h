#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The restore wizard. This build cannot restore yet: the dialog says so and closes with Cancel,
// so nothing the caller does after a restore runs.
class TRestoreData : public QDialog {
    Q_OBJECT
public:
    explicit TRestoreData(QWidget* owner = nullptr);

    // After OK: the user chose to switch the data folder to the restored one.
    bool GetChangeDataPath() const { return ChangeDataPath; }

    QLabel* lblMessage;
    QPushButton* btnClose;
    bool ChangeDataPath = false;
};
