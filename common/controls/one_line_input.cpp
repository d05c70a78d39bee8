/*
 * Keeps each user edit of a one-line edit on one line by rewriting it through OneLineText.
 */
#include "common/controls/one_line_input.h"

#include "common/text/ansi_fit.h"

#include <QLineEdit>

void keepOnOneLine(QLineEdit& edit) {
    QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& text) {
        const QString line = OneLineText(text);
        if (line == text)
            return;
        // The caret goes where the converted text before it ends, so it stays behind what was
        // typed.
        const qsizetype caret = OneLineText(text.left(edit.cursorPosition())).size();
        edit.setText(line);
        edit.setCursorPosition(static_cast<int>(caret));
    });
}
