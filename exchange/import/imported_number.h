#pragma once

#include "base/ansi_string.h"

// How the import reads the number a value gives: a telephone, fax or mobile number, a postal
// code or another number of digits, as users keep them in their lists. Values are CP932 text.

// How the value of a number item is read: telephone numbers may begin with "+" or a prefix
// that dials abroad, postal codes with "〒".
enum class ImportNumberKind { Phone, Postal, Plain };

// The number a value gives. Full-width digits, hyphens, brackets and blanks count as their
// half-width forms; hyphens, blanks, brackets and periods between the digits are dropped. What a
// number of Japan is, by its digits, is told by the rules of common/text/numbers_of_japan.h.
//
// These separators stand between the groups of one number ("090 1234 5678", "(03)1234-5678") or
// before a second number or an extension ("03-1234-5678 03-1234-5679", "03-1234-5678-12"). A
// telephone number ends at the first separator before which its digits make a whole number,
// in today's numbering or in the old one the numbering conversion knows, that what follows does
// not go on with:
// - A number beginning with 0 of its full length. No digits after it make a longer number of
//   Japan.
// - The numbers a call abroad may also begin with, where only the groups tell them apart:
//   - A number without its area code written as one (a short number, 110, 117: three digits
//     beginning with 1, in one group; a local number of five to eight digits in one group, or its
//     exchange and the subscriber's four digits), unless the group after it has four digits or
//     more, as the groups of one number have, and all the digits may be one number ("123 4567",
//     "44 20 7946 0000"), or a later separator ends a number of Japan dialled with its bare
//     country code ("81 3 1234 5678 1"). So "110 119" and "1234-5678 1" are two.
//   - An old mobile number beginning 010, the international prefix, written as one
//     ("010-123-4567"), unless the group after it has four digits or more within the digits of a
//     call abroad ("010-852-1234-5678").
//   - A carrier's number (00, two digits not beginning with 0 and the carrier's own digits,
//     "0077-7-111", seven digits at least), which has no length of its own: before a group of
//     fewer digits than the subscriber's, unless the digits up to a later separator may be one
//     call abroad written with 00 ("0033 1 23 45 67 89").
//
// A telephone number dialled abroad begins with "+", or with the digits that dial abroad from
// Japan ("0081-3-…", "010-81-…", "81 6 123 4567"); fewer digits after 00 are a carrier's number
// of Japan ("0088-21-2000"). After the country code 81 the number is a domestic one with its 0
// ("+81 (0)3 …" keeps the 0 in brackets); any other country's number is no number the book can
// dial.
//
// A caller-ID prefix, 184 or 186, before a number with its area code is no part of the number:
// written apart from it ("184-03-1234-5678", "(184)03-1234-5678", "186 0120-123-456") before any
// number beginning with 0, run on with it ("1840312345678") before a whole number of Japan. The
// same digits are read as they stand otherwise ("184", a local number "1841234").
//
// A # code ("#8000", "＃７１１９") gives no number, nor do digits that run into a word without a
// separator ("2号館", "3F", "内線12") unless they make a whole number: a number of Japan of its
// full length, a carrier's, a local or a short one ("TEL03-1234-5678", "110番").
struct ImportedNumber {
    // The digits of the value's first number, a call to Japan dialled as a domestic number.
    AnsiString Digits;
    // False when the value holds digits and also words or a second number besides the first.
    bool OnlyNumber = true;
    // The value begins with a caller-ID prefix: Digits are the number after it.
    bool CallerIdPrefix = false;
    // Another country's telephone number: Digits is empty.
    bool Foreign = false;
    // The value is not blank but gives no number ("同上", "不明", "-", "+81" alone, a # code,
    // digits of a word): Digits is empty, and the value is no reason to clear a field.
    bool NoNumber = false;
    // A telephone number of more digits than any number of Japan that begins as it does has
    // ("03-1234-56789"; nine or ten digits without the leading 0, which from Japan dial a local
    // number of the caller's own area, "90-1234-5678"): Digits is empty. Fewer digits are kept
    // as written, a number given in part dials no one else.
    bool WrongLength = false;
};
ImportedNumber ReadImportedNumber(const AnsiString& value, ImportNumberKind kind);

// A telephone or fax number read as ReadImportedNumber reads it, its digits brought to the
// current numbering.
ImportedNumber ConvertImportedPhone(const AnsiString& value);
