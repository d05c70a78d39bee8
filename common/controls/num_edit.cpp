#include "common/controls/num_edit.h"

#include "common/controls/typed_key_text.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent) {
    SetAlignment(alignment_);
}

void TNumEdit::SetNumOnly(bool Value) {
    numOnly_ = Value;
}

void TNumEdit::SetAlignment(TAlignment Value) {
    alignment_ = Value;
    setAlignment(horizontalQtAlignment(Value) | Qt::AlignVCenter);
}

// Only the ASCII digits pass; a key that types nothing (arrows, deletion, shortcuts) always
// does.
bool TNumEdit::refusesTyped(const QString& text) const {
    return numOnly_ &&
           std::any_of(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    if (refusesTyped(typedKeyText(*event, TypingEdit::OneLine))) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// What the input method commits counts as typed, character by character: its digits go in,
// the rest is refused.
void TNumEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (refusesTyped(event->commitString())) {
        QString digits = event->commitString();
        digits.removeIf([this](QChar c) { return refusesTyped(QString(c)); });
        QInputMethodEvent filtered(event->preeditString(), event->attributes());
        filtered.setCommitString(digits, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&filtered);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
