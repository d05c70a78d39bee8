#pragma once

#include <QDialog>

class QLineEdit;

// The dialog in which a web address is typed for an entry's external links.
class TAddExtURL : public QDialog {
    Q_OBJECT
public:
    explicit TAddExtURL(QWidget* owner = nullptr);

    // The typed address without its outer blanks; empty adds nothing.
    QString GetURL() const;

    QLineEdit* edtURL;
};
