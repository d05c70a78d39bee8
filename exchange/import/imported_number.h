#pragma once

#include "base/ansi_string.h"

// How the import reads the number a value gives: a telephone, fax or mobile number, a postal
// code or another number of digits, as users keep them in their lists. Values are CP932 text.

// How the value of a number item is read: telephone numbers may begin with "+" or a prefix
// that dials abroad, postal codes with "〒".
enum class ImportNumberKind { Phone, Postal, Plain };

// The number a value gives. Full-width digits, hyphens, brackets and blanks count as their
// half-width forms; hyphens, blanks, brackets and periods between the digits are dropped.
//
// These separators stand between the groups of one number ("090 1234 5678", "(03)1234-5678") or
// before a second number or an extension ("03-1234-5678 03-1234-5679", "03-1234-5678-12"). A
// telephone number ends at the first separator before which its digits make a whole number,
// in today's numbering or in the old one the numbering conversion knows, that what follows does
// not go on with:
// - A number beginning with 0 of its full length: eleven digits for 020, 050, 060, 070, 080 and
//   090 (0800 among them), ten for the others; or an old number the conversion brings to today's
//   numbering (the nine-digit 06 numbers of Osaka, the ten-digit mobile and PHS numbers). No
//   digits after it make a longer number of Japan.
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
// A telephone number dialled abroad begins with "+", with the international prefix 010 (a
// carrier's code may stand before it: 001-010, 0033-010, 0041-010, 0046-010, 0061-010,
// 009130-010), with KDDI's 001 before the country code, with 00 as it is written abroad where the
// digits are more than any number of Japan has ("0081-3-…"; fewer are a carrier's number of
// Japan, "0088-21-2000"), or with the country code alone: a number of more than ten digits that
// does not begin with 0, longer than any number of Japan without its 0, or 81 and a whole number
// of Japan without its 0 (the old Osaka numbers, "81 6 123 4567"). The ten digits beginning
// 010 are an old mobile number (which the numbering conversion brings to 090), never a call
// abroad. After the country code 81 the number is a domestic one with its 0 ("+81 (0)3 …" keeps
// the 0 in brackets); any other country's number is no number the book can dial.
struct ImportedNumber {
    // The digits of the value's first number, a call to Japan dialled as a domestic number.
    AnsiString Digits;
    // False when the value holds digits and also words or a second number besides the first.
    bool OnlyNumber = true;
    // Another country's telephone number: Digits is empty.
    bool Foreign = false;
    // The value is not blank but gives no number ("同上", "不明", "-", "+81" alone): Digits is
    // empty, and the value is no reason to clear a field.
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
