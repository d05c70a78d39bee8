#pragma once

// Telephone values as users write them in their lists, generated over both numberings: today's
// numbers of every prefix family and the old ones of the numbering conversion, local and short
// numbers and carriers' numbers, in every written form (hyphens, blanks, brackets, periods, full
// width, dialled from abroad), each alone and with an extension or a second number after it, and
// after a caller-ID prefix; beside them calls abroad, digits of no number of Japan, # codes,
// digits of words, and numbers written beside words. Each comes with how the import must
// read it, so that the reader is measured both ways: what it must keep, and what it must not
// store as a number the user did not write.

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace written_phones {

enum class Reading {
    Number,      // the digits, nothing besides
    FirstOfMore, // the digits of the first number, the value logged whole
    Foreign,     // another country's number, stored nowhere
    WrongLength, // digits of no number of Japan, stored nowhere
    NoNumber,    // no number (a # code, the digits of a word): stored nowhere, the value logged
    // Read either way the value may be meant, and told: the first number with the value logged,
    // or nothing stored and the value logged.
    Told,
};

struct WrittenPhone {
    std::string Value;  // UTF-8
    std::string Digits; // of the first number, as dialled in Japan, before the conversion
    Reading Expected = Reading::Number;
    std::string Family;
    // The number stands after a caller-ID prefix, which is told.
    bool CallerIdPrefix = false;
};

namespace detail {

struct NumberOfJapan {
    std::vector<std::string> Groups;
    std::string Family;
};

inline const std::vector<NumberOfJapan>& numbersOfJapan() {
    static const std::vector<NumberOfJapan> numbers = {
        {{"03", "1234", "5678"}, "today's fixed"},
        {{"045", "123", "4567"}, "today's fixed"},
        {{"0466", "12", "3456"}, "today's fixed"},
        {{"01267", "2", "3456"}, "today's fixed"},
        {{"06", "1234", "5678"}, "today's fixed"},
        {{"0720", "12", "3456"}, "today's fixed"},
        {{"090", "1234", "5678"}, "today's 0X0"},
        {{"080", "1234", "5678"}, "today's 0X0"},
        {{"070", "1234", "5678"}, "today's 0X0"},
        {{"060", "1234", "5678"}, "today's 0X0"},
        {{"050", "1234", "5678"}, "today's 0X0"},
        {{"020", "1234", "5678"}, "today's 0X0"},
        {{"0120", "123", "456"}, "today's service"},
        {{"0800", "123", "4567"}, "today's service"},
        {{"0570", "123", "456"}, "today's service"},
        {{"0990", "123", "456"}, "today's service"},
        {{"0180", "12", "3456"}, "today's service"},
        {{"06", "123", "4567"}, "old 06"},
        {{"010", "123", "4567"}, "old 0X0"},
        {{"020", "123", "4567"}, "old 0X0"},
        {{"030", "123", "4567"}, "old 0X0"},
        {{"040", "123", "4567"}, "old 0X0"},
        {{"080", "123", "4567"}, "old 0X0"},
        {{"050", "123", "4567"}, "old 0X0"},
        {{"060", "123", "4567"}, "old 0X0"},
        {{"2345", "6789"}, "local"},
        {{"234", "5678"}, "local"},
        {{"23", "4567"}, "local"},
        {{"2", "3456"}, "local"},
        {{"110"}, "short"},
        {{"119"}, "short"},
        {{"104"}, "short"},
        {{"117"}, "short"},
        {{"177"}, "short"},
        {{"171"}, "short"},
        {{"0077", "7", "111"}, "carrier"},
        {{"0088", "21", "2000"}, "carrier"},
        {{"0077", "777"}, "carrier"},
    };
    return numbers;
}

// What may follow a number: an extension, words, a second number. Joins: its digits run on
// from the number's with separators only between them.
struct Tail {
    std::string Text;
    bool Joins;
};

inline const std::vector<Tail>& tails() {
    static const std::vector<Tail> list = {
        {" 1", true},
        {" 12", true},
        {" 123", true},
        {"-1", true},
        {"-12", true},
        {"(1)", true},
        {" 内線12", false},
        {" ext.12", false},
        {" x12", false},
        {"（内線12）", false},
        {" 代表", false},
        {" 03-1234-5679", true},
        {"/03-1234-5679", false},
        {" (03)1234-5679", true},
        {" - 03-1234-5679", true},
        {"(03-1234-5679)", true},
        {" 090-8765-4321", true},
        {"、090-8765-4321", false},
    };
    return list;
}

inline std::string joined(const std::vector<std::string>& groups, std::string_view separator,
                          std::size_t from = 0) {
    std::string text;
    for (std::size_t index = from; index < groups.size(); ++index)
        text += (index > from ? std::string(separator) : std::string()) + groups[index];
    return text;
}

// The text with its digits, hyphens, blanks and brackets written in full width.
inline std::string fullWidth(std::string_view text) {
    std::string wide;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            wide += "\xEF\xBC";
            wide += static_cast<char>(0x90 + (c - '0'));
        } else if (c == '-') {
            wide += "－";
        } else if (c == ' ') {
            wide += "　";
        } else if (c == '(') {
            wide += "（";
        } else if (c == ')') {
            wide += "）";
        } else {
            wide += c;
        }
    }
    return wide;
}

inline std::size_t digitCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text)
        count += c >= '0' && c <= '9';
    return count;
}

// The forms a number of Japan is written in, as domestic numbers and, where it has a 0 to drop,
// as dialled from abroad.
inline std::vector<std::string> writtenForms(const NumberOfJapan& number) {
    const std::vector<std::string>& g = number.Groups;
    std::vector<std::string> forms = {joined(g, "-"),
                                      joined(g, " "),
                                      joined(g, ""),
                                      joined(g, "."),
                                      fullWidth(joined(g, "-")),
                                      fullWidth(joined(g, " "))};
    const bool domestic = g.front().starts_with('0') && !g.front().starts_with("00");
    if (!domestic || g.size() < 3)
        return forms;
    forms.push_back("(" + g[0] + ")" + joined(g, "-", 1));
    forms.push_back(g[0] + "(" + g[1] + ")" + joined(g, "-", 2));
    std::vector<std::string> national = g;
    national.front().erase(0, 1);
    forms.push_back("+81 " + joined(national, " "));
    forms.push_back("+81-" + joined(national, "-"));
    forms.push_back("+81 (0)" + joined(national, " "));
    forms.push_back("0081-" + joined(national, "-"));
    forms.push_back("010-81-" + joined(national, "-"));
    forms.push_back("0033-010-81-" + joined(national, "-"));
    forms.push_back("81-" + joined(national, "-"));
    forms.push_back("81 " + joined(national, " "));
    return forms;
}

inline Reading tailReading(const NumberOfJapan& number, const Tail& tail) {
    // A carrier's number has no length of its own: with the digits after it more than a number
    // of Japan has, the value may be a call abroad written with 00.
    constexpr std::size_t LongestDomestic = 11;
    if (number.Family == "carrier" && tail.Joins &&
        digitCount(joined(number.Groups, "")) + digitCount(tail.Text) > LongestDomestic)
        return Reading::Told;
    return Reading::FirstOfMore;
}

inline void addNumbersOfJapan(std::vector<WrittenPhone>& values) {
    for (const NumberOfJapan& number : numbersOfJapan()) {
        const std::string digits = joined(number.Groups, "");
        for (const std::string& form : writtenForms(number)) {
            values.push_back({form, digits, Reading::Number, number.Family});
            for (const Tail& tail : tails()) {
                const bool wide = form.find("\xEF\xBC") != std::string::npos ||
                                  form.find("\xE3\x80\x80") != std::string::npos;
                values.push_back({form + (wide ? fullWidth(tail.Text) : tail.Text), digits,
                                  tailReading(number, tail), number.Family + " + tail"});
            }
        }
    }
}

// A caller-ID prefix (184 withholds the caller's number, 186 shows it) before each number with
// its area code, in the written forms that begin with it: apart from the number (a hyphen, a
// blank, brackets) or run on with its digits; alone and with each tail.
inline void addCallerIdPrefixes(std::vector<WrittenPhone>& values) {
    for (const NumberOfJapan& number : numbersOfJapan()) {
        if (!number.Groups.front().starts_with('0'))
            continue;
        const std::string digits = joined(number.Groups, "");
        const std::string family = "caller-ID prefix, " + number.Family;
        for (const std::string prefix : {"184", "186"}) {
            std::vector<std::string> prefixed;
            for (const std::string& form : writtenForms(number)) {
                if (!form.starts_with('0') && !form.starts_with('(') &&
                    !form.starts_with(fullWidth("0")))
                    continue;
                for (const std::string& apart : {prefix + "-", prefix + " ", "(" + prefix + ")"})
                    prefixed.push_back(apart + form);
            }
            prefixed.push_back(fullWidth(prefix + "-" + joined(number.Groups, "-")));
            if (number.Family != "carrier")
                prefixed.push_back(prefix + digits);
            for (const std::string& value : prefixed)
                values.push_back({value, digits, Reading::Number, family, true});
            for (const std::string& value :
                 {prefix + "-" + joined(number.Groups, "-"), "(" + prefix + ")" + digits}) {
                for (const Tail& tail : tails())
                    values.push_back({value + tail.Text, digits, tailReading(number, tail),
                                      family + " + tail", true});
            }
        }
    }
}

inline void addOthers(std::vector<WrittenPhone>& values) {
    static const std::array<std::string_view, 49> foreign = {
        "+1-212-555-0100",         "+1 (212) 555-0100",    "010-1-212-555-0100",
        "010 1 212 555 0100",      "010-1-(212)-555-0100", "001-1-212-555-0100",
        "0033-010-1-212-555-0100", "1-212-555-0100",       "+44 20 7946 0000",
        "+44 (0)20 7946 0000",     "0044 20 7946 0000",    "010-44-20-7946-0000",
        "44 20 7946 0000",         "+852 1234 5678",       "010-852-1234-5678",
        "852 1234 5678",           "010-853-2812-3456",    "+7 495 123-45-67",
        "+7 (495) 123-45-67",      "010-7-495-123-45-67",  "7 495 123-45-67",
        "+33 1 23 45 67 89",       "+33 (0)1 23 45 67 89", "0033 1 23 45 67 89",
        "010-33-1-2345-6789",      "+49 30 123456",        "0049 30 123 456",
        "010-49-30-123456",        "+65 6123 4567",        "010-65-6123-4567",
        "+86 10 1234 5678",        "86 10 1234 5678",      "010-86-138-0013-8000",
        "0086 138 0013 8000",      "+82 10-1234-5678",     "010-82-10-1234-5678",
        "0041-010-82-2-123-4567",  "82 10 1234 5678",      "+886 912 345 678",
        "010-886-2-1234-5678",     "+39 06 1234 5678",     "0039 06 1234 5678",
        "010-39-06-1234-5678",     "+61 2 1234 5678",      "0061 2 1234 5678",
        "010-353-1-234-5678",      "010-971-4-123-4567",   "010-84-24-1234-5678",
        "010-55-11-91234-5678",
    };
    for (const std::string_view value : foreign) {
        values.push_back({std::string(value), "", Reading::Foreign, "abroad"});
        values.push_back({std::string(value) + " 内線12", "", Reading::Foreign, "abroad"});
        values.push_back({std::string(value) + " 1", "", Reading::Foreign, "abroad"});
    }
    static const std::array<std::string_view, 16> wrongLength = {
        "212-555-0199",  "49 30 123456",     "90-1234-5678",      "3-1234-5678",
        "6-1234-5678",   "45-123-4567",      "1234567890",        "123456789",
        "65 6123 4567",  "031234567890",     "03-1234-56789",     "090-1234-56789",
        "0120-123-4567", "+81 3 1234 56789", "0081-3-1234-56789", "0000 0000 0000",
    };
    for (const std::string_view value : wrongLength)
        values.push_back({std::string(value), "", Reading::WrongLength, "no number of Japan"});
    // A short number before a group of fewer digits than the subscriber's: two short numbers, or
    // the digits of a number of Japan without its 0.
    values.push_back({"120-123-456", "120", Reading::Told, "no number of Japan"});
    // Fewer digits than a number of Japan: part of a number, which dials no one else.
    static const std::array<std::pair<std::string_view, std::string_view>, 5> part = {{
        {"06123", "06123"},
        {"010-1234", "0101234"},
        {"03-1234", "031234"},
        {"1234", "1234"},
        {"12", "12"},
    }};
    for (const auto& [value, digits] : part)
        values.push_back(
            {std::string(value), std::string(digits), Reading::Number, "part of a number"});
    // The digits of a caller-ID prefix where no number with its area code follows: a short
    // number, a local one, as today.
    static const std::array<std::pair<std::string_view, std::string_view>, 8> prefixShaped = {{
        {"184", "184"},
        {"186", "186"},
        {"1841234", "1841234"},
        {"18612345", "18612345"},
        {"18401234", "18401234"},
        {"184-1234", "1841234"},
        {"186 1234", "1861234"},
        {"１８４－１２３４", "1841234"},
    }};
    for (const auto& [value, digits] : prefixShaped)
        values.push_back({std::string(value), std::string(digits), Reading::Number,
                          "the digits of a prefix as a number"});
    // # codes dialled from mobiles, and digits of a floor, a building, a room or an extension
    // written into words: no number.
    static const std::array<std::string_view, 18> noNumbers = {
        "#8000",  "#7119",   "#9110",  "#8891",   "＃７１１９", "＃８０００",
        "# 8000", "#8000 1", "2号館",  "3F",      "３Ｆ",       "B1",
        "12階",   "5号室",   "内線12", "2号館3F", "第2営業部",  "#03-1234-5678",
    };
    for (const std::string_view value : noNumbers)
        values.push_back({std::string(value), "", Reading::NoNumber, "code or digits of a word"});
    // Numbers written beside a word without a separator: whole numbers, kept.
    static const std::array<std::pair<std::string_view, std::string_view>, 10> besideWords = {{
        {"TEL03-1234-5678", "0312345678"},
        {"TEL:03-1234-5678", "0312345678"},
        {"電話03-1234-5678", "0312345678"},
        {"03-1234-5678内線12", "0312345678"},
        {"090-1234-5678携帯", "09012345678"},
        {"代表0120-123-456", "0120123456"},
        {"110番", "110"},
        {"自宅1234-5678", "12345678"},
        {"06-123-4567番", "061234567"},
        {"0077-7-111番", "00777111"},
    }};
    for (const auto& [value, digits] : besideWords)
        values.push_back(
            {std::string(value), std::string(digits), Reading::FirstOfMore, "number beside words"});
}

} // namespace detail

// Every value once.
inline std::vector<WrittenPhone> GenerateWrittenPhones() {
    std::vector<WrittenPhone> values;
    detail::addNumbersOfJapan(values);
    detail::addCallerIdPrefixes(values);
    detail::addOthers(values);
    std::set<std::string> seen;
    std::vector<WrittenPhone> unique;
    for (WrittenPhone& value : values) {
        if (seen.insert(value.Value).second)
            unique.push_back(std::move(value));
    }
    return unique;
}

} // namespace written_phones
