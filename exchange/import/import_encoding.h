#pragma once

#include <QString>

// Whether a file chosen for import is Shift-JIS (code page 932) text, judged over every byte of
// it, so that no part of a file the import would read as garbled text is ever stored.
//
// A file is refused when it begins with the byte-order mark of UTF-8, holds bytes that are no
// CP932 character, or is valid UTF-8 throughout with text beyond ASCII (which CP932 text with
// Japanese in it practically never is). A file whose only bytes beyond ASCII are half-width
// katakana (0xA1 to 0xDF, the kana readings of an address book) is Shift-JIS even when those
// bytes happen to form UTF-8 ("ﾃｨ" is the UTF-8 of "è"). A file that cannot be read is left
// to the reading that follows, which tells so.
bool IsWrittenInAnotherEncoding(const QString& path);

// The message that refuses such a file.
QString AnotherEncodingRefusal();
