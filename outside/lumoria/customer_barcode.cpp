#include "outside/lumoria/customer_barcode.h"

#include "base/cp932_codec.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace customer_barcode {

namespace {

using B = Bar;

// The three bars of each character value.
constexpr std::array<std::array<Bar, 3>, 19> CharacterBars = {{
    {B::Long, B::Timing, B::Timing},        // 0
    {B::Long, B::Long, B::Timing},          // 1
    {B::Long, B::Descender, B::Ascender},   // 2
    {B::Descender, B::Long, B::Ascender},   // 3
    {B::Long, B::Ascender, B::Descender},   // 4
    {B::Long, B::Timing, B::Long},          // 5
    {B::Descender, B::Ascender, B::Long},   // 6
    {B::Ascender, B::Long, B::Descender},   // 7
    {B::Ascender, B::Descender, B::Long},   // 8
    {B::Timing, B::Long, B::Long},          // 9
    {B::Timing, B::Long, B::Timing},        // -
    {B::Descender, B::Ascender, B::Timing}, // CC1
    {B::Descender, B::Timing, B::Ascender}, // CC2
    {B::Ascender, B::Descender, B::Timing}, // CC3
    {B::Timing, B::Descender, B::Ascender}, // CC4
    {B::Ascender, B::Timing, B::Descender}, // CC5
    {B::Timing, B::Ascender, B::Descender}, // CC6
    {B::Timing, B::Timing, B::Long},        // CC7
    {B::Long, B::Long, B::Long},            // CC8
}};

constexpr std::size_t MaxAddressNumber = 13;
// Letters take two characters: a control code for their group of ten and a digit.
constexpr int FirstLetterCode = 11;

bool isAsciiDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

bool isAsciiLetter(char16_t unit) {
    return unit >= u'A' && unit <= u'Z';
}

// Signs the rules take out before anything else, so that "A&b" is two letters side by side.
bool isDroppedSign(char16_t unit) {
    return unit == u'&' || unit == u'/' || unit == u'.' || unit == u'・' || unit == u'･';
}

// Full-width letters, digits and signs as their ASCII forms and small letters as capitals,
// without the dropped signs.
std::u16string comparableText(std::string_view address) {
    const QString wide = wideFromAnsiBytes(address);
    std::u16string text;
    text.reserve(static_cast<std::size_t>(wide.size()));
    for (const QChar character : wide) {
        char16_t unit = character.unicode();
        if (unit >= u'！' && unit <= u'～')
            unit = static_cast<char16_t>(unit - (u'！' - u'!'));
        if (unit >= u'a' && unit <= u'z')
            unit = static_cast<char16_t>(unit - u'a' + u'A');
        if (!isDroppedSign(unit))
            text.push_back(unit);
    }
    return text;
}

int kanjiDigit(char16_t unit) {
    constexpr std::u16string_view digits = u"〇一二三四五六七八九";
    if (const auto at = digits.find(unit); at != std::u16string_view::npos)
        return static_cast<int>(at);
    constexpr std::u16string_view oldForms = u"壱弐参";
    if (const auto at = oldForms.find(unit); at != std::u16string_view::npos)
        return static_cast<int>(at) + 1;
    return -1;
}

int kanjiPower(char16_t unit) {
    switch (unit) {
    case u'十':
    case u'拾':
        return 10;
    case u'百':
        return 100;
    case u'千':
        return 1000;
    default:
        return 0;
    }
}

bool isKanjiNumeral(char16_t unit) {
    return kanjiDigit(unit) >= 0 || kanjiPower(unit) > 0;
}

// A run of kanji numerals in digits: 二十一 and 二一 both give 21, 百一 gives 101.
std::string kanjiNumber(std::u16string_view run) {
    const bool positional =
        std::none_of(run.begin(), run.end(), [](char16_t unit) { return kanjiPower(unit) > 0; });
    std::string digits;
    if (positional) {
        for (const char16_t unit : run)
            digits.push_back(static_cast<char>('0' + kanjiDigit(unit)));
        return digits;
    }
    long total = 0;
    int pending = -1;
    for (const char16_t unit : run) {
        if (const int power = kanjiPower(unit); power > 0) {
            total += (pending < 0 ? 1 : pending) * power;
            pending = -1;
        } else {
            pending = kanjiDigit(unit);
        }
    }
    return std::to_string(total + std::max(pending, 0));
}

bool isKanji(char16_t unit) {
    return (unit >= u'\u4E00' && unit <= u'\u9FFF') || unit == u'々';
}

// A kanji that goes on with a place name after a numeral (堀 of 八丁堀, 丸 of 三の丸).
bool continuesAName(std::u16string_view text) {
    return !text.empty() && isKanji(text.front()) && !isKanjiNumeral(text.front());
}

// After 番: a number that a chome follows, so the 番 ended a place name (麻布十番一丁目).
bool chomeFollows(std::u16string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (isAsciiDigit(text[pos]) || isKanjiNumeral(text[pos])))
        ++pos;
    return pos > 0 && text.substr(pos).starts_with(u"丁");
}

// Kanji numerals are a number of the address only before one of these words, and not where a
// place name goes on after the word (八丁堀, 一番町, 三の丸, 麻布十番); elsewhere they belong to a
// place name (北六条, 四日市).
bool numberedWordAt(std::u16string_view text) {
    const auto after = [text](std::u16string_view word) {
        return text.starts_with(word) ? std::optional(text.substr(word.size())) : std::nullopt;
    };
    constexpr std::array<std::u16string_view, 5> plainWords = {u"丁目", u"番地", u"号", u"地割",
                                                               u"線"};
    if (std::any_of(plainWords.begin(), plainWords.end(),
                    [text](std::u16string_view word) { return text.starts_with(word); }))
        return true;
    if (const auto rest = after(u"丁"))
        return !continuesAName(*rest);
    if (const auto rest = after(u"番"))
        return !rest->starts_with(u"町") && !chomeFollows(*rest);
    for (const std::u16string_view word : {u"の", u"ノ"})
        if (const auto rest = after(word))
            return !continuesAName(*rest);
    return false;
}

// Where the part after the town's name begins: after the earliest of the town names the text
// holds (the longest of those starting there), else at the start.
std::size_t townNameEnd(std::u16string_view text, const std::vector<std::string>& towns) {
    std::size_t bestAt = std::u16string_view::npos;
    std::size_t bestEnd = 0;
    for (const std::string& town : towns) {
        const std::u16string name = comparableText(town);
        if (name.empty())
            continue;
        const std::size_t at = text.find(name);
        if (at == std::u16string_view::npos)
            continue;
        if (at < bestAt || (at == bestAt && at + name.size() > bestEnd)) {
            bestAt = at;
            bestEnd = at + name.size();
        }
    }
    return bestEnd;
}

// Where the run of characters that Belongs holds, starting at Pos, ends.
template <typename Belongs>
std::size_t runEnd(std::u16string_view text, std::size_t pos, Belongs belongs) {
    while (pos < text.size() && belongs(text[pos]))
        ++pos;
    return pos;
}

// The pieces of the address number, joined by one hyphen wherever other text stood between
// them, except on either side of a single letter, which stands without one (5B604, 5-2B203).
class NumberBuilder {
public:
    void keep(std::string_view piece, bool letter) {
        const bool afterLetter = !text_.empty() && isAsciiLetter(text_.back());
        if (gap_ && !text_.empty() && !letter && !afterLetter)
            text_.push_back('-');
        gap_ = false;
        text_ += piece;
    }
    void skip() { gap_ = true; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
    bool gap_ = false;
};

} // namespace

std::string AddressNumberText(std::string_view address, const std::vector<std::string>& towns) {
    const std::u16string whole = comparableText(address);
    const std::u16string_view text = std::u16string_view(whole).substr(townNameEnd(whole, towns));
    NumberBuilder number;
    for (std::size_t pos = 0; pos < text.size();) {
        const char16_t unit = text[pos];
        std::size_t end = pos + 1;
        if (isAsciiDigit(unit)) {
            number.keep(std::string(1, static_cast<char>(unit)), false);
        } else if (isAsciiLetter(unit)) {
            end = runEnd(text, pos, isAsciiLetter);
            // Two letters or more are a name; an F after a number is the floor (10F).
            const bool floor = unit == u'F' && pos > 0 && isAsciiDigit(text[pos - 1]);
            if (end - pos == 1 && !floor)
                number.keep(std::string(1, static_cast<char>(unit)), true);
            else
                number.skip();
        } else if (isKanjiNumeral(unit)) {
            end = runEnd(text, pos, isKanjiNumeral);
            if (numberedWordAt(text.substr(end)))
                number.keep(kanjiNumber(text.substr(pos, end - pos)), false);
            else
                number.skip();
        } else {
            number.skip();
        }
        pos = end;
    }
    return number.take();
}

std::vector<int> AddressNumber(std::string_view address, const std::vector<std::string>& towns) {
    std::vector<int> number;
    for (const char c : AddressNumberText(address, towns)) {
        if (c >= '0' && c <= '9') {
            number.push_back(c - '0');
        } else if (c >= 'A' && c <= 'Z') {
            number.push_back(FirstLetterCode + (c - 'A') / 10);
            number.push_back((c - 'A') % 10);
        } else {
            number.push_back(Hyphen);
        }
    }
    // The rules cut at the 20th character of the whole code whatever stands there: a hyphen, or
    // the control code of a letter whose digit would be the 21st.
    if (number.size() > MaxAddressNumber)
        number.resize(MaxAddressNumber);
    return number;
}

int CheckValue(const std::vector<int>& data) {
    int sum = 0;
    for (const int value : data)
        sum += value;
    return (19 - sum % 19) % 19;
}

std::optional<std::vector<int>> EncodeCharacters(std::string_view postalCode,
                                                 std::string_view address,
                                                 const PostalCodeTowns& towns) {
    std::vector<int> data;
    for (const char c : postalCode) {
        if (c == '-')
            continue;
        if (c < '0' || c > '9')
            return std::nullopt;
        data.push_back(c - '0');
    }
    if (data.size() != 7)
        return std::nullopt;
    if (!towns.businessCode)
        for (const int value : AddressNumber(address, towns.names))
            data.push_back(value);
    data.resize(DataCharacters, Filler);
    data.push_back(CheckValue(data));
    return data;
}

std::vector<Bar> Bars(const std::vector<int>& characters) {
    std::vector<Bar> bars = {Bar::Long, Bar::Descender};
    for (const int value : characters)
        for (const Bar bar : CharacterBars[static_cast<std::size_t>(value)])
            bars.push_back(bar);
    bars.push_back(Bar::Descender);
    bars.push_back(Bar::Long);
    return bars;
}

} // namespace customer_barcode
