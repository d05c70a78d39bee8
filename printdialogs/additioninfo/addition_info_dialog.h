#pragma once

#include "printdialogs/additioninfo/addition_info_dialog_rules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

// "追加情報の設定": what the label and card editor prints besides name and address (four
// addition items, each a coded piece of the record or a free text) and the customer barcode
// with its size; for postcards and envelopes the barcode alone ("バーコードの設定").
class TAdditionInfoDialog : public QDialog {
    Q_OBJECT

public:
    explicit TAdditionInfoDialog(QWidget* owner = nullptr);

    void SetPaperKind(TPaperKind kind);
    void FillItemChoices(TPrintTarget target);
    bool GetItemChecked(int index) const;
    void SetItemChecked(int index, bool value);
    std::int32_t GetItemId(int index) const;
    void SetItemId(int index, std::int32_t code);
    QString GetItemText(int index) const;
    void SetItemText(int index, const QString& text);
    bool GetBarcode() const;
    void SetBarcode(bool value);
    int GetBarcodeSize() const;
    void SetBarcodeSize(int index);
    void SetMaxBarcodeSize(int max);
    void DisableBarcode(bool value);

    QGroupBox* gbxAddition;
    std::array<QCheckBox*, 4> ckbAddition{};
    std::array<QComboBox*, 4> cbxAddition{};
    QGroupBox* gbxBarcode;
    QCheckBox* ckbBarcode;
    QLabel* lblBarSize;
    QComboBox* cbxBarSize;
    QFrame* bvlButtons;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void ckbAdditionClick(int index);
    void ckbBarcodeClick();
    void cbxBarSizeClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void showSizes();
    static int item(int index) { return index >= 0 && index <= 2 ? index : 3; }

    TPaperKind PaperKind = TPaperKind::Postcard;
    TPrintTarget PrintTarget = TPrintTarget::RecipientAndSender;
    TAdditionInfoDialogRules::BarcodeSizes sizes_;
};
