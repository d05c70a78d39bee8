#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

// A QR code of the web map at an address, for a mobile telephone to read.
class TQRCodeMap : public QDialog {
    Q_OBJECT
public:
    explicit TQRCodeMap(QWidget* owner = nullptr);
    void SetAddress(const QString& Address);

    QLabel* lblAddress;
    QLabel* imgQRCode;
    QLineEdit* edtUrl; // the encoded address, to copy
};
