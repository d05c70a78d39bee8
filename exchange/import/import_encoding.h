#pragma once

#include "exchange/import/import_file.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Whether a file chosen for import is Shift-JIS (code page 932) text, judged line by line over
// every byte of it, so that no part of a file the import would read as garbled text is ever
// stored unasked.
//
// A line without bytes beyond ASCII reads alike in both encodings. A line that is not valid
// UTF-8 but is made of whole CP932 characters is Shift-JIS; a line that is valid UTF-8 but not
// made of whole CP932 characters is UTF-8. A line that is both is UTF-8 when its UTF-8 reading
// holds a character of three or four bytes: every kana and kanji is such a character in UTF-8,
// and Japanese in UTF-8 mostly forms CP932 characters too ("山田" reads as "螻ｱ逕ｰ"), while
// Shift-JIS rarely forms one (a byte of 0xE0 to 0xEF must stand where UTF-8 begins a character,
// followed by two bytes of 0x80 to 0xBF). A first line behind UTF-8's byte-order mark is UTF-8.
//
// A line that is both with only two-byte characters in its UTF-8 reading is judged by the
// words that reading forms. Half-width katakana (0xA1 to 0xDF) and the first bytes of
// full-width characters (0x81 to 0x9F) readily form two-byte UTF-8: "ﾐｳﾗ　ﾐｶ" reads as "гׁ@ж",
// "ﾏｺﾄ様" as "Ϻėl", "ﾃｨﾌｧﾆｰ" as "ȩ̀ư". So does every name written in a script of two-byte
// letters: "José" reads in CP932 as "Josﾃｩ", "Dương" as "Dﾆｰﾆ｡ng", "Ελένη" as "ﾎ偏ｻﾎｭﾎｽﾎｷ". The
// letters of every block of those scripts count (Latin with Extended-A and -B and the IPA
// Extensions, Greek, Cyrillic with its Supplement, Armenian, Hebrew, Arabic, Syriac, Thaana,
// N'Ko), with the modifier letters (ʻ, ʼ) and the marks on them. A name's words are of one
// script, each in one case, capitalised, or without case (ß among capitals, "GROßMANN"): Latin
// accents among ASCII letters, some of which are ASCII in the CP932 reading too, or three or
// more letters of another script, or two that are capitalised or have no case. The readings form
// odd mixes: scripts side by side in a word, points and marks after no letter of their script,
// C1 controls, letters alone between blanks and commas, two small letters ("ﾐｷﾐｶ" reads "зж"),
// ASCII letters only where a full-width character's second byte falls. A line of a name's
// words, and none of those, is UTF-8; a line of those alone tells nothing, as a line of ASCII.
// A line the words cannot settle ("Öz" reads "ﾃ奔" and may be either), or that holds both kinds,
// is doubtful: the file is taken only when the user, shown every such line as the import would
// store it, chooses to. A file in which no line is readable only as Shift-JIS has given no sign
// of it either: its lines beyond ASCII that told nothing are put to the user the same way.
//
// The file is refused when it holds lines of both encodings (the message names the first line
// of each), any line of UTF-8, bytes that are no CP932 character, or more doubtful lines than a
// question can show, and when it cannot be read to its end. A file that cannot be opened is
// left to the reading that follows, which tells so.

// A line of a file put to the user: its number and its text as the import would store it, long
// stretches of ASCII shortened in a long line.
struct ImportEncodingDoubt {
    std::int64_t Line = 0;
    QString Shown;
};

// What the check found: the message that refuses the file, or the lines to put to the user
// before it is taken (in the file's order), or neither for Shift-JIS text; and the content
// judged, so that an answer holds for that content only.
struct ImportEncoding {
    std::optional<QString> Refusal;
    std::vector<ImportEncodingDoubt> Doubts;
    ImportContent Content;
};
ImportEncoding JudgeImportEncoding(const QString& path);

// The most doubtful lines a question shows; a file with more is refused.
inline constexpr std::size_t ImportDoubtsShownMax = 10000;

// The question that asks whether to take the file as it reads, and the lines it shows, one a
// line: "<number> 行目 : <text>".
QString ImportEncodingQuestion(const std::vector<ImportEncodingDoubt>& doubts);
QString ImportEncodingDoubtList(const std::vector<ImportEncodingDoubt>& doubts);
// The message of a run that stops before its first line because nobody answered the question.
QString ImportEncodingDoubtRefusal(const std::vector<ImportEncodingDoubt>& doubts);

// What one line (without its line end) tells of the file's encoding, as the check judges it.
enum class ImportLineEncoding { Either, ShiftJis, Utf8, Doubtful, Neither };
ImportLineEncoding JudgeImportLine(std::string_view line);
