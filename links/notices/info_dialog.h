#pragma once

#include "links/notices/info_dialog_rules.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TUpdateDialog;

// The notices dialog "お知らせ": the maker's notice (or the welcome text) and the two start-up
// switches. It owns an update engine, through which it reaches the server and runs the
// automatic update check; "info.dat" is written when the dialog ends.
class TInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDialog(QWidget* owner = nullptr);
    ~TInfoDialog() override;

    // CanConnect and CheckUpdate of the engine; unless silent, a failure is reported.
    bool CheckServer(bool Silent);
    void LoadNotice(bool WelcomeOnly);
    void ReadNoticeFile();
    void WriteNoticeFile();
    // The automatic update sequence, owned by the dialog's owner; a started updater that needs
    // a restart leaves RestartRequested set.
    void RunAutoUpdate();
    bool GetShowNotices() const;
    bool GetCheckUpdate() const;

    bool RestartRequested = false;

    QPlainTextEdit* mmoInfo = nullptr;
    QCheckBox* chkInfo = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* btnOK = nullptr;

private:
    void showMemo();
    QWidget* ownerWindow();

    TInfoDialogRules rules_;
    std::unique_ptr<TUpdateDialog> engine_;
};

// What the address-book window does with the notices once it is visible. On the first start
// the welcome is shown; then, when notices or the update check are on and the server answers,
// the notice (not on the first start) and the automatic update check. The two switches are
// taken into the program state after each showing. True when the updater was started and the
// window must close so that it can replace the program.
bool runStartNotices(QWidget* addressList);

// The notices menu action: the dialog after a successful server check (a failure is reported
// and nothing is shown), then the switches into the program state. True when it was shown.
bool showNoticesOnRequest(QWidget* addressList);
