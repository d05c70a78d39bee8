#pragma once

#include <QDialog>
#include <array>
#include <memory>

class NameDicPopup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;
class TLimitedScrollBox;
class TPaintPanel;
class TQRCodeRect;
class TTntNMDEdit;
class TUpDownEdit;

// "QRコードの設定": what a QR code object encodes (free text, a contact card or a mail, in
// docomo's or SoftBank's form), its module size and colour, with a preview of the symbol. It
// edits a working copy; the editor assigns WorkObject back after OK, which always holds what
// the controls showed at that moment.
class TQRCodeSettingDialog : public QDialog {
public:
    explicit TQRCodeSettingDialog(QWidget* owner = nullptr);
    ~TQRCodeSettingDialog() override;

    // The working copy takes the source's settings and sits at the origin, taking the symbol's
    // size when it is rendered.
    void AssignQRCode(const TQRCodeRect& Source);
    // Fills the contact card from the sender in table position N (1-based); nothing when the
    // sender table is empty.
    void TakeFromSender(int N);

    std::unique_ptr<TQRCodeRect> WorkObject;

    QRadioButton* rbText;
    QRadioButton* rbAddress;
    QRadioButton* rbMail;
    QRadioButton* rbDocomo;
    QRadioButton* rbSoftBank;
    QLabel* lblInfo;
    QStackedWidget* pgcKind;
    QPlainTextEdit* memText;
    QToolButton* bbtnTelHeader;
    QToolButton* bbtnURLHeader;
    TTntNMDEdit* edName;
    NameDicPopup* NameDic = nullptr;
    QLineEdit* edKana;
    QLineEdit* edTel1;
    QLineEdit* edTel2;
    QLineEdit* edMail1;
    QLineEdit* edMail2;
    QLineEdit* edMemo;
    QPushButton* btnSender;
    QComboBox* cbxSender;
    QLineEdit* edMailTo;
    QLineEdit* edSubject;
    QLineEdit* edBody;
    TUpDownEdit* udSize;
    TPaintPanel* pnlColor;
    QToolButton* bbtnColor;
    TLimitedScrollBox* sbxPreview;
    TPaintPanel* pbxPreview;
    QPushButton* btnRefresh;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Asks about characters of the texts the code keeps (CP932) that CP932 cannot hold; false:
    // back to the first of them, on its kind's page.
    bool confirmStoredTexts();
    QGroupBox* buildKindBox();
    QGroupBox* buildCarrierBox();
    QGroupBox* buildInputBox();
    QWidget* buildTextPage();
    QWidget* buildAddressPage();
    QWidget* buildMailPage();
    QGroupBox* buildViewBox();
    void connectHandlers();
    void LoadFormSize();
    void SaveFormSize();
    void fillSenderList();
    void ShowObject();
    // The kind buttons in the order of the kinds (TextKind, AddressKind, MailKind).
    std::array<QRadioButton*, 3> kindButtons() const;
    void showPreview();

    void rbKindClick(QRadioButton* button);
    void rbCarrierClick(QRadioButton* button);
    void btnRefreshClick();
    void btnOKClick();
    void bbtnAddHeaderClick(const QString& header);
    void bbtnColorClick();
};
