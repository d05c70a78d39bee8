#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// "外部リンクの登録": a web address for an entry's external links, typed or taken from what
// the user copied or selected in the browser.
class TAddExtURL : public QDialog {
    Q_OBJECT
public:
    explicit TAddExtURL(QWidget* owner = nullptr);

    // The address without its outer blanks.
    QString GetURL() const;

    QLineEdit* edtURL;
    QPushButton* bbtnGetURL;
    QPushButton* btnAdd;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bbtnGetURLClick();
    void btnAddClick();
};
