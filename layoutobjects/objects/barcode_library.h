#pragma once

#include "base/ansi_string.h"

#include <QString>
#include <cstdint>

// The binding of the postal customer barcode library Lumoria.dll, one per program with a
// reference count: the first load loads it (or tries once, with one message), the last free
// unloads it.

// Takes a reference and loads Folder + "Lumoria.dll" when it is the first: 0 loaded (or a load
// was tried before), 101 the file cannot be loaded (the reference stays), 102 the entry is
// missing (the library is released again). Failures are reported in a message box.
std::int32_t LoadBarcodeLibrary(const QString& Folder);
// Drops a reference; the last one unloads the library.
void FreeBarcodeLibrary();
// Has the library write the barcode of the postal code and the full-width address (at most 255
// bytes) as a picture file at BmpPath (blank: DicFolder + "Barcode.bmp"); Direction 0 horizontal,
// 1 vertical. 0 when the picture was written, 103 while the library is not loaded, else the
// library's own failure.
std::int32_t CreateBarcodeBitmap(const AnsiString& PostalCode, const AnsiString& Address,
                                 std::int32_t Direction, const QString& LibFolder,
                                 const QString& DicFolder, const QString& BmpPath);
// The address as the library takes it: made full width, cut to 255 bytes without splitting a
// double-byte character.
AnsiString BarcodeAddressText(const AnsiString& Address);
// The references taken, for tests.
int BarcodeLibraryHolders();
