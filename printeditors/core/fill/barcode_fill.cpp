/*
 * Joins a recipient's address lines into the address the barcode library reads, and makes the
 * barcode frame's code from it and the postal code.
 */
#include "printeditors/core/fill/barcode_fill.h"

#include "base/cp932_codec.h"
#include "layoutobjects/objects/barcode_rect.h"

AnsiString BarcodeAddressOfLines(const std::array<AnsiString, 3>& lines) {
    static const AnsiString lineEnd = ansiFromUtf8("　");
    AnsiString address;
    for (const AnsiString& line : lines) {
        if (line.empty())
            continue;
        // The separator goes only between non-empty lines, so a skipped line leaves no leading or
        // doubled blank.
        if (!address.empty())
            address = address + lineEnd;
        address = address + line;
    }
    return address;
}

void FillBarcode(TBarcodeRect* barcode, const AnsiString& postalCode,
                 const std::array<AnsiString, 3>& lines, const TFillContext& context) {
    const AnsiString address = BarcodeAddressOfLines(lines);
    if (!barcode || barcode->GetVisible() == 0 || address.empty())
        return;
    barcode->MakeBarcode(postalCode, address, context.exeFolder,
                         context.exeFolder + QStringLiteral("Dic/"), context.settingsFolder);
}
