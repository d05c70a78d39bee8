#pragma once

#include <QString>
#include <optional>

// Whether a file chosen for import is Shift-JIS (code page 932) text, judged line by line over
// every byte of it, so that no part of a file the import would read as garbled text is ever
// stored. Gives the message that refuses the file, or nothing for Shift-JIS text.
//
// A line without bytes beyond ASCII reads alike in both encodings. A line that is not valid
// UTF-8 but is made of whole CP932 characters is Shift-JIS; a line that is valid UTF-8 but not
// made of whole CP932 characters is UTF-8. A line that is both is UTF-8 when its UTF-8 reading
// holds a character of three or four bytes, and is left to the other lines when it does not.
// Every kana and kanji is such a character in UTF-8, and Japanese in UTF-8 mostly forms CP932
// characters too ("山田" reads as "螻ｱ逕ｰ"), so such a line is Japanese in UTF-8. Shift-JIS
// rarely forms one: a byte of 0xE0 to 0xEF (the first byte of a rarer kanji, or a second byte)
// must stand where UTF-8 begins a character, followed by two bytes of 0x80 to 0xBF. Half-width
// katakana (0xA1 to 0xDF) and the first bytes of full-width characters (0x81 to 0x9F), on the
// other hand, readily form two-byte UTF-8 letters of Latin, Greek, Cyrillic or Hebrew: the
// reading "ﾐｳﾗ　ﾐｶ" reads in UTF-8 as Cyrillic and Hebrew, "ﾏｺﾄ様" as "Ϻėl", "ﾃｨ" as "è".
// Such a line tells nothing of the file's encoding, though it may be UTF-8 of such letters
// ("Straße" forms "Straﾃ歹"). A first line behind UTF-8's byte-order mark is UTF-8.
//
// The file is refused when it holds lines of both encodings (the message names the first line
// of each), any line of UTF-8, or bytes that are no CP932 character, and when it cannot be read
// to its end. A file that cannot be opened is left to the reading that follows, which tells so.
std::optional<QString> ImportEncodingRefusal(const QString& path);
