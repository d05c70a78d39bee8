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

// Length: more digits than the field holds. NumberLength: more digits than any number of Japan
// beginning with them has. DialledAbroad: digits that dial abroad (see numbers_of_japan.h): the
// book keeps numbers as dialled in Japan, and the import reads such digits as a call abroad.
enum class NumberEntryCheck { Valid, Characters, Length, NumberLength, DialledAbroad };

// A telephone-type number: empty, or half-width digits and hyphens with blanks only at either
// end, of at most fieldDigits digits, that are a number of Japan as they stand (a local or short
// number, a carrier's number, a number of today's or the old numbering, or a number given in
// part), so that the program's own export and import bring it back as it was saved.
NumberEntryCheck CheckPhoneNumber(const QString& typed, std::size_t fieldDigits);
// A postal code: empty, or half-width digits and hyphens (blanks at either end) making 3, 5 or 7
// digits.
NumberEntryCheck CheckPostalCode(const QString& typed);

// The refusal of a telephone-type number, named as the message names its field ("電話番号",
// "FAX番号", "携帯番号"); empty for a valid one.
QString PhoneNumberMessage(const QString& name, const QString& typed, std::size_t fieldDigits);
QString PostalCodeMessage(NumberEntryCheck check);

// A new edit of such a number, named `name`: it takes what is typed or pasted whole, however long
// (up to the edit's own bound of 32767 characters), with the input method off; a number too long
// for its field is refused by its check, never cut by the edit without a word.
QLineEdit* NewNumberEntry(const char* name, QWidget* parent);
