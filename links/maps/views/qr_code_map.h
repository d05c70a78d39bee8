#pragma once

#include <QDialog>
#include <QImage>

class QLineEdit;
class QPushButton;
class TSpinArrows;

// The white panel the QR code is painted on, centred.
class TQRCodePanel : public QWidget {
public:
    explicit TQRCodePanel(QWidget* parent);
    void SetPicture(const QImage& Picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// "iMapFan/ケータイ地図MapFan": the QR code of the mobile map site's link to an address, for a
// mobile telephone to read. The code size (1 to 5 pixels a module) is kept in the settings.
class TQRCodeMap : public QDialog {
    Q_OBJECT
public:
    explicit TQRCodeMap(QWidget* owner = nullptr);
    ~TQRCodeMap() override;

    void SetAddress(const QString& Address);
    int Size() const { return size_; }

    QLineEdit* edtAdrs;
    TQRCodePanel* pnlQRCode;
    QLineEdit* edtSize;
    TSpinArrows* udSize;
    QPushButton* btnClose;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void udSizeClick(int NewSize);
    void edtSizeExit();
    void edtSizeEnter();
    void MakeCode();

    QString address_;
    int size_;
    int sizeOnEntry_;
};
