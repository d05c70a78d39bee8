#pragma once

#include <QDialog>

// The notices dialog. This build has no notice server: CheckServer fails, telling the user why
// unless asked to be silent, so the caller shows nothing more.
class TInfoDialog : public QDialog {
    Q_OBJECT
public:
    explicit TInfoDialog(QWidget* owner = nullptr);

    bool CheckServer(bool Silent);
    void LoadNotice(bool WelcomeOnly);
    bool GetShowNotices() const { return ShowNotices_; }
    bool GetCheckUpdate() const { return CheckUpdate_; }

private:
    bool ShowNotices_ = true;
    bool CheckUpdate_ = true;
};
