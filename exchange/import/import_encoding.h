#pragma once

#include <QString>
#include <optional>

// Whether a file chosen for import is Shift-JIS (code page 932) text, judged line by line over
// every byte of it, so that no part of a file the import would read as garbled text is ever
// stored. Gives the message that refuses the file, or nothing for Shift-JIS text.
//
// A line without bytes beyond ASCII reads alike in both encodings. A line that is not valid
// UTF-8 but is made of whole CP932 characters is Shift-JIS. A line that is valid UTF-8 with a
// byte beyond ASCII that is no half-width katakana (0xA1 to 0xDF) is UTF-8, though its bytes
// may well form CP932 characters too: Japanese in UTF-8 mostly does ("山田" reads as
// "螻ｱ逕ｰ"), while Shift-JIS text with Japanese in it practically never forms UTF-8. A line
// whose only bytes beyond ASCII are half-width katakana is left to the other lines, as it may
// be either: the kana readings of an address book may happen to form UTF-8 ("ﾃｨ" is the UTF-8
// of "è"). A first line behind UTF-8's byte-order mark is UTF-8.
//
// The file is refused when it holds lines of both encodings (the message names the first line
// of each), any line of UTF-8, or bytes that are no CP932 character. A file that cannot be read
// is left to the reading that follows, which tells so.
std::optional<QString> ImportEncodingRefusal(const QString& path);
