#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The two readings of a line that is valid both as UTF-8 and as CP932, each weighed as the text
// of an address book: names, readings, addresses, company names and titles. Each reading is fed
// character by character as the walk over the line's bytes finishes it, and tells at the line's
// end whether it is plausible. The counts a reading keeps stop at three, so that a word or a
// run of kana of gigabytes costs no more than a short one.

bool isAsciiLetter(char c);

// The scripts a word's letters may belong to, one bit each. Hiragana, katakana and kanji are
// one script: Japanese words mix them.
enum class Script : std::uint8_t {
    None,
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Syriac,
    Thaana,
    Nko,
    Han,
    Hangul,
    Other
};
using Scripts = std::uint16_t;

// What a character of the UTF-8 reading is to the words it forms.
enum class Utf8CharKind : std::uint8_t {
    Separator,
    // The middle dot: joins two letters into one word ("Gal·la"), parts words elsewhere.
    Joiner,
    // C1 controls, symbols and punctuation that no name or address holds.
    Sign,
    // Ordinal indicators, superscript digits and fractions (º ª ² ½), and with the exceptions
    // the decimal digits and number signs of the Arabic script and N'Ko (۱۲, ٣, ٫ ٬ ٪, ؍): part
    // words, and stand glued to no letter beyond ASCII.
    Figure,
    AsciiLetter,
    Letter,
    // Modifier letters (ʻ, ʼ, ー): in words of any script.
    Modifier,
    Mark,
    // Punctuation of one script that stands inside its words (Hebrew geresh and maqaf).
    ScriptPunctuation
};

// A letter's case as the words of names use it: a letter without a counterpart in the other
// case (ß, ĸ, many IPA letters) fits any of them, as ß stands among capitals in "GROßMANN"; a
// title-case digraph (ǅ) begins a capitalised word.
enum class LetterCase : std::uint8_t { None, Capital, Small };

struct Utf8Char {
    Utf8CharKind Kind = Utf8CharKind::Sign;
    Script Of = Script::None;
    LetterCase Case = LetterCase::None;
    // A letter's script and the scripts it passes for as a look-alike of one of their letters
    // (Latin i for Cyrillic і, Greek ε for Latin ɛ).
    Scripts PassesFor = 0;
    bool Vowel = false;
    // A letter no living orthography uses.
    bool Archaic = false;
    bool Palochka = false;
};
// Whether the UTF-8 reading is weighed with the exceptions that let the numbers, amounts and dates
// of the Arabic script and N'Ko, its punctuation, and the words of consonants that abbreviate
// units, parts of addresses and legal forms ("кв", "кг", "жк") be text. Half-width kana form
// them readily ("ﾘ君" reads "،N", "ﾐｶﾐｺ" reads "жк"), so a line is weighed both ways, and where
// only the exceptions make its reading text, or make it none, the line is doubtful: they may
// turn a verdict into a question, never decide it against the other reading.
enum class Utf8Exceptions : bool { Without, With };

Utf8Char utf8Char(char32_t c, Utf8Exceptions exceptions);

// The letter case along a word: all small, all capital, or capitalised, the latter also after a
// capitalised prefix ("McDonald"). Other mixes are what readings form ("ĂaĂb").
class WordCase {
public:
    void take(LetterCase letter);
    bool consistent() const { return state_ != State::Hump && state_ != State::Mixed; }
    // Two capitals or more, and no small letter.
    bool capitalsOnly() const { return state_ == State::Capitals; }

private:
    enum class State { Start, Capital, Capitals, Small, Capitalised, Hump, Recapitalised, Mixed };
    static State next(State state, bool upper);

    State state_ = State::Start;
};

// One word of the UTF-8 reading, character by character.
class Utf8Word {
public:
    bool empty() const { return characters_ == 0; }
    void take(char32_t c, Utf8Char character);
    // A middle dot between the word's last letter and the next.
    void join() { beyondAscii_ = true; }
    bool followsLetter() const;
    // Whether the word holds nothing beyond ASCII, and so reads alike in both encodings.
    bool asciiOnly() const { return !beyondAscii_; }
    // Whether no text holds the word: letters of two scripts, a sign, a mark on no letter, an
    // archaic letter, a case pattern of no name, or no vowel, but with the exceptions in an
    // abbreviation written without a full stop ("жк", "кв"). `abbreviated`: a full stop or a
    // hyphen follows the word.
    bool odd(bool abbreviated, Utf8Exceptions exceptions) const;

private:
    static void countOne(int& count) { count = count < 3 ? count + 1 : 3; }
    // Letters by script are weighed against each other up to this many.
    static void countUpTo(std::uint8_t& count) { count = count < 100 ? count + 1 : 100; }
    bool lookAlikesOutnumber() const;
    bool abbreviationWithoutVowel() const;

    int characters_ = 0;
    int letters_ = 0;
    Scripts scripts_ = static_cast<Scripts>(~0U);
    std::array<std::uint8_t, static_cast<std::size_t>(Script::Other) + 1> ofScript_{};
    std::uint8_t lettersUpTo_ = 0;
    bool beyondAscii_ = false;
    bool vowel_ = false;
    bool odd_ = false;
    Utf8CharKind previous_ = Utf8CharKind::Separator;
    // The word's letters while they are few enough to spell an abbreviation; past the array's
    // size the word is longer, or holds more than letters.
    std::array<char16_t, 4> spelled_{};
    std::size_t spelledLength_ = 0;
    WordCase letterCase_;
    // The case of a Cyrillic word, its palochka of no case.
    WordCase cyrillicCase_;
    const WordCase& wordCase() const;
};

// The words of a line's UTF-8 reading. The reading is plausible when no word is odd, no sign
// stands between them, and no ordinal, superscript digit, fraction, or digit or number sign of
// the Arabic script or N'Ko is glued to a letter beyond ASCII: what people type in names,
// addresses, company names and notes, in small letters or capitals, is plausible.
class Utf8Reading {
public:
    explicit Utf8Reading(Utf8Exceptions exceptions) : exceptions_(exceptions) {}
    void take(char32_t c);
    bool plausible();
    // Whether an exception weighed a character or a word otherwise than the reading without them
    // would: where none did, both readings are alike.
    bool tookExceptions() const { return exceptionsTaken_; }

private:
    void endWord(bool abbreviated);

    Utf8Exceptions exceptions_;
    Utf8Word word_;
    bool joinPending_ = false;
    bool afterLetterBeyondAscii_ = false;
    bool afterFigure_ = false;
    bool odd_ = false;
    bool exceptionsTaken_ = false;
};

// Whether an ASCII letter stands before a stretch of CP932 text: right before it, or before it
// across blanks, within the same field.
enum class LatinBefore : std::uint8_t { None, Near, Glued };
// What stands before the end of `text` (ASCII, from within one line or from a line's start),
// given what stood before the text.
LatinBefore latinBefore(std::string_view text, LatinBefore carried);

// The CP932 reading of a line. It is implausible where half-width kana break kana order, where
// ｡｢｣､ stand between letters, where half-width kana stand among the Latin letters of a word, a
// kana of one syllable beside Latin words or a full-width kana or kanji, or one of two
// syllables between Latin words, and where rare full-width characters are as many as common
// ones.
class Cp932Reading {
public:
    explicit Cp932Reading(LatinBefore before = LatinBefore::None)
        : before_(before), latinInWord_(before == LatinBefore::Glued) {}
    // A character: one byte, or a lead byte and its trail byte.
    void take(unsigned char first, unsigned char second);
    bool plausible();

private:
    enum class Cp932Kind : std::uint8_t { AsciiLetter, Blank, AsciiOther, Letter, Other };
    void takeKana(unsigned char byte);
    void takeOther(Cp932Kind kind);
    void endRun(bool asciiLetterFollows, bool fullWidthFollows);
    void fault() { implausible_ = true; }

    LatinBefore before_;
    bool latinInWord_;
    bool kanaAfterLatin_ = false;
    bool previousLetter_ = false;
    bool previousFullWidth_ = false;
    bool punctuationAfterLetter_ = false;
    bool loneRunBehind_ = false;
    // The run of half-width kana in hand.
    int runLength_ = 0;
    int runSyllables_ = 0;
    LatinBefore runBefore_ = LatinBefore::None;
    bool runAfterFullWidth_ = false;
    unsigned char lastKana_ = 0;
    unsigned char base_ = 0; // the kana whose syllable marks and small kana may still join
    bool baseMarked_ = false;
    bool baseSmall_ = false;
    std::int64_t rare_ = 0;
    std::int64_t common_ = 0;
    bool implausible_ = false;
};
