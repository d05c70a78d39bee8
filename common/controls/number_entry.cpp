#include "common/controls/number_entry.h"

#include "base/cp932_codec.h"
#include "common/controls/input_face.h"
#include "common/controls/named_component.h"
#include "common/text/text_helpers.h"

#include <QLineEdit>
#include <optional>

namespace {

// The number's digits when it holds nothing but digits and hyphens between its end blanks.
std::optional<std::size_t> numberDigits(const QString& typed) {
    const AnsiString text = toAnsi(typed).trimmed();
    if (FilterNumberChars(text, NumberChars::Digits | NumberChars::Hyphen) != text)
        return std::nullopt;
    return FilterNumberChars(text, NumberChars::Digits).size();
}

} // namespace

NumberEntryCheck CheckPhoneNumber(const QString& typed, std::size_t fieldDigits) {
    const std::optional<std::size_t> digits = numberDigits(typed);
    if (!digits)
        return NumberEntryCheck::Characters;
    return *digits <= fieldDigits ? NumberEntryCheck::Valid : NumberEntryCheck::Length;
}

NumberEntryCheck CheckPostalCode(const QString& typed) {
    if (toAnsi(typed).trimmed().empty())
        return NumberEntryCheck::Valid;
    const std::optional<std::size_t> digits = numberDigits(typed);
    if (!digits)
        return NumberEntryCheck::Characters;
    return *digits == 3 || *digits == 5 || *digits == 7 ? NumberEntryCheck::Valid
                                                        : NumberEntryCheck::Length;
}

QString PhoneNumberMessage(const QString& name, NumberEntryCheck check, std::size_t fieldDigits) {
    switch (check) {
    case NumberEntryCheck::Characters:
        return name + "は半角数字かハイフンのみが有効です  ";
    case NumberEntryCheck::Length:
        return name + QString("は数字%1桁までが有効です  ").arg(fieldDigits);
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
        return "正しい桁数の郵便番号を入力してください  ";
    case NumberEntryCheck::Valid:
        break;
    }
    return {};
}

QLineEdit* NewNumberEntry(const char* name, QWidget* parent) {
    auto* edit = named<QLineEdit>(name, parent);
    edit->setMaxLength(32767);
    setInputMethodOff(*edit);
    return edit;
}
