/*
 * Converts Japanese text between widths and between spellings. A list of width pairs (ideographic
 * space, ASCII symbols, kana, voiced kana) is built once into four lookup maps, widening and
 * narrowing over UTF-16 and over CP932 bytes, and each width function runs one of them over the
 * text. The company-type, prefecture, numeral and dash functions feed their table entries, in
 * order, to a TableReplacement, which replaces each occurrence but never matches text an earlier
 * replacement put in. Company-type spellings are indexed type times CompanyTypeSpellingCount plus
 * spelling, which keeps them in step with the names.
 */
#include "common/text/japanese_text.h"

#include "base/cp932_codec.h"
#include "base/kana_width.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// ---- The width table -------------------------------------------------------------------------

constexpr char16_t IdeographicSpace = u'\u3000';
constexpr char16_t FirstAsciiSymbol = u'!';
constexpr char16_t LastAsciiSymbol = u'~';
// The full-width forms of "!" to "~" run in ASCII order, so each is its ASCII character moved by
// this one distance.
constexpr char16_t FullWidthAsciiOffset = u'！' - u'!';

struct WidthPair {
    std::u16string full;
    std::u16string half;
};

std::vector<WidthPair> widthPairs() {
    std::vector<WidthPair> pairs;
    // The blank lies outside the ASCII range below and pairs with the ideographic space instead.
    pairs.push_back({std::u16string(1, IdeographicSpace), u" "});
    for (char16_t c = FirstAsciiSymbol; c <= LastAsciiSymbol; ++c)
        pairs.push_back(
            {std::u16string(1, char16_t(c + FullWidthAsciiOffset)), std::u16string(1, c)});
    for (std::size_t i = 0; i < HalfWidthKanaBlock.size(); ++i)
        pairs.push_back(
            {std::u16string(1, FullWidthKanaBlock[i]), std::u16string(1, HalfWidthKanaBlock[i])});
    // A half-width voiced kana is spelled with two units, the kana and its voiced mark, so pair i
    // takes units 2i and 2i+1.
    for (std::size_t i = 0; i < FullWidthVoicedKana.size(); ++i)
        pairs.push_back({std::u16string(1, FullWidthVoicedKana[i]),
                         std::u16string(HalfWidthVoicedKana.substr(2 * i, 2))});
    return pairs;
}

// Characters of a CP932 text are one byte or a lead byte with its trail byte.
std::size_t characterLength(std::string_view text, std::size_t pos) {
    // A lead byte at the very end has no trail byte and counts as one byte, so the walk never
    // reads past the text.
    return isCp932LeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}
std::size_t characterLength(std::u16string_view, std::size_t) {
    return 1;
}

// One direction of the width table over one kind of text. Keys are one character or two (a
// kana and its voiced mark); at each position the two-character key wins, so "ｶﾞ" widens to
// "ガ" and not to "カ゛".
template <typename Char> class WidthMap {
public:
    using Text = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;

    // A key given twice keeps the target given last.
    void add(Text from, Text to) { entries_.insert_or_assign(std::move(from), std::move(to)); }

    Text apply(View text) const {
        Text out;
        // Narrowing one voiced kana gives two characters, so the output can be longer than the
        // input.
        out.reserve(text.size() * 2);
        std::size_t pos = 0;
        while (pos < text.size()) {
            const std::size_t first = characterLength(text, pos);
            // The two-character key covers this character and the next; at the last character
            // there is none and only the single key is tried. A character with no entry is copied
            // unchanged.
            const std::size_t pair =
                pos + first < text.size() ? first + characterLength(text, pos + first) : 0;
            if (pair > 0 && appendMapped(text.substr(pos, pair), out)) {
                pos += pair;
                continue;
            }
            if (!appendMapped(text.substr(pos, first), out))
                out += text.substr(pos, first);
            pos += first;
        }
        return out;
    }

private:
    bool appendMapped(View key, Text& out) const {
        const auto found = entries_.find(key);
        if (found == entries_.end())
            return false;
        out += found->second;
        return true;
    }

    std::map<Text, Text, std::less<>> entries_;
};

QString toQString(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

std::string ansiBytes(const std::u16string& wide) {
    return toAnsi(toQString(wide)).bytes();
}

// The wide table as written above, and the same table in CP932 bytes for the ANSI variants,
// which work on the bytes directly so that bytes outside CP932 pass through untouched.
struct WidthTables {
    WidthMap<char16_t> widenWide;
    WidthMap<char16_t> narrowWide;
    WidthMap<char> widenAnsi;
    WidthMap<char> narrowAnsi;

    // Both directions come from the same pairs; the CP932 keys are those pairs as the codec
    // converts them.
    WidthTables() {
        for (const WidthPair& pair : widthPairs()) {
            widenWide.add(pair.half, pair.full);
            narrowWide.add(pair.full, pair.half);
            const std::string full = ansiBytes(pair.full);
            const std::string half = ansiBytes(pair.half);
            widenAnsi.add(half, full);
            narrowAnsi.add(full, half);
        }
    }
};

const WidthTables& widthTables() {
    static const WidthTables tables;
    return tables;
}

// The view points into the QString's buffer and holds only while that string lives unchanged; each
// caller uses it at once.
std::u16string_view utf16View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// ---- Table replacements ----------------------------------------------------------------------

// Applies a replacement table entry by entry, in table order, each entry until it no longer
// occurs. Text that a replacement put in is never matched again, not even in part, by the
// same or a later entry: after "（（株" the expansion's own "株" must not pair with the first
// bracket. Where an entry was removed, the two sides joining may form an entry anew, and that
// is found like any other occurrence.
class TableReplacement {
public:
    // One flag per UTF-16 unit of text_, set where a replacement wrote; flags and text keep the
    // same length.
    explicit TableReplacement(const QString& text)
        : text_(text), inserted_(static_cast<std::size_t>(text.size()), false) {}

    void replaceEvery(const QString& entry, const QString& replacement) {
        qsizetype from = 0;
        for (qsizetype at; (at = text_.indexOf(entry, from)) >= 0;) {
            // An occurrence touching inserted text is passed over by moving on one unit, so a
            // replacement containing its own entry does not loop.
            if (overlapsInserted(at, entry.size())) {
                from = at + 1;
                continue;
            }
            text_.replace(at, entry.size(), replacement);
            // The flags follow the text: the entry's flags go and the replacement's units come in
            // flagged.
            const auto first = inserted_.begin() + at;
            inserted_.erase(first, first + entry.size());
            inserted_.insert(inserted_.begin() + at, static_cast<std::size_t>(replacement.size()),
                             true);
            // Searching again from entry.size() - 1 units back finds an occurrence formed by the
            // join: stripping "東京都" from "東京東京都都" removes it at 2, leaves "東京都", searches from 0
            // and removes that as well.
            from = std::max<qsizetype>(0, at - entry.size() + 1);
        }
    }

    const QString& text() const { return text_; }

private:
    bool overlapsInserted(qsizetype at, qsizetype length) const {
        const auto first = inserted_.begin() + at;
        return std::find(first, first + length, true) != first + length;
    }

    QString text_;
    std::vector<bool> inserted_;
};

constexpr std::u16string_view CompanyTypeMarks = u"株有資名相財社宗学";
static_assert(CompanyTypeMarks.size() == CompanyTypeCount);

// The brackets around a designation's mark, in the order of CompanyTypeAbbreviations.
struct Brackets {
    const char16_t* opening;
    const char16_t* closing;
};
// Six spellings per mark: full-width brackets on both sides, opening only, closing only, then the
// same three with half-width brackets; 0 and 3 are the fully bracketed ones.
constexpr std::array<Brackets, CompanyTypeSpellingCount> AbbreviationBrackets = {{
    {u"（", u"）"},
    {u"（", u""},
    {u"", u"）"},
    {u"(", u")"},
    {u"(", u""},
    {u"", u")"},
}};
constexpr std::size_t FullWidthAbbreviation = 0;
constexpr std::size_t HalfWidthAbbreviation = 3;

constexpr std::u16string_view FullWidthDigits = u"０１２３４５６７８９";
constexpr std::u16string_view KanjiNumerals = u"〇一二三四五六七八九";
static_assert(FullWidthDigits.size() == KanjiNumerals.size());

constexpr std::u16string_view DashVariants = u"－―‐";

QString charAt(std::u16string_view text, std::size_t index) {
    return QString(QChar(text[index]));
}

} // namespace

AnsiString ToFullWidth(const AnsiString& text) {
    return AnsiString::fromBytes(widthTables().widenAnsi.apply(text.view()));
}

QString ToFullWidthW(const QString& text) {
    return toQString(widthTables().widenWide.apply(utf16View(text)));
}

AnsiString ToHalfWidth(const AnsiString& text) {
    return AnsiString::fromBytes(widthTables().narrowAnsi.apply(text.view()));
}

const std::array<QString, CompanyTypeCount>& CompanyTypeNames() {
    static const std::array<QString, CompanyTypeCount> names = {
        "株式会社", "有限会社", "合資会社", "合名会社", "相互会社",
        "財団法人", "社団法人", "宗教法人", "学校法人",
    };
    return names;
}

const std::array<QString, CompanyTypeCount * CompanyTypeSpellingCount>& CompanyTypeAbbreviations() {
    static const auto spellings = [] {
        std::array<QString, CompanyTypeCount * CompanyTypeSpellingCount> result;
        for (std::size_t type = 0; type < CompanyTypeCount; ++type) {
            for (std::size_t form = 0; form < CompanyTypeSpellingCount; ++form) {
                const Brackets& brackets = AbbreviationBrackets[form];
                // Type 0 with spelling 0 gives "（株）"; type 1 with spelling 4 gives "(有".
                result[type * CompanyTypeSpellingCount + form] =
                    QString::fromUtf16(brackets.opening) + charAt(CompanyTypeMarks, type) +
                    QString::fromUtf16(brackets.closing);
            }
        }
        return result;
    }();
    return spellings;
}

const std::array<QString, PrefectureCount>& PrefectureNamesW() {
    static const auto names = [] {
        std::array<QString, PrefectureCount> result;
        for (std::size_t i = 0; i < PrefectureCount; ++i)
            result[i] = toWide(PrefectureNames()[i]);
        return result;
    }();
    return names;
}

QString StripPrefectureNames(const QString& text) {
    TableReplacement result(text);
    for (const QString& name : PrefectureNamesW())
        result.replaceEvery(name, {});
    return result.text();
}

QString ExpandCompanyTypes(const QString& text) {
    TableReplacement result(text);
    const auto& spellings = CompanyTypeAbbreviations();
    // Within each type the fully bracketed spelling comes first, so "（株）" becomes "株式会社" whole; if
    // "（株" went first, a stray "）" would be left. k / CompanyTypeSpellingCount maps each spelling
    // to its type's name.
    for (std::size_t k = 0; k < spellings.size(); ++k)
        result.replaceEvery(spellings[k], CompanyTypeNames()[k / CompanyTypeSpellingCount]);
    return result.text();
}

QString AbbreviateCompanyTypes(const QString& text, bool FullWidth) {
    TableReplacement result(text);
    // Only fully bracketed spellings are written: with FullWidth false, "株式会社" becomes "(株)".
    const std::size_t form = FullWidth ? FullWidthAbbreviation : HalfWidthAbbreviation;
    for (std::size_t type = 0; type < CompanyTypeCount; ++type)
        result.replaceEvery(CompanyTypeNames()[type],
                            CompanyTypeAbbreviations()[type * CompanyTypeSpellingCount + form]);
    return result.text();
}

QString DigitsToKanjiNumerals(const QString& text) {
    TableReplacement result(text);
    // Only full-width digits change, "０" to "〇" and so on; ASCII digits stay as they are.
    for (std::size_t digit = 0; digit < FullWidthDigits.size(); ++digit)
        result.replaceEvery(charAt(FullWidthDigits, digit), charAt(KanjiNumerals, digit));
    return result.text();
}

QString ReplaceDashes(const QString& text, DashReplacement replacement) {
    const QString by = replacement == DashReplacement::LongVowelMark ? "ー" : "の";
    TableReplacement result(text);
    for (std::size_t i = 0; i < DashVariants.size(); ++i)
        result.replaceEvery(charAt(DashVariants, i), by);
    return result.text();
}
