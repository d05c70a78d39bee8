/*
 * Builds the web-search dialog: a word field capped at MaxWordLength characters, an engine list
 * filled from EngineNames with the stored choice selected, and Search and Close buttons. Search
 * opens the engine's link for the word in the browser, stores the engine and closes the dialog
 * accepted. An event filter on the field and the list turns Enter into a focus move from the word
 * to the engine list and from the list to Search.
 */
#include "links/web/web_search.h"

#include "common/app/app_message_box.h"
#include "common/app/application.h"
#include "common/app/handler_connector.h"
#include "common/controls/resource_glyphs.h"
#include "links/maps/views/web_map.h"
#include "links/web/web_search_rules.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TWebSearch::TWebSearch(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TWebSearch"));
    setWindowTitle(QStringLiteral("Web検索"));
    edtWord = new QLineEdit(this);
    edtWord->setObjectName(QStringLiteral("edtWord"));
    // The field takes at most 112 characters, so SearchLink never sees a longer word from here.
    edtWord->setMaxLength(TWebSearchRules::MaxWordLength);
    edtWord->setMinimumWidth(280);
    cbxEngine = new QComboBox(this);
    cbxEngine->setObjectName(QStringLiteral("cbxEngine"));
    // The item order is the engine index, since currentIndex goes straight to SearchLink and
    // SaveEngine.
    for (const char* name : TWebSearchRules::EngineNames)
        cbxEngine->addItem(QString::fromUtf8(name));
    // LoadEngine already maps a stored value outside 0 to 3 to 0, so the index always names an
    // item.
    cbxEngine->setCurrentIndex(TWebSearchRules::LoadEngine());
    bbtnSearch = new QPushButton(QStringLiteral("検索"), this);
    bbtnSearch->setObjectName(QStringLiteral("bbtnSearch"));
    setGlyph(*bbtnSearch, "WEBSEARCH");
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    edtWord->installEventFilter(this);
    cbxEngine->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnSearch);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("検索名称："), this));
    layout->addWidget(edtWord);
    layout->addWidget(new QLabel(QStringLiteral("検索エンジン："), this));
    layout->addWidget(cbxEngine);
    layout->addLayout(buttons);

    connectHandler(bbtnSearch, &QPushButton::clicked, this, &TWebSearch::bbtnSearchClick);
    connectHandler(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TWebSearch::SetWord(const QString& Word) {
    edtWord->setText(Word);
    edtWord->setCursorPosition(static_cast<int>(edtWord->text().size()));
}

void TWebSearch::bbtnSearchClick() {
    // An empty field opens an information box, returns focus to the field and leaves the dialog
    // open.
    if (edtWord->text().isEmpty()) {
        AppMessageBox(this, QStringLiteral("検索名称を入力してください  "),
                      QString::fromUtf8(ProductTitle), MessageBoxFlags::Information);
        edtWord->setFocus();
        return;
    }
    const int engine = cbxEngine->currentIndex();
    // The engine is saved only when a search is made, so closing the dialog leaves the stored
    // choice as it was.
    OpenUrl(TWebSearchRules::SearchLink(engine, edtWord->text()), this);
    TWebSearchRules::SaveEngine(engine);
    accept();
}

bool TWebSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == edtWord ? static_cast<QWidget*>(cbxEngine) : bbtnSearch)->setFocus();
            // Returning true consumes the key, so the dialog's default button does not act on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
