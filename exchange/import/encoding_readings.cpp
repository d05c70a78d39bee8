#include "exchange/import/encoding_readings.h"

#include "base/ansi_string.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr Scripts bit(Script script) {
    return static_cast<Scripts>(1U << static_cast<unsigned>(script));
}

// The scripts whose words spell their vowels with letters.
constexpr Scripts VowelScripts =
    bit(Script::Latin) | bit(Script::Greek) | bit(Script::Cyrillic) | bit(Script::Armenian);

// The script of a letter or mark of two bytes in UTF-8, by the Unicode block it lies in: Latin
// with Latin-1, Extended-A and -B and the IPA Extensions (whose letters African orthographies
// use), Greek and Coptic, Cyrillic with its Supplement, Armenian, Hebrew, Arabic with its
// Supplement, Syriac, Thaana and N'Ko. The combining diacritical marks belong to none: they
// sit on letters of any script.
Script scriptOfTwoBytes(char32_t c) {
    if (c < 0x300)
        return Script::Latin;
    if (c < 0x370)
        return Script::None;
    if (c < 0x400)
        return Script::Greek;
    if (c < 0x530)
        return Script::Cyrillic;
    if (c < 0x590)
        return Script::Armenian;
    if (c < 0x600)
        return Script::Hebrew;
    if (c < 0x700 || (c >= 0x750 && c < 0x780))
        return Script::Arabic;
    if (c < 0x750)
        return Script::Syriac;
    return c < 0x7C0 ? Script::Thaana : Script::Nko;
}

// The script of a character of three or four bytes in UTF-8, by its Unicode script.
Script scriptOfWide(char32_t c) {
    switch (QChar::script(c)) {
    case QChar::Script_Latin:
        return Script::Latin;
    case QChar::Script_Greek:
        return Script::Greek;
    case QChar::Script_Cyrillic:
        return Script::Cyrillic;
    case QChar::Script_Armenian:
        return Script::Armenian;
    case QChar::Script_Hebrew:
        return Script::Hebrew;
    case QChar::Script_Arabic:
        return Script::Arabic;
    case QChar::Script_Syriac:
        return Script::Syriac;
    case QChar::Script_Thaana:
        return Script::Thaana;
    case QChar::Script_Nko:
        return Script::Nko;
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return Script::Han;
    case QChar::Script_Hangul:
        return Script::Hangul;
    case QChar::Script_Common:
    case QChar::Script_Inherited:
    case QChar::Script_Unknown:
        return Script::None;
    default:
        return Script::Other;
    }
}

Script scriptOf(char32_t c) {
    return c < 0x800 ? scriptOfTwoBytes(c) : scriptOfWide(c);
}

// Letters of Latin, Greek and Cyrillic that look like a letter of one of the other two, by the
// confusable skeletons of Unicode's security data: people type them for the letter they look
// like (Latin i for Ukrainian і, Latin I for the palochka Ӏ, Greek ε and γ for Kabyle ɛ and ɣ,
// Latin ç ă ĕ for Chuvash ҫ ӑ ӗ), so the word counts as of that script.
constexpr std::array<std::pair<Script, std::u16string_view>, 3> LookAlikes = {{
    {Script::Latin,
     u"ʹͺͻͿΆΈΊΌΎΑΒΕΖΗΘΙΚΛΜΝΟΡΣΤΥΧΪΫάίΰαβγεηθικμνορσυφϊϋόύϐϑϒϓϔϕϜϨϩϰϱϲϳϴϵϷϸϹϺϽЀЁЅІЇЈАБВЕЗ"
     u"К"
     u"Л"
     u"М"
     u"Н"
     u"О"
     u"Р"
     u"С"
     u"Т"
     u"У"
     u"ХЬавгезкмнорсуфхьѐёѓєѕіїјћѡѢѣѲѳѴѵҌҍғҪҫҮүҰұһҽҿӀӏӐӑӒӓӔӕӖӗӘәӠӡӦӧӨөӮӯӰӱԁԊԌԍԐԑԛԜԝ"},
    {Script::Greek,
     u"ABCEFHIJKMNOPTXYZacijlopuvyµÁÉÍÏÓÝÞßáíïóúüþıĸĺŸƆƖƞƟƧƨƩƿǀǘɅɑɔɛɣɩɪɸʋʏʹʻʼʽʾˈˊˋІЇЈАВГЕИКЛМНОПРС"
     u"ТУФХаикопрстуфєіїјѰѱѲѵҮүӀӏӨӰԑ"},
    {Script::Cyrillic,
     u"ABCEGHIJKMOPSTVWXYabcdehijlopqrsvwxyÄÆÇÈËÏÖäæçèëïöÿĂăĔĕęĚěħıĸŕŸƀƂƃƄƅƏƐƖƟƷƽǀǍǎǝǶȜȝȲȳɅɍɎɏɑəɛ"
     u"ɜɢɣɩɪɯɵɸʍʏʒʙʜͶͷͺͿΑΒΓΕΗΘΙΚΛΜΟΠΡΤΥΦΧΨΪΫαγεθικνοπρστφψϊϑϒϔϕ"
     u"ϖ"
     u"ϰ"
     u"ϱ"
     u"ϲ"
     u"ϳ"
     u"ϴ"
     u"ϵ"
     u"Ϲ"
     u"Ϻ"},
}};

// The letters of two bytes in UTF-8 that Unicode's security data types as obsolete, deprecated
// or compatibility forms: archaic letters (Ϸ, Ѣ, the Molodtsov letters of Komi) and forms no
// keyboard gives (ǅ, ſ, ϲ), which no name is written with today. The ordinal indicators ª and º
// and the micro sign µ, which keyboards of today give, are signs of Latin-1 (see isLatin1Sign).
constexpr std::array<std::pair<char16_t, char16_t>, 37> ArchaicLetters = {{
    {0x0132, 0x0133}, {0x013F, 0x0140}, {0x0149, 0x0149}, {0x017F, 0x017F}, {0x018D, 0x018D},
    {0x01AA, 0x01AB}, {0x01B9, 0x01BB}, {0x01BE, 0x01BF}, {0x01C4, 0x01CC}, {0x01F1, 0x01F3},
    {0x01F6, 0x01F7}, {0x021C, 0x021D}, {0x0277, 0x0277}, {0x027C, 0x027C}, {0x029E, 0x029E},
    {0x02B0, 0x02B8}, {0x02E0, 0x02E4}, {0x0370, 0x0374}, {0x0376, 0x0377}, {0x037A, 0x037A},
    {0x037F, 0x037F}, {0x03D0, 0x03D6}, {0x03D8, 0x03E1}, {0x03F0, 0x03F5}, {0x03F7, 0x03FB},
    {0x0460, 0x0481}, {0x0500, 0x050F}, {0x052A, 0x052D}, {0x0587, 0x0587}, {0x0640, 0x0640},
    {0x066E, 0x066F}, {0x0673, 0x0673}, {0x0675, 0x0678}, {0x068E, 0x068E}, {0x06A1, 0x06A1},
    {0x07E8, 0x07EA}, {0x07FA, 0x07FA},
}};

// The vowels of the scripts that spell them, as base letters: a letter is a vowel when it is one
// of them with marks on it. The consonants that carry a syllable in Slavic and Welsh names
// (Vlk, Cwm) count with them.
constexpr std::u16string_view VowelLetters = u"aeiouywrlæøœəɛɔɪʊɨʉɑʌɯɤɐɒıαεηιουω"
                                             u"аеёиіїоуыэюяєъәөүұӕաեէըիոօւ";

// The palochka of Caucasian Cyrillic, and the Latin letters typed for it ("ГIалиев"): a letter
// of no case inside words of either case.
constexpr std::u16string_view PalochkaLikes = u"ӀӏIl";

bool isPalochkaLike(char32_t c) {
    return c < 0x10000 && PalochkaLikes.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

bool isArchaic(char32_t c) {
    return std::any_of(ArchaicLetters.begin(), ArchaicLetters.end(),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

char32_t baseLetter(char32_t c) {
    while (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString decomposed = QChar::decomposition(c);
        if (decomposed.isEmpty())
            break;
        c = decomposed.at(0).unicode();
    }
    return c;
}

bool isVowel(char32_t c) {
    const char32_t base = QChar::toLower(baseLetter(c));
    return base < 0x10000 &&
           VowelLetters.find(static_cast<char16_t>(base)) != std::u16string_view::npos;
}

Scripts passesFor(char32_t c, Script own) {
    Scripts scripts = bit(own);
    for (const auto& [script, letters] : LookAlikes)
        if (c < 0x800 && letters.find(static_cast<char16_t>(c)) != std::u16string_view::npos)
            scripts |= bit(script);
    return scripts;
}

// The scripts whose names are capitalised. Georgian's capitals, Mtavruli, begin no name.
constexpr Scripts CasedScripts =
    bit(Script::Latin) | bit(Script::Greek) | bit(Script::Cyrillic) | bit(Script::Armenian);

LetterCase letterCase(char32_t c, QChar::Category category) {
    switch (category) {
    case QChar::Letter_Titlecase:
    case QChar::Letter_Uppercase:
        return LetterCase::Capital;
    case QChar::Letter_Lowercase:
        return QChar::toUpper(c) != c ? LetterCase::Small : LetterCase::None;
    default:
        return LetterCase::None;
    }
}

Utf8Char letter(char32_t c, Utf8CharKind kind, QChar::Category category) {
    const Script script = scriptOf(c);
    const LetterCase wordCase =
        (bit(script) & CasedScripts) != 0 ? letterCase(c, category) : LetterCase::None;
    return {kind,
            script,
            wordCase,
            passesFor(c, script),
            isVowel(c),
            c < 0x800 && isArchaic(c),
            isPalochkaLike(c)};
}

// The signs of Latin-1 that names, addresses, company names and notes hold (¡ ¿ « » £ ° ± ² µ
// º ª ½ ® ´, the soft hyphen, × and ÷), as keyboards of many countries give them: ordinals
// ("3.º", "Nº"), units ("m²", "12°C", "5 µm"), fractions, quotes, currencies, brands, accents
// typed for an apostrophe ("D´Angelo").
bool isLatin1Sign(char32_t c) {
    return (c >= 0xA1 && c <= 0xBF) || c == 0xD7 || c == 0xF7;
}

// The ordinal indicators, superscript digits and fractions: after a number, a letter of ASCII,
// a full stop or a blank ("3.º", "Nº", "m²", "12½"), never glued to a letter beyond ASCII, as
// the half-width kana pairs that form them stand ("ﾅｶﾉｱﾂｺ" reads "Ŷɱº").
constexpr std::u16string_view Figures = u"ªº¹²³¼½¾";

// The decimal digits of the blocks of two bytes: Arabic-Indic (٠ to ٩), the Extended
// Arabic-Indic of Persian, Dari, Pashto and Urdu (۰ to ۹), and N'Ko's. Addresses, postcodes and
// telephone numbers of Iran, Afghanistan, Pakistan and the Arab countries are written with
// them, so with the exceptions they stand as the figures do: the kana pairs that form them (ﾛｰ
// to ﾛｹ, ﾙ｡ to ﾙｩ) mostly follow a pair that forms a letter ("ﾄｼﾛｳ" reads "ļ۳").
bool isTwoByteDigit(char32_t c) {
    return c < 0x800 && QChar::category(c) == QChar::Number_DecimalDigit;
}

// The number signs of the Arabic script: the percent sign, the decimal and thousands separators
// and the date separator (٪ ٫ ٬ ؍), and the two signs beside the latter that dates are typed
// with too (؎ ؏). They stand among digits ("۱۲٫۵", "۱٬۲۰۰", "۱۲٪", "12٪", "۱۴۰۱؍۱۱؍۱۹") as the
// figures do, never glued to a letter, as the kana pairs that form them (ﾙｪ ﾙｫ ﾙｬ) mostly stand
// after a pair that forms one ("ﾄｼﾙｪ" reads "ļ٪").
constexpr std::u16string_view ArabicNumberSigns = u"٪٫٬؍؎؏";

bool isArabicNumberSign(char32_t c) {
    return c < 0x10000 &&
           ArabicNumberSigns.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

bool isFigure(char32_t c, Utf8Exceptions exceptions) {
    return (c < 0x10000 && Figures.find(static_cast<char16_t>(c)) != std::u16string_view::npos) ||
           (exceptions == Utf8Exceptions::With && (isTwoByteDigit(c) || isArabicNumberSign(c)));
}

// The punctuation of the Arabic script that ends a word or a part of an address: the comma, the
// semicolon, the question mark and the Urdu full stop (، ؛ ؟ ۔). They follow a word of the
// script, of Latin letters or a number ("ولیعصر،", "No. ۱۲،Tehran"), so with the exceptions they
// part words as a blank does wherever they stand. Their second byte is the first of a kanji in
// Shift-JIS: a line valid in both encodings holds them only before a letter or a digit of the
// Arabic script or an ASCII letter, and only a kana ﾘ or ﾛ before a kanji forms them ("ﾄｵﾘ君" reads
// "ĵ،N").
constexpr std::u16string_view ArabicPunctuation = u"،؛؟۔";

bool isArabicPunctuation(char32_t c) {
    return c < 0x10000 &&
           ArabicPunctuation.find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

// What a character is to the words: ASCII other than letters parts them; so do blanks, the
// signs of Latin-1, and the general and CJK punctuation of three bytes (dashes, quotes, 、。「」)
// that text in UTF-8 holds, and with the exceptions the punctuation of the Arabic script that
// ends words. The C1 controls, which no text holds, and the other symbols and punctuation of the
// blocks of two bytes are signs, as are the superscript letters; half-width kana form them
// readily. Punctuation of one script joins that script's words.
Utf8Char classified(char32_t c, Utf8Exceptions exceptions) {
    if (c < 0x80)
        return isAsciiLetter(static_cast<char>(c))
                   ? letter(c, Utf8CharKind::AsciiLetter,
                            c <= 'Z' ? QChar::Letter_Uppercase : QChar::Letter_Lowercase)
                   : Utf8Char{Utf8CharKind::Separator};
    if (c < 0xA0)
        return {Utf8CharKind::Sign};
    if (c == 0xB7)
        return {Utf8CharKind::Joiner};
    if (isFigure(c, exceptions))
        return {Utf8CharKind::Figure};
    if (isLatin1Sign(c) || (exceptions == Utf8Exceptions::With && isArabicPunctuation(c)))
        return {Utf8CharKind::Separator};
    if (QChar::decompositionTag(c) == QChar::Super)
        return {Utf8CharKind::Sign};
    const QChar::Category category = QChar::category(c);
    switch (category) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return {Utf8CharKind::Separator};
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return {Utf8CharKind::Mark, scriptOf(c)};
    case QChar::Letter_Modifier:
        return {Utf8CharKind::Modifier};
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Other:
        return letter(c, Utf8CharKind::Letter, category);
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
        if (scriptOfWide(c) != Script::None && scriptOfWide(c) != Script::Other)
            return {Utf8CharKind::ScriptPunctuation, scriptOfWide(c)};
        return {c < 0x800 ? Utf8CharKind::Sign : Utf8CharKind::Separator};
    case QChar::Other_Format:
        return {c < 0x800 ? Utf8CharKind::Sign : Utf8CharKind::Separator};
    default:
        return {Utf8CharKind::Sign};
    }
}

// Characters of one to three bytes, each classified once.
constexpr char32_t FirstOfFourBytes = 0x10000;

// The words that spell no vowel and that contact files of the Cyrillic languages hold without a
// full stop, in small letters or capitalised (phones export them so): the legal forms of
// companies and sole traders, Kazakh жк (жеке кәсіпкер, and in Bulgarian addresses a housing
// estate), жшс and шқ, Russian чп, кх, кфх and тк, Ukrainian пп, Macedonian тп, Mongolian хк,
// ххк and тбб, Tatar җчҗ, Tajik ҷдмм and ҷск; the parts of an address, кв (flat), пл (square), бл
// (block), зд (building), стр (structure), гг (the years of a span); and units and amounts, мм,
// см, км, кг, мг, мл, шт, млн, млрд. In capitals they are words already ("ЖК"). Spelled alone as
// a word, each is text with the exceptions: the kana that form one ("ﾐｶﾐｺ" reads "жк") are asked
// about where nothing else of the line decides.
constexpr std::array<std::u16string_view, 30> AbbreviationsWithoutVowel = {
    u"жк",  u"жшс", u"шқ",  u"чп",   u"кх",  u"кфх", u"тк", u"пп", u"тп",  u"хк",
    u"ххк", u"тбб", u"җчҗ", u"ҷдмм", u"ҷск", u"кв",  u"пл", u"бл", u"зд",  u"стр",
    u"гг",  u"мм",  u"см",  u"км",   u"кг",  u"мг",  u"мл", u"шт", u"млн", u"млрд"};

} // namespace

bool isAsciiLetter(char c) {
    const auto small = static_cast<unsigned char>(c | 0x20);
    return small >= 'a' && small <= 'z';
}

Utf8Char utf8Char(char32_t c, Utf8Exceptions exceptions) {
    static const std::array<std::vector<Utf8Char>, 2> tables = [] {
        std::array<std::vector<Utf8Char>, 2> byExceptions;
        for (const Utf8Exceptions each : {Utf8Exceptions::Without, Utf8Exceptions::With}) {
            std::vector<Utf8Char>& characters = byExceptions[static_cast<std::size_t>(each)];
            characters.resize(FirstOfFourBytes);
            for (char32_t character = 0; character < FirstOfFourBytes; ++character)
                characters[character] = classified(character, each);
        }
        return byExceptions;
    }();
    return c < FirstOfFourBytes ? tables[static_cast<std::size_t>(exceptions)][c]
                                : classified(c, exceptions);
}

void WordCase::take(LetterCase letter) {
    if (letter != LetterCase::None)
        state_ = next(state_, letter == LetterCase::Capital);
}

WordCase::State WordCase::next(State state, bool upper) {
    switch (state) {
    case State::Start:
        return upper ? State::Capital : State::Small;
    case State::Capital:
        return upper ? State::Capitals : State::Capitalised;
    case State::Capitals:
        return upper ? State::Capitals : State::Mixed;
    case State::Small:
        return upper ? State::Mixed : State::Small;
    case State::Capitalised:
        return upper ? State::Hump : State::Capitalised;
    case State::Hump:
    case State::Recapitalised:
        return upper ? State::Mixed : State::Recapitalised;
    case State::Mixed:
        break;
    }
    return State::Mixed;
}

void Utf8Word::take(char32_t c, Utf8Char character) {
    countOne(characters_);
    // The spelling is kept while it may still be an abbreviation's, so a word of any length
    // costs no more than a short one.
    const bool spelt =
        character.Kind == Utf8CharKind::Letter && c < 0x10000 && spelledLength_ < spelled_.size();
    if (spelt)
        spelled_[spelledLength_] = static_cast<char16_t>(c);
    spelledLength_ = spelt ? spelledLength_ + 1 : spelled_.size() + 1;
    switch (character.Kind) {
    case Utf8CharKind::AsciiLetter:
    case Utf8CharKind::Letter:
        countOne(letters_);
        beyondAscii_ = beyondAscii_ || character.Kind == Utf8CharKind::Letter;
        scripts_ &= character.PassesFor;
        countUpTo(ofScript_[static_cast<std::size_t>(character.Of)]);
        countUpTo(lettersUpTo_);
        vowel_ = vowel_ || character.Vowel;
        odd_ = odd_ || character.Archaic;
        break;
    case Utf8CharKind::Modifier:
        // ʻ and ʼ stand in words of any script, also at their start (ʻŌlelo).
        beyondAscii_ = true;
        break;
    case Utf8CharKind::Mark:
    case Utf8CharKind::ScriptPunctuation:
        // A decomposed accent follows the letter it sits on, or another accent on it; the
        // points and vowel signs of a script sit on its own letters only, and its punctuation
        // stands after them.
        beyondAscii_ = true;
        odd_ = odd_ || !followsLetter() ||
               (character.Of != Script::None && (scripts_ & bit(character.Of)) == 0);
        break;
    default:
        odd_ = true;
        break;
    }
    letterCase_.take(character.Case);
    cyrillicCase_.take(character.Palochka ? LetterCase::None : character.Case);
    previous_ = character.Kind;
}

bool Utf8Word::followsLetter() const {
    return previous_ == Utf8CharKind::AsciiLetter || previous_ == Utf8CharKind::Letter ||
           previous_ == Utf8CharKind::Mark;
}

const WordCase& Utf8Word::wordCase() const {
    return (scripts_ & bit(Script::Cyrillic)) != 0 && !letterCase_.consistent() ? cyrillicCase_
                                                                                : letterCase_;
}

// Look-alikes stand for a few letters of a word of their script: a word of more of them than of
// the script's own letters is of two scripts ("Ӧǧǧ"), while one beside one letter of its own is
// how a short name is typed ("Dε", Ewe's ɛ typed as Greek ε).
bool Utf8Word::lookAlikesOutnumber() const {
    int own = 0;
    for (std::size_t script = 0; script < ofScript_.size(); ++script)
        if ((scripts_ & (1U << script)) != 0)
            own = std::max<int>(own, ofScript_[script]);
    return lettersUpTo_ - own > own;
}

bool Utf8Word::odd(bool abbreviated, Utf8Exceptions exceptions) const {
    if (odd_ || scripts_ == 0 || !wordCase().consistent() || lookAlikesOutnumber())
        return true;
    // A word of two letters or more spells a vowel, but for an abbreviation ("кв.", "tř.",
    // "пр-т") and one in capitals ("ЖК", "ХХК"); a letter alone is an initial, a particle or a
    // word typed in small letters ("ŵ. ŷ", "võ ý nhi").
    return letters_ >= 2 && (scripts_ & VowelScripts) != 0 && !vowel_ && !abbreviated &&
           !wordCase().capitalsOnly() &&
           !(exceptions == Utf8Exceptions::With && abbreviationWithoutVowel());
}

bool Utf8Word::abbreviationWithoutVowel() const {
    if (spelledLength_ > spelled_.size())
        return false;
    // Capitalised as the first word of a field ("Хк"), the abbreviation is spelled alike.
    auto small = spelled_;
    for (char16_t& letter : small)
        letter = static_cast<char16_t>(QChar::toLower(letter));
    const std::u16string_view spelling(small.data(), spelledLength_);
    return std::find(AbbreviationsWithoutVowel.begin(), AbbreviationsWithoutVowel.end(),
                     spelling) != AbbreviationsWithoutVowel.end();
}

namespace {

// A letter beyond ASCII, or a mark that makes one of the letter before it.
bool isLetterBeyondAscii(Utf8CharKind kind) {
    return kind == Utf8CharKind::Letter || kind == Utf8CharKind::Modifier ||
           kind == Utf8CharKind::Mark;
}

} // namespace

void Utf8Reading::take(char32_t c) {
    const Utf8Char character = utf8Char(c, exceptions_);
    exceptionsTaken_ =
        exceptionsTaken_ || (exceptions_ == Utf8Exceptions::With &&
                             utf8Char(c, Utf8Exceptions::Without).Kind != character.Kind);
    const bool letterBeyondAscii = isLetterBeyondAscii(character.Kind);
    const bool figure = character.Kind == Utf8CharKind::Figure;
    if ((figure && afterLetterBeyondAscii_) || (letterBeyondAscii && afterFigure_))
        odd_ = true;
    afterLetterBeyondAscii_ = letterBeyondAscii;
    afterFigure_ = figure;
    if (character.Kind == Utf8CharKind::Joiner) {
        if (word_.followsLetter())
            joinPending_ = true;
        else
            endWord(false);
        return;
    }
    if (joinPending_) {
        joinPending_ = false;
        if (character.Kind == Utf8CharKind::AsciiLetter || character.Kind == Utf8CharKind::Letter)
            word_.join();
        else
            endWord(false);
    }
    if (character.Kind == Utf8CharKind::Separator || character.Kind == Utf8CharKind::Sign ||
        figure) {
        endWord(c == U'.' || c == U'-');
        odd_ = odd_ || character.Kind == Utf8CharKind::Sign;
        return;
    }
    word_.take(c, character);
}

bool Utf8Reading::plausible() {
    endWord(false);
    return !odd_;
}

// A word of ASCII letters reads alike in both encodings and tells nothing.
void Utf8Reading::endWord(bool abbreviated) {
    joinPending_ = false;
    if (word_.empty())
        return;
    if (!word_.asciiOnly()) {
        const bool odd = word_.odd(abbreviated, exceptions_);
        odd_ = odd_ || odd;
        exceptionsTaken_ = exceptionsTaken_ || (!odd && exceptions_ == Utf8Exceptions::With &&
                                                word_.odd(abbreviated, Utf8Exceptions::Without));
    }
    word_ = Utf8Word();
}

LatinBefore latinBefore(std::string_view text, LatinBefore carried) {
    bool blanks = false;
    for (auto at = text.rbegin(); at != text.rend(); ++at) {
        if (isAsciiLetter(*at))
            return blanks ? LatinBefore::Near : LatinBefore::Glued;
        if (*at != ' ' && *at != '\t')
            return LatinBefore::None;
        blanks = true;
    }
    return blanks && carried == LatinBefore::Glued ? LatinBefore::Near : carried;
}

namespace {

// What a half-width kana is in the order of kana.
enum class KanaKind : std::uint8_t {
    Punctuation, // ｡｢｣､: between words, never between letters
    MiddleDot,
    Wo,
    SmallVowel,
    SmallY,
    SmallTsu,
    Long,
    Vowel,
    Syllable,
    N,
    VoicedMark,
    SemiVoicedMark
};

struct Kana {
    KanaKind Kind = KanaKind::Punctuation;
    char16_t Vowel = 0;
    bool TakesVoicedMark = false;
    bool TakesSemiVoicedMark = false;
    bool TakesSmallY = false;
    std::u16string_view SmallVowels;
};

constexpr unsigned char FirstKana = 0xA1;
constexpr unsigned char LastKana = 0xDF;

// The half-width kana from ｡ to ﾟ by their Unicode names: small kana in capitals, "-" the
// prolonged sound mark, and the punctuation and the two sound marks by what they are.
constexpr std::array<std::u16string_view, LastKana - FirstKana + 1> KanaNames = {
    u".",  u".",  u".",  u".",  u"/",  u"wo", u"A",  u"I",  u"U",  u"E",  u"O",  u"YA", u"YU",
    u"YO", u"TU", u"-",  u"a",  u"i",  u"u",  u"e",  u"o",  u"ka", u"ki", u"ku", u"ke", u"ko",
    u"sa", u"si", u"su", u"se", u"so", u"ta", u"ti", u"tu", u"te", u"to", u"na", u"ni", u"nu",
    u"ne", u"no", u"ha", u"hi", u"hu", u"he", u"ho", u"ma", u"mi", u"mu", u"me", u"mo", u"ya",
    u"yu", u"yo", u"ra", u"ri", u"ru", u"re", u"ro", u"wa", u"n",  u"\"", u"°"};

KanaKind kanaKind(std::u16string_view name) {
    if (name == u".")
        return KanaKind::Punctuation;
    if (name == u"/")
        return KanaKind::MiddleDot;
    if (name == u"wo")
        return KanaKind::Wo;
    if (name == u"TU")
        return KanaKind::SmallTsu;
    if (name == u"-")
        return KanaKind::Long;
    if (name == u"n")
        return KanaKind::N;
    if (name == u"\"")
        return KanaKind::VoicedMark;
    if (name == u"°")
        return KanaKind::SemiVoicedMark;
    if (name.front() >= u'A' && name.front() <= u'Z')
        return name.size() == 1 ? KanaKind::SmallVowel : KanaKind::SmallY;
    return name.size() == 1 ? KanaKind::Vowel : KanaKind::Syllable;
}

// Whether the kana and the sound mark compose into one kana, as Unicode composes them.
bool takesMark(unsigned char byte, char16_t mark) {
    const QString fullWidth =
        QString(QChar(0xFF61 + byte - FirstKana)).normalized(QString::NormalizationForm_KC);
    return (fullWidth + QChar(mark)).normalized(QString::NormalizationForm_C).size() == 1;
}

// The small vowels a syllable of each vowel takes, as loanwords are written: of u all others
// (ファ, ウィ, ツェ, クォ), of i e (シェ, イェ), of e i (ティ), of o u (トゥ).
constexpr std::array<std::pair<char16_t, std::u16string_view>, 4> SmallVowelsTaken = {
    {{u'u', u"aieo"}, {u'i', u"e"}, {u'e', u"i"}, {u'o', u"u"}}};

std::u16string_view smallVowelsTaken(char16_t vowel) {
    for (const auto& [of, taken] : SmallVowelsTaken)
        if (of == vowel)
            return taken;
    return {};
}

// A small ya, yu or yo follows a syllable of the vowel i (キャ), and in loanwords te, fu and the
// voiced u (テュ, フュ, ヴュ); a small vowel follows a syllable, or u and i, by its vowel.
Kana kanaOf(unsigned char byte) {
    const std::u16string_view name = KanaNames[byte - FirstKana];
    Kana kana;
    kana.Kind = kanaKind(name);
    kana.Vowel = QChar::toLower(name.back());
    kana.TakesVoicedMark = takesMark(byte, 0x3099);
    kana.TakesSemiVoicedMark = takesMark(byte, 0x309A);
    const bool syllable = kana.Kind == KanaKind::Syllable;
    kana.TakesSmallY =
        (syllable && (kana.Vowel == u'i' || name == u"te" || name == u"hu")) || name == u"u";
    if (syllable || name == u"u" || name == u"i")
        kana.SmallVowels = smallVowelsTaken(kana.Vowel);
    return kana;
}

const Kana& kana(unsigned char byte) {
    static const std::array<Kana, LastKana - FirstKana + 1> table = [] {
        std::array<Kana, LastKana - FirstKana + 1> kanas;
        for (unsigned byte = FirstKana; byte <= LastKana; ++byte)
            kanas[byte - FirstKana] = kanaOf(static_cast<unsigned char>(byte));
        return kanas;
    }();
    return table[byte - FirstKana];
}

// The rows of JIS X 0208 in common use, as CP932 codes: the punctuation of row 1, the
// full-width digits, letters and hiragana of rows 3 and 4, the katakana of row 5 and the kanji
// of level 1. The symbols of row 2, Greek, Cyrillic and box drawing, the NEC and IBM extensions,
// the kanji of level 2 and the user's own characters are rare.
constexpr std::array<std::pair<unsigned, unsigned>, 4> CommonCp932 = {
    {{0x8140, 0x819E}, {0x824F, 0x82F1}, {0x8340, 0x8396}, {0x889F, 0x9872}}};

bool isCommonCp932(unsigned code) {
    return std::any_of(CommonCp932.begin(), CommonCp932.end(), [code](const auto& range) {
        return code >= range.first && code <= range.second;
    });
}

constexpr unsigned FullWidthBlank = 0x8140;
constexpr unsigned FullWidthZero = 0x824F;
constexpr unsigned FullWidthLastLetter = 0x829A;

} // namespace

void Cp932Reading::take(unsigned char first, unsigned char second) {
    if (first >= FirstKana && first <= LastKana) {
        takeKana(first);
        return;
    }
    if (first < 0x80) {
        takeOther(isAsciiLetter(static_cast<char>(first)) ? Cp932Kind::AsciiLetter
                  : first == ' ' || first == '\t'         ? Cp932Kind::Blank
                                                          : Cp932Kind::AsciiOther);
        return;
    }
    if (!isCp932LeadByte(first)) {
        // A byte CP932 maps to no character, if any.
        takeOther(Cp932Kind::Other);
        ++rare_;
        return;
    }
    const unsigned code = (unsigned{first} << 8) | second;
    // Full-width kana and kanji are letters; digits, Latin letters (a reading's "Ａ") and the
    // symbols of rows 1 and 2 are none.
    takeOther(code == FullWidthBlank ? Cp932Kind::Blank
              : first == 0x81 || (code >= FullWidthZero && code <= FullWidthLastLetter)
                  ? Cp932Kind::Other
                  : Cp932Kind::Letter);
    if (isCommonCp932(code))
        ++common_;
    else
        ++rare_;
}

void Cp932Reading::takeOther(Cp932Kind kind) {
    const bool asciiLetter = kind == Cp932Kind::AsciiLetter;
    const bool blank = kind == Cp932Kind::Blank;
    const bool fullWidth = kind == Cp932Kind::Letter;
    const bool letter = asciiLetter || fullWidth;
    if ((punctuationAfterLetter_ && letter) || (loneRunBehind_ && asciiLetter) ||
        (kanaAfterLatin_ && asciiLetter))
        fault();
    punctuationAfterLetter_ = false;
    loneRunBehind_ = loneRunBehind_ && blank;
    endRun(asciiLetter, fullWidth);
    loneRunBehind_ = loneRunBehind_ && blank;
    // A word ends at a blank or at ASCII other than letters.
    if (blank || kind == Cp932Kind::AsciiOther)
        latinInWord_ = kanaAfterLatin_ = false;
    latinInWord_ = latinInWord_ || asciiLetter;
    previousLetter_ = letter;
    previousFullWidth_ = fullWidth;
    before_ = asciiLetter                             ? LatinBefore::Glued
              : blank && before_ != LatinBefore::None ? LatinBefore::Near
                                                      : LatinBefore::None;
}

void Cp932Reading::takeKana(unsigned char byte) {
    const Kana& k = kana(byte);
    if (k.Kind == KanaKind::Punctuation || k.Kind == KanaKind::MiddleDot) {
        const bool afterLetter = previousLetter_;
        takeOther(Cp932Kind::Other);
        punctuationAfterLetter_ = k.Kind == KanaKind::Punctuation && afterLetter;
        return;
    }
    if (punctuationAfterLetter_)
        fault();
    punctuationAfterLetter_ = false;
    loneRunBehind_ = false;
    kanaAfterLatin_ = kanaAfterLatin_ || latinInWord_;
    const bool first = runLength_ == 0;
    if (first) {
        runBefore_ = before_;
        runAfterFullWidth_ = previousFullWidth_;
    }
    const Kana* base = base_ != 0 ? &kana(base_) : nullptr;
    const KanaKind last = first ? KanaKind::Punctuation : kana(lastKana_).Kind;
    bool fits = true;
    switch (k.Kind) {
    case KanaKind::VoicedMark:
    case KanaKind::SemiVoicedMark:
        fits = base && !baseMarked_ && !baseSmall_ &&
               (k.Kind == KanaKind::VoicedMark ? base->TakesVoicedMark : base->TakesSemiVoicedMark);
        baseMarked_ = true;
        break;
    case KanaKind::SmallY:
    case KanaKind::SmallVowel:
        fits = base && !baseSmall_ &&
               (k.Kind == KanaKind::SmallY
                    ? base->TakesSmallY
                    : base->SmallVowels.find(k.Vowel) != std::u16string_view::npos);
        baseSmall_ = true;
        break;
    case KanaKind::SmallTsu:
    case KanaKind::Long:
    case KanaKind::N:
        fits = !first && last != KanaKind::SmallTsu &&
               (k.Kind != KanaKind::SmallTsu || (last != KanaKind::N && last != KanaKind::Long));
        base_ = 0;
        ++runSyllables_;
        break;
    default: // a kana of its own syllable; ｦ only begins a word
        fits = k.Kind != KanaKind::Wo || first;
        base_ = byte;
        baseMarked_ = baseSmall_ = false;
        ++runSyllables_;
        break;
    }
    if (!fits)
        fault();
    runSyllables_ = std::min(runSyllables_, 3);
    runLength_ = std::min(runLength_ + 1, 3);
    lastKana_ = byte;
    previousLetter_ = true;
    previousFullWidth_ = false;
    before_ = LatinBefore::None;
}

// A run of kana ends: a kana of one syllable among Latin letters, or any run with a Latin letter
// on both sides, is what the two bytes of a Latin letter in UTF-8 form ("José" reads "Josﾃｩ");
// a kana of one syllable beside a full-width kana or kanji is what those of Cyrillic form
// ("Гиа" reads "ﾐ寅ｸﾐｰ").
void Cp932Reading::endRun(bool asciiLetterFollows, bool fullWidthFollows) {
    if (runLength_ == 0)
        return;
    const bool lone = runSyllables_ <= 1;
    // A run of two syllables between Latin words is what a letter of one word forms ("ó" of
    // "Jens ó Dal" reads "ﾃｳ").
    const bool shortAfterLatin = runSyllables_ <= 2 && runBefore_ != LatinBefore::None;
    if ((lone && (runBefore_ != LatinBefore::None || asciiLetterFollows || runAfterFullWidth_ ||
                  fullWidthFollows)) ||
        (shortAfterLatin && asciiLetterFollows) ||
        (runBefore_ == LatinBefore::Glued && asciiLetterFollows))
        fault();
    loneRunBehind_ = (lone || shortAfterLatin) && !asciiLetterFollows;
    runLength_ = runSyllables_ = 0;
    base_ = 0;
}

bool Cp932Reading::plausible() {
    endRun(false, false);
    return !implausible_ && !(rare_ > 0 && rare_ >= common_);
}
