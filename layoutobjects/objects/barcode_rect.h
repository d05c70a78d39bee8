#pragma once

#include "base/ansi_string.h"
#include "layoutobjects/objects/fixed_size_rect.h"

#include <QImage>
#include <QString>
#include <cstdint>

// The postal customer barcode of the recipient, a picture the barcode library makes from the
// postal code and the address. The object keeps only its size (one of four) and orientation;
// its rectangle always has the size these give: it can be moved, never resized.
class TBarcodeRect : public TFixedSizeRect {
public:
    TBarcodeRect() = default;
    ~TBarcodeRect() override;

    std::uint8_t GetKind() const override { return KindCode(TFrameKind::Barcode); }
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    // No barcode until the next recipient is filled in.
    void Clear() { Bitmap = QImage(); }
    // The barcode of the recipient; no barcode, and no message, when anything fails.
    void MakeBarcode(const AnsiString& PostalCode, const AnsiString& Address,
                     const QString& LibFolder, const QString& DicFolder, const QString& WorkFolder);
    // Size 0 to 3 (8 to 11 points), keeping the centre.
    void SetBarSize(std::uint8_t Index);
    // The orientation only; the rectangle follows at the next SetBarSize or SetRect.
    void SetHorizontal(std::uint8_t Value) { Horizontal = Value; }
    // The picture turned by a half turn, for reversed printing and back.
    void Rotate180();

    std::uint8_t GetSizeIndex() const { return SizeIndex; }
    std::uint8_t GetHorizontal() const { return Horizontal; }
    const QImage& GetBitmap() const { return Bitmap; }

protected:
    // The bar size of the size index in the orientation.
    QSize FixedSize() const override;

private:
    std::uint8_t LibraryHeld = 0;
    QImage Bitmap;
    std::uint8_t SizeIndex = 0;
    std::uint8_t Horizontal = 1;
};
