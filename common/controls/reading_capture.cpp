#include "common/controls/reading_capture.h"

#include "base/cp932_codec.h"
#include "common/text/japanese_text.h"

namespace {

constexpr char16_t FirstHiragana = u'ぁ';
constexpr char16_t LastHiragana = u'ん';
constexpr char16_t HiraganaToKatakanaOffset = u'ア' - u'あ';

bool hasHalfWidthKatakana(char16_t hiragana) {
    return hiragana >= FirstHiragana && hiragana <= LastHiragana && hiragana != u'ゎ' &&
           hiragana != u'ゐ' && hiragana != u'ゑ';
}

// The katakana of the hiragana that have a half-width form; the width table does the rest.
QString hiraganaToKatakana(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        if (hasHalfWidthKatakana(c.unicode()))
            c = QChar(static_cast<char16_t>(c.unicode() + HiraganaToKatakanaOffset));
    }
    return result;
}

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "ｬ" to "ﾟ": the half-width kana that end a syllable ("｡" to "ｫ" do not).
bool isSyllableKana(unsigned char c) {
    return c >= 0xAC && c <= 0xDF;
}

bool isOneOf(unsigned char c, std::string_view letters) {
    return letters.find(static_cast<char>(c)) != std::string_view::npos;
}

// With romaji pending: whether the last letter completes a syllable. b is the byte before the
// last, a the one before b (0 when the reading is shorter).
bool completesSyllable(unsigned char c, unsigned char b, unsigned char a) {
    switch (c) {
    case 'h': // "sh", "ch", "th", "wh" go on; "hh" only as "hhh"
        if (isOneOf(b, "cstw"))
            return false;
        return b == 'h' ? a == 'h' : true;
    case 't': // "lt" goes on ("ltu"); "tt" only as "ttt"
        if (b == 'l')
            return false;
        return b == 't' ? a == 't' : true;
    case 'y': // after a vowel "y" starts anew; "ky", "ny" ... go on
        if (isOneOf(b, "aeiouvw"))
            return true;
        return b == 'y' && a == 'y';
    default:
        if (isSyllableKana(c))
            return true;
        return b != c || a == c; // a doubled letter ("kk") goes on, a tripled one does not
    }
}

AnsiString singleByteCharacters(const AnsiString& text) {
    std::string kept;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (isCp932LeadByte(text.byteAt(pos)))
            ++pos;
        else
            kept += static_cast<char>(text.byteAt(pos));
    }
    return AnsiString::fromBytes(std::move(kept));
}

} // namespace

AnsiString HiraganaToHalfKatakana(const QString& text) {
    return ToHalfWidth(toAnsi(hiraganaToKatakana(text)));
}

bool IsSyllableBoundary(std::string_view reading, bool& romajiPending) {
    if (reading.empty())
        return false;
    const auto byteFromEnd = [&](std::size_t back) -> unsigned char {
        return back < reading.size()
                   ? static_cast<unsigned char>(reading[reading.size() - 1 - back])
                   : 0;
    };
    const unsigned char c = byteFromEnd(0);
    bool boundary;
    if (!romajiPending || reading.size() == 1) {
        boundary = !isAsciiLetter(c);
        if (!boundary)
            romajiPending = true;
    } else {
        boundary = completesSyllable(c, byteFromEnd(1), byteFromEnd(2));
    }
    if (boundary)
        romajiPending = false;
    return boundary;
}

void ReadingCapture::startComposition(bool blankBeforeCaret, bool replacesWholeText) {
    composing_ = true;
    replacesWholeText_ = replacesWholeText;
    nameKind_ = blankBeforeCaret ? TNameDicKind::nkLineage : TNameDicKind::nkFirst;
    romajiPending_ = false;
    compositionReading_ = {};
}

bool ReadingCapture::updateComposition(const QString& preedit, bool unconverted) {
    // A converted preedit holds kanji; its reading is the last one typed.
    if (unconverted)
        compositionReading_ = HiraganaToHalfKatakana(preedit);
    if (compositionReading_.empty() || compositionReading_.size() > longestReading_)
        return false;
    showDictionary_ = unconverted;
    reading_ = compositionReading_;
    return IsSyllableBoundary(reading_.view(), romajiPending_);
}

ReadingCapture::Result ReadingCapture::endComposition(bool committed) {
    composing_ = false;
    Result result;
    result.replacesWholeText = replacesWholeText_;
    if (committed)
        result.reading = singleByteCharacters(compositionReading_);
    return result;
}
