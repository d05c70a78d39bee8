#include "exchange/import/imported_number.h"

#include "common/text/area_code_numbers.h"
#include "common/text/japanese_text.h"
#include "common/text/numbers_of_japan.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A number dialled abroad, its country code and the number within the country, has no more
// digits (ITU-T E.164).
constexpr std::size_t LongestInternationalDigits = 15;

constexpr std::size_t ShortestLocalDigits = SubscriberDigits + 1;
// The short numbers of services and emergencies: 110, 117, 119, 177 and the others of 1XY.
constexpr std::size_t ShortNumberDigits = 3;
// The fewest digits of a carrier's number with its code ("0077-777").
constexpr std::size_t ShortestCarrierNumberDigits = 7;

// A telephone number as dialled within Japan: the digits as written, or the number after the
// country code 81 with its domestic 0, when it was written as dialled abroad. Nothing, and
// foreign, for another country's number.
struct DialledNumber {
    std::string Domestic;
    bool Foreign = false;
    bool Abroad = false;
};

DialledNumber dialledNumber(std::string_view digits, bool plus) {
    const std::optional<std::size_t> start =
        plus ? std::optional<std::size_t>(0) : countryCodeStart(digits);
    if (!start)
        return {std::string(digits), false, false};
    const std::string_view international = digits.substr(*start);
    if (!international.starts_with(JapanCode))
        return {{}, !international.empty(), true};
    const std::string_view national = international.substr(JapanCode.size());
    if (national.empty() || national.front() == '0')
        return {std::string(national), false, true};
    return {"0" + std::string(national), false, true};
}

// A carrier's number, whole: its code, 00 and two digits, and enough digits after it.
bool isCarrierNumber(std::string_view number) {
    return number.size() >= ShortestCarrierNumberDigits &&
           number.starts_with(CarrierNumberPrefix) && number[CarrierNumberPrefix.size()] != '0';
}

// A number without its area code, whole: a local number or a short one.
bool isLocalOrShortNumber(std::string_view number) {
    return (number.size() == ShortNumberDigits && number.front() == '1') ||
           (number.size() >= ShortestLocalDigits && number.size() <= LongestLocalDigits);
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
        if (codeMark_) {
            number.NoNumber = true;
            return number;
        }
        number.CallerIdPrefix = dropCallerIdPrefix();
        const std::size_t end = firstNumberEnd();
        if (end < first_.size())
            number.OnlyNumber = false;
        DialledNumber dialled = dialledNumber(std::string_view(first_).substr(0, end), plus_);
        number.Foreign = dialled.Foreign;
        number.NoNumber = !dialled.Foreign && dialled.Domestic.empty();
        number.WrongLength = !dialled.Domestic.empty() &&
                             dialled.Domestic.size() > mostDigitsOfNumber(dialled.Domestic);
        if (number.WrongLength)
            return number;
        if (!dialled.Foreign && !dialled.Domestic.empty() && standsInAWord(end) &&
            !isNumberBesideWords(dialled.Domestic)) {
            number.NoNumber = true;
            return number;
        }
        number.Digits = AnsiString::fromBytes(std::move(dialled.Domestic));
        return number;
    }

private:
    // What a character of the value is to the digits beside it.
    enum class Character { None, Digit, Separator, Mark, Word, CodeMark };

    void take(std::string_view character) {
        if (character.size() == 1 && character[0] >= '0' && character[0] <= '9') {
            takeDigit(character[0]);
            last_ = Character::Digit;
        } else if (isSeparator(character)) {
            separatorSinceDigit_ = true;
            last_ = Character::Separator;
        } else if (!digitSeen_ && !plus_ && isLeadingMark(character)) {
            plus_ = character == "+";
            last_ = lastSign_ = Character::Mark;
        } else {
            wordAfterFirst_ = wordAfterFirst_ || (!firstEnded_ && last_ == Character::Digit);
            besides_ = true;
            firstEnded_ = !first_.empty();
            last_ = lastSign_ = character == "#" ? Character::CodeMark : Character::Word;
        }
    }

    void takeDigit(char digit) {
        digitSeen_ = true;
        if (firstEnded_) {
            besides_ = true;
            return;
        }
        if (first_.empty()) {
            wordBeforeFirst_ = last_ == Character::Word || last_ == Character::CodeMark;
            codeMark_ = kind_ == ImportNumberKind::Phone && lastSign_ == Character::CodeMark;
        }
        if (!first_.empty() && separatorSinceDigit_)
            breaks_.push_back(first_.size());
        separatorSinceDigit_ = false;
        first_ += digit;
    }

    // A caller-ID prefix dialled before a number with its area code (184 withholds the caller's
    // number, 186 shows it) is dropped from the digits, and true returned. Written apart from
    // the number ("184-03-1234-5678", "(184)03…") it is one before any 0; run on with it
    // ("1840312345678") only before a whole number of Japan, so that a local number of those
    // digits ("18401234") is read as one.
    bool dropCallerIdPrefix() {
        static constexpr std::array<std::string_view, 2> Prefixes = {"184", "186"};
        static constexpr std::size_t PrefixDigits = 3;
        const bool prefixed = std::ranges::any_of(Prefixes, [this](std::string_view prefix) {
            return first_.size() > PrefixDigits && first_.starts_with(prefix) &&
                   first_[PrefixDigits] == '0';
        });
        if (plus_ || !prefixed)
            return false;
        const bool apart = !breaks_.empty() && breaks_.front() == PrefixDigits;
        std::string digits = std::exchange(first_, first_.substr(PrefixDigits));
        std::vector<std::size_t> breaks = std::exchange(breaks_, {});
        for (const std::size_t at : breaks) {
            if (at > PrefixDigits)
                breaks_.push_back(at - PrefixDigits);
        }
        if (apart || isWholeNumberOfJapan(first_.substr(0, firstNumberEnd())))
            return true;
        first_ = std::move(digits);
        breaks_ = std::move(breaks);
        return false;
    }

    // Whether the first number's digits, up to end, run into a word without a separator between
    // them ("2号館", "3F", "TEL03-1234-5678", "03-1234-5678内線12").
    bool standsInAWord(std::size_t end) const {
        return wordBeforeFirst_ || (wordAfterFirst_ && end == first_.size());
    }

    // Digits that run into a word are a number only where they make one whole: a number of
    // Japan of its full length, a carrier's, a local or a short number ("110番"). Fewer digits
    // are part of the word, a floor, a building or an extension, and dial no one.
    static bool isNumberBesideWords(const std::string& number) {
        return isWholeNumberOfJapan(number) || isCarrierNumber(number) ||
               isLocalOrShortNumber(number);
    }

    // Where the first number ends: at the first separator before which the digits make a whole
    // number (see the header), else with the digits. Past a prefix and a domestic number of the
    // most digits, the digits before a separator make no whole number: the separators after
    // them are not read, as a value of many short groups would otherwise be read over again at
    // each.
    std::size_t firstNumberEnd() const {
        for (std::size_t index = 0; index < breaks_.size(); ++index) {
            if (endsAtBreak(index))
                return breaks_[index];
            if (breaks_[index] >= LongestDialledPrefixDigits + LongestDomesticDigits)
                break;
        }
        return first_.size();
    }

    // Whether the first number ends at the break: the digits before it make a whole number
    // that what follows does not go on with (see the header).
    bool endsAtBreak(std::size_t index) const {
        const std::size_t at = breaks_[index];
        const DialledNumber before = dialledNumber(std::string_view(first_).substr(0, at), plus_);
        const std::string_view number = before.Domestic;
        if (number.empty())
            return false;
        const bool groupGoesOn = groupAfter(index) >= SubscriberDigits;
        if (number.starts_with(CarrierNumberPrefix))
            return isCarrierNumber(number) && !groupGoesOn && !mayGoOnAbroad(index);
        if (number.front() != '0')
            return isLocalOrShortNumber(number) && writtenAsLocalNumber(index) &&
                   !(groupGoesOn && first_.size() <= LongestInternationalDigits) &&
                   !laterEndsCallToJapan(index);
        if (!before.Abroad && number.starts_with(InternationalPrefix))
            return isOldNumber(number) && writtenAsOldMobileNumber(index) &&
                   !(groupGoesOn && mayBeOneCallAbroad(at + groupAfter(index)));
        return isWholeNumberOfJapan(number);
    }

    // The digits of the group after the break.
    std::size_t groupAfter(std::size_t index) const {
        const std::size_t next = index + 1 < breaks_.size() ? breaks_[index + 1] : first_.size();
        return next - breaks_[index];
    }

    // A local number is written in one group, or as its exchange and the subscriber's four
    // digits; a short number in one group.
    bool writtenAsLocalNumber(std::size_t index) const {
        return index == 0 || (index == 1 && breaks_[1] - breaks_[0] == SubscriberDigits);
    }

    // An old mobile number is written as the prefix, the exchange and the subscriber's four
    // digits ("010-123-4567"), or with fewer separators between them.
    bool writtenAsOldMobileNumber(std::size_t index) const {
        static constexpr std::array<std::size_t, 2> GroupEnds = {
            InternationalPrefix.size(), OldMobileNumberDigits - SubscriberDigits};
        return std::all_of(
            breaks_.begin(), breaks_.begin() + static_cast<std::ptrdiff_t>(index),
            [](std::size_t at) { return std::ranges::find(GroupEnds, at) != GroupEnds.end(); });
    }

    // Whether the first digits of the run, as many as given, may be one call abroad: dialled
    // abroad, with no more digits after the prefix than a call abroad has.
    bool mayBeOneCallAbroad(std::size_t digits) const {
        const std::string_view run = std::string_view(first_).substr(0, digits);
        const std::optional<std::size_t> start =
            plus_ ? std::optional<std::size_t>(0) : countryCodeStart(run);
        return start && run.size() - *start <= LongestInternationalDigits;
    }

    // Whether a later separator, or the end of the digits, ends digits that may be one call
    // abroad, which the digits before the break begin.
    bool mayGoOnAbroad(std::size_t index) const {
        return anyLaterEnd(index, LongestDialledPrefixDigits + LongestInternationalDigits,
                           [this](std::size_t end) { return mayBeOneCallAbroad(end); });
    }

    // Whether a later separator, or the end of the digits, ends a whole number of Japan dialled
    // abroad ("0081-466-12-3456", "81 3 1234 5678"), which the digits before the break begin.
    bool laterEndsCallToJapan(std::size_t index) const {
        return anyLaterEnd(
            index, LongestDialledPrefixDigits + LongestDomesticDigits, [this](std::size_t end) {
                const DialledNumber dialled =
                    dialledNumber(std::string_view(first_).substr(0, end), plus_);
                return dialled.Abroad && !dialled.Foreign && isWholeNumberOfJapan(dialled.Domestic);
            });
    }

    // Whether the digits up to a separator after the break, or up to their end, are as asked,
    // looking no further than the most digits that can be.
    template <class Ends> bool anyLaterEnd(std::size_t index, std::size_t most, Ends ends) const {
        for (std::size_t later = index + 1; later <= breaks_.size(); ++later) {
            const std::size_t end = later < breaks_.size() ? breaks_[later] : first_.size();
            if (end > most)
                return false;
            if (ends(end))
                return true;
        }
        return false;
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
    // The digits of the first number, with the places where separators stood between them.
    std::string first_;
    std::vector<std::size_t> breaks_;
    bool separatorSinceDigit_ = false;
    // The last character taken, and the last that was neither a digit nor a separator.
    Character last_ = Character::None;
    Character lastSign_ = Character::None;
    bool wordBeforeFirst_ = false;
    bool wordAfterFirst_ = false;
    // A # code, dialled as "#8000" from a mobile: no number the book can dial.
    bool codeMark_ = false;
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
