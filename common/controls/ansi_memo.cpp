#include "common/controls/ansi_memo.h"

#include "common/controls/typed_key_text.h"
#include "common/text/ansi_fit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <algorithm>

namespace {

// The text a key would put into the memo, as the memo's own handling inserts it.
QString typedText(const QKeyEvent& event) {
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        !(event.modifiers() & Qt::ControlModifier))
        return QStringLiteral("\n");
    return typedKeyText(event, TypingEdit::Memo);
}

} // namespace

TAnsiMemo::TAnsiMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

QString TAnsiMemo::admitted(const QString& offered, bool& cut) const {
    cut = false;
    if (maxBytes_ == 0)
        return MemoLineText(offered);
    const std::size_t used =
        StoredMemoBytes(toPlainText()) - StoredMemoBytes(textCursor().selectedText());
    const std::size_t room = used < maxBytes_ ? maxBytes_ - used : 0;
    // A character takes at least one byte and at most two units: more than this never fits, so
    // a huge paste is not converted whole.
    const qsizetype bound =
        static_cast<qsizetype>(std::min(room * 2 + 2, static_cast<std::size_t>(offered.size())));
    const QString memo = MemoLineText(offered.left(bound));
    const qsizetype fitting = FittingMemoUnits(memo, room);
    cut = fitting < memo.size() || bound < offered.size();
    return memo.left(fitting);
}

void TAnsiMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText() || isReadOnly())
        return;
    bool cut = false;
    const QString text = admitted(source->text(), cut);
    if (!text.isEmpty())
        insertPlainText(text);
    ensureCursorVisible();
    if (cut)
        QMetaObject::invokeMethod(this, &TAnsiMemo::inputCut, Qt::QueuedConnection);
}

void TAnsiMemo::keyPressEvent(QKeyEvent* event) {
    const QString typed = typedText(*event);
    if (typed.isEmpty() || isReadOnly()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    bool cut = false;
    const QString text = admitted(typed, cut);
    if (text == typed) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    // A TAB goes in as a blank; a character that does not fit is not typed at all.
    event->accept();
    if (cut)
        QApplication::beep();
    else
        insertPlainText(text);
}

void TAnsiMemo::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    bool cut = false;
    const QString text = commit.isEmpty() ? commit : admitted(commit, cut);
    if (text == commit) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&changed);
    if (cut)
        QApplication::beep();
}
