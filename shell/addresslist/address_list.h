#pragma once

#include <QMainWindow>
#include <QPointer>

class QLabel;

// The address-book window, the program's main window: it runs modally for the whole working
// life of the program. For now it names the book to open and whether the chooser would open.
class TAddressList : public QMainWindow {
    Q_OBJECT
public:
    explicit TAddressList(QWidget* parent = nullptr);

    // Shows the window and returns when it has closed.
    void ShowModal();
    // Ends the modal run, as closing the window does.
    void EndModal();

signals:
    void modalRunEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lblBook = nullptr;
    bool closed_ = false;
};

// The address-book window while it runs, else null.
extern QPointer<TAddressList> AddressList;
