#pragma once

#include <QString>
#include <cstddef>

class QLineEdit;
class QWidget;

// Telephone, fax, mobile and postal-code numbers as the editors take them: typed with hyphens,
// stored as their digits alone in a field of fixed size. A number is checked whole when it is
// saved and refused with a message when it is none, or when its field cannot hold all its
// digits; nothing of it is ever cut, by its edit or by the field, as a number cut short is
// someone else's number.

enum class NumberEntryCheck { Valid, Characters, Length };

// A telephone-type number: empty, or half-width digits and hyphens with blanks only at either
// end, of at most fieldDigits digits.
NumberEntryCheck CheckPhoneNumber(const QString& typed, std::size_t fieldDigits);
// A postal code: empty, or half-width digits and hyphens (blanks at either end) making 3, 5 or 7
// digits.
NumberEntryCheck CheckPostalCode(const QString& typed);

// The refusal of a telephone-type number, named as the message names its field ("電話番号",
// "FAX番号", "携帯番号"); empty for a valid one.
QString PhoneNumberMessage(const QString& name, NumberEntryCheck check, std::size_t fieldDigits);
QString PostalCodeMessage(NumberEntryCheck check);

// A new edit of such a number, named `name`: it takes what is typed or pasted whole, however long
// (up to the edit's own bound of 32767 characters), with the input method off; a number too long
// for its field is refused by its check, never cut by the edit without a word.
QLineEdit* NewNumberEntry(const char* name, QWidget* parent);
