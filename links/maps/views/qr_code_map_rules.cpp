/*
 * Keeps the QR dialog's decisions out of the widget: the link with the address form-encoded,
 * reading and writing the size under [QRMAP] Size, parsing and stepping the size, and asking the
 * code control for the symbol's picture. Every function is static and keeps no state between
 * calls.
 */
#include "links/maps/views/qr_code_map_rules.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/qr_control.h"
#include "common/text/text_helpers.h"
#include "links/maps/views/web_map.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <algorithm>

namespace {

constexpr char SizeSection[] = "QRMAP";
constexpr char SizeKey[] = "Size";
constexpr std::int16_t ScreenDpi = 96;

// Both ends are inclusive: 1 and 5 pass, 0 and 6 fail.
bool inRange(int size) {
    return size >= TQRCodeMapRules::MinSize && size <= TQRCodeMapRules::MaxSize;
}

} // namespace

QByteArray TQRCodeMapRules::Link(const QString& Address) {
    return QByteArray(LinkPage) + "?W=D&ZM=11&ADDR=" + FormEncodeAnsi(Address);
}

int TQRCodeMapRules::LoadSize() {
    const int size = IniFile(programSettingsFile()).ReadInteger(SizeSection, SizeKey, DefaultSize);
    // A stored 9 reads back as 3.
    return inRange(size) ? size : DefaultSize;
}

void TQRCodeMapRules::SaveSize(int Size) {
    IniFile settings(programSettingsFile());
    settings.WriteInteger(SizeSection, SizeKey, Size);
}

std::optional<int> TQRCodeMapRules::TypedSize(const QString& Text) {
    const AnsiString trimmed = toAnsi(Text).trimmed();
    // The text is digits only when filtering it to digits leaves it unchanged: " 4 " gives 4,
    // while "4a" and "12" give nothing.
    if (trimmed.empty() || FilterNumberChars(trimmed, NumberChars::Digits) != trimmed ||
        trimmed.size() > 1)
        return std::nullopt;
    const int size = trimmed.byteAt(0) - '0';
    return inRange(size) ? std::optional<int>(size) : std::nullopt;
}

std::optional<int> TQRCodeMapRules::SteppedSize(int Size, int Key) {
    int step = 0;
    switch (Key) {
    case Qt::Key_Up:
        step = 1;
        break;
    case Qt::Key_Down:
        step = -1;
        break;
    case Qt::Key_PageUp:
        step = 10;
        break;
    case Qt::Key_PageDown:
        step = -10;
        break;
    default:
        return std::nullopt;
    }
    return std::clamp(Size + step, MinSize, MaxSize);
}

QImage TQRCodeMapRules::Symbol(const QByteArray& Link, int Size) {
    // When the control cannot be acquired, a null picture is returned and Release is not called.
    if (!QRControl::Acquire(programState().ExeFolder))
        return {};
    QImage symbol;
    // The control hands its symbol over only as a bitmap file: it goes through a private
    // folder of its own and never lies in the settings folder.
    const QTemporaryDir work;
    // If no private folder can be made, nothing is drawn but the control is still released. The
    // folder and its bitmap are removed when work goes out of scope.
    if (work.isValid()) {
        QRControl& control = QRControl::Instance();
        control.SetCellUnit(ScreenDpi);
        // Size is the pitch of one module in pixels, at 96 dots an inch.
        control.SetCellPitch(static_cast<std::int16_t>(Size));
        control.SetForeBColor(0x000000);
        control.SetForeWColor(0xFFFFFF);
        // fromAscii is enough because the link is pure ASCII: the page constant plus a form
        // encoding that escapes every byte from 0x80 up.
        control.SetData(AnsiString::fromAscii(Link.toStdString()));
        control.Refresh();
        const QString picture = work.filePath(QStringLiteral("qr.bmp"));
        control.SavePicture(0, picture, 2);
        // A failed load leaves symbol null, which MakeCode takes as no new code.
        symbol.load(picture, "BMP");
    }
    QRControl::Release();
    return symbol;
}
