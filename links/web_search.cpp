/*
 * Builds a word-search dialog with the word field, a note that no search service can be reached,
 * and the button box closeButtonBox gives for this dialog; no search is ever made.
 */
#include "links/web_search.h"

#include "links/close_button.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TWebSearch::TWebSearch(QWidget* owner) : QDialog(owner) {
    setObjectName("TWebSearch");
    setWindowTitle("Web検索");
    edtWord = new QLineEdit(this);
    edtWord->setObjectName("edtWord");
    auto* note = new QLabel("この版ではWeb検索のサービスに接続できません", this);
    QDialogButtonBox* buttons = closeButtonBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("検索する語句", this));
    layout->addWidget(edtWord);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

void TWebSearch::SetWord(const QString& Word) {
    edtWord->setText(Word);
    // Puts the cursor after the last character of the word.
    edtWord->setCursorPosition(Word.size());
}
