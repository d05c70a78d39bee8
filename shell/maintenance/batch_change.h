#pragma once

#include "shell/maintenance/batch_change_rules.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TOpenBook;

// The batch change: writes the ticked items into every record selected in the address list.
class TBatchChange : public QDialog {
    Q_OBJECT
public:
    TBatchChange(TOpenBook& book, QWidget* owner);

    QCheckBox *chkGroup, *chkGetJisCode, *chkPrivCorp, *chkIgnoreName, *chkPrintTarget, *chkSender,
        *chkSymbolMark, *chkSymbolColor;
    std::array<QCheckBox*, 8> chkKeyword{};
    QComboBox *cbxGroup, *cbxSender, *cbxSymbolMark;
    std::array<QLineEdit*, 5> edtKeyword{};
    std::array<QComboBox*, 3> cbxKeyword{};
    QLabel* lblGetJisCode;
    QRadioButton *rbPriv, *rbCorp, *rbIgnoreNameTrue, *rbIgnoreNameFalse, *rbPrintTarget,
        *rbPrintException, *rbPrintUnspec;
    QFrame* pnlSymbolColor;
    QPushButton *bbtnSymbolColor, *btnStart, *btnCancel;

    COLORREF SymbolColor() const { return symbolColor_; }
    BatchChangeItems Items() const;
    BatchChangeTarget BuildTargetRecord() const;

    void CheckBoxClick(QCheckBox* box);
    void RadioClick(QRadioButton* radio);
    void bbtnSymbolColorClick();
    void btnStartClick();
    void btnCancelClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitControls();
    void FillGroupList();
    void FillSenderList();
    void FillKeywordHistory(int Index);
    void FillSymbolMarks();
    void setSwatch(bool on);
    QWidget* keywordControl(int index) const;
    QString keywordText(int index) const;
    QVector<std::int32_t> selectedRecNos() const;
    int message(const QString& text, unsigned flags);
    // Tells the first keyword to be written that is longer than its field and goes back to it;
    // true then.
    bool RefuseOverlongKeyword();
    // Asks about characters CP932 cannot hold in the keywords to be written; false: back to
    // the first of them.
    bool ConfirmKeywordTexts();

    TOpenBook& book_;
    COLORREF symbolColor_ = TBatchChangeRules::DefaultSymbolColor;
    QList<QCheckBox*> itemBoxes_;
};
