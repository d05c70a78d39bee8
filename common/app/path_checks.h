#pragma once

#include <QString>

// Whether a name read from a file or a setting names one entry inside its folder: not empty,
// not "." or "..", and without a separator (so also not an absolute path) or a NUL.
bool IsPlainFileName(const QString& name);

// A plain name without control characters that the code page carries unchanged: converted to
// CP932 and back it is the same text, so the name written into a settings or instruction file,
// one line each, is the name that was checked (a "¥" would become a backslash there, a "‾" a
// tilde, a character the code page lacks a "?").
bool IsCodePageFileName(const QString& name);

// A code-page name that also names the same one entry on the updater's Windows file systems:
// none of the characters they refuse (a ":" would name a drive or a stream) and no trailing dot
// or blank, which they drop, so that another file would be meant.
bool IsWindowsFileName(const QString& name);
