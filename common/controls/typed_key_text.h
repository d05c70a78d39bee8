#pragma once

#include <QString>

class QKeyEvent;

// Whether the edit takes a TAB as text (a memo) or never (a one-line edit).
enum class TypingEdit { OneLine, Memo };

// The text a key types into one of Qt's edits, judged as the edits judge it: a key whose text is
// a character of any kind but a control character (a private-use character, an emoji's surrogate
// pair, a format character such as U+200D) types it whole, with Ctrl or Ctrl+Shift held only a
// format character; a memo also takes a TAB. Empty for a key that types nothing (arrows,
// Backspace, shortcuts). A filter of what may be typed checks this text, so that no key gets
// past it into the edit.
QString typedKeyText(const QKeyEvent& event, TypingEdit edit);
