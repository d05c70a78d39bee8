#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstddef>
#include <string_view>

// What a reading-capture control itself holds. Only a kanji control writes readings into its
// associate.
enum class TInputKind { itKana, itKanji };

// Surname or given name: the kind of name the current composition types.
enum class TNameDicKind { nkLineage, nkFirst };

// The reading of a Japanese text as the name dictionary and the reading fields hold it: hiragana
// become half-width katakana (voiced ones two characters, "が" gives "ｶﾞ"), and the width table
// then narrows everything else that has a half-width form. The hiragana taken are the plain and
// small kana "ぁ" to "ん" except "ゎ", "ゐ" and "ゑ", which have no half-width form.
AnsiString HiraganaToHalfKatakana(const QString& text);

// The syllable rules of a reading being typed: whether the last character typed completed a
// syllable, given whether romaji letters were pending before it. Updates romajiPending: set when
// a first letter starts a syllable, cleared on a boundary.
bool IsSyllableBoundary(std::string_view reading, bool& romajiPending);

// The reading of one input-method composition, built from what Linux input methods hand to the
// program: a preedit text (hiragana with the romaji still pending, or after conversion the
// converted text) and at the end a commit. The last unconverted preedit is the reading; while
// the composition is unconverted, every syllable boundary asks the owner to look the reading up
// in the name dictionary.
class ReadingCapture {
public:
    // Readings longer than longestReading bytes are not looked up.
    explicit ReadingCapture(std::size_t longestReading) : longestReading_(longestReading) {}

    // A composition starts. blankBeforeCaret: only blanks stand before the caret, so a surname
    // is typed; replacesWholeText: the control is empty or all its text is selected, so the
    // reading replaces the associate's text instead of being appended to it.
    void startComposition(bool blankBeforeCaret, bool replacesWholeText);

    // The preedit changed. Returns true at a syllable boundary (the owner is to be told).
    bool updateComposition(const QString& preedit, bool unconverted);

    struct Result {
        AnsiString reading; // single-byte characters only; empty when nothing was committed
        bool replacesWholeText = false;
    };
    // The composition ended, with a commit or cancelled.
    Result endComposition(bool committed);

    // The composition is dropped without a result (the control cancelled it).
    void cancelComposition() { composing_ = false; }

    bool composing() const { return composing_; }
    TNameDicKind nameKind() const { return nameKind_; }
    bool showDictionary() const { return showDictionary_; }
    // The reading offered to the name dictionary.
    const AnsiString& reading() const { return reading_; }

private:
    std::size_t longestReading_;
    bool composing_ = false;
    bool replacesWholeText_ = false;
    TNameDicKind nameKind_ = TNameDicKind::nkLineage;
    bool romajiPending_ = false;
    bool showDictionary_ = false;
    AnsiString reading_;
    AnsiString compositionReading_;
};
