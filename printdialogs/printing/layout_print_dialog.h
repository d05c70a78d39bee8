#pragma once

#include "layoutobjects/objects/draw_rect.h"
#include "layoutobjects/printdata/print_kinds.h"
#include "printdialogs/printing/layout_print_rules.h"

#include <QDialog>
#include <QPoint>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TPrintOffsetCore;
class TSpinArrows;
class TUpDownEdit;

// "宛名印刷": the print dialog of the address layouts, labels and business cards, a wizard of two
// pages. Page 0 chooses the address records (the one shown, the selected rows, a range of rows
// or all rows, filtered by their print mark) and counts them; page 1 sets the fine offset,
// copies, an envelope's flap and reversed printing, the start cell and repetitions on sheets of
// several cells, and the printer. The choices are remembered per kind of paper.
class TLayoutPrintDialog : public QDialog {
    Q_OBJECT

public:
    explicit TLayoutPrintDialog(QWidget* owner = nullptr);

    void SetPaperKind(TPaperKind Kind);
    // False (printing the sender only) opens on page 1 without the way back.
    void SetAskRange(bool Value);
    void SetCellCount(int N);
    void SetPrintArea(const TRect& Rect);

    QPoint GetOffset() const;
    int GetFlap() const;
    bool GetReverse() const;
    int GetLabelStart() const;
    int GetLabelCount() const;
    bool GetLimitedPrinter() const;
    bool PrinterChanged() const;

    std::vector<std::int32_t> RecNos;
    bool PreviewRequested = false;
    bool ResumeFromPreview = false;

    static QString PrintQuestion(TPaperKind Kind);

    QStackedWidget* pgcWizard;
    QWidget* tbsAdrs;
    QWidget* tbsPrint;
    QGroupBox* gbxData;
    QRadioButton* rbViewData;
    QRadioButton* rbSelect;
    QRadioButton* rbRange;
    QRadioButton* rbAll;
    QLineEdit* edStartRange;
    TSpinArrows* udStartRange;
    QLineEdit* edEndRange;
    TSpinArrows* udEndRange;
    QLabel* lblStartRange;
    QLabel* lblEndRange;
    QRadioButton* rbNone;
    QRadioButton* rbPrint;
    QRadioButton* rbExcept;
    QLabel* lblDataNum;
    QPushButton* btnPreview1;
    QPushButton* btnNext;
    QPushButton* btnCancel1;
    TPrintOffsetCore* Core;
    QGroupBox* gbxEnvelope;
    TUpDownEdit* udFlap;
    QLineEdit* edFlap;
    QCheckBox* ckbReverse;
    QGroupBox* gbxLabel;
    TUpDownEdit* udLabelStart;
    QLineEdit* edLabelStart;
    TUpDownEdit* udLabelCount;
    QLineEdit* edLabelCount;
    QPushButton* btnPreview2;
    QPushButton* btnBack;
    QPushButton* btnPrint;
    QPushButton* btnCancel2;

    void FormCreate();
    void rbDataRangeClick(QRadioButton* button);
    void rbDataLimitClick(QRadioButton* button);
    void udRangeChangingEx(bool onEnd, bool up);
    void edRangeExit(bool isEnd);
    void edRangeKeyDown(bool isEnd, int step);
    void btnNextClick();
    void btnBackClick();
    void btnPreviewClick();
    void btnPrintClick();
    void UpdateRecordList();
    void UpdateSheetCount();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAddressPage();
    QWidget* buildPrintPage();
    void connectHandlers();
    void LoadPrintSettings();
    void LoadPageAndCopies();
    void SavePrintSettings();
    void ShowRange();
    bool IsEnvelope() const { return PaperKind == TPaperKind::Envelope; }
    const char* Section() const;
    bool NoRecordToPrint();

    TPaperKind PaperKind = TPaperKind::Postcard;
    bool AskRange = true;
    bool LabelMode = false;
    int CellCount = 1;
    TLayoutPrintRules rules_;
};
