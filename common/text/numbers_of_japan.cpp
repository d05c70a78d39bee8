#include "common/text/numbers_of_japan.h"

#include <string>

namespace {

// No number of Japan without its leading 0 has more digits: a longer one that does not begin
// with 0 begins with a country code.
constexpr std::size_t LongestNationalDigits = 10;
// Today's numbers beginning 0X0 with X among these have eleven digits; the others ten.
constexpr std::string_view ElevenDigitSecond = "256789";
// KDDI's code also stands before a country code alone.
constexpr std::string_view KddiCode = "001";

bool beginsWithPrefix(std::string_view digits, std::string_view prefix) {
    return digits.size() > prefix.size() && digits.starts_with(prefix);
}

// Whether the digits are 81 and a whole number of Japan without its 0, as dialled abroad with
// the country code alone. Ten such digits are the old nine-digit numbers of Osaka ("81 6 123
// 4567"), and no number of Japan as they stand.
bool beginsCallToJapan(std::string_view digits) {
    return digits.starts_with(JapanCode) && digits.size() > JapanCode.size() &&
           digits[JapanCode.size()] != '0' &&
           isWholeNumberOfJapan("0" + std::string(digits.substr(JapanCode.size())));
}

} // namespace

std::optional<std::size_t> todaysNumberLength(std::string_view number) {
    if (number.size() < 3 || number[0] != '0' || number[1] == '0' ||
        number.starts_with(InternationalPrefix))
        return std::nullopt;
    if (number[2] == '0' && ElevenDigitSecond.find(number[1]) != std::string_view::npos)
        return LongestDomesticDigits;
    return 10;
}

bool isOldNumber(std::string_view number) {
    const AnsiString digits = AnsiString::fromBytes(std::string(number));
    return ConvertKykbnNumber(digits) != digits;
}

bool isWholeNumberOfJapan(std::string_view number) {
    return number.size() == todaysNumberLength(number) || isOldNumber(number);
}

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
    // From Japan, 00 and two digits is a carrier's code, before the carrier's own numbers; 00 is
    // the international prefix of the countries the number was written in only where the digits
    // are more than any number of Japan has.
    if (countryFollows(CarrierNumberPrefix) && digits.size() > LongestDomesticDigits)
        return CarrierNumberPrefix.size();
    // The old mobile numbers beginning 010 have their fixed length; more digits dial abroad.
    if (digits.starts_with(InternationalPrefix) && digits.size() > OldMobileNumberDigits)
        return InternationalPrefix.size();
    if (!digits.empty() && digits.front() != '0' &&
        (digits.size() > LongestNationalDigits || beginsCallToJapan(digits)))
        return 0;
    return std::nullopt;
}

std::size_t mostDigitsOfNumber(std::string_view number) {
    if (number.empty() || number.front() != '0')
        return LongestLocalDigits;
    if (number.starts_with(InternationalPrefix))
        return OldMobileNumberDigits;
    // A carrier's number is no longer than a number of Japan: longer, it is dialled abroad.
    return todaysNumberLength(number).value_or(LongestDomesticDigits);
}

std::string_view lengthPrefixOf(std::string_view number) {
    if (number.size() < 2 || number.front() != '0')
        return {};
    // The second digit tells the length, unless it may begin an eleven-digit family: then the
    // third tells it too.
    const bool thirdTells = ElevenDigitSecond.find(number[1]) != std::string_view::npos;
    return number.substr(0, thirdTells ? 3 : 2);
}

DomesticNumberCheck checkDomesticNumber(std::string_view digits) {
    if (digits.size() > mostDigitsOfNumber(digits))
        return DomesticNumberCheck::TooLong;
    if (countryCodeStart(digits))
        return DomesticNumberCheck::DialledAbroad;
    return DomesticNumberCheck::Valid;
}
