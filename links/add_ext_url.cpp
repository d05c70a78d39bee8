/*
 * Builds a modal dialog with one address field above OK and Cancel buttons; OK accepts and Cancel
 * rejects, and the caller reads the address through GetURL after exec returns.
 */
#include "links/add_ext_url.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddExtURL::TAddExtURL(QWidget* owner) : QDialog(owner) {
    setObjectName("TAddExtURL");
    setWindowTitle("URLの登録");
    edtURL = new QLineEdit(this);
    edtURL->setObjectName("edtURL");
    edtURL->setMinimumWidth(360);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("キャンセル");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("URL", this));
    layout->addWidget(edtURL);
    layout->addWidget(buttons);
}

// Reads the field when called, so it still gives the typed text after the dialog has closed, while
// the dialog object exists.
QString TAddExtURL::GetURL() const {
    return edtURL->text().trimmed();
}
