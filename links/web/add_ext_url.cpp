/*
 * Builds the external-link dialog in code: an address field with a button that fills it from the
 * clipboard, and Add and Cancel buttons. Add closes the dialog accepted only when the trimmed
 * address is not blank, and GetURL hands that trimmed address out. An event filter on the field
 * turns Enter into a focus move to Add or Cancel instead of letting it act on the dialog.
 */
#include "links/web/add_ext_url.h"

#include "common/app/handler_connector.h"
#include "common/controls/resource_glyphs.h"
#include "links/web/add_ext_url_rules.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddExtURL::TAddExtURL(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TAddExtURL"));
    setWindowTitle(QStringLiteral("外部リンクの登録"));
    edtURL = new QLineEdit(this);
    edtURL->setObjectName(QStringLiteral("edtURL"));
    edtURL->setMinimumWidth(360);
    // The filter must sit on the field itself so that Enter is seen before the field or the dialog
    // handles it.
    edtURL->installEventFilter(this);
    bbtnGetURL = new QPushButton(QStringLiteral("URL取り込み"), this);
    bbtnGetURL->setObjectName(QStringLiteral("bbtnGetURL"));
    setGlyph(*bbtnGetURL, QStringLiteral("GETURL"));
    btnAdd = new QPushButton(QStringLiteral("登録"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(edtURL);
    urlRow->addWidget(bbtnGetURL);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("URL："), this));
    layout->addLayout(urlRow);
    layout->addLayout(buttons);

    connectHandler(bbtnGetURL, &QPushButton::clicked, this, &TAddExtURL::bbtnGetURLClick);
    connectHandler(btnAdd, &QPushButton::clicked, this, &TAddExtURL::btnAddClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TAddExtURL::GetURL() const {
    return edtURL->text().trimmed();
}

void TAddExtURL::bbtnGetURLClick() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard comes first and the selection only where the platform has one; PickedUrl takes
    // the first that qualifies, so the clipboard wins when both hold an address.
    QStringList offered{clipboard->text(QClipboard::Clipboard)};
    if (clipboard->supportsSelection())
        offered.append(clipboard->text(QClipboard::Selection));
    // When neither text qualifies, PickedUrl gives an empty string and the field is cleared.
    edtURL->setText(TAddExtURLRules::PickedUrl(offered));
    edtURL->setCursorPosition(static_cast<int>(edtURL->text().size()));
    edtURL->setFocus();
}

void TAddExtURL::btnAddClick() {
    // An address of blanks only does nothing, and the dialog stays open.
    if (!GetURL().isEmpty())
        accept();
}

bool TAddExtURL::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edtURL && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (GetURL().isEmpty() ? btnCancel : btnAdd)->setFocus();
            // Returning true consumes the key, so neither the field nor the dialog acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
