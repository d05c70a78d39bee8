#pragma once

#include <QDialog>
#include <QUrl>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// The about box: product, version, system and the physical memory available, refreshed every
// second while it shows, with links to the maker's pages where the machine names them.
class TVersionInfo : public QDialog {
    Q_OBJECT
public:
    explicit TVersionInfo(QWidget* owner = nullptr);

    QLabel* imgIcon;
    QLabel* lblTitle;
    QLabel* lblAppVersion;
    QLabel* lblCopyright;
    QLabel* lblOSVersion;
    QLabel* lblMemoryAvailable;
    QProgressBar* pgbarMemoryAvailable;
    QLabel* lblMemoryAvailablePer;
    QLabel* lblURL;
    QLabel* lblURLApp;
    QPushButton* btnOK;
    QTimer* tmrMemory;

    void btnOKClick();
    // The label's tag: 0 the maker's home page, 1 the product page.
    void lblURLClick(int Tag);
    void tmrMemoryTimer();

    // Closing stops the timer.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // Each link shows only while its page is configured for this machine.
    void ShowConfiguredLinks();

    std::optional<QUrl> homePage_;
    std::optional<QUrl> productPage_;
};
