/*
 * Wraps one lazily built LibraryBinding for the barcode library. Loading and releasing pass
 * straight to it. Barcode creation looks up its single entry, converts the strings to byte and
 * local file-name form, and hands the library a zeroed work area.
 */
#include "layoutobjects/objects/barcode_library.h"

#include "common/bindings/library_binding.h"
#include "common/text/japanese_text.h"

#include <QFile>
#include <array>

namespace {

// CreateAdrsBar(postal code, address, direction, 42-byte work area, program folder, dictionary
// folder, picture path).
using CreateAdrsBarFn = std::int32_t (*)(const char*, const char*, std::int32_t, void*, const char*,
                                         const char*, const char*);

// The size of the work area the entry is given, zero-filled before each call.
constexpr std::size_t WorkAreaSize = 42;
constexpr std::size_t MaxAddressBytes = 255;

// A function-local static, so the binding is built on first use and shared by every caller; the
// order of the entry-name list gives function index 0.
LibraryBinding& lumoria() {
    static LibraryBinding library(QStringLiteral("Lumoria.dll"), {"CreateAdrsBar"},
                                  LibraryBinding::Retry::FirstHolderOnly);
    return library;
}

} // namespace

std::int32_t LoadBarcodeLibrary(const QString& Folder) {
    return lumoria().load(Folder, showLibraryFailure);
}

void FreeBarcodeLibrary() {
    lumoria().release();
}

AnsiString BarcodeAddressText(const AnsiString& Address) {
    return ToFullWidth(Address).truncated(MaxAddressBytes);
}

int BarcodeLibraryHolders() {
    return lumoria().holders();
}

std::int32_t CreateBarcodeBitmap(const AnsiString& PostalCode, const AnsiString& Address,
                                 std::int32_t Direction, const QString& LibFolder,
                                 const QString& DicFolder, const QString& BmpPath) {
    const auto create = lumoria().function<CreateAdrsBarFn>(0);
    // Until the entry is bound, nothing is called and the not-loaded result is returned.
    if (create == nullptr)
        return LibraryResult::NotLoaded;
    std::array<char, WorkAreaSize> work{};
    // A blank or whitespace-only path falls back to Barcode.bmp in DicFolder, joined without a
    // separator, so DicFolder must end with one.
    const QString path =
        BmpPath.trimmed().isEmpty() ? DicFolder + QStringLiteral("Barcode.bmp") : BmpPath;
    // The temporaries behind each pointer live to the end of this full expression, so they stay
    // valid for the whole call.
    return create(PostalCode.bytes().c_str(), Address.bytes().c_str(), Direction, work.data(),
                  QFile::encodeName(LibFolder).constData(),
                  QFile::encodeName(DicFolder).constData(), QFile::encodeName(path).constData());
}
