/*
 * Builds a fixed-size dialog with the word edit and three buttons. Search and Clear both accept
 * the dialog, Clear only after emptying the edit, so after Clear GetWord returns an empty word;
 * Cancel rejects. SetWord fills the edit and selects its text, so typing replaces it.
 */
#include "shell/narrowing/word_search.h"

#include "common/app/handler_connector.h"
#include "common/app/help_context.h"
#include "common/text/text_helpers.h"
#include "printdialogs/objectdialogs/enter_target.h"
#include "shell/narrowing/dialog_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr HelpTopic WordSearchHelpContext = HelpTopic::WordSearch;

} // namespace

TWordSearch::TWordSearch(QWidget* owner)
    : QDialog(owner, FixedDialogFlags), edtWord(new QLineEdit(this)),
      btnSearch(makeDialogButton("btnSearch", "検索", this)),
      btnClear(makeDialogButton("btnClear", "検索の解除", this)),
      btnCancel(makeDialogButton("btnCancel", "キャンセル", this)) {
    setObjectName("WordSearch");
    setWindowTitle("一覧内のワード検索");
    setHelpContext(*this, WordSearchHelpContext);
    edtWord->setObjectName("edtWord");
    edtWord->setMinimumWidth(360);
    // As the default button, Search is pressed by Enter in the dialog when the focused widget does
    // not take the key itself.
    btnSearch->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(
        new QLabel("表示しているアドレス帳一覧の内容を、指定した文字列で検索します", this));
    layout->addWidget(new QLabel("該当する文字列のある行が見つかれば、その行に移動します", this));
    layout->addWidget(edtWord);
    layout->addWidget(
        new QLabel("※アドレス帳の件数が多い場合、検索に時間がかかる場合があります", this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : {btnSearch, btnClear, btnCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    connectHandler(btnSearch, &QPushButton::clicked, this, &QDialog::accept);
    connectHandler(btnClear, &QPushButton::clicked, this, &TWordSearch::btnClearClick);
    connectHandler(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    focusOnEnter(edtWord, [this] { return btnSearch; });
}

void TWordSearch::SetWord(const QString& text) {
    edtWord->setText(text);
    edtWord->end(false);
    edtWord->selectAll();
}

// Blanks and control characters at either end go; an ideographic space is part of the word.
QString TWordSearch::GetWord() const {
    return TrimBlanks(edtWord->text());
}

void TWordSearch::btnClearClick() {
    // The edit is cleared before accept, so a caller reading GetWord after the dialog closes sees
    // an empty word.
    edtWord->clear();
    accept();
}
