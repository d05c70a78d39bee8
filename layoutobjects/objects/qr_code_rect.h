#pragma once

#include "base/ansi_string.h"
#include "base/colorref.h"
#include "layoutobjects/objects/fixed_size_rect.h"

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>

// "\" "\\", ":" "\:", ";" "\;" and with EscapeComma "," "\,", by characters of the code page:
// the second byte of a double-byte character never matches.
AnsiString EscapeMecardText(const AnsiString& Text, bool EscapeComma);

// The module sizes (pixels at 96 dpi) a QR object takes, as the settings dialog offers them.
inline constexpr std::int32_t MinModuleSize = 1;
inline constexpr std::int32_t MaxModuleSize = 5;

// A QR code on the page: free text, a contact card or a prepared mail. The QR control renders
// the symbol; the object takes the symbol's size, so it can be moved but not resized.
class TQRCodeRect : public TFixedSizeRect {
public:
    // Payload kinds: free text, MECARD contact card, a carrier's contact lines, MATMSG mail and a
    // carrier's mail lines.
    enum PayloadKind : std::uint8_t { FreeText, MeCard, CarrierCard, MatMsg, CarrierMail };

    TQRCodeRect();
    ~TQRCodeRect() override;

    // Also the module size, colours, kind and texts of another QR object; not UpsideDown, not
    // WorkFolder.
    void Assign(const TDrawRect& Source) override;
    std::uint8_t GetKind() const override { return KindCode(TFrameKind::QRCode); }
    void Draw(QPainter& Canvas, int Dx, int Dy) override;
    void Print(QPainter& Canvas, int Dx, int Dy) override;
    // Renders the symbol at the printer's resolution until EndPrint; the rectangle stays.
    void PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) override;
    void UpdateCache(bool Force) override;
    void LoadFromStream(ObjectRecordReader& Stream) override;
    void SaveToStream(ObjectRecordWriter& Stream) const override;

    void EndPrint();
    void Clear() { Bitmap = QImage(); }

    // Each setter does nothing for an equal value, and clears Valid only where the value takes
    // part in the payload of the current kind.
    void SetKind(std::uint8_t Value);
    void SetModuleSize(std::int32_t Value);
    void SetForeColor(COLORREF Value);
    void SetBackColor(COLORREF Value);
    void SetUpsideDown(std::uint8_t Value);
    void SetText(const AnsiString& Value);
    void SetName(const AnsiString& Value);
    void SetKana(const AnsiString& Value);
    void SetTel(int Index, const AnsiString& Value);
    void SetMail(int Index, const AnsiString& Value);
    void SetMemo(const AnsiString& Value);
    void SetMailTo(const AnsiString& Value);
    void SetSubject(const AnsiString& Value);
    void SetBody(const AnsiString& Value);
    const AnsiString& GetTel(int Index) const { return Tel.at(static_cast<std::size_t>(Index)); }
    const AnsiString& GetMail(int Index) const { return Mail.at(static_cast<std::size_t>(Index)); }

    // The text the symbol encodes for the current kind; empty when there is nothing to encode.
    AnsiString Payload() const;
    // Hands the control the settings and the payload at the resolution and has it build the
    // symbol; false for an empty payload.
    bool BuildQRCodeText(int Dpi);
    void RebuildContent();

    bool IsValid() const { return Valid != 0; }
    const QImage& GetBitmap() const { return Bitmap; }
    std::uint8_t GetPayloadKind() const { return Kind; }
    std::int32_t GetModuleSize() const { return ModuleSize; }
    COLORREF GetForeColor() const { return ForeColor; }
    COLORREF GetBackColor() const { return BackColor; }
    std::uint8_t GetUpsideDown() const { return UpsideDown; }

    AnsiString Text;
    AnsiString Name;
    AnsiString Kana;
    AnsiString Subject;
    AnsiString Body;
    AnsiString Memo;
    AnsiString MailTo;
    // The folder of the temporary picture file; creators set the settings folder.
    QString WorkFolder;

protected:
    // The current size: a rectangle from outside keeps only its top-left corner.
    QSize FixedSize() const override;

private:
    template <typename T> void change(T& field, const T& value, bool invalidates);
    bool isCard() const { return Kind == MeCard || Kind == CarrierCard; }
    bool isMail() const { return Kind == MatMsg || Kind == CarrierMail; }
    void recolour(bool NotEmpty);

    std::uint8_t Valid = 0;
    QImage Bitmap;
    std::uint8_t Kind = FreeText;
    std::int32_t ModuleSize = 3;
    COLORREF ForeColor = 0;
    COLORREF BackColor = 0xFFFFFF;
    std::array<AnsiString, 2> Tel;
    std::array<AnsiString, 2> Mail;
    std::uint8_t Printing = 0;
    std::uint8_t UpsideDown = 0;
    bool ControlHeld = false;
};
