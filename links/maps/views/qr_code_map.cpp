/*
 * Shows the QR code of an address's mobile-map link, centred on a white panel, and lets the user
 * pick the code's size from 1 to 5 with the arrows, the keys or one typed digit. TQRCodeMapRules
 * makes the link and the symbol, and sets the size limits. The dialog holds only the address and
 * the size, and redraws through MakeCode. The size is read from the settings when the dialog is
 * built and written back by the destructor. While the dialog is hidden, changes are only stored,
 * and the code is made when it is shown.
 */
#include "links/maps/views/qr_code_map.h"

#include "common/app/handler_connector.h"
#include "common/app/wait_cursor.h"
#include "common/controls/spin_arrows.h"
#include "links/maps/views/qr_code_map_rules.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The panel fills its own background so that the space around a smaller symbol is white too.
TQRCodePanel::TQRCodePanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

void TQRCodePanel::SetPicture(const QImage& Picture) {
    picture_ = Picture;
    update();
}

// Integer halves centre the picture: a 210-pixel symbol on a 260-pixel panel is drawn at 25, 25. A
// null picture leaves the plain white panel.
void TQRCodePanel::paintEvent(QPaintEvent*) {
    if (picture_.isNull())
        return;
    QPainter painter(this);
    painter.drawImage((width() - picture_.width()) / 2, (height() - picture_.height()) / 2,
                      picture_);
}

// sizeOnEntry_ can be set from size_ because size_ is declared first, so it already holds the
// loaded size.
TQRCodeMap::TQRCodeMap(QWidget* owner)
    : QDialog(owner), size_(TQRCodeMapRules::LoadSize()), sizeOnEntry_(size_) {
    setObjectName(QStringLiteral("TQRCodeMap"));
    setWindowTitle(QStringLiteral("iMapFan/ケータイ地図MapFan"));
    edtAdrs = new QLineEdit(this);
    edtAdrs->setObjectName(QStringLiteral("edtAdrs"));
    edtAdrs->setReadOnly(true);
    pnlQRCode = new TQRCodePanel(this);
    pnlQRCode->setObjectName(QStringLiteral("pnlQRCode"));
    pnlQRCode->setMinimumSize(260, 260);
    edtSize = new QLineEdit(QString::number(size_), this);
    edtSize->setObjectName(QStringLiteral("edtSize"));
    // One character is enough, since every accepted size is a single digit.
    edtSize->setMaxLength(1);
    edtSize->setFixedWidth(28);
    // The dialog handles the edit's focus and key events in its own eventFilter.
    edtSize->installEventFilter(this);
    udSize = new TSpinArrows(this);
    udSize->setObjectName(QStringLiteral("udSize"));
    btnClose = new QPushButton(QStringLiteral("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("表示住所："), this), 0, 0);
    grid->addWidget(edtAdrs, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("QRコード："), this), 1, 0, Qt::AlignTop);
    grid->addWidget(pnlQRCode, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("表示サイズ："), this), 2, 0);
    grid->addWidget(edtSize, 2, 1);
    grid->addWidget(udSize, 2, 2, Qt::AlignLeft);
    grid->addWidget(btnClose, 2, 3, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    for (const char* line :
         {"携帯電話の地図サイト 「iMapFan/ケータイ地図MapFan」 へのアクセス用のQRコードです",
          "携帯で以下のQRコードを読み取って、取得したURLにアクセスすると",
          "「iMapFan/ケータイ地図MapFan」 で該当住所の地図を表示することができます"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), this));
    layout->addLayout(grid);
    setFixedSize(sizeHint());

    connectHandler(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // Each arrow asks for one more or one less than the current size. udSizeClick drops any
    // request outside 1 to 5, so the arrows stop at the ends.
    connectHandler(udSize, &TSpinArrows::arrowClicked, this,
                   [this](bool up) { udSizeClick(size_ + (up ? 1 : -1)); });
}

// Whatever size the dialog ends with is saved, however it was closed.
TQRCodeMap::~TQRCodeMap() {
    TQRCodeMapRules::SaveSize(size_);
}

void TQRCodeMap::SetAddress(const QString& Address) {
    if (Address == address_)
        return;
    address_ = Address.trimmed();
    edtAdrs->setText(address_);
    // While hidden, the address is only stored, and showEvent makes the code.
    if (isVisible())
        MakeCode();
}

void TQRCodeMap::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    MakeCode();
}

void TQRCodeMap::MakeCode() {
    // The busy cursor stays up while the control makes the symbol and it is loaded back.
    const WaitCursor wait;
    const QImage symbol = TQRCodeMapRules::Symbol(TQRCodeMapRules::Link(address_), size_);
    // A code that cannot be made leaves the previous one in place.
    if (!symbol.isNull())
        pnlQRCode->SetPicture(symbol);
}

void TQRCodeMap::udSizeClick(int NewSize) {
    // A refused size leaves the size, the edit and the code as they were.
    if (NewSize < TQRCodeMapRules::MinSize || NewSize > TQRCodeMapRules::MaxSize)
        return;
    size_ = NewSize;
    edtSize->setText(QString::number(size_));
    // The text is selected so that a typed digit replaces it.
    edtSize->selectAll();
    if (isVisible())
        MakeCode();
}

void TQRCodeMap::edtSizeExit() {
    const std::optional<int> typed = TQRCodeMapRules::TypedSize(edtSize->text());
    // Text that names no size, such as "7", "0" or "", gives way to the size the edit had when it
    // got focus.
    if (!typed) {
        edtSize->setText(QString::number(sizeOnEntry_));
        return;
    }
    udSizeClick(*typed);
}

void TQRCodeMap::edtSizeEnter() {
    // When the size stays the same (the same digit, or refused text), focus moves to Close. When
    // it changes, focus stays in the edit with its text selected.
    const int before = size_;
    edtSizeExit();
    sizeOnEntry_ = size_;
    if (size_ == before)
        btnClose->setFocus();
}

bool TQRCodeMap::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edtSize)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        sizeOnEntry_ = size_;
        break;
    case QEvent::FocusOut:
        edtSizeExit();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter, like the step keys below, are consumed so the edit never sees them.
        // Any other key reaches the edit.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            edtSizeEnter();
            return true;
        }
        // A step past a limit is clamped: size 3 with Page Up gives 5.
        if (const std::optional<int> stepped = TQRCodeMapRules::SteppedSize(size_, key)) {
            udSizeClick(*stepped);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
