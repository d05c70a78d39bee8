/*
 * Checks typed telephone-type numbers and postal codes and words their refusals. numberDigits
 * trims the end blanks and keeps the digits only when nothing but digits and hyphens remain.
 * CheckPhoneNumber then tests the digit count against the field before the numbering check, and
 * CheckPostalCode counts digits. The message functions take the text or a check result, so a
 * caller needs no separate check first.
 */
#include "common/controls/number_entry.h"

#include "base/cp932_codec.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/text/numbers_of_japan.h"
#include "common/text/text_helpers.h"

#include <QLineEdit>
#include <optional>

namespace {

// The number's digits when it holds nothing but digits and hyphens between its end blanks.
std::optional<AnsiString> numberDigits(const QString& typed) {
    const AnsiString text = toAnsi(typed).trimmed();
    // Filtering to digits and hyphens must give the text back unchanged, so any character the
    // filter drops refuses the whole number; " 03-1234-5678 " trims, passes, and yields
    // "0312345678".
    if (FilterNumberChars(text, NumberChars::Digits | NumberChars::Hyphen) != text)
        return std::nullopt;
    return FilterNumberChars(text, NumberChars::Digits);
}

NumberEntryCheck phoneCheckOf(const AnsiString& digits, std::size_t fieldDigits) {
    // The field is tested first, so a number too long for its field gets Length even when it is
    // also too long for its numbering.
    if (digits.size() > fieldDigits)
        return NumberEntryCheck::Length;
    // Each refusal of the numbering check maps to its own result; only Valid falls through to the
    // final return.
    switch (checkDomesticNumber(digits.view())) {
    case DomesticNumberCheck::TooLong:
        return NumberEntryCheck::NumberLength;
    case DomesticNumberCheck::DialledAbroad:
        return NumberEntryCheck::DialledAbroad;
    case DomesticNumberCheck::Valid:
        break;
    }
    return NumberEntryCheck::Valid;
}

// How a refusal names the numbers that begin as the digits do.
QString numbersBeginningAs(const AnsiString& digits) {
    const std::string_view prefix = lengthPrefixOf(digits.view());
    if (prefix.empty())
        return "市外局番の無い番号";
    return toWide(AnsiString::fromAscii(prefix)) + "で始まる番号";
}

} // namespace

NumberEntryCheck CheckPhoneNumber(const QString& typed, std::size_t fieldDigits) {
    const std::optional<AnsiString> digits = numberDigits(typed);
    if (!digits)
        return NumberEntryCheck::Characters;
    return phoneCheckOf(*digits, fieldDigits);
}

NumberEntryCheck CheckPostalCode(const QString& typed) {
    // A blank-only code is valid before any character test.
    if (toAnsi(typed).trimmed().empty())
        return NumberEntryCheck::Valid;
    const std::optional<AnsiString> digits = numberDigits(typed);
    if (!digits)
        return NumberEntryCheck::Characters;
    const std::size_t count = digits->size();
    // For example, "123-4567" gives 7 digits and passes, while "12-34" gives 4 and gets Length.
    return count == 3 || count == 5 || count == 7 ? NumberEntryCheck::Valid
                                                  : NumberEntryCheck::Length;
}

QString PhoneNumberMessage(const QString& name, const QString& typed, std::size_t fieldDigits) {
    // A refused entry yields empty digits here; they are read only in the NumberLength case, which
    // CheckPhoneNumber reaches only after numberDigits succeeded.
    const AnsiString digits = numberDigits(typed).value_or(AnsiString());
    switch (CheckPhoneNumber(typed, fieldDigits)) {
    case NumberEntryCheck::Characters:
        return name + "は半角数字かハイフンのみが有効です  ";
    case NumberEntryCheck::Length:
        return name + QString("は数字%1桁までが有効です  ").arg(fieldDigits);
    case NumberEntryCheck::NumberLength:
        return name + QString("は%1では数字%2桁までが有効です  ")
                          .arg(numbersBeginningAs(digits))
                          .arg(mostDigitsOfNumber(digits.view()));
    case NumberEntryCheck::DialledAbroad:
        return name + "は国内の番号のみが有効です  ";
    case NumberEntryCheck::Valid:
        break;
    }
    return {};
}

QString PostalCodeMessage(NumberEntryCheck check) {
    switch (check) {
    case NumberEntryCheck::Characters:
        return "正しい郵便番号を入力してください  ";
    case NumberEntryCheck::Length:
    // CheckPostalCode answers only Characters or Length, but the other refusals share the
    // digit-count message so every value has one.
    case NumberEntryCheck::NumberLength:
    case NumberEntryCheck::DialledAbroad:
        return "正しい桁数の郵便番号を入力してください  ";
    case NumberEntryCheck::Valid:
        break;
    }
    return {};
}

QLineEdit* NewNumberEntry(const char* name, QWidget* parent) {
    auto* edit = named<QLineEdit>(name, parent);
    // This bound lets any practical typed or pasted number in whole, so one too long for its field
    // reaches its check instead of being cut.
    edit->setMaxLength(32767);
    setInputMethodOff(*edit);
    return edit;
}
