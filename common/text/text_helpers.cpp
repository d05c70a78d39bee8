/*
 * CP932 byte-string helpers on AnsiString, plus a few for wide text. FilterNumberChars,
 * ReverseMbcsText and the separator and quote scans step one or two bytes at a time by the CP932
 * lead byte. That way a trail byte equal to a digit, '"' or a separator byte is not taken for one.
 * SplitFields reads its line from fields[0] and refills the span. The prefecture tables are built
 * once, on first use, from UTF-8 literals.
 */
#include "common/text/text_helpers.h"

#include "base/cp932_codec.h"
#include "base/date_time.h"

#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Width in bytes of the character that starts at index (a lone lead byte at the end is one).
std::size_t characterWidthAt(const AnsiString& text, std::size_t index) {
    // A lead byte in the last position has no trail byte, so it counts as one byte. This stops
    // loops stepping by this width exactly at size().
    return isCp932LeadByte(text.byteAt(index)) && index + 1 < text.size() ? 2 : 1;
}

// Only ASCII digits, '-' and '.' can be kept, each only when its NumberChars flag is set. Every
// other byte is dropped.
bool keepsNumberChar(unsigned char byte, int flags) {
    if (byte >= '0' && byte <= '9')
        return (flags & NumberChars::Digits) != 0;
    if (byte == '-')
        return (flags & NumberChars::Hyphen) != 0;
    if (byte == '.')
        return (flags & NumberChars::Period) != 0;
    return false;
}

// Where the separator next begins at or after start, walking whole characters from start; an
// empty separator is never found, so that splitting at it cannot loop.
std::size_t findSeparatorFrom(std::string_view text, std::string_view separator,
                              std::size_t start) {
    if (separator.empty())
        return std::string::npos;
    for (std::size_t pos = start; pos + separator.size() <= text.size();
         pos += isCp932LeadByte(static_cast<unsigned char>(text[pos])) ? 2 : 1) {
        if (text.compare(pos, separator.size(), separator) == 0)
            return pos;
    }
    return std::string::npos;
}

void clearFields(std::span<AnsiString> fields) {
    for (AnsiString& field : fields)
        field = AnsiString();
}

void splitAtBytePosition(std::span<AnsiString> fields, const AnsiString& text,
                         std::size_t position) {
    // Text no longer than position, or a span of one field, goes whole into the first field. The
    // span is never empty here, because SplitFields returns early on an empty span.
    if (text.size() <= position || fields.size() < 2) {
        fields[0] = text;
        return;
    }
    // Byte number "position" (counting from 1) starting a double-byte character is replaced
    // by a blank, so the first field keeps its width and the character goes whole to the rest.
    if (position > 0 && text.isLeadByteAt(position - 1)) {
        // Example: "ab" followed by one double-byte character is four bytes. At position 3, index
        // 2 is the lead byte, so the first field is "ab " and the second is the whole character.
        fields[0] = text.mid(0, position - 1) + AnsiString::fromAscii(" ");
        fields[1] = text.mid(position - 1);
    } else {
        fields[0] = text.mid(0, position);
        fields[1] = text.mid(position);
    }
}

// Each field but the last takes the text up to the next separator. The last field takes everything
// left, separators included, so no byte is lost. With fewer separators than fields, the later
// fields stay as clearFields left them.
void splitAtSeparator(std::span<AnsiString> fields, const AnsiString& text,
                      const AnsiString& separator) {
    const std::string_view all = text.view();
    std::size_t start = 0;
    std::size_t index = 0;
    for (; index + 1 < fields.size(); ++index) {
        const std::size_t found = findSeparatorFrom(all, separator.view(), start);
        if (found == std::string::npos)
            break;
        fields[index] = AnsiString::fromBytes(std::string(all.substr(start, found - start)));
        start = found + separator.size();
    }
    fields[index] = AnsiString::fromBytes(std::string(all.substr(start)));
}

// Gives the parity of the '"' bytes in the piece. A doubled quote counts twice, so it leaves the
// parity unchanged.
bool hasOddQuoteCount(std::string_view piece) {
    bool odd = false;
    for (std::size_t pos = 0; pos < piece.size();
         pos += isCp932LeadByte(static_cast<unsigned char>(piece[pos])) ? 2 : 1) {
        if (piece[pos] == '"')
            odd = !odd;
    }
    return odd;
}

// A separator inside a quoted field belongs to the field: the pieces up to the quote that
// closes it are collected before the field ends. The text is walked once, so that a long line
// of many fields costs its length, not its length for every field.
void splitQuoted(std::span<AnsiString> fields, const AnsiString& text,
                 const AnsiString& separator) {
    const std::string_view all = text.view();
    bool insideQuotes = false;
    std::string pending;
    std::size_t start = 0;
    std::size_t index = 0;
    while (index + 1 < fields.size()) {
        const std::size_t found = findSeparatorFrom(all, separator.view(), start);
        if (found == std::string::npos)
            break;
        const std::string_view piece = all.substr(start, found - start);
        start = found + separator.size();
        pending.append(piece);
        // An even count outside quotes, or an odd count that closes them, ends the field.
        // Otherwise the field goes on with the separator kept. Example: for a,"b,c",d split on
        // ",", "a" is field 0, then "b and c" join into "b,c" as field 1, and d is the rest.
        if (hasOddQuoteCount(piece) == insideQuotes) {
            fields[index++] = AnsiString::fromBytes(std::exchange(pending, std::string()));
            insideQuotes = false;
        } else {
            pending.append(separator.view());
            insideQuotes = true;
        }
    }
    // Whatever follows the last separator found is appended to any unclosed quoted field. So an
    // unmatched quote carries the rest of the line into that field.
    pending.append(all.substr(start));
    fields[index] = AnsiString::fromBytes(std::move(pending));
}

void removeEnclosingQuotes(std::span<AnsiString> fields) {
    for (AnsiString& field : fields) {
        // Only a field of at least two bytes that begins and ends with '"' loses them. Doubled
        // quotes inside it stay as they are.
        if (field.size() > 1 && field.byteAt(0) == '"' && field.byteAt(field.size() - 1) == '"')
            field = field.mid(1, field.size() - 2);
    }
}

// The first entry that begins the address wins. With no match, prefecture is empty and rest is the
// whole address.
bool splitAtTableEntry(const PrefectureTable& table, const AnsiString& address,
                       AnsiString& prefecture, AnsiString& rest) {
    prefecture = AnsiString();
    rest = address;
    for (const AnsiString& entry : table) {
        if (address.startsWith(entry)) {
            prefecture = entry;
            rest = address.mid(entry.size());
            return true;
        }
    }
    return false;
}

using Utf8PrefectureTable = std::array<std::string_view, PrefectureCount>;

constexpr Utf8PrefectureTable PrefectureNamesUtf8 = {
    "北海道", "青森県", "岩手県", "宮城県", "秋田県", "山形県",   "福島県", "茨城県",
    "栃木県", "群馬県", "埼玉県", "千葉県", "東京都", "神奈川県", "新潟県", "富山県",
    "石川県", "福井県", "山梨県", "長野県", "岐阜県", "静岡県",   "愛知県", "三重県",
    "滋賀県", "京都府", "大阪府", "兵庫県", "奈良県", "和歌山県", "鳥取県", "島根県",
    "岡山県", "広島県", "山口県", "徳島県", "香川県", "愛媛県",   "高知県", "福岡県",
    "佐賀県", "長崎県", "熊本県", "大分県", "宮崎県", "鹿児島県", "沖縄県",
};

// Full-size ﾂ and ﾖ where a small one is pronounced, as the phone-book data writes readings.
constexpr Utf8PrefectureTable PrefectureKanaUtf8 = {
    "ﾎﾂｶｲﾄﾞｳ", "ｱｵﾓﾘｹﾝ",  "ｲﾜﾃｹﾝ",   "ﾐﾔｷﾞｹﾝ",  "ｱｷﾀｹﾝ",   "ﾔﾏｶﾞﾀｹﾝ", "ﾌｸｼﾏｹﾝ",  "ｲﾊﾞﾗｷｹﾝ",
    "ﾄﾁｷﾞｹﾝ",  "ｸﾞﾝﾏｹﾝ",  "ｻｲﾀﾏｹﾝ",  "ﾁﾊﾞｹﾝ",   "ﾄｳｷﾖｳﾄ",  "ｶﾅｶﾞﾜｹﾝ", "ﾆｲｶﾞﾀｹﾝ", "ﾄﾔﾏｹﾝ",
    "ｲｼｶﾜｹﾝ",  "ﾌｸｲｹﾝ",   "ﾔﾏﾅｼｹﾝ",  "ﾅｶﾞﾉｹﾝ",  "ｷﾞﾌｹﾝ",   "ｼｽﾞｵｶｹﾝ", "ｱｲﾁｹﾝ",   "ﾐｴｹﾝ",
    "ｼｶﾞｹﾝ",   "ｷﾖｳﾄﾌ",   "ｵｵｻｶﾌ",   "ﾋﾖｳｺﾞｹﾝ", "ﾅﾗｹﾝ",    "ﾜｶﾔﾏｹﾝ",  "ﾄﾂﾄﾘｹﾝ",  "ｼﾏﾈｹﾝ",
    "ｵｶﾔﾏｹﾝ",  "ﾋﾛｼﾏｹﾝ",  "ﾔﾏｸﾞﾁｹﾝ", "ﾄｸｼﾏｹﾝ",  "ｶｶﾞﾜｹﾝ",  "ｴﾋﾒｹﾝ",   "ｺｳﾁｹﾝ",   "ﾌｸｵｶｹﾝ",
    "ｻｶﾞｹﾝ",   "ﾅｶﾞｻｷｹﾝ", "ｸﾏﾓﾄｹﾝ",  "ｵｵｲﾀｹﾝ",  "ﾐﾔｻﾞｷｹﾝ", "ｶｺﾞｼﾏｹﾝ", "ｵｷﾅﾜｹﾝ",
};

PrefectureTable tableFromUtf8(const Utf8PrefectureTable& utf8) {
    PrefectureTable table;
    for (std::size_t i = 0; i < PrefectureCount; ++i)
        table[i] = ansiFromUtf8(utf8[i]);
    return table;
}

int digitAt(const AnsiString& digits, std::size_t index) {
    return digits.byteAt(index) - '0';
}

// Check digit of the 12-digit Individual Number: the last digit, over the eleven before it.
int individualNumberCheckDigit(const AnsiString& digits) {
    int sum = 0;
    for (int n = 1; n <= 11; ++n) {
        // n counts leftwards from the digit before the check digit. Index 10 has weight 2, index 5
        // weight 7, index 4 weight 2 again, and index 0 weight 6.
        const int weight = n <= 6 ? n + 1 : n - 5;
        sum += digitAt(digits, static_cast<std::size_t>(11 - n)) * weight;
    }
    const int remainder = sum % 11;
    // Remainders 0 and 1 give 0, so the result is 0 to 9. Example: a sum of 100 leaves 1 and gives
    // 0, and a sum of 101 leaves 2 and gives 9.
    return remainder <= 1 ? 0 : 11 - remainder;
}

// Check digit of the 13-digit Corporate Number: the first digit, over the twelve after it.
int corporateNumberCheckDigit(const AnsiString& digits) {
    int sum = 0;
    for (int n = 1; n <= 12; ++n) {
        // Index 12 has weight 1, and the weights alternate 1 and 2 leftwards to index 1. Index 0,
        // the check digit, is never summed.
        const int weight = n % 2 == 1 ? 1 : 2;
        sum += digitAt(digits, static_cast<std::size_t>(13 - n)) * weight;
    }
    // The result lies in 1 to 9. Example: a sum of 45 gives 9, and a sum of 46 gives 8.
    return 9 - sum % 9;
}

} // namespace

AnsiString FilterNumberChars(const AnsiString& text, int flags) {
    std::string kept;
    for (std::size_t i = 0; i < text.size(); i += characterWidthAt(text, i)) {
        const unsigned char byte = text.byteAt(i);
        // Both bytes of a double-byte character are passed over, and so is a lone lead byte.
        if (!isCp932LeadByte(byte) && keepsNumberChar(byte, flags))
            kept += static_cast<char>(byte);
    }
    return AnsiString::fromBytes(std::move(kept));
}

AnsiString WideToAnsiNoSpaces(const QString& wide) {
    QString kept = wide;
    // Only the ASCII blank and the ideographic space are removed. Tabs and other spaces stay.
    kept.remove(QChar(0x0020));
    kept.remove(QChar(0x3000));
    return toAnsi(kept);
}

QString TrimBlanks(const QString& wide) {
    // Every unit up to U+0020 counts as blank, line breaks and control characters included. U+3000
    // does not.
    const auto trimmed = [](QChar c) { return c.unicode() <= u' '; };
    qsizetype first = 0;
    qsizetype last = wide.size();
    while (first < last && trimmed(wide.at(first)))
        ++first;
    while (last > first && trimmed(wide.at(last - 1)))
        --last;
    return wide.mid(first, last - first);
}

AnsiString ReverseMbcsText(const AnsiString& text) {
    std::vector<std::size_t> starts;
    // The start of each character is recorded first, so every double-byte character is copied in
    // its own byte order when the order of characters is reversed.
    for (std::size_t i = 0; i < text.size(); i += characterWidthAt(text, i))
        starts.push_back(i);
    AnsiString reversed;
    std::size_t end = text.size();
    for (auto start = starts.rbegin(); start != starts.rend(); ++start) {
        reversed += text.mid(*start, end - *start);
        end = *start;
    }
    return reversed;
}

std::int64_t RoundHalfAway(long double value) {
    if (std::isnan(value))
        return 0;
    // Adding or subtracting one half before trunc rounds halves away from zero: 2.5 gives 3, and
    // -2.5 gives -3.
    const long double rounded = std::trunc(value >= 0 ? value + 0.5L : value - 0.5L);
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // Results beyond the int64 range, infinities included, are clamped to its ends.
    if (rounded <= static_cast<long double>(lowest))
        return lowest;
    if (rounded >= static_cast<long double>(highest))
        return highest;
    return static_cast<std::int64_t>(rounded);
}

void SplitFields(std::span<AnsiString> fields, SplitMode mode, const AnsiString& separator,
                 std::size_t bytePosition) {
    if (fields.empty())
        return;
    // fields[0] is both input and output. It is copied before clearFields empties every field.
    // bytePosition is used only in AtBytePosition mode, and separator only in the other modes.
    const AnsiString text = fields[0];
    clearFields(fields);
    switch (mode) {
    case SplitMode::AtBytePosition:
        splitAtBytePosition(fields, text, bytePosition);
        break;
    case SplitMode::AtSeparator:
        splitAtSeparator(fields, text, separator);
        break;
    case SplitMode::QuotedUnquote:
        splitQuoted(fields, text, separator);
        removeEnclosingQuotes(fields);
        break;
    case SplitMode::QuotedKeepQuotes:
        splitQuoted(fields, text, separator);
        break;
    }
}

std::size_t CountOccurrences(const AnsiString& text, const AnsiString& pattern) {
    if (pattern.empty())
        return 0;
    std::size_t count = 0;
    // Searching again from found + 1 counts overlapping matches: "aa" occurs twice in "aaa".
    for (std::size_t found = text.find(pattern); found != std::string::npos;
         found = text.find(pattern, found + 1))
        ++count;
    return count;
}

const PrefectureTable& PrefectureNames() {
    static const PrefectureTable table = tableFromUtf8(PrefectureNamesUtf8);
    return table;
}

const PrefectureTable& PrefectureKana() {
    static const PrefectureTable table = tableFromUtf8(PrefectureKanaUtf8);
    return table;
}

bool SplitPrefecture(const AnsiString& address, AnsiString& prefecture, AnsiString& rest) {
    return splitAtTableEntry(PrefectureNames(), address, prefecture, rest);
}

bool SplitPrefectureKana(const AnsiString& address, AnsiString& prefecture, AnsiString& rest) {
    return splitAtTableEntry(PrefectureKana(), address, prefecture, rest);
}

int ValidateIndividualNumber(const AnsiString& text, PersonalNumberKind kind) {
    const AnsiString digits = text.trimmed();
    // The text counts as digits only if filtering it leaves it unchanged. An empty text passes
    // this step and then fails on length.
    if (digits != FilterNumberChars(digits, NumberChars::Digits))
        return PersonalNumberCheck::NotDigits;
    if (kind == PersonalNumberKind::IndividualNumber) {
        if (digits.size() != 12)
            return PersonalNumberCheck::WrongLength;
        return digitAt(digits, 11) == individualNumberCheckDigit(digits)
                   ? PersonalNumberCheck::Valid
                   : PersonalNumberCheck::WrongCheckDigit;
    }
    // Any kind other than IndividualNumber is checked as a 13-digit Corporate Number.
    if (digits.size() != 13)
        return PersonalNumberCheck::WrongLength;
    return digitAt(digits, 0) == corporateNumberCheckDigit(digits)
               ? PersonalNumberCheck::Valid
               : PersonalNumberCheck::WrongCheckDigit;
}

QString ReplaceLineBreaks(const QString& text, const QString& by) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            result += c;
            continue;
        }
        // A CR LF pair is one break, while a lone CR or LF is one break each. "a\r\n\nb" with "|"
        // gives "a||b".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        result += by;
    }
    return result;
}

AnsiString TruncateMbcs(const AnsiString& text, std::size_t maxBytes) {
    return text.truncated(maxBytes);
}

double TruncateToSeconds(double dateTime) {
    DateTimeParts parts = decodeDateTime(dateTime);
    parts.millisecond = 0;
    // Only the milliseconds are cleared. If encoding fails, the input comes back unchanged.
    return encodeDateTime(parts).value_or(dateTime);
}
