/*
 * A QR code object. Its Kind picks which text fields form the payload: free text, MECARD, MATMSG,
 * or CR LF line formats for cards and mail. A shared QR control encodes the payload into a bitmap
 * file in the work folder, which is loaded, recoloured and kept as the picture. Setters clear
 * Valid only when the changed field feeds the current payload, and Draw rebuilds lazily.
 * PreparePrint rebuilds at printer resolution and EndPrint rebuilds for the screen, so Print just
 * draws.
 */
#include "layoutobjects/objects/qr_code_rect.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/qr_control.h"
#include "common/text/text_helpers.h"
#include "layoutobjects/imaging/bitmap_transforms.h"
#include "layoutobjects/objects/object_record.h"
#include "layoutobjects/objects/printer_metrics.h"

#include <QColor>
#include <QFile>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int ScreenDpi = 96;
const AnsiString CrLf = AnsiString::fromAscii("\r\n");

AnsiString ascii(const char* text) {
    return AnsiString::fromAscii(text);
}

// "Tag" + Value + ";" when Value is not empty.
AnsiString field(const char* tag, const AnsiString& value, bool escapeComma) {
    // An empty value adds nothing, tag included, so an unset field leaves no bare entry.
    if (value.empty())
        return {};
    AnsiString result = ascii(tag);
    result += EscapeMecardText(value, escapeComma);
    result += ascii(";");
    return result;
}

// "Tag" + Value + CR LF, unescaped.
AnsiString line(const char* tag, const AnsiString& value) {
    AnsiString result = ascii(tag);
    result += value;
    result += CrLf;
    return result;
}

// Treats the value as millimetres at 96 dpi, rounding halves away from zero: 25.4 gives 96, and 10
// gives 37.8, so 38.
std::int32_t designLength(float millimetres) {
    return static_cast<std::int32_t>(RoundHalfAway(millimetres / 25.4L * ScreenDpi));
}

// COLORREF holds red in the low byte, green in the next and blue in the third; the top byte is
// ignored.
QRgb rgbOf(COLORREF color) {
    return qRgb(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

} // namespace

// Escapes backslash, colon and semicolon, and commas only on request: "a;b" becomes "a\;b". A
// CP932 lead byte and its follower are copied as a pair, so the second byte of a double-byte
// character is never taken for one of these. A lead byte in the last position counts as single.
AnsiString EscapeMecardText(const AnsiString& Text, bool EscapeComma) {
    std::string result;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = static_cast<char>(Text.byteAt(i));
        if (Text.isLeadByteAt(i) && i + 1 < Text.size()) {
            result += c;
            result += static_cast<char>(Text.byteAt(++i));
            continue;
        }
        if (c == '\\' || c == ':' || c == ';' || (EscapeComma && c == ','))
            result += '\\';
        result += c;
    }
    return AnsiString::fromBytes(std::move(result));
}

TQRCodeRect::TQRCodeRect() {
    // ControlHeld records whether Acquire succeeded, so the destructor releases only what was
    // taken.
    ControlHeld = QRControl::Acquire(programState().ExeFolder);
}

TQRCodeRect::~TQRCodeRect() {
    if (ControlHeld)
        QRControl::Release();
}

// Assigns only on change, and clears Valid only when the field feeds the current payload. Edits
// the current Kind ignores cause no rebuild; SetKind invalidates if the Kind later switches.
template <typename T> void TQRCodeRect::change(T& field, const T& value, bool invalidates) {
    if (field == value)
        return;
    field = value;
    if (invalidates)
        Valid = 0;
}

void TQRCodeRect::Assign(const TDrawRect& Source) {
    TDrawRect::Assign(Source);
    const auto* source = dynamic_cast<const TQRCodeRect*>(&Source);
    if (source == nullptr)
        return;
    ModuleSize = source->ModuleSize;
    ForeColor = source->ForeColor;
    BackColor = source->BackColor;
    Kind = source->Kind;
    Text = source->Text;
    Name = source->Name;
    Kana = source->Kana;
    Tel = source->Tel;
    Mail = source->Mail;
    Memo = source->Memo;
    MailTo = source->MailTo;
    Subject = source->Subject;
    Body = source->Body;
    // The picture is not copied but dropped, and the next Draw rebuilds it from the copied
    // settings.
    Bitmap = QImage();
    Valid = 0;
}

void TQRCodeRect::SetKind(std::uint8_t Value) {
    change(Kind, Value, true);
}
void TQRCodeRect::SetModuleSize(std::int32_t Value) {
    change(ModuleSize, Value, true);
}
void TQRCodeRect::SetForeColor(COLORREF Value) {
    change(ForeColor, Value, true);
}
void TQRCodeRect::SetBackColor(COLORREF Value) {
    change(BackColor, Value, true);
}
void TQRCodeRect::SetUpsideDown(std::uint8_t Value) {
    change(UpsideDown, Value, true);
}
void TQRCodeRect::SetText(const AnsiString& Value) {
    change(Text, Value, Kind == FreeText);
}
void TQRCodeRect::SetName(const AnsiString& Value) {
    change(Name, Value, isCard());
}
void TQRCodeRect::SetKana(const AnsiString& Value) {
    change(Kana, Value, isCard());
}
void TQRCodeRect::SetTel(int Index, const AnsiString& Value) {
    change(Tel.at(static_cast<std::size_t>(Index)), Value, isCard());
}
void TQRCodeRect::SetMail(int Index, const AnsiString& Value) {
    change(Mail.at(static_cast<std::size_t>(Index)), Value, isCard());
}
void TQRCodeRect::SetMemo(const AnsiString& Value) {
    change(Memo, Value, isCard());
}
void TQRCodeRect::SetMailTo(const AnsiString& Value) {
    change(MailTo, Value, isMail());
}
void TQRCodeRect::SetSubject(const AnsiString& Value) {
    change(Subject, Value, isMail());
}
void TQRCodeRect::SetBody(const AnsiString& Value) {
    change(Body, Value, isMail());
}

AnsiString TQRCodeRect::Payload() const {
    AnsiString p;
    switch (Kind) {
    case FreeText:
        return Text;
    case MeCard:
        // Name and Kana escape commas, the others do not. Name "A" and Tel[0] "1" give
        // MECARD:N:A;TEL:1;;.
        p += field("N:", Name, true);
        p += field("SOUND:", Kana, true);
        p += field("TEL:", Tel[0], false);
        p += field("TEL:", Tel[1], false);
        p += field("EMAIL:", Mail[0], false);
        p += field("EMAIL:", Mail[1], false);
        p += field("NOTE:", Memo, false);
        if (p.empty())
            return p;
        return ascii("MECARD:") + p + ascii(";");
    case CarrierCard:
        // A second phone or mail is numbered 1 when the first is empty, so Tel[1] alone is written
        // as TEL1.
        if (!Name.empty())
            p += line("NAME1:", Name);
        if (!Kana.empty())
            p += line("NAME2:", Kana);
        if (!Tel[0].empty())
            p += line("TEL1:", Tel[0]);
        if (!Tel[1].empty())
            p += line(Tel[0].empty() ? "TEL1:" : "TEL2:", Tel[1]);
        if (!Mail[0].empty())
            p += line("MAIL1:", Mail[0]);
        if (!Mail[1].empty())
            p += line(Mail[0].empty() ? "MAIL1:" : "MAIL2:", Mail[1]);
        if (p.empty())
            return p;
        // MEMORY: always leads a non-empty card, with an empty value when Memo is empty.
        return line("MEMORY:", Memo) + p;
    case MatMsg:
        p += field("TO:", MailTo, false);
        p += field("SUB:", Subject, false);
        p += field("BODY:", Body, false);
        if (p.empty())
            return p;
        return ascii("MATMSG:") + p + ascii(";");
    case CarrierMail:
        // Without an address nothing is encoded, even with a body or subject set; BODY is written
        // before SUBJECT.
        if (MailTo.empty())
            return p;
        p += line("MAILTO:", MailTo);
        if (!Body.empty())
            p += line("BODY:", Body);
        if (!Subject.empty())
            p += line("SUBJECT:", Subject);
        return p;
    default:
        return p;
    }
}

// ModuleSize is handed over while the cell unit is the screen's 96, and only then is the unit
// switched to Dpi. The control is refreshed even for an empty payload; the result tells the caller
// whether anything was encoded.
bool TQRCodeRect::BuildQRCodeText(int Dpi) {
    QRControl& control = QRControl::Instance();
    control.SetCellUnit(ScreenDpi);
    control.SetCellPitch(static_cast<std::int16_t>(ModuleSize));
    control.SetCellUnit(static_cast<std::int16_t>(Dpi));
    control.SetForeBColor(ForeColor);
    control.SetForeWColor(BackColor);
    const AnsiString payload = Payload();
    control.SetData(payload);
    control.Refresh();
    return !payload.empty();
}

// The control's picture has index 0 light and index 1 dark: they take the object's colours.
void TQRCodeRect::recolour(bool NotEmpty) {
    if (Bitmap.isNull())
        return;
    if (!NotEmpty) {
        Bitmap.fill(QColor(rgbOf(BackColor)));
        return;
    }
    // The turn is applied before conversion. Conversion maps the picture to white at index 0 and
    // black at index 1, which the new table then replaces with background and foreground.
    if (UpsideDown)
        Bitmap = RotateBitmap(Bitmap, 2);
    if (Bitmap.format() != QImage::Format_Mono && Bitmap.format() != QImage::Format_Indexed8)
        Bitmap = Bitmap.convertToFormat(QImage::Format_Mono,
                                        QList<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)});
    Bitmap.setColorTable({rgbOf(BackColor), rgbOf(ForeColor)});
}

void TQRCodeRect::RebuildContent() {
    Bitmap = QImage();
    const std::optional<PrinterMetrics> printer = CurrentPrinterMetrics();
    // The printer's vertical resolution is used only while printing and only when a printer
    // exists.
    const int dpi = Printing && printer ? printer->dpiY : ScreenDpi;
    const bool notEmpty = BuildQRCodeText(dpi);
    QRControl& control = QRControl::Instance();
    const QString picture = WorkFolder + QStringLiteral("QRCode.bmp");
    control.SavePicture(0, picture, 2);
    // The temporary file is removed on every way out of this function, an exception included.
    struct RemovePicture {
        const QString& path;
        ~RemovePicture() {
            if (QFile::exists(path))
                QFile::remove(path);
        }
    } removePicture{picture};
    // If no file was written, Bitmap stays null, recolour leaves it so, and Draw and Print draw
    // nothing.
    if (QFile::exists(picture))
        Bitmap.load(picture, "BMP");
    recolour(notEmpty);

    const QSize size(designLength(control.ImageWidth()), designLength(control.ImageHeight()));
    // No symbol (nothing to encode, or too much) keeps the object where and as large as it was:
    // a size of 0 would leave an object nobody can see or select. Printing renders at the
    // printer's resolution, whose rounding differs from the screen's: the layout stays as the
    // user made it.
    if (!size.isEmpty() && !Printing) {
        // An object with zero width or height takes the symbol's size at its top-left corner.
        // Otherwise CentredRect places the new size relative to the old rectangle.
        TRect rect{DesignRect.Left, DesignRect.Top, DesignRect.Left + size.width(),
                   DesignRect.Top + size.height()};
        if (DesignRect.Width() != 0 && DesignRect.Height() != 0)
            rect = CentredRect(DesignRect, size);
        SetRectAsIs(rect);
    }
    // Valid is set even without a picture, so a failing control is not retried on every Draw.
    Valid = 1;
}

QSize TQRCodeRect::FixedSize() const {
    return {DesignRect.Width(), DesignRect.Height()};
}

void TQRCodeRect::UpdateCache(bool Force) {
    if (Force || !Valid)
        RebuildContent();
}

void TQRCodeRect::Draw(QPainter& Canvas, int Dx, int Dy) {
    UpdateCache(false);
    if (Bitmap.isNull())
        return;
    Canvas.drawImage(
        QRect(ScreenRect.Left + Dx, ScreenRect.Top + Dy, ScreenRect.Width(), ScreenRect.Height()),
        Bitmap);
}

void TQRCodeRect::Print(QPainter& Canvas, int Dx, int Dy) {
    // There is no rebuild here: PreparePrint must already have built the picture at printer
    // resolution. It is drawn unscaled at the print rectangle's corner.
    if (!Bitmap.isNull())
        Canvas.drawImage(QPoint(PrintRect.Left + Dx, PrintRect.Top + Dy), Bitmap);
}

void TQRCodeRect::PreparePrint(const QPoint& Offset, bool KeepPhysicalOffset) {
    TDrawRect::PreparePrint(Offset, KeepPhysicalOffset);
    // Printing is set before the forced rebuild, so the symbol is built at the printer's
    // resolution and the design rectangle stays as it was.
    Printing = 1;
    UpdateCache(true);
}

void TQRCodeRect::EndPrint() {
    // Clearing Printing before the forced rebuild restores the screen picture, and may resize the
    // object to it again.
    Printing = 0;
    UpdateCache(true);
}

void TQRCodeRect::LoadFromStream(ObjectRecordReader& Stream) {
    TDrawRect::LoadFromStream(Stream);
    // A damaged or foreign record may hold any size; the symbol's picture grows with its
    // square, so it is held to what the settings dialog offers.
    ModuleSize = std::clamp(Stream.readInt32(), MinModuleSize, MaxModuleSize);
    ForeColor = static_cast<COLORREF>(Stream.readInt32());
    BackColor = static_cast<COLORREF>(Stream.readInt32());
    Kind = Stream.readByte();
    for (AnsiString* text : {&Text, &Name, &Kana, &Tel[0], &Tel[1], &Mail[0], &Mail[1], &Memo,
                             &MailTo, &Subject, &Body})
        *text = ReadInvertedAnsiString(Stream);
    // Versions up to 300 have no upside-down byte and read as not turned; SaveToStream always
    // writes it.
    UpsideDown = Stream.ReadingFileVersion() > 300 ? Stream.readByte() : 0;
    Valid = 0;
}

void TQRCodeRect::SaveToStream(ObjectRecordWriter& Stream) const {
    TDrawRect::SaveToStream(Stream);
    // Fields must stay in the order LoadFromStream reads them, since records carry no field tags.
    Stream.writeInt32(ModuleSize);
    Stream.writeInt32(static_cast<std::int32_t>(ForeColor));
    Stream.writeInt32(static_cast<std::int32_t>(BackColor));
    Stream.writeByte(Kind);
    for (const AnsiString* text : {&Text, &Name, &Kana, &Tel[0], &Tel[1], &Mail[0], &Mail[1], &Memo,
                                   &MailTo, &Subject, &Body})
        WriteInvertedAnsiString(*text, Stream);
    Stream.writeByte(UpsideDown);
}
