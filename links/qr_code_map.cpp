/*
 * Builds a dialog that shows an address, the web-map link made for it and that link drawn as a QR
 * symbol. SetAddress fills all three; the symbol comes from the shared QR control, which writes a
 * bitmap into a temporary folder that is then read back.
 */
#include "links/qr_code_map.h"

#include "base/cp932_codec.h"
#include "common/app/program_state.h"
#include "common/bindings/qr_control.h"
#include "links/close_button.h"
#include "links/web_map.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

constexpr std::int16_t ScreenDpi = 96;
constexpr std::int16_t ModulePixels = 4;

// The symbol of the text, dark on light; a null image when the control could not make one.
QImage qrSymbol(const QString& text) {
    // A failed acquire returns a null image, with nothing to release; once acquired, the control
    // is released on every path below.
    if (!QRControl::Acquire(programState().ExeFolder))
        return {};
    QImage symbol;
    // The bitmap goes into a temporary directory that is removed when work leaves scope, after the
    // image has been loaded into memory.
    const QTemporaryDir work;
    if (work.isValid()) {
        QRControl& control = QRControl::Instance();
        control.SetCellUnit(ScreenDpi);
        control.SetCellPitch(ModulePixels);
        control.SetForeBColor(0x000000);
        control.SetForeWColor(0xFFFFFF);
        // The text reaches the control as code-page bytes through toAnsi.
        control.SetData(toAnsi(text));
        control.Refresh();
        const QString picture = work.filePath(QStringLiteral("QRMap.bmp"));
        control.SavePicture(0, picture, 2);
        // A failed save or load leaves symbol null, and SetAddress then shows a message in place
        // of the picture.
        symbol.load(picture, "BMP");
    }
    QRControl::Release();
    return symbol;
}

} // namespace

TQRCodeMap::TQRCodeMap(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("TQRCodeMap"));
    setWindowTitle(QStringLiteral("地図のQRコード"));
    setFixedWidth(360);
    lblAddress = new QLabel(this);
    lblAddress->setObjectName(QStringLiteral("lblAddress"));
    imgQRCode = new QLabel(this);
    imgQRCode->setObjectName(QStringLiteral("imgQRCode"));
    imgQRCode->setAlignment(Qt::AlignCenter);
    imgQRCode->setMinimumSize(180, 180);
    edtUrl = new QLineEdit(this);
    edtUrl->setObjectName(QStringLiteral("edtUrl"));
    edtUrl->setReadOnly(true);
    QDialogButtonBox* buttons = closeButtonBox(*this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("携帯電話で読み取ると、この住所の地図が開きます"), this));
    layout->addWidget(lblAddress);
    layout->addWidget(imgQRCode);
    layout->addWidget(edtUrl);
    layout->addWidget(buttons);
}

void TQRCodeMap::SetAddress(const QString& Address) {
    TMapSearchParams request;
    request.Kind = 1;
    request.Address = Address;
    const QString url = QString::fromLatin1(WebMapLink(request));
    lblAddress->setText(Address);
    edtUrl->setText(url);
    // Shows the start of a long link rather than its end.
    edtUrl->setCursorPosition(0);
    const QImage symbol = qrSymbol(url);
    if (symbol.isNull()) {
        imgQRCode->setText(QStringLiteral("QRコードを作れませんでした"));
        return;
    }
    imgQRCode->setPixmap(QPixmap::fromImage(symbol));
}
