#pragma once

#include "printdialogs/paperformat/label_sheet_fields.h"
#include "printdialogs/paperformat/paper_format_store.h"
#include "printdialogs/paperformat/paper_geometry.h"

#include <QDialog>
#include <array>

class QComboBox;
class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TNewLabelDialog;
class TPaintPanel;
class TUpDownEdit;

// "カスタム用紙の作成": a label or card sheet of the user's own, made from a catalogue record by
// editing the sheet and piece geometry. The ten fields always describe the sheet as shown, a
// turned format turned; the sheet kept is upright. It lives inside the chooser's "登録" and
// reads the catalogue through that chooser.
class TCustomLabelDialog : public QDialog {
    Q_OBJECT

public:
    explicit TCustomLabelDialog(TNewLabelDialog* chooser);

    void SetBaseFormat(std::int32_t index);
    void SetCustomFormat(const TCustomFormatRec& record);
    void SetWorkingSheet(const TSheetRec& sheet);
    TCustomFormatRec GetCustomFormat() const;

    const TPaperFormatRec& WorkingFormat() const { return format_; }
    const TSheetRec& WorkingSheet() const { return sheet_; }
    std::int32_t BaseIndex() const { return baseIndex_; }
    bool NoBarcode() const { return noBarcode_; }
    const TPaperPreview& Preview() const { return preview_; }
    // The field of a tag (0 paper width .. 9 row gap).
    TUpDownEdit* Field(int tag) const { return fields_[static_cast<std::size_t>(tag)]; }

    QLineEdit* edName;
    QStackedWidget* pgcBase;
    QComboBox* cbxLblCategory;
    QListWidget* lbLabel;
    QRadioButton* rbLblV;
    QRadioButton* rbLblH;
    QComboBox* cbxCrdCategory;
    QListWidget* lbCard;
    QRadioButton* rbCrdV;
    QRadioButton* rbCrdH;
    QRadioButton* rbCrdWordV;
    QRadioButton* rbCrdWordH;
    TUpDownEdit* udPaperWidth;
    TUpDownEdit* udPaperHeight;
    TUpDownEdit* udWidth;
    TUpDownEdit* udHeight;
    TUpDownEdit* udCol;
    TUpDownEdit* udRow;
    TUpDownEdit* udOffsetX;
    TUpDownEdit* udOffsetY;
    TUpDownEdit* udSpaceX;
    TUpDownEdit* udSpaceY;
    QFrame* pnlImage;
    TPaintPanel* pnlCard;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void ChooseBase();
    void CategoryChange();
    void ApplyValues();

    void done(int result) override;

private:
    QWidget* buildBasePages();
    QWidget* buildFields();
    bool onCardPage() const;
    void showFields();
    void applyLimits(const TLabelFieldLimits& limits);
    void ShowFormat();
    void UpdatePreview();
    void PaintCard(QPainter& canvas);
    void repaintOptions();

    TNewLabelDialog* chooser_;
    TPaperFormatRec format_;
    TSheetRec sheet_;
    std::int32_t baseIndex_ = 0;
    bool noBarcode_ = false;
    bool updating_ = false;
    std::array<TUpDownEdit*, LabelFields::Count> fields_{};
    TPaperPreview preview_;
};
