#pragma once

#include "base/ansi_string.h"

#include <cstddef>

// The telephone-number rules that bring old numbers to the current numbering. Numbers are the
// digits as table fields hold them, without hyphens. The area-code conversion and the import
// apply both, ConvertKykbnNumber first.

// Nine-digit Osaka 06 numbers, ten-digit mobile (010 to 040, 080) and PHS (050, 060) numbers
// get their new digits; any other number, of another length or not beginning with "0", comes
// back as given.
AnsiString ConvertKykbnNumber(const AnsiString& Number);
// The length of those old mobile and PHS numbers.
inline constexpr std::size_t OldMobileNumberDigits = 10;

// From 1 January 2000 on (by the program's clock) a ten-digit number beginning with the
// exchange 0720 begins with 0728; any other number comes back as given.
AnsiString ConvertKykbn0720(const AnsiString& Number);
