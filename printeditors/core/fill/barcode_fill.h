#pragma once

#include "base/ansi_string.h"
#include "printeditors/core/fill/fill_sources.h"

#include <array>

class TBarcodeRect;

// The customer barcode of a recipient or a sender, made from the postal code and the printed
// address lines as stored: the prefecture with the first line, the second and the third.

// The address the barcode library reads: the lines one after another with a blank where a line
// ends, so that the number ending one line and the number beginning the next stay two numbers
// (銀座四丁目６－１６ and ４階 give 4-6-16-4); empty when every line is.
AnsiString BarcodeAddressOfLines(const std::array<AnsiString, 3>& lines);

// Makes the barcode of the frame when it is there and shown and the address is not empty.
void FillBarcode(TBarcodeRect* barcode, const AnsiString& postalCode,
                 const std::array<AnsiString, 3>& lines, const TFillContext& context);
