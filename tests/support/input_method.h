#pragma once

// Input method events as IBus and Fcitx hand them to a control, for the tests of the reading
// capture and of the name dictionary it drives.

#include <QApplication>
#include <QColor>
#include <QInputMethodEvent>
#include <QString>
#include <QTextCharFormat>
#include <QWidget>
#include <initializer_list>

// A preedit: underlined while typed, the segment under conversion with a background. The posted
// reading step is delivered before it returns, as the event loop would.
inline void sendPreedit(QWidget* control, const QString& text, bool converted) {
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    if (converted)
        format.setBackground(QColor(0xD1, 0xEA, 0xFF));
    const auto length = static_cast<int>(text.size());
    QInputMethodEvent event(text, {{QInputMethodEvent::TextFormat, 0, length, format},
                                   {QInputMethodEvent::Cursor, length, 1}});
    QApplication::sendEvent(control, &event);
    QCoreApplication::sendPostedEvents();
}

// A reading typed syllable by syllable and not converted yet ("や", "やま", "やまだ").
inline void typeSyllables(QWidget* control, std::initializer_list<const char*> steps) {
    for (const char* step : steps)
        sendPreedit(control, QString::fromUtf8(step), false);
}

// A converted text the input method hands over (commits) at the caret, as a user's typing of
// Japanese arrives.
inline void commitText(QWidget* control, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(control, &event);
}
