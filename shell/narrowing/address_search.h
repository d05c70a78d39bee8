#pragma once

#include "shell/narrowing/address_search_rules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QWidget;

// The narrowing dialog: the conditions the address list is narrowed by, edited on a copy
// that only OK hands back, with named patterns kept in Search.ptn.
class TAddressSearch : public QDialog {
    Q_OBJECT
public:
    explicit TAddressSearch(QWidget* owner = nullptr);
    ~TAddressSearch() override;

    void SetConditions(const TNarrowConditions& conditions);
    TNarrowConditions GetConditions() const;
    const TAddressSearchRules& rules() const { return rules_; }
    // 0 simple, 1 advanced.
    int ViewType() const { return viewType_; }

    QWidget* pnlPattern;
    QComboBox* cbxPattern;
    QPushButton* bbtnViewPattern;
    QPushButton* bbtnSavePattern;
    QPushButton* bbtnDeletePattern;
    QWidget* pnlItem;
    QComboBox* cbxItem;
    QLineEdit* edtContent;
    QComboBox* cbxContentRW;
    QComboBox* cbxContentRO;
    QComboBox* cbxYear1;
    QComboBox* cbxMonth1;
    QLabel* lblRange;
    QComboBox* cbxYear2;
    QComboBox* cbxMonth2;
    QComboBox* cbxCondition;
    QCheckBox* chkNotCondition;
    QWidget* pnlList;
    QTreeWidget* lvCondition;
    QPushButton* bbtnAdd;
    QPushButton* bbtnUpdate;
    QPushButton* bbtnDelete;
    QPushButton* bbtnClear;
    QLabel* lblLimit;
    QRadioButton* rbAnd;
    QRadioButton* rbOr;
    QPushButton* btnSwitchView;
    QPushButton* btnView;
    QPushButton* btnClear;
    QPushButton* btnCancel;

    void cbxItemChange();
    void bbtnAddClick();
    void bbtnUpdateClick();
    void bbtnDeleteClick();
    void bbtnClearClick();
    void lvConditionDblClick();
    void bbtnViewPatternClick();
    void bbtnSavePatternClick();
    void bbtnDeletePatternClick();
    void btnSwitchViewClick();
    void btnViewClick();
    void btnClearClick();

private:
    void FormCreate();
    void BuildLayout();
    void ShowView();
    void PrepareInput(int item);
    TConditionInput CurrentInput() const;
    // Asks about characters of a condition's text that CP932 cannot hold; false: back to them.
    bool ConfirmConditionText(const TConditionInput& input);
    // Appends the condition as 追加 does, once its text is confirmed.
    void AddCondition(const TConditionInput& input);
    void LoadInput(const TConditionInput& input);
    void FillList(int selectRow);
    void FillPatternCombo(const QString& select);
    void UpdateButtons();
    void PaintChoices();
    bool WritePatterns();
    void SetupEnterKeys();

    TAddressSearchRules rules_;
    int viewType_ = 0;
    int shownItem_ = -1;
    bool openedWithConditions_ = false;
};
