#pragma once

#include "base/ansi_string.h"

#include <QString>

// A file path kept in a CP932 settings file (a recent file, the last file written). A path that
// CP932 holds whole is stored as it is, as it always was. Any other would read back with "?" (or
// another character) in place of some of its own and name a file that is not there, so it is
// stored as the mark "unicode:" followed by the path with "%" and every character CP932 cannot
// keep written as the percent-escaped bytes of its UTF-8 form. A stored path is absolute, so no
// plain one starts with the mark, and a reader that knows only plain paths takes such an entry
// for a path in no folder of its own and passes it over.
AnsiString StoredPathText(const QString& path);
// The path a stored text stands for; a text without the mark is the path itself.
QString PathFromStoredText(const AnsiString& text);
