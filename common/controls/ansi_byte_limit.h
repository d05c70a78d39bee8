#pragma once

class QLineEdit;

// The maximum length of an edit of ANSI text, counted in CP932 bytes as the table field stores
// them: what is typed or pasted beyond the limit is taken back before the caret, so a
// double-byte character is never split and the text before and after the caret stays.
// Calling it again changes the limit; 0 lifts it.
void limitAnsiBytes(QLineEdit& edit, int maxBytes);
