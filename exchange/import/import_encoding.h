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
// made of whole CP932 characters is UTF-8. A first line behind UTF-8's byte-order mark is UTF-8.
//
// A line that is both is weighed in both readings as the text of an address book (names,
// readings, addresses, company names, notes, titles such as 先生, 御中, 様), and taken as one of
// them unasked only where the other reading is one no contact file holds: it is UTF-8 when only
// its Shift-JIS reading is implausible, Shift-JIS when only its UTF-8 reading is, and doubtful
// when both or neither are. Half-width katakana (0xA1 to 0xDF) and the first bytes of
// full-width characters readily form UTF-8 ("ﾐｶﾐｸﾐｺ" reads "жик", "ﾐｳﾗ先生" reads "гא搶": a
// character of three bytes proves nothing), and every name of a script of two-byte letters
// forms CP932 ("José" reads "Josﾃｩ", "Ελένη" reads "ﾎ偏ｻﾎｭﾎｽﾎｷ", "山田" reads "螻ｱ逕ｰ").
//
// The Shift-JIS reading is implausible where half-width kana break the order of kana (ﾞ after
// a kana that takes none, ﾟ after other than ﾊ to ﾎ, a small kana after one it cannot follow,
// ｰ or ﾝ beginning a run, ｦ inside one), where ｡｢｣､ stand between letters, where half-width kana
// stand among the Latin letters of a word, where a kana of one syllable stands beside Latin
// words or a full-width kana or kanji (or one of two syllables between Latin words), and where
// rare full-width characters (the kanji of level 2, the NEC and IBM extensions, the symbols
// beyond row 1) are as many as common ones.
//
// The UTF-8 reading is implausible only where it holds what no text does: C1 controls; the
// symbols, digits and punctuation of the two-byte blocks that no name or address holds, and
// unassigned and private-use characters; an ordinal indicator, superscript digit or fraction
// (ª º ¹ ² ³ ¼ ½ ¾) glued to a letter beyond ASCII, as the half-width kana pairs that form them
// stand ("ﾅｶﾉｱﾂｺ" reads "Ŷɱº", "ﾂｼﾏ様" reads "¼ϗl"); marks on no letter; a word of letters of
// two scripts (a letter typed for a look-alike of the word's own script, Latin i or I in
// Cyrillic, Greek ε in Latin, counts as of that script; Hebrew geresh and maqaf belong to Hebrew
// words); archaic letters (Ϸ, Ѣ); a word whose case is no word's (a capital after small letters
// but in "McDonald"); and a word of two letters or more without a vowel, but an
// abbreviation ("кв.", "пр-т") or a word in capitals ("ЖК"). The signs of Latin-1 that
// addresses, company names and notes hold (¡ ¿ « » £ ° ± µ ® ´, the soft hyphen, × ÷, and the
// ordinals, superscripts and fractions after a number, an ASCII letter, a full stop or a blank:
// "n° 5", "3.º", "Nº", "m²", "12½") part words as a blank does. Words in small letters only and
// letters alone ("łukasz nowak", "ü. özdemir", "ŵ. ŷ") are text.
//
// The UTF-8 reading is weighed once more with the exceptions that let what half-width kana readily
// form be text too: the digits and number signs of the Arabic script and N'Ko, in which Iranian,
// Afghan, Pakistani and Arab addresses, postcodes, telephone numbers, amounts, shares and dates are
// written ("Tehran ۱۴۱۵۵", "No. ٣", "۱۲٫۵", "۱۲٪", "۱۴۰۱؍۱۱؍۱۹"), part words as a blank does and
// are implausible only glued to a letter beyond ASCII ("ﾄｼﾛｳ" reads "ļ۳", "ﾄｼﾙｪ" "ļ٪"); the comma,
// semicolon, question mark and Urdu full stop of the Arabic script (، ؛ ؟ ۔), which follow a word
// of any script ("ولیعصر،", "No. ۱۲،Tehran"), part words wherever they stand; and the words of
// consonants that legal forms, parts of addresses and units are written with, in small letters or
// capitalised ("жк", "кв 12", "10 кг", "Хк"), are words. Where the two weighings differ, the line
// is doubtful whatever its Shift-JIS reading: a reading of half-width kana may form them ("ﾘ君"
// reads "،N", "Andy ﾛｳ Chen" "Andy ۳ Chen", "ﾐｶﾐｺ" "жк"), and the exceptions may turn a verdict
// into a question, never decide it against the other reading.
//
// Every doubtful line is put to the user, as the import would store it, before the file is
// taken, so that a yes takes only what the user saw.
//
// The file is refused when it holds lines of both encodings (the message names the first line
// of each), any line of UTF-8, bytes that are no CP932 character, or more doubtful lines than a
// question can show whose list cannot be written, and when it cannot be read to its end. A
// file that cannot be opened is left to the reading that follows, which tells so.

// A line of a file put to the user: its number and its text as the import would store it, long
// stretches of ASCII shortened in a long line.
struct ImportEncodingDoubt {
    std::int64_t Line = 0;
    QString Shown;
};

// What the check found: the message that refuses the file, or the lines to put to the user
// before it is taken (in the file's order; the first ImportDoubtsShownMax of DoubtCount), or
// neither for Shift-JIS text; the content judged, so that an answer holds for that content
// only, and its lines.
struct ImportEncoding {
    std::optional<QString> Refusal;
    std::vector<ImportEncodingDoubt> Doubts;
    std::int64_t DoubtCount = 0;
    ImportContent Content;
    std::int64_t LineCount = 0;
};
// doubtList: where every doubtful line is written, one a line as the question shows them, when
// there are more than the question shows; a file with that many is refused when the list cannot
// be written there. Without it no list is written.
ImportEncoding JudgeImportEncoding(const QString& path, const QString& doubtList = {});

// The most doubtful lines a question shows; the others are written to the list of them.
inline constexpr std::size_t ImportDoubtsShownMax = 10000;
// The name of that list in the data folder.
inline constexpr const char* ImportDoubtListName = "InDoubt.txt";

// The question that asks whether to take the file as it reads, and the lines it shows, one a
// line: "<number> 行目 : <text>". Where it shows fewer lines than count, it names the list in
// the data folder that holds them all.
QString ImportEncodingQuestion(const std::vector<ImportEncodingDoubt>& doubts, std::int64_t count);
QString ImportEncodingDoubtList(const std::vector<ImportEncodingDoubt>& doubts);
// The message of a run that stops before its first line because nobody answered the question.
QString ImportEncodingDoubtRefusal(const std::vector<ImportEncodingDoubt>& doubts,
                                   std::int64_t count);

// What one line (without its line end) tells of the file's encoding, as the check judges it.
enum class ImportLineEncoding { Either, ShiftJis, Utf8, Doubtful, Neither };
ImportLineEncoding JudgeImportLine(std::string_view line);
