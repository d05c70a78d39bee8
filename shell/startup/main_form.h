#pragma once

#include "shell/help/pdf_help.h"
#include "shell/windowlinks/window_links.h"

#include <QObject>
#include <memory>

class TDMZelmot215;
class TOpenBook;

// The hidden main form: loads the settings, holds the long-lived services (guide, hyphenation,
// data module), asks for the start-up password and runs the address-book window for the whole
// working life of the program. It owns the open address book every window works on. Nothing of
// it is ever visible.
class TMainForm : public QObject, public TMainFormLink {
    Q_OBJECT
public:
    TMainForm();
    ~TMainForm() override;

    // Every help request of every window ends here, with the window's help context as page.
    bool ShowHelpTopic(int context) override;

    void LoadSettings();
    void SaveDataPath();
    void InstallHistoryTemplates() override;
    void EnumerateAddressBooks(bool atStart);

    // Closes the main form, which ends the program; while the address-book window runs, ends
    // that window first.
    void Close();

    TPDFHelp* PDFHelp() const { return PDFHelp_.get(); }
    TOpenBook& Book() const { return *book_; }

signals:
    void closed();

protected:
    void customEvent(QEvent* event) override;

private:
    void FormCreate();
    void WMAppStartup();
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    bool AskStartupPassword();
    void RunAddressList();

    std::unique_ptr<TPDFHelp> PDFHelp_;
    std::unique_ptr<TOpenBook> book_;
    bool closing_ = false;
};

// The one main form while it lives, else nullptr.
TMainForm* mainForm();
