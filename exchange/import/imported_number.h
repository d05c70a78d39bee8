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
// A blank stands between the groups of one number ("090 1234 5678") or before a second number
// or an extension ("03-1234-5678 03-1234-5679", "03-1234-5678 12"). A telephone number of Japan
// that begins with 0 has a fixed length: eleven digits for 020, 050, 060, 070, 080 and 090 (0800
// among them), ten for the others. So a blank ends the number when the digits before it are
// that many already, and what follows is a second number; before that, it is a blank between
// groups. Numbers without that length (short service numbers, local numbers without their area
// code, the old ten-digit mobile numbers beginning 010, whose digits after a blank may make them
// a call abroad) are read whole across their blanks.
//
// A telephone number dialled abroad begins with "+", with the international prefix 010 (a
// carrier's code may stand before it: 001-010, 0033-010, 0041-010, 0046-010, 0061-010,
// 009130-010), with KDDI's 001 before the country code, with 00 as it is written abroad
// ("0081-3-…"), or with the country code alone: a number of more than ten digits that does not
// begin with 0, longer than any number of Japan without its 0. The ten digits beginning 010 are
// an old mobile number (which the numbering conversion brings to 090), never a call abroad.
// After the country code 81 the number is a domestic one with its 0 ("+81 (0)3 …" keeps the 0 in
// brackets); any other country's number is no number the book can dial.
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
};
ImportedNumber ReadImportedNumber(const AnsiString& value, ImportNumberKind kind);

// A telephone or fax number read as ReadImportedNumber reads it, its digits brought to the
// current numbering.
ImportedNumber ConvertImportedPhone(const AnsiString& value);
