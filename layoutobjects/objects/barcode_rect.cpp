#include "layoutobjects/objects/barcode_rect.h"

#include "layoutobjects/imaging/bitmap_printing.h"
#include "layoutobjects/imaging/bitmap_transforms.h"
#include "layoutobjects/objects/barcode_library.h"
#include "layoutobjects/objects/barcode_sizes.h"

#include <QFile>
#include <QPainter>

namespace {

// A two-colour picture with index 0 black and 1 white, the order documents keep as a sharp 1-bit
// picture instead of compressing it as a photograph.
void asBlackOnWhite(QImage& picture) {
    const bool whiteFirst = picture.format() == QImage::Format_Mono && picture.colorCount() == 2 &&
                            qGray(picture.color(0)) > qGray(picture.color(1));
    if (!whiteFirst)
        return;
    picture.invertPixels();
    picture.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
}

} // namespace

TBarcodeRect::~TBarcodeRect() {
    if (LibraryHeld)
        FreeBarcodeLibrary();
}

QSize TBarcodeRect::FixedSize() const {
    const std::int32_t h = BarcodeBarHeights[SizeIndex];
    const std::int32_t l = BarcodeDesignLengths[SizeIndex];
    return Horizontal ? QSize(l, h) : QSize(h, l);
}

void TBarcodeRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    if (Bitmap.isNull())
        return;
    Canvas.drawImage(
        QRect(ScreenRect.Left + Dx, ScreenRect.Top + Dy, ScreenRect.Width(), ScreenRect.Height()),
        Bitmap);
}

void TBarcodeRect::Print(QPainter& Canvas, int Dx, int Dy) {
    if (Bitmap.isNull())
        return;
    PrintBitmap(
        Canvas, Bitmap,
        QRect(PrintRect.Left + Dx, PrintRect.Top + Dy, PrintRect.Width(), PrintRect.Height()));
}

void TBarcodeRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    // Files before version 200 carry the visible byte here; those of 200 carry none.
    if (Stream.ReadingFileVersion() < 200)
        SetVisible(Stream.readByte());
    const std::uint8_t sizeIndex = Stream.readByte();
    Horizontal = Stream.readByte();
    // A size outside the table (a damaged record) is the smallest.
    SizeIndex = sizeIndex < BarcodeBarHeights.size() ? sizeIndex : 0;
}

void TBarcodeRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TDrawRect::SaveToStream(Stream);
    Stream.writeByte(SizeIndex);
    Stream.writeByte(Horizontal);
}

void TBarcodeRect::MakeBarcode(const AnsiString& PostalCode, const AnsiString& Address,
                               const QString& LibFolder, const QString& DicFolder,
                               const QString& WorkFolder) {
    if (!LibraryHeld) {
        LoadBarcodeLibrary(LibFolder);
        LibraryHeld = 1;
    }
    const std::int32_t direction = Horizontal ? 0 : 1;
    const AnsiString text = BarcodeAddressText(Address);
    const QString picture = WorkFolder + QStringLiteral("Barcode.bmp");
    try {
        const std::int32_t result =
            CreateBarcodeBitmap(PostalCode, text, direction, LibFolder, DicFolder, picture);
        Bitmap = QImage();
        if (result == 0) {
            Bitmap.load(picture, "BMP");
            QFile::remove(picture);
            asBlackOnWhite(Bitmap);
        }
    } catch (...) {
        // A barcode that cannot be made is left out of the page without a word.
        Bitmap = QImage();
    }
}

void TBarcodeRect::SetBarSize(std::uint8_t Index) {
    if (Index == SizeIndex || Index >= BarcodeBarHeights.size())
        return;
    SizeIndex = Index;
    SetRectAsIs(CentredRect(DesignRect, FixedSize()));
}

void TBarcodeRect::Rotate180() {
    if (!Bitmap.isNull())
        Bitmap = RotateBitmap(Bitmap, 2);
}
