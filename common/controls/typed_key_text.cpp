#include "common/controls/typed_key_text.h"

#include <QKeyEvent>

namespace {

// Ctrl alone or with Shift makes a shortcut; Ctrl with Alt is AltGr, which types.
bool heldForAShortcut(Qt::KeyboardModifiers modifiers) {
    return modifiers == Qt::ControlModifier ||
           modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
}

bool startsWithSurrogatePair(const QString& text) {
    return text.size() > 1 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
}

bool typesText(const QKeyEvent& event, TypingEdit edit) {
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    // Keyboards give joiners and direction marks with Ctrl+Shift, so these count first.
    if (first.category() == QChar::Other_Format)
        return true;
    if (heldForAShortcut(event.modifiers()))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           startsWithSurrogatePair(text) || (edit == TypingEdit::Memo && first == u'\t');
}

} // namespace

QString typedKeyText(const QKeyEvent& event, TypingEdit edit) {
    return typesText(event, edit) ? event.text() : QString();
}
