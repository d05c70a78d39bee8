/*
 * Keeps a line edit's text within a code-page byte budget: limitAnsiBytes stores the budget as the
 * "maxBytes" property and hooks textEdited once, and cutToLimit trims characters before the caret
 * after each user edit until the text fits.
 */
#include "common/controls/ansi_byte_limit.h"

#include "base/cp932_codec.h"

#include <QLineEdit>

namespace {

void cutToLimit(QLineEdit& edit) {
    const int maxBytes = edit.property("maxBytes").toInt();
    QString text = edit.text();
    if (maxBytes <= 0)
        return;
    if (ansiByteLength(text) <= static_cast<std::size_t>(maxBytes))
        return;
    int caret = edit.cursorPosition();
    // With 4 bytes allowed, "ab漢字" (6 bytes) and the caret at 4, removing index 3 leaves "ab漢" and
    // moves the caret to 3.
    while (ansiByteLength(text) > static_cast<std::size_t>(maxBytes)) {
        int at = caret > 0 ? caret - 1 : static_cast<int>(text.size()) - 1;
        // A low surrogate takes its high half with it, so a pair is never split.
        const int width = at > 0 && text.at(at).isLowSurrogate() ? 2 : 1;
        at -= width - 1;
        text.remove(at, width);
        if (caret > at)
            caret = at;
    }
    edit.setText(text);
    edit.setCursorPosition(caret);
}

} // namespace

void limitAnsiBytes(QLineEdit& edit, int maxBytes) {
    const bool limitedBefore = edit.property("maxBytes").isValid();
    // The character limit is never tighter than the byte limit, since each character costs at
    // least one byte; 0 or less means unlimited.
    edit.setMaxLength(maxBytes > 0 ? maxBytes : 32767);
    edit.setProperty("maxBytes", maxBytes);
    // A property already present means the handler is connected, so a second call only changes the
    // budget.
    if (!limitedBefore)
        QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit] { cutToLimit(edit); });
}
