#include "exchange/import/imported_number.h"

#include "common/text/japanese_text.h"
#include "exchange/maintenance/area_code_numbers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view JapanCode = "81";
constexpr std::string_view InternationalPrefix = "010";
// No number of Japan without its leading 0 has more digits: a longer one that does not begin
// with 0 begins with a country code.
constexpr std::size_t LongestNationalDigits = 10;

// Carriers' codes written before the international prefix, and KDDI's code, which also stands
// before a country code alone.
constexpr std::array<std::string_view, 6> CarrierCodes = {"001",  "0033", "0041",
                                                          "0046", "0061", "009130"};
constexpr std::string_view KddiCode = "001";

// The most digits a number of Japan has with its 0, and the most that stand before it when it
// is dialled abroad: a carrier's code, the international prefix and 81.
constexpr std::size_t LongestDomesticDigits = 11;
constexpr std::size_t LongestDialledPrefixDigits =
    std::ranges::max(CarrierCodes, {}, &std::string_view::size).size() +
    InternationalPrefix.size() + JapanCode.size();

bool beginsWithPrefix(std::string_view digits, std::string_view prefix) {
    return digits.size() > prefix.size() && digits.starts_with(prefix);
}

// Where the country code begins in the digits of a number written without "+", when the
// number is dialled abroad.
std::optional<std::size_t> countryCodeStart(std::string_view digits) {
    for (const std::string_view carrier : CarrierCodes) {
        if (digits.starts_with(carrier) &&
            beginsWithPrefix(digits.substr(carrier.size()), InternationalPrefix))
            return carrier.size() + InternationalPrefix.size();
    }
    const auto countryFollows = [&digits](std::string_view prefix) {
        return beginsWithPrefix(digits, prefix) && digits[prefix.size()] != '0';
    };
    if (countryFollows(KddiCode))
        return KddiCode.size();
    if (countryFollows("00"))
        return 2;
    // The old mobile numbers beginning 010 have their fixed length; more digits dial abroad.
    if (digits.starts_with(InternationalPrefix) && digits.size() > OldMobileNumberDigits)
        return InternationalPrefix.size();
    if (!digits.empty() && digits.front() != '0' && digits.size() > LongestNationalDigits)
        return 0;
    return std::nullopt;
}

// A telephone number as dialled within Japan: the digits as written, or the number after the
// country code 81 with its domestic 0. Nothing, and foreign, for another country's number.
struct DialledNumber {
    std::string Domestic;
    bool Foreign = false;
};

DialledNumber dialledNumber(std::string_view digits, bool plus) {
    const std::optional<std::size_t> start =
        plus ? std::optional<std::size_t>(0) : countryCodeStart(digits);
    if (!start)
        return {std::string(digits), false};
    const std::string_view international = digits.substr(*start);
    if (!international.starts_with(JapanCode))
        return {{}, !international.empty()};
    const std::string_view national = international.substr(JapanCode.size());
    if (national.empty() || national.front() == '0')
        return {std::string(national), false};
    return {"0" + std::string(national), false};
}

// The length of a domestic number by its first digits, when it has a fixed one (see the
// header). The old ten-digit numbers beginning 010 have none: the digits after a blank may
// make them a call abroad.
std::optional<std::size_t> domesticLength(std::string_view number) {
    static constexpr std::string_view ElevenDigitSecond = "256789";
    if (number.size() < 3 || number[0] != '0' || number[1] == '0' ||
        number.starts_with(InternationalPrefix))
        return std::nullopt;
    if (number[2] == '0' && ElevenDigitSecond.find(number[1]) != std::string_view::npos)
        return LongestDomesticDigits;
    return 10;
}

// Reads the first number of a value whose full-width characters are narrowed and whose
// blanks around it are trimmed already: its digits and whatever else the value holds.
class NumberReader {
public:
    NumberReader(AnsiString text, ImportNumberKind kind) : text_(std::move(text)), kind_(kind) {}

    ImportedNumber read() {
        const std::string_view text = text_.view();
        for (std::size_t at = 0; at < text.size();) {
            const bool doubleByte =
                isCp932LeadByte(static_cast<unsigned char>(text[at])) && at + 1 < text.size();
            const std::string_view character = text.substr(at, doubleByte ? 2 : 1);
            take(character);
            at += character.size();
        }
        ImportedNumber number;
        if (text.empty())
            return number;
        number.OnlyNumber = !(besides_ && digitSeen_);
        if (kind_ != ImportNumberKind::Phone) {
            number.Digits = AnsiString::fromBytes(first_);
            number.NoNumber = first_.empty();
            return number;
        }
        const std::size_t end = firstNumberEnd();
        if (end < first_.size())
            number.OnlyNumber = false;
        DialledNumber dialled = dialledNumber(std::string_view(first_).substr(0, end), plus_);
        number.Foreign = dialled.Foreign;
        number.NoNumber = !dialled.Foreign && dialled.Domestic.empty();
        number.Digits = AnsiString::fromBytes(std::move(dialled.Domestic));
        return number;
    }

private:
    void take(std::string_view character) {
        if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
            takeDigit(character[0]);
        } else if (isSeparator(character)) {
            (character == " " ? blankSinceDigit_ : otherSinceDigit_) = true;
        } else if (!digitSeen_ && !plus_ && isLeadingMark(character)) {
            plus_ = character == "+";
        } else {
            besides_ = true;
            firstEnded_ = !first_.empty();
        }
    }

    void takeDigit(char digit) {
        digitSeen_ = true;
        if (firstEnded_) {
            besides_ = true;
            return;
        }
        if (!first_.empty() && blankSinceDigit_ && !otherSinceDigit_)
            blankBreaks_.push_back(first_.size());
        blankSinceDigit_ = otherSinceDigit_ = false;
        first_ += digit;
    }

    // Where a blank parts a second number from the first, a telephone number of its full
    // length: the digits before it end the first number. Past a prefix and a domestic number of
    // the most digits, the digits before a blank are read alike and make a number longer than
    // any: the blanks after one that ends nothing end nothing either, and are not read, as a
    // value of many short groups would otherwise be read over again at each.
    std::size_t firstNumberEnd() const {
        for (const std::size_t at : blankBreaks_) {
            const DialledNumber before =
                dialledNumber(std::string_view(first_).substr(0, at), plus_);
            const std::optional<std::size_t> length = domesticLength(before.Domestic);
            if (length && before.Domestic.size() >= *length)
                return at;
            if (at >= LongestDialledPrefixDigits + LongestDomesticDigits)
                break;
        }
        return first_.size();
    }

    // Hyphens of every width (the long vowel mark too, often typed for one), blanks, brackets
    // and periods stand between the digits of one number.
    static bool isSeparator(std::string_view character) {
        static constexpr std::array<std::string_view, 8> Separators = {
            "-",        " ", "(", ")", ".",
            "\xB0",     // ｰ
            "\x81\x5C", // ―
            "\x81\x5D", // ‐
        };
        return std::find(Separators.begin(), Separators.end(), character) != Separators.end();
    }

    // A telephone number may begin with "+", a postal code with "〒".
    bool isLeadingMark(std::string_view character) const {
        return (kind_ == ImportNumberKind::Phone && character == "+") ||
               (kind_ == ImportNumberKind::Postal && character == "\x81\xA7"); // 〒
    }

    AnsiString text_;
    ImportNumberKind kind_;
    // The digits of the first number, with the places where a blank alone stood between them.
    std::string first_;
    std::vector<std::size_t> blankBreaks_;
    bool blankSinceDigit_ = false;
    bool otherSinceDigit_ = false;
    bool firstEnded_ = false;
    bool digitSeen_ = false;
    bool besides_ = false;
    bool plus_ = false;
};

} // namespace

ImportedNumber ReadImportedNumber(const AnsiString& value, ImportNumberKind kind) {
    return NumberReader(ToHalfWidth(value).trimmed(), kind).read();
}

ImportedNumber ConvertImportedPhone(const AnsiString& value) {
    ImportedNumber number = ReadImportedNumber(value, ImportNumberKind::Phone);
    if (!number.Digits.empty())
        number.Digits = ConvertKykbn0720(ConvertKykbnNumber(number.Digits));
    return number;
}
